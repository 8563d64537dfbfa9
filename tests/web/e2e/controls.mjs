// The web app's own layer for keyboards and screen readers on a phone 360 pixels wide: an open
// dialog keeps the focus and the keys; the settings say which difficulty and level are chosen,
// read each heading just before its controls and announce a change; the app's own controls are
// at least 44 CSS pixels high.

import assert from "node:assert/strict";
import { check, e2e, LOCK_MS, open, phone, press, screen } from "./harness.mjs";

const SMALL_PHONE = { viewport: { width: 360, height: 740 } };

const controllers = (page) => page.evaluate(() => Module.UTF8ToString(Module._kv_controllers()));

const focusedInOverlay = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e && document.getElementById("overlay").contains(e) ? e.textContent || e.tagName : null;
});

await e2e("controls", async () => {
  await check("an open dialog keeps the focus and the keys", async () => {
    const context = await phone(SMALL_PHONE);
    const page = await open(context);
    await press(page, "Training");
    const dialog = page.locator("#overlay form");
    await dialog.waitFor();  // the fitness question
    assert.equal(await page.evaluate(() => document.getElementById("stage").inert), true);
    // Tab from the last control goes to the first, Shift+Tab from the first to the last.
    const order = [];
    for (let i = 0; i < 4; i += 1) {
      order.push(await focusedInOverlay(page));
      await page.keyboard.press("Tab");
    }
    assert.deepEqual(order, ["INPUT", "Cancel", "OK", "INPUT"]);
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focusedInOverlay(page), "OK");
    // Enter answers the dialog and reaches nothing behind it.
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.type("12");
    await page.keyboard.press("Enter");
    await dialog.waitFor({ state: "detached" });
    await page.waitForTimeout(LOCK_MS);
    assert.match(await controllers(page), /training_control/);
    assert.doesNotMatch(await controllers(page), /set_control/, "Enter started a set behind the dialog");
    assert.equal(await page.evaluate(() => document.getElementById("stage").inert), false);
    // A message's one button keeps the focus too.
    await page.evaluate(() => kv.dialogs.message("A message."));
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    assert.equal(await focusedInOverlay(page), "OK");
    await context.close();
  });

  await check("the settings say the choice in force, read headings before their controls and announce a change",
    async () => {
      const context = await phone(SMALL_PHONE);
      const page = await open(context);
      await press(page, "Setting");
      await screen(page, "setting_control");
      const actions = page.locator("#actions");
      const pressed = () => actions.getByRole("button").evaluateAll((buttons) => Object.fromEntries(buttons
        .filter((b) => b.hasAttribute("aria-pressed")).map((b) => [b.textContent, b.getAttribute("aria-pressed")])));
      const levels = Object.fromEntries([1, 2, 3, 4, 5, 6, 7, 8].map((k) => [`Level ${k}`, String(k === 1)]));
      await actions.getByRole("button", { name: "Level 1" }).waitFor();
      assert.deepEqual(await pressed(), { Easy: "true", Normal: "false", Hard: "false", ...levels });
      assert.equal(await actions.getByRole("button", { name: "Main Menu" }).getAttribute("aria-pressed"), null);

      // In the DOM's order each heading comes just before its row's first button.
      const reading = await actions.evaluate((layer) => [...layer.querySelectorAll("p, button")].map((e) => e.textContent));
      const after = (text) => reading[reading.indexOf(text) + 1];
      assert.equal(after("Adjust Difficulty"), "Easy", reading.join(" | "));
      assert.equal(after("Adjust Level"), "Level 1", reading.join(" | "));

      // A choice by the keyboard: the buttons say it, the status region speaks it, the focus stays.
      await actions.getByRole("button", { name: "Hard" }).focus();
      await page.keyboard.press("Enter");
      await page.getByRole("status").getByText("Chosen: Hard").waitFor();
      await page.waitForFunction(() => [...document.querySelectorAll("#actions button")]
        .find((b) => b.textContent === "Hard").getAttribute("aria-pressed") === "true");
      assert.deepEqual(await pressed(), { Easy: "false", Normal: "false", Hard: "true", ...levels });
      assert.equal(await page.evaluate(() => document.activeElement.textContent), "Hard");
      await actions.getByRole("button", { name: "Level 3" }).click();
      await page.getByRole("status").getByText("Chosen: Level 3").waitFor();
      await context.close();
    });

  await check("the app's own controls are at least 44 CSS pixels high on a phone 360 pixels wide",
    async () => {
      const context = await phone(SMALL_PHONE);
      const page = await open(context);
      assert.equal(await page.locator("#screen").evaluate((c) => c.getBoundingClientRect().width), 360);
      const heights = () => page.locator("#actions").getByRole("button").evaluateAll((buttons) =>
        buttons.map((b) => [b.textContent, b.getBoundingClientRect().height]));
      const own = /^(Theme: |Language: |Sync$|Coach$|History$|30 Days$|12 Months$|Export$|Import$|Link a Folder$)/;
      const small = [];
      for (const [to, sample] of [["Setting", "Sync"], ["Main Menu", "Record"], ["Record", "History"],
        ["History", "Export"]]) {
        await press(page, to);
        await page.locator("#actions").getByRole("button", { name: sample, exact: true }).waitFor();
        small.push(...(await heights()).filter(([name, h]) => own.test(name) && h < 44));
      }
      await press(page, "Back");
      await press(page, "Continue");
      await press(page, "Setting");
      await press(page, "Sync");
      const form = page.locator("#overlay form");
      await form.waitFor();
      await form.getByRole("button", { name: "Cancel" }).click();
      await page.locator("#actions").getByRole("button", { name: "Link a Folder" }).waitFor();
      small.push(...(await heights()).filter(([name, h]) => own.test(name) && h < 44));
      assert.deepEqual(small, []);
      await context.close();
    });
});

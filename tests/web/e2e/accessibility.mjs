// The web app for keyboards and screen readers: keys walk the actions, a button per action in
// reading order, the status region, whole training days through the buttons (in English, German
// and French browsers), a switch of language that redraws the page's texts at once, Tab order,
// dark and light schemes with reduced motion and the overlays' contrast; the voice coach through
// a recording stand-in for the page's speech; the history chart's two views, said and marked.

import assert from "node:assert/strict";
import path from "node:path";
import {
  answerFitnessQuestion, ariaScreen, check, e2e, leaveRest, LOCK_MS, lowestContrast, open, phone, press, saved,
  screen, server, shot, trainDay, watchErrors,
} from "./harness.mjs";

await e2e("accessibility", async () => {
  await check("keys walk the actions; the page is told of actions and announcements", async () => {
    const context = await phone();
    const page = await open(context);
    await page.waitForTimeout(LOCK_MS);
    const menu = await page.evaluate(() => kv.actions.current().actions.map((a) => a.name));
    assert.deepEqual(menu, ["Training", "Full Version", "Record", "Setting", "More Apps"]);
    assert.deepEqual(await page.evaluate(() => kv.actions.current().actions[0].ring),
      { x0: 94, y0: 530, x1: 546, y1: 610 }, "the focus ring hugs Training as drawn (440 x 68 at y 570)");
    assert.ok((await page.evaluate(() => kv.actions.announced())).includes("Main Menu"));
    // The painter draws a text's lines at the size and spacing the app decided (here 30 units,
    // 80 apart, for a body text of role size 22): the inked rows of each line of capitals.
    const inked = await page.evaluate(() => {
      kv.painter.begin();
      kv.painter.text(3, 320, 100, 0, 0, "HHHH\r\nHHHH", 30, 80);
      kv.painter.end();
      const c = document.getElementById("screen");
      const k = c.width / 640;
      const rows = Math.round(300 * k);
      const data = c.getContext("2d", { alpha: false }).getImageData(0, 0, c.width, rows).data;
      const bands = [];
      for (let y = 0; y < rows; y += 1) {
        let ink = false;
        for (let x = 0; x < c.width && !ink; x += 1) ink = data[(y * c.width + x) * 4] < 128;
        const last = bands[bands.length - 1];
        if (ink && last && y - last[1] <= 1) last[1] = y;
        else if (ink) bands.push([y, y]);
      }
      return bands.map(([a, b]) => [a / k, (b + 1) / k]);
    });
    assert.equal(inked.length, 2, JSON.stringify(inked));
    assert.ok(Math.abs(inked[1][0] - inked[0][0] - 80) < 1.5, JSON.stringify(inked));
    for (const [top, bottom] of inked) {
      assert.ok(Math.abs(bottom - top - 30 * 0.729) < 2, `cap height at size 30: ${JSON.stringify(inked)}`);
    }
    const changes = await page.evaluate(() => new Promise((resolve) => {
      let n = 0;
      kv.actions.onChange(() => { n += 1; });
      setTimeout(() => resolve(n), 500);
    }));
    assert.equal(changes, 1, "a still screen sends its actions once, not every frame");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Shift+Tab");
    await shot(page, "main-menu-focus");
    await page.keyboard.press("Enter");
    await screen(page, "training_control");
    await answerFitnessQuestion(page, "10");
    await page.keyboard.press("Escape");
    await screen(page, "start_control");
    // A long path in a message wraps after its separators inside the card.
    await page.evaluate(() => kv.dialogs.message(`Saved to ${"/a-folder-with-a-long-name".repeat(8)}/korvana.json`));
    const card = await page.evaluate(() => {
      const p = document.querySelector("#overlay .panel p");
      const panel = p.closest(".panel").getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(p);
      const text = range.getBoundingClientRect();
      return { inside: text.left >= panel.left && text.right <= panel.right, breaks: p.querySelectorAll("wbr").length };
    });
    assert.deepEqual(card, { inside: true, breaks: 9 });
    await page.getByRole("button", { name: "OK" }).click();
    await context.close();
  });

  await check("screen readers: a button per action, the texts, the status region; zoom allowed", async () => {
    const context = await phone();
    await context.addInitScript(() => {
      document.addEventListener("DOMContentLoaded", () => {
        const status = document.querySelector("[role=status]");
        window.statusAtLoad = status ? status.textContent : null;
      });
    });
    const page = await open(context);
    assert.equal(await page.evaluate(() => window.statusAtLoad), "", "an empty status region from the start");
    const viewport = await page.getAttribute("meta[name=viewport]", "content");
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/);
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById("screen")).touchAction), "none");

    await ariaScreen(page, ["Training", "Full Version", "Record", "Setting", "More Apps"], "Main Menu");
    assert.ok((await page.getByRole("paragraph").allTextContents()).includes("Korvana"), "the drawn texts");
    // Each button lies over its band.
    const board = await page.locator("#screen").boundingBox();
    const record = await page.getByRole("button", { name: "Record" }).boundingBox();
    const band = await page.evaluate(() => kv.actions.current().actions.find((a) => a.name === "Record"));
    assert.ok(Math.abs(record.y - (board.y + (band.y0 * board.height) / 960)) < 1);
    assert.ok(Math.abs(record.height - ((band.y1 - band.y0) * board.height) / 960) < 1);

    // A touch on a button is a tap on its band; Enter on a focused one activates it.
    await press(page, "Setting");  // a touch on its button
    await screen(page, "setting_control");
    await page.waitForTimeout(LOCK_MS);
    await page.getByRole("button", { name: "Main Menu" }).focus();
    await page.keyboard.press("Enter");
    await screen(page, "start_control");
    await context.close();
  });

  await check("a whole training day through the buttons alone, with its announcements", async () => {
    const context = await phone();
    const page = await open(context);
    const button = (name) => page.getByRole("button", { name, exact: true });
    await button("Training").click();
    const dialog = page.getByRole("dialog");
    await dialog.getByRole("button", { name: "OK" }).click();
    await ariaScreen(page, ["Start Today", "Main Menu"], /^Training, level 1/);
    await button("Start Today").click();
    for (let set = 1; set <= 3; set += 1) {
      await ariaScreen(page, ["End Day", "Tutorial", "Done"], new RegExp(`^Set ${set} of 3: .+, \\d+ repetitions$`));
      if (set === 1) await shot(page, "a11y-set-1");
      await button("Done").click();
      if (set < 3) {
        await ariaScreen(page, ["End Day", "Continue"], /^Rest \d+ seconds$/);
        if (set === 1) await shot(page, "a11y-rest");
        await button("Continue").click();
      }
    }
    await screen(page, "feedback_control");
    const answers = await page.evaluate(() => kv.actions.current().actions.map((a) => a.name));
    assert.equal(answers.length, 3);
    await button(answers[1]).click();
    await page.waitForFunction(() => /done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await button("Continue").click();
    await page.waitForFunction(() => !/done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await saved(page, "save1", "Day", "1");
    await context.close();
  });

  for (const [locale, code] of [["de-DE", "de"], ["fr-FR", "fr"]]) {
    await check(`a whole training day through the buttons in a ${locale} browser, the page in its language`, async () => {
      const context = await phone({ locale });
      const page = await open(context);
      assert.equal(await page.evaluate(() => document.documentElement.lang), code);
      // Each button by its words in the language in force, as the app translates them.
      const shown = (english) => page.evaluate((e) => kv.tr(e), english);
      const button = async (english) => page.getByRole("button", { name: await shown(english), exact: true });
      await (await button("Training")).click();
      await page.getByRole("dialog").getByRole("button", { name: await shown("OK") }).click();
      await screen(page, "training_control");
      await (await button("Start Today")).click();
      for (let set = 1; set <= 3; set += 1) {
        await screen(page, "set_control");
        await (await button("Done")).click();
        if (set < 3) {
          await screen(page, "rest_control");
          await (await button("Continue")).click();
        }
      }
      await screen(page, "feedback_control");
      await (await button("Just Right")).click();
      await page.waitForFunction(() => /done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
      await (await button("Continue")).click();
      await page.waitForFunction(() => !/done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
      await saved(page, "save1", "Day", "1");
      await context.close();
    });
  }

  await check("the history chart: each view is said, and the one chosen is pressed", async () => {
    const context = await phone();
    const page = await open(context);
    await press(page, "Training");
    await answerFitnessQuestion(page, "5");
    await trainDay(page, leaveRest);
    await press(page, "Just Right");
    await press(page, "Continue");  // to record page 1
    await press(page, "History");
    await screen(page, "history_control");
    const actions = page.locator("#actions");
    const pressed = () => actions.getByRole("button").evaluateAll((buttons) => Object.fromEntries(buttons
      .filter((b) => b.hasAttribute("aria-pressed")).map((b) => [b.textContent, b.getAttribute("aria-pressed")])));
    const status = page.getByRole("status");
    await status.getByText(/^Last training day: \d+ reps\.$/).waitFor();
    assert.deepEqual(await pressed(), { "30 Days": "true", "12 Months": "false" });
    const reps = (await status.textContent()).match(/Last training day: (\d+) reps/)[1];

    await actions.getByRole("button", { name: "12 Months" }).click();
    await status.getByText(`Last 12 months: 1 training day, ${reps} reps in one week.`).waitFor();
    await page.waitForFunction(() => [...document.querySelectorAll("#actions button")]
      .find((b) => b.textContent === "12 Months").getAttribute("aria-pressed") === "true");
    assert.deepEqual(await pressed(), { "30 Days": "false", "12 Months": "true" });
    // The chart's title and scale are among the texts read: the top is the round one above the day's reps.
    await actions.getByText("Last 12 Months").waitFor({ state: "attached" });
    const texts = await actions.locator("p").allTextContents();
    assert.ok(texts.includes("0"), texts.join(" | "));
    await shot(page, "history-12-months");
    await context.close();
  });

  await check("a language switch on the settings redraws the sync line and the banner at once", async () => {
    const context = await phone({ locale: "en-US" });
    const page = await open(context);
    await page.getByRole("button", { name: "Setting", exact: true }).click();
    await screen(page, "setting_control");
    const names = { en: "English", de: "Deutsch", fr: "Français", es: "Español", it: "Italiano",
      "pt-BR": "Português (Brasil)", pl: "Polski" };
    let caption = "Language: System";
    for (const [code, name] of Object.entries(names)) {
      await press(page, caption);
      // The frame after the tap: the language's name on the strip.
      await page.waitForFunction((n) => kv.painter.texts().some((t) => t.endsWith(n)), name);
      caption = await page.evaluate((n) => kv.tr("Language: %s").replace("%s", n), name);
      assert.equal(await page.evaluate(() => document.documentElement.lang), code);
      const [line, mark, offer] = await page.evaluate(() =>
        [kv.tr("Sync: not linked"), kv.tr("AD"), kv.tr("Korvana Full Version: all eight levels, no ads")]);
      // The line as drawn, on one line or wrapped onto two.
      const drawn = await page.evaluate(() => kv.painter.texts().map((t) => t.replaceAll("\r\n", " ")));
      assert.ok(drawn.includes(line), `${code}: no "${line}"`);
      assert.equal(await page.locator("#banner").textContent(), `${mark}${offer}`, code);
    }
    await shot(page, "language-switch-pl");
    await context.close();
  });

  await check("Tab reaches every button in reading order, the ring on the focused one", async () => {
    const context = await phone();
    const page = await open(context);
    for (const [leave, names] of [[null, ["Training", "Full Version", "Record", "Setting", "More Apps"]],
      ["Setting", null]]) {
      if (leave) {
        await page.getByRole("button", { name: leave }).click();
        await page.waitForFunction(() => !/start_control/.test(Module.UTF8ToString(Module._kv_controllers())));
        await page.waitForTimeout(LOCK_MS);
      }
      const expected = names || await page.evaluate(() => kv.actions.current().actions.map((a) => a.name));
      const reached = [];
      for (const _ of expected) {
        await page.keyboard.press("Tab");
        reached.push(await page.evaluate(() => document.activeElement.textContent));
      }
      assert.deepEqual(reached, expected);
      await shot(page, `a11y-tab-${leave || "menu"}`);
    }
    await context.close();
  });

  await check("a dark colour scheme and reduced motion are honoured", async () => {
    const context = await phone({ colorScheme: "dark", reducedMotion: "reduce" });
    const page = await open(context);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), "dark");
    const box = await page.locator("#screen").boundingBox();
    const icon = { x: box.x + box.width * 0.3, y: box.y + box.height * 0.25, width: box.width * 0.4, height: box.height * 0.25 };
    const first = await page.screenshot({ clip: icon });
    await page.waitForTimeout(1500);
    assert.ok(first.equals(await page.screenshot({ clip: icon })), "the menu icon stands still");
    // The art takes its dark colours too: the Record button's face is dark, not white.
    const face = () => page.evaluate(() => {
      const canvas = document.querySelector("#screen");
      const s = canvas.width / 640;
      const [r, g, b] = canvas.getContext("2d").getImageData(150 * s, 710 * s, 1, 1).data;
      return r + g + b;
    });
    assert.ok(await face() < 200, `the Record button's face in dark sums ${await face()}`);
    await page.keyboard.press("Tab");
    await shot(page, "a11y-dark-menu-focus");
    await page.emulateMedia({ colorScheme: "light" });
    await page.waitForFunction(() => document.documentElement.dataset.theme === "light");
    for (let i = 0; i < 20 && await face() < 700; i++) await page.waitForTimeout(100);
    assert.ok(await face() >= 700, "the Record button's face turns white again in light");
    await context.close();
  });

  await check("light and dark schemes: every page overlay, named for screen readers, and the banner keep 4.5:1", async () => {
    for (const colorScheme of ["light", "dark"]) {
      const context = await phone({ colorScheme });
      const page = await context.newPage();
      watchErrors(page);
      await page.goto(server.url);
      await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), colorScheme);
      // The open overlay is a modal dialog with a name (`name`: a text or a pattern).
      const readable = async (what, name) => {
        const role = await page.locator("#overlay .panel").getAttribute("role");
        assert.ok(["dialog", "alertdialog"].includes(role), `${what}: role ${role}`);
        await page.getByRole(role, { name, exact: typeof name === "string" }).waitFor({ timeout: 1000 });
        assert.equal(await page.locator("#overlay .panel").getAttribute("aria-modal"), "true", what);
        await shot(page, `${colorScheme}-${what}`);
        const { ratio, text } = await lowestContrast(page, "#overlay .panel, #banner:not([hidden])");
        assert.ok(ratio >= 4.5, `${colorScheme} ${what}: "${text}" at ${ratio.toFixed(2)}:1`);
      };
      const panel = page.locator("#overlay .panel");
      await page.locator("#overlay .panel.ad").waitFor({ timeout: 6000 });
      await readable("interstitial", "Advertisement");
      const face = await panel.evaluate((e) => getComputedStyle(e).backgroundColor);
      assert.equal(face !== "rgb(255, 255, 255)", colorScheme === "dark", `panel ${face}`);
      await panel.getByRole("button", { name: "Close" }).click();
      await press(page, "Training");  // the fitness question
      await page.locator("#overlay form").waitFor();
      await page.locator("#overlay input").fill("");
      await panel.getByRole("button", { name: "OK" }).click();  // an empty answer shows the hint
      await readable("fitness-question", /^To determine how fit you are/);
      await panel.getByRole("button", { name: "Cancel" }).click();
      await page.evaluate(() => kv.dialogs.message("Your Record Have Been Posted To Facebook!"));
      await readable("message", "Your Record Have Been Posted To Facebook!");
      await panel.getByRole("button", { name: "OK" }).click();
      await page.evaluate(() => kv.dialogs.form(0, { title: "Link a sync folder", cancel: "Cancel", confirm: "Link",
        fields: [{ kind: 1, label: "Address", value: "https://example.org/dav/" }] }));
      await readable("form", "Link a sync folder");
      await panel.getByRole("button", { name: "Cancel" }).click();
      await page.evaluate(() => kv.social.login());
      await readable("sign-in", "Sign in to share");
      await panel.getByRole("button", { name: "Don't allow" }).click();
      await page.evaluate(() => localStorage.setItem("korvana.outbox",
        JSON.stringify([{ at: Date.now(), fields: { message: "I did 21 reps today" } }])));
      await page.reload();
      await page.locator("#overlay .panel.ad").waitFor({ timeout: 6000 });
      await panel.getByRole("button", { name: "Close" }).click();
      await page.locator("#outbox-link").click();
      await readable("outbox", "Outbox");
      await context.close();
    }
  });

  // A stand-in for the page's speechSynthesis that records each cue and ends it only when told.
  const recordingSpeech = (voices) => {
    window.spokenCues = [];
    let current = null;
    const synth = {
      getVoices: () => voices,
      speak(u) {
        current = u;
        window.spokenCues.push({ text: u.text, lang: u.lang, voice: u.voice.name });
      },
      cancel() {
        const u = current;
        current = null;
        if (u && u.onerror) u.onerror({});
      },
      finish() {
        const u = current;
        current = null;
        if (u && u.onend) u.onend({});
      },
    };
    Object.defineProperty(window, "speechSynthesis", { value: synth, configurable: true });
    window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; } };
  };

  // From the main menu to the Coach screen, the voice switched on there.
  const switchVoiceOn = async (page) => {
    await press(page, "Setting");
    await screen(page, "setting_control");
    await press(page, "Coach");
    await screen(page, "coach_control");
    await press(page, "Voice: Off");
    await page.getByRole("button", { name: "Voice: On", exact: true }).waitFor();
  };

  // From the Coach screen back through the main menu to the day's first set.
  const toFirstSet = async (page) => {
    await press(page, "Back");
    await screen(page, "setting_control");
    await press(page, "Main Menu");
    await screen(page, "start_control");
    await press(page, "Training");
    await answerFitnessQuestion(page, "10");
    await screen(page, "training_control");
    await press(page, "Start Today", { wait: 200 });
    await screen(page, "set_control");
  };

  await check("the voice coach speaks each set in the language's voice; an announcement waits for the cue", async () => {
    const context = await phone();
    await context.addInitScript(recordingSpeech, [{ name: "Deutsch", lang: "de-DE" }, { name: "English", lang: "en-GB" }]);
    const page = await open(context);
    await switchVoiceOn(page);
    assert.ok(!(await page.evaluate(() => kv.painter.texts())).includes("No voice is available on this device."));
    await toFirstSet(page);
    await page.waitForFunction(() => window.spokenCues.length === 1);
    assert.deepEqual(await page.evaluate(() => window.spokenCues), [{ text: "Body Row. 4.", lang: "en-GB", voice: "English" }]);
    // The set's announcement is held back while the cue is spoken, and said once it ends.
    await page.waitForTimeout(300);
    assert.equal(await page.getByRole("status").getByText(/^Set 1 of 3/).count(), 0);
    await page.evaluate(() => window.speechSynthesis.finish());
    await page.getByRole("status").getByText(/^Set 1 of 3/).waitFor();
    await context.close();
  });

  await check("without a voice of the language the Coach screen says so and the day stays silent", async () => {
    const context = await phone();
    await context.addInitScript(recordingSpeech, [{ name: "Deutsch", lang: "de-DE" }]);
    const page = await open(context);
    await switchVoiceOn(page);
    await page.waitForFunction(() => kv.painter.texts().includes("No voice is available on this device."));
    await toFirstSet(page);
    await page.getByRole("status").getByText(/^Set 1 of 3/).waitFor();
    assert.deepEqual(await page.evaluate(() => window.spokenCues), []);
    await context.close();
  });
});

// The web app's load and frame figures, in a group that ctest runs alone so that its timings are
// not those of a machine busy with other tests: the first load (bytes, first frame, the
// installable page) and a training day from first start through the results, the record pages
// and the settings (with ten seconds of a rest's countdown), the day kept over a reload and
// offline. The figures go to build/web-test-output/figures/performance.md.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {
  answerFitnessQuestion, check, dismissInterstitial, e2e, has, iniValue, leaveRest, open, outDir,
  phone, press, saveFile, screen, server, shot, STORE, storedSave, watchErrors, webDir,
} from "./harness.mjs";

const figures = {};

await e2e("figures", async () => {
  await check("first load: bytes, first frame, the main menu", async () => {
    const context = await phone();
    const page = await context.newPage();
    watchErrors(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    const bytes = new Map();
    const urls = new Map();
    cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
    cdp.on("Network.loadingFinished", (e) => {
      if (/^https?:/.test(urls.get(e.requestId))) bytes.set(e.requestId, e.encodedDataLength);
    });
    await page.goto(server.url);
    await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
    await page.waitForLoadState("networkidle");
    figures.firstFrameMs = await page.evaluate(() => kv.stats.values.firstFrameMs);
    figures.firstLoadBytes = [...bytes.values()].reduce((a, b) => a + b, 0);
    figures.requests = bytes.size;
    const wasmId = [...urls].find(([, u]) => u.endsWith(".wasm"))?.[0];
    figures.wasmTransferBytes = bytes.get(wasmId);
    const wasm = fs.readFileSync(path.join(webDir, "korvana.wasm"));
    figures.wasmBytes = wasm.length;
    figures.wasmGzipBytes = zlib.gzipSync(wasm, { level: 9 }).length;
    await shot(page, "main-menu");
    assert.ok(await has(page, "start_control"));
    assert.equal(await page.locator("#splash").count(), 0, "the first frame replaces the splash");
    assert.ok(figures.firstLoadBytes < 1.5e6, `first load ${figures.firstLoadBytes} bytes`);
    assert.ok(figures.wasmGzipBytes < 300e3, `wasm ${figures.wasmGzipBytes} bytes compressed`);

    // Installable: a manifest with icons made from the art, and the offline copy in place.
    const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.ok(manifest.icons.some((i) => i.sizes === "512x512"));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.close();
  });

  await check("a training day from first start, the results, records and settings", async () => {
    const context = await phone();
    await context.addInitScript(() => {
      window.permissionAsks = 0;
      Notification.requestPermission = () => {
        window.permissionAsks += 1;
        return Promise.resolve("default");
      };
    });
    const page = await open(context);
    assert.equal(await page.evaluate(() => window.permissionAsks), 0, "no asking at start-up");

    // A store page opens in a new tab that cannot reach back.
    const popup = context.waitForEvent("page");
    await press(page, "Full Version");
    const store = await popup;
    await store.waitForLoadState();
    assert.match(store.url(), STORE);
    assert.equal(await store.evaluate(() => window.opener), null);
    await store.close();
    assert.ok(await has(page, "start_control"), "the main menu stays");
    // Addresses other than http and https never open.
    let opened = 0;
    context.on("page", () => { opened += 1; });
    await page.evaluate(() => {
      for (const url of ["javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "nonsense"]) kv.links.open(url);
    });
    await page.waitForTimeout(300);
    assert.equal(opened, 0);

    await press(page, "Training", { wait: 100 });
    await screen(page, "training_control");
    await page.locator("#overlay form").waitFor();
    await shot(page, "fitness-question");
    assert.equal(await page.locator("#overlay form input").inputValue(), "10", "the default is filled in");
    // While the dialog is open a touch on Main Menu goes to the dialog, not the screen.
    await press(page, "Main Menu", { wait: 100 });
    await page.locator("#overlay form input").fill("");
    await page.locator("#overlay form").getByRole("button", { name: "OK" }).click();
    assert.equal(await page.locator("#overlay .hint").textContent(), "Please enter a number.");
    await answerFitnessQuestion(page, "12");
    assert.ok(await has(page, "training_control"), "the tap under the dialog did nothing");
    await shot(page, "training-overview");

    await press(page, "Start Today", { wait: 200 });
    await screen(page, "set_control");
    await shot(page, "set-1");
    await press(page, "Tutorial");
    await screen(page, "tutorial_control");
    await shot(page, "guide-1");
    await press(page, "Done", { wait: 200 });  // back to the same set
    await screen(page, "set_control");
    await press(page, "Done");
    await screen(page, "rest_control");
    // Ten seconds of the rest countdown: how many frames ran late.
    const before = await page.evaluate(() => ({ ...kv.stats.values }));
    await page.waitForTimeout(10000);
    const after = await page.evaluate(() => ({ ...kv.stats.values }));
    figures.restDroppedFrames = after.droppedFrames - before.droppedFrames;
    figures.restRedraws = after.drawnFrames - before.drawnFrames;
    await shot(page, "rest");
    await leaveRest(page);
    for (let set = 2; set <= 3; set += 1) {
      await screen(page, "set_control");
      await shot(page, `set-${set}`);
      await press(page, "Done");
      if (set === 2) {
        await screen(page, "rest_control");
        await leaveRest(page);
      }
    }
    await screen(page, "feedback_control");
    await shot(page, "feedback");

    // The reminder for two days later is in the schedule.
    const reminders = await page.evaluate(() => kv.reminders.load());
    assert.equal(reminders.length, 1);
    assert.equal(reminders[0].title, "Time to Workout!");
    assert.ok(reminders[0].at > Date.now() / 1000 + 1.9 * 86400);
    assert.equal(await page.evaluate(() => window.permissionAsks), 1, "asked with the first reminder");

    await press(page, "Just Right");
    await page.waitForFunction(() => /done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await shot(page, "day-done");
    await press(page, "Continue");  // the record pages
    await page.waitForFunction(() => !/done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await shot(page, "record-1");
    if (await has(page, "record_control")) {
      await press(page, "Next");
      await screen(page, "record_control2");
      await shot(page, "record-2");
      await press(page, "Next");
      await screen(page, "record_control3");
      await shot(page, "record-3");
      await press(page, "Next");
      await screen(page, "record_control4");
      await shot(page, "record-4");
      await press(page, "Share on Facebook");  // the sign-in stand-in, then the outbox
      const prompt = page.locator("#overlay .panel", { hasText: "Sign in to share" });
      await prompt.waitFor();
      await shot(page, "sign-in");
      await page.waitForTimeout(1500);  // the share controller polls meanwhile: one prompt only
      await prompt.getByRole("button", { name: "Allow", exact: true }).click();
      const posted = page.locator("#overlay .panel", { hasText: "Posted To Facebook" });
      await posted.waitFor();
      await shot(page, "posted");
      await posted.getByRole("button", { name: "OK" }).click();
      await page.waitForTimeout(300);
      assert.equal(await page.locator("#overlay .panel").count(), 0, "no second sign-in prompt");
      await page.locator("#outbox-link").click();
      await page.locator("#overlay .panel", { hasText: "Outbox" }).waitFor();
      await shot(page, "outbox");
      await page.locator("#overlay").getByRole("button", { name: "Close" }).click();
    }
    await press(page, "Continue");  // the main menu
    await screen(page, "start_control");
    await press(page, "Setting");
    await page.waitForFunction(() => !/start_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await shot(page, "settings");
    if (await has(page, "setting_control")) {
      await press(page, "Hard", { wait: 200 });
      await press(page, "Level 2", { wait: 200 });
      await shot(page, "settings-hard-level-2");
      await press(page, "Reset Everything", { wait: 200 });
      await screen(page, "reset_control");
      await shot(page, "reset");
      await press(page, "Main Menu");  // restart, nothing deleted
    } else {
      await press(page, "Main Menu");
    }
    await screen(page, "start_control");

    // The day is in IndexedDB and still there after a reload.
    await page.evaluate(() => kv.storage.idle());
    const saved = await storedSave(page);
    assert.equal(iniValue(saved, "save1", "Day"), "1");
    assert.equal(iniValue(saved, "save1", "Firsttime"), "0");
    await page.reload();
    await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
    const reloaded = await saveFile(page);
    assert.equal(iniValue(reloaded, "save1", "Day"), "1");
    assert.ok(iniValue(reloaded, "Date", "0"), "the day's date is kept");
    await dismissInterstitial(page);
    await press(page, "Training");  // no question this time
    await screen(page, "training_control");
    await page.waitForTimeout(300);
    assert.equal(await page.locator("#overlay form").count(), 0);
    await shot(page, "overview-day-2");

    // Offline: the service worker starts the app from its copy.
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
    assert.equal(iniValue(await saveFile(page), "save1", "Day"), "1");
    await shot(page, "offline-start");
    await context.setOffline(false);

    await context.close();
  });
});

const report = [
  "| Figure | Measured | Target |",
  "|---|---|---|",
  `| Bytes transferred on first load (${figures.requests} requests, gzip) | ${figures.firstLoadBytes} | under 1,500,000 |`,
  `| korvana.wasm: size / compressed (gzip -9) / transferred | ${figures.wasmBytes} / ${figures.wasmGzipBytes} / ${figures.wasmTransferBytes} | compressed under 300,000 |`,
  `| Navigation to first drawn frame | ${Math.round(figures.firstFrameMs)} ms | under 500 ms |`,
  `| Late frames over 10 s of the rest countdown | ${figures.restDroppedFrames} (canvas redrawn ${figures.restRedraws} times) | none |`,
].join("\n");
fs.writeFileSync(path.join(outDir, "performance.md"), `${report}\n`);
console.log(`\n${report}`);
// Timings depend on how busy the machine is: they are reported, and over target they warn.
if (figures.firstFrameMs >= 500) console.log(`warning: first frame after ${figures.firstFrameMs} ms`);
if (figures.restDroppedFrames > 0) console.log(`warning: ${figures.restDroppedFrames} late frames`);

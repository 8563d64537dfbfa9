// The web app as an installed, offline page: the manifest and icons, a first visit that
// downloads each file once with the offline copy, a backup exported and imported, a page really
// hidden through a rest (in a bare browser, see bare_browser.mjs), the reminders (also on chosen
// days, with their weekly calendar event read by ical.js), and a new build replacing the offline
// copy.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import ICAL from "ical.js";
import { bareBrowser } from "../bare_browser.mjs";
import { serve } from "../../../backends/web/tools/serve.mjs";
import {
  answerFitnessQuestion, browser, centreOf, check, CHROMIUM, e2e, leaveRest, LOCK_MS, open, outDir,
  phone, PHONE, press, saved, screen, server, shot, trainDay, watchErrors, webDir,
} from "./harness.mjs";

// The whole first visit, service worker included, on the wire with gzip.
const FIRST_VISIT_BYTES = 420_000;

await e2e("offline", async () => {
  await check("install: the manifest's id, screenshots and maskable icon, transparent icon corners", async () => {
    const context = await phone();
    const page = await open(context, { fresh: false });
    const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
    assert.equal(typeof manifest.id, "string");
    assert.ok(manifest.icons.some((i) => i.purpose === "maskable" && i.sizes === "512x512"));
    assert.ok(manifest.screenshots.length > 0);
    const corners = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const img = await createImageBitmap(await fetch(icon.src).then((r) => r.blob()));
      const c = new OffscreenCanvas(img.width, img.height).getContext("2d");
      c.drawImage(img, 0, 0);
      return { ...icon, alpha: c.getImageData(0, 0, 1, 1).data[3], width: img.width, height: img.height };
    })), [...manifest.icons, ...manifest.screenshots]);
    for (const image of corners) {
      assert.equal(`${image.width}x${image.height}`, image.sizes, image.src);
      if (image.purpose === "any") assert.equal(image.alpha, 0, `${image.src}: a transparent corner`);
      else assert.equal(image.alpha, 255, `${image.src}: filled to the corner`);
    }
    await context.close();
  });

  await check("install: the manifest linked follows the theme, one app in either form", async () => {
    // The manifest Chromium itself takes from the page, as it would install it.
    const installed = async (page) => {
      const { url, data } = await (await page.context().newCDPSession(page)).send("Page.getAppManifest", {});
      return { file: new URL(url).pathname, ...JSON.parse(data) };
    };
    const dark = await phone({ colorScheme: "dark" });
    const page = await open(dark, { fresh: false });
    const darkBar = await page.locator('meta[name=theme-color][media*="dark"]').getAttribute("content");
    const inDark = await installed(page);
    assert.equal(inDark.background_color, darkBar, "a dark splash on a dark system");
    assert.equal(inDark.theme_color, darkBar);
    // The app's theme follows the system's turning light, and the manifest linked with it.
    await page.emulateMedia({ colorScheme: "light" });
    await page.waitForFunction(() => document.documentElement.dataset.theme === "light");
    const inLight = await installed(page);
    assert.notEqual(inLight.file, inDark.file);
    assert.notEqual(inLight.background_color, darkBar);
    assert.equal(inLight.color_scheme_dark.background_color, darkBar);
    for (const key of ["id", "start_url", "scope"]) assert.equal(inLight[key], inDark[key], key);
    await dark.close();
    const light = await phone({ colorScheme: "light" });
    const lightPage = await open(light, { fresh: false });
    assert.deepEqual(await installed(lightPage), inLight, "a light system links the light manifest from the start");
    await light.close();
  });

  await check("history: Export downloads a backup that restores on a fresh profile through Import", async () => {
    const toHistory = async (page) => {
      await page.getByRole("button", { name: "Record", exact: true }).click();
      await screen(page, "record_control");
      await page.waitForTimeout(LOCK_MS);
      await page.getByRole("button", { name: "History", exact: true }).click();
      await screen(page, "history_control");
      await page.waitForTimeout(LOCK_MS);
    };
    const first = await phone({ acceptDownloads: true });
    let page = await open(first);
    await press(page, "Training");
    await answerFitnessQuestion(page, "5");
    await trainDay(page, leaveRest);
    await page.close();
    page = await open(first, { fresh: false });
    await page.waitForFunction(() => kv.storage.mode === 0);  // the closed tab's lock let go
    await toHistory(page);
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Export", exact: true }).click(),
    ]);
    assert.match(download.suggestedFilename(), /^korvana-backup-\d{4}-\d{2}-\d{2}\.json$/);
    const file = path.join(outDir, download.suggestedFilename());
    await download.saveAs(file);
    const backup = JSON.parse(fs.readFileSync(file, "utf8"));
    assert.equal(backup.format, "korvana-backup");
    assert.equal(backup.days.length, 1);
    const reps = String(backup.days[0].reps);
    await first.close();

    const fresh = await phone();
    page = await open(fresh);
    await toHistory(page);
    const [chooser] = await Promise.all([
      page.waitForEvent("filechooser"),
      page.getByRole("button", { name: "Import", exact: true }).click(),
    ]);
    await chooser.setFiles(file);
    const question = page.getByRole("alertdialog",
      { name: `Replace the 0 training days here with the 1 from ${download.suggestedFilename()}?` });
    await question.waitFor();
    await shot(page, "import-preview");
    await question.getByRole("button", { name: "Replace" }).click();
    await page.locator("#overlay").getByText("Restored 1 training day.").waitFor();
    await page.locator("#overlay").getByRole("button", { name: "OK" }).click();
    await screen(page, "history_control");
    const texts = await page.evaluate(() => kv.painter.texts());
    assert.ok(JSON.stringify(texts).includes(backup.days[0].date), JSON.stringify(texts));
    await saved(page, "Dailytotal", "0", reps);
    await fresh.close();
  });

  await check("a page hidden longer than the rest comes back on the next set, the screen kept on", async () => {
    const bare = await bareBrowser(CHROMIUM);
    try {
      const origin = new URL(server.url).origin;
      await bare.grant("screen-wake-lock", origin);
      await bare.grant("notifications", origin);
      const page = await bare.page({ ...PHONE.viewport, deviceScaleFactor: PHONE.deviceScaleFactor });
      const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
      const pressAfterLock = async (name) => {
        await sleep(LOCK_MS);
        await page.tap(...await centreOf(page, name));
      };
      const screenOf = (name) => page.waitFor(
        (n) => Module.UTF8ToString(Module._kv_controllers()).split(" ").includes(n), name);
      await page.goto(server.url);
      await page.waitFor(() => window.kv && kv.stats.values.firstFrameMs !== null);
      await page.waitFor(() => document.querySelector("#overlay .panel.ad button"), null, { timeout: 8000 });
      await page.evaluate(() => [...document.querySelectorAll("#overlay .panel.ad button")]
        .find((b) => b.textContent === "Close").click());
      await pressAfterLock("Training");
      await screenOf("training_control");
      await page.waitFor(() => document.querySelector("#overlay form input"));
      await page.evaluate(() => {
        const form = document.querySelector("#overlay form");
        form.querySelector("input").value = "5";
        form.requestSubmit();
      });
      await pressAfterLock("Start Today");
      await screenOf("set_control");
      await page.waitFor(() => kv.device.screenKeptOn());
      await pressAfterLock("Done");  // set 1
      await screenOf("rest_control");
      const seconds = Number(await page.evaluate(() => kv.painter.texts().find((t) => /^\d+$/.test(t))));
      assert.ok(seconds >= 30 && seconds <= 60, `a rest of ${seconds} s`);
      assert.ok(await page.evaluate(() => kv.alarm.armed()), "the alarm is armed at the rest's start");
      await page.evaluate(() => {
        window.framesSeen = 0;
        const count = () => { window.framesSeen += 1; requestAnimationFrame(count); };
        requestAnimationFrame(count);
      });

      // Hidden for longer than the rest: no frame runs, the browser lets the wake lock go, and
      // the alarm's notification names the next set.
      await page.hide();
      await page.waitFor(() => document.visibilityState === "hidden");
      const hiddenAt = await page.evaluate(() => window.framesSeen);
      await sleep((seconds + 2) * 1000);
      const away = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        const notes = await registration.getNotifications({ tag: "rest" });
        return {
          state: document.visibilityState, frames: window.framesSeen,
          keptOn: kv.device.screenKeptOn(), notes: notes.map((n) => [n.title, n.body]),
          controllers: Module.UTF8ToString(Module._kv_controllers()),
        };
      });
      assert.equal(away.state, "hidden");
      assert.equal(away.frames, hiddenAt, "no frames while hidden");
      assert.ok(away.controllers.includes("rest_control"), "the rest screen waits for a frame");
      assert.equal(away.keptOn, false, "the browser let the wake lock go");
      assert.deepEqual(away.notes, [["Rest is over", "Next: set 2 of 3, Push Up"]]);

      // Shown again: the next set on the first frames back, and the wake lock taken again.
      await page.show();
      await page.waitFor(() => document.visibilityState === "visible");
      await page.waitFor(() => !Module.UTF8ToString(Module._kv_controllers()).includes("rest_control"),
        null, { timeout: 1000 });
      await screenOf("set_control");
      await page.waitFor(() => kv.device.screenKeptOn(), null, { timeout: 2000 });
      assert.equal(await page.evaluate(() => kv.alarm.armed()), false);
    } finally {
      await bare.close();
    }
  });

  await check("reminders: the latest one due shows on opening, a later one at its time", async () => {
    const context = await phone();
    await context.addInitScript(() => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      const now = Date.now() / 1000;
      const reminder = (at, message) => ({ at, title: "Time to Workout!", message, data: "daily_reward" });
      localStorage.setItem("korvana.reminders", JSON.stringify([
        reminder(now - 120, "An old one."), reminder(now - 60, "Rise and train."), reminder(now + 2.5, "Soon."),
      ]));
    });
    const page = await open(context, { fresh: false });
    const due = page.locator("#overlay .panel", { hasText: "Rise and train." });
    await due.waitFor();
    await shot(page, "due-reminder");
    await due.getByRole("button", { name: "OK" }).click();
    const later = page.locator("#overlay .panel", { hasText: "Soon." });
    await later.waitFor({ timeout: 5000 });
    await later.getByRole("button", { name: "OK" }).click();
    assert.deepEqual(await page.evaluate(() => kv.reminders.load()), []);
    assert.equal(await page.locator("#overlay .panel", { hasText: "An old one." }).count(), 0);
    await context.close();
  });

  await check("a first visit downloads each file once, the offline copy included", async () => {
    // A server of its own, so that what it sent is this visit's alone; a context without routes,
    // whose requests keep the browser's HTTP cache (routing turns it off).
    const own = await serve({ dir: webDir });
    try {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      watchErrors(page);
      await page.goto(own.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The offline copy is complete: every file of the worker's list, and the page as index.html.
      const listed = (fs.readFileSync(path.join(webDir, "sw.js"), "utf8").match(/"sha256-/g) || []).length;
      const kept = await page.waitForFunction(async (count) => {
        const [name] = await caches.keys();
        if (!name) return false;
        const keys = await (await caches.open(name)).keys();
        return keys.length === count + 1 && keys.map((r) => new URL(r.url).pathname);
      }, listed, { timeout: 20000, polling: 200 }).then((h) => h.jsonValue());
      assert.ok(kept.includes("/korvana.wasm") && kept.includes("/index.html") && kept.includes("/"), kept.join());
      const counts = {};
      for (const r of own.served()) counts[r.path] = (counts[r.path] || 0) + 1;
      assert.deepEqual(Object.entries(counts).filter(([, n]) => n > 1), [], "files downloaded more than once");
      const wire = own.wire();
      console.log(`    first visit: ${own.served().length} requests, ${wire} bytes on the wire`);
      assert.ok(wire <= FIRST_VISIT_BYTES, `first visit ${wire} bytes on the wire`);
      const cachedWasm = await page.evaluate(async () => (await (await caches.match("korvana.wasm")).arrayBuffer()).byteLength);
      assert.equal(cachedWasm, fs.statSync(path.join(webDir, "korvana.wasm")).size, "the cached wasm is the file");
      await context.close();
    } finally {
      await own.close();
    }
  });

  await check("reminders on chosen days: scheduled at their wall-clock time, and a weekly calendar event", async () => {
    const context = await phone();
    const page = await open(context);
    for (const name of ["Setting", "Coach", "Reminders: After Each Training Day", "On Chosen Days", "Back"]) {
      await press(page, name);
    }
    await screen(page, "coach_control");
    await saved(page, "Reminders", "Mode", "1");
    // Monday, Wednesday and Friday at 18:00 by default, for two weeks: six, each at 18:00 local.
    const scheduled = await page.evaluate(() => kv.reminders.load().map((r) => {
      const d = new Date(r.at * 1000);
      return { day: d.getDay(), time: `${d.getHours()}:${d.getMinutes()}`, data: r.data };
    }));
    // (five when today is one of them and its 18:00 has passed)
    assert.ok(scheduled.length === 6 || scheduled.length === 5, JSON.stringify(scheduled));
    for (const r of scheduled) {
      assert.ok([1, 3, 5].includes(r.day), JSON.stringify(r));
      assert.deepEqual([r.time, r.data], ["18:0", "chosen_days"]);
    }
    for (const name of ["Back", "Main Menu", "Record"]) await press(page, name);
    await screen(page, "record_control");
    const [download] = await Promise.all([page.waitForEvent("download"), press(page, "Add to Calendar")]);
    assert.equal(download.suggestedFilename(), "next-training.ics");
    const file = path.join(outDir, "weekly.ics");
    await download.saveAs(file);
    const calendar = new ICAL.Component(ICAL.parse(fs.readFileSync(file, "utf8")));
    const event = new ICAL.Event(calendar.getFirstSubcomponent("vevent"));
    assert.equal(event.summary, "Time to Workout!");
    assert.equal(event.startDate.zone.tzid, "floating");
    assert.deepEqual([event.startDate.hour, event.startDate.minute], [18, 0]);
    const rule = event.component.getFirstPropertyValue("rrule");
    assert.equal(rule.freq, "WEEKLY");
    assert.deepEqual(rule.parts.BYDAY, ["MO", "WE", "FR"]);
    const alarm = event.component.getFirstSubcomponent("valarm");
    assert.equal(alarm.getFirstPropertyValue("trigger").toSeconds(), 0);
    // The next occurrences fall on the chosen weekdays at 18:00.
    const it = event.iterator();
    for (let i = 0; i < 4; i++) {
      const next = it.next();
      assert.ok([2, 4, 6].includes(next.dayOfWeek()), next.toString());  // ical.js: Sunday is 1
      assert.equal(next.hour, 18);
    }
    await context.close();
  });

  await check("a new build served replaces the offline copy", async () => {
    const site = path.join(outDir, "site");
    fs.cpSync(webDir, site, { recursive: true });
    const copy = await serve({ dir: site });
    try {
      const context = await phone();
      const page = await context.newPage();
      watchErrors(page);
      await page.goto(copy.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const [first] = await page.evaluate(() => caches.keys());
      // The next build: another page script, so another cache name and the script's integrity.
      const script = path.join(site, "app.js");
      const integrity = () => `sha256-${createHash("sha256").update(fs.readFileSync(script)).digest("base64")}`;
      const before = integrity();
      fs.appendFileSync(script, "\nwindow.nextBuild = true;\n");
      const worker = path.join(site, "sw.js");
      fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(first, "korvana-next-build")
        .replace(before, integrity()));
      await page.reload();
      const cacheNames = () => page.evaluate(() => caches.keys());
      for (let tries = 0; (await cacheNames()).join() !== "korvana-next-build"; tries += 1) {
        assert.ok(tries < 50, `the offline copy is still ${await cacheNames()}`);
        await page.waitForTimeout(100);
      }
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
      assert.equal(await page.evaluate(() => window.nextBuild), true, "the new build starts offline");
      await context.close();
    } finally {
      await copy.close();
      fs.rmSync(site, { recursive: true, force: true });
    }
  });
});

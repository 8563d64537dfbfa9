// Sync between the web app and the desktop program through a real WebDAV folder: Apache with the
// CORS lines for the page's origin. A laptop (the program run on a script, a data folder with two
// days) links first through its sync form; the page then links through its own, shows the
// laptop's days, trains a day, and the laptop's next start receives it.
//
//   node tests/web/sync_e2e.mjs KORVANA      (after `make web`; KORVANA: the desktop program)

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../backends/web/tools/serve.mjs";
import { PASSWORD, USER, startApache } from "./cors_apache.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = process.env.KORVANA_WEB_DIR || path.join(repo, "build/web");
const korvana = process.argv[2];
const CHROMIUM = process.env.CHROMIUM || (process.env.PATH || "").split(path.delimiter)
  .map((dir) => path.join(dir, "chromium")).find((file) => fs.existsSync(file));
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const LOCK_MS = 700;

assert.ok(korvana && fs.existsSync(korvana), "usage: sync_e2e.mjs KORVANA");
assert.ok(CHROMIUM, "chromium is not on PATH");
const server = await serve({ dir: webDir });
const apache = await startApache(new URL(server.url).origin);
const elsewhere = await startApache("https://elsewhere.example");  // allows another page only
const laptop = fs.mkdtempSync(path.join(os.tmpdir(), "korvana-laptop-"));
const browser = await chromium.launch({ executablePath: CHROMIUM });

// The laptop's program on a script, its data and config folders its own; its transcript.
function onLaptop(lines) {
  return execFileSync(korvana, ["--headless", "--data-dir", path.join(laptop, "data"),
                                "--settings", path.join(laptop, "config", "settings.ini")],
                      { input: lines.join("\n") + "\n", encoding: "utf8",
                        env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: "" } });
}

const texts = (page) => page.evaluate(() => kv.painter.texts());
const controllers = (page) => page.evaluate(() => Module.UTF8ToString(Module._kv_controllers()).split(" "));
async function screen(page, name) {
  await page.waitForFunction((n) => Module.UTF8ToString(Module._kv_controllers()).split(" ").includes(n), name);
}
// A button of the screen, as a screen reader finds it.
async function press(page, name) {
  await page.waitForTimeout(LOCK_MS);
  await page.locator("#actions").getByRole("button", { name, exact: true }).click();
}

try {
  fs.mkdirSync(path.join(laptop, "data"), { recursive: true });
  fs.writeFileSync(path.join(laptop, "data", "savedata.ini"), [
    "[save1]", "Progress=121", "Firsttime=0", "Total=70", "Day=2",
    "[Date]", "0=1/2/2025", "1=3/2/2025", "[Dailytotal]", "0=30", "1=40", ""].join("\n"));
  const linked = onLaptop(["frames 20", "press Setting", "frames 16", "press Sync", "frames 16",
                           `form "Server address" ${apache.url}`, `form "User name" ${USER}`,
                           `form Password ${PASSWORD}`, "dialog choose Link", "sync wait"]);
  assert.match(linked, /sync done received=0 sent=2/, linked);

  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  page.on("pageerror", (e) => { throw new Error(`page error: ${e.message}`); });
  await page.goto(server.url);
  await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
  const ad = page.locator("#overlay .panel.ad");
  if (await ad.waitFor({ timeout: 6000 }).then(() => true, () => false)) {
    await ad.getByRole("button", { name: "Close" }).click();
  }

  await press(page, "Setting");
  await screen(page, "setting_control");
  assert.ok((await texts(page)).includes("Sync: not linked"));
  await press(page, "Sync");
  await screen(page, "sync_control");
  const form = page.locator("#overlay form");
  await form.waitFor();
  // A server that allows another page only: the refusal names this page's origin.
  await form.getByLabel("Server address", { exact: true }).fill(elsewhere.url);
  await form.getByLabel("User name", { exact: true }).fill(USER);
  await form.getByLabel("Password", { exact: true }).fill(PASSWORD);
  await form.getByRole("button", { name: "Link", exact: true }).click();
  const refusal = `The server does not allow this page (${new URL(server.url).origin}) to connect. ` +
    "The server must allow this address; see Korvana's sync help.";
  await page.locator("#overlay").getByText(refusal, { exact: false }).waitFor({ timeout: 20000 });
  await page.locator("#overlay").getByRole("button", { name: "OK", exact: true }).click();
  console.log("a server that allows another page is told apart, with this page's origin");
  await press(page, "Link a Folder");
  await form.waitFor();
  await form.getByLabel("Server address", { exact: true }).fill(apache.url);
  await form.getByLabel("User name", { exact: true }).fill(USER);
  await form.getByLabel("Password", { exact: true }).fill(PASSWORD);
  await form.getByRole("button", { name: "Link", exact: true }).click();
  await page.locator("#actions").getByRole("button", { name: "Sync Now" }).waitFor({ timeout: 20000 });
  await page.waitForFunction(() => kv.painter.texts().some((t) => t.includes("2 devices, 2 training days")),
                             null, { timeout: 20000 });
  assert.equal(await page.evaluate(() => localStorage.length > 0), true);
  const saved = await page.evaluate(() => Module.FS.readFile("/data/savedata.ini", { encoding: "utf8" }));
  assert.ok(!saved.includes(PASSWORD), "the password is not in the save file");
  console.log("page linked and shows the laptop's days");

  // A day on the page: the laptop's progress came along, so the training overview opens at once.
  await press(page, "Back");
  await screen(page, "setting_control");
  await press(page, "Main Menu");
  await press(page, "Training");
  await screen(page, "training_control");
  await press(page, "Start Today");
  for (let set = 1; set <= 3; set += 1) {
    await screen(page, "set_control");
    await press(page, "Done");
    if (set < 3) {
      await screen(page, "rest_control");
      await press(page, "Continue");
    }
  }
  await screen(page, "feedback_control");
  await press(page, "Just Right");  // the day goes to the folder
  // The laptop starts again, and syncs, until the page's day has reached the folder.
  let summary = "";
  for (let i = 0; i < 40 && !/sync done received=1/.test(summary); i++) {
    await page.waitForTimeout(500);
    summary = onLaptop(["sync wait"]);
  }
  assert.match(summary, /sync done received=1/, summary);
  console.log("the laptop received the page's day");
  console.log("1 passed, 0 failed");
} finally {
  await browser.close();
  apache.stop();
  elsewhere.stop();
  server.close?.();
  fs.rmSync(laptop, { recursive: true, force: true });
}

// What the browser tests of the web app share: the built app served on localhost, Debian's
// headless Chromium with a phone-sized touch screen, and the helpers the checks drive it with.
// Each file beside this one is a group of checks that ctest runs as one test, side by side with
// the others; every group has a server and a browser of its own and saves its screens as
// pictures in build/web-test-output/GROUP.
//
//   node tests/web/e2e/GROUP.mjs        (after `make web`; Chromium from /usr/bin/chromium)
//   KORVANA_E2E_ONLY=PATTERN node tests/web/e2e/GROUP.mjs     runs only the checks whose name matches

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../../backends/web/tools/serve.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const webDir = process.env.KORVANA_WEB_DIR || path.join(repo, "build/web");
// Debian's Chromium, found on PATH; no browser is downloaded.
export const CHROMIUM = process.env.CHROMIUM || (process.env.PATH || "").split(path.delimiter)
  .map((dir) => path.join(dir, "chromium")).find((file) => fs.existsSync(file));
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const LOCK_MS = 700;  // the 15-frame input lock of most screens, with room to spare
export const STORE = /^https:\/\/korvana\.app\//;

// Set by e2e() for the group that runs: the page's server, the browser, the pictures' folder.
export let server;
export let browser;
export let outDir;
let shots = 0;

export async function phone(options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  // The store pages are not fetched: a stand-in page answers for them.
  await context.route(STORE, (route) => route.fulfill({ contentType: "text/html", body: "store" }));
  return context;
}

export function watchErrors(page) {
  page.on("pageerror", (e) => { throw new Error(`page error: ${e.message}`); });
  page.on("console", (m) => {
    if (m.type() === "error") console.log(`  console error: ${m.text()}`);
  });
}

export async function open(context, { fresh = true } = {}) {
  const page = await context.newPage();
  watchErrors(page);
  await page.goto(server.url);
  await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
  if (fresh) await dismissInterstitial(page);
  return page;
}

// The ads stand-in shows its interstitial a few seconds after start; it is closed at once.
export async function dismissInterstitial(page) {
  const ad = page.locator("#overlay .panel.ad");
  const shown = await ad.waitFor({ timeout: 6000 }).then(() => true, () => false);
  if (!shown) return;
  await shot(page, "interstitial");
  await ad.getByRole("button").click();  // its one button, Close in the language in force
  await ad.waitFor({ state: "detached" });
}

export const controllers = (page) => page.evaluate(() => Module.UTF8ToString(Module._kv_controllers()).split(" "));

export async function screen(page, name) {
  await page.waitForFunction((n) => Module.UTF8ToString(Module._kv_controllers()).split(" ").includes(n), name);
  return name;
}

export async function has(page, name) { return (await controllers(page)).includes(name); }

// The centre of the action `name` (its words as shown) of the screen in force, as the page was
// told of it: [x, y] in canvas units (640 x 960). `page` is Playwright's or the bare browser's.
export async function centreOf(page, name) {
  const actions = await page.evaluate(() => kv.actions.current().actions);
  const action = actions.find((a) => a.name === name);
  assert.ok(action, `no action "${name}"; the screen offers ${actions.map((a) => `"${a.name}"`).join(", ")}`);
  return [(action.x0 + action.x1) / 2, (action.y0 + action.y1) / 2];
}

// A touch at the centre of the action `name`, once the screen's input lock (`wait` ms) is over.
export async function press(page, name, { wait = LOCK_MS } = {}) {
  if (wait) await page.waitForTimeout(wait);
  const [x, y] = await centreOf(page, name);
  const box = await page.locator("#screen").boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / 640, box.y + (y * box.height) / 960);
}

export async function shot(page, name) {
  shots += 1;
  await page.waitForTimeout(120);
  await page.screenshot({ path: path.join(outDir, `${String(shots).padStart(2, "0")}-${name}.png`) });
}

export const saveFile = (page) => page.evaluate(() => {
  try { return Module.FS.readFile("/data/savedata.ini", { encoding: "utf8" }); } catch { return ""; }
});

// What IndexedDB holds of the save file, read straight from the database.
export const storedSave = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const req = indexedDB.open("/data");
  req.onerror = () => reject(req.error);
  req.onsuccess = () => {
    const db = req.result;
    const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/savedata.ini");
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : "");
    get.onerror = () => reject(get.error);
  };
}));

export function iniValue(text, section, key) {
  let current = null;
  for (const line of text.split(/\r?\n/)) {
    const head = /^\[(.*)\]$/.exec(line.trim());
    if (head) { current = head[1]; continue; }
    const eq = line.indexOf("=");
    if (current === section && eq > 0 && line.slice(0, eq).trim() === key) {
      return line.slice(eq + 1).trim().replace(/^"(.*)"$/, "$1");
    }
  }
  return undefined;
}

export async function answerFitnessQuestion(page, answer) {
  const dialog = page.locator("#overlay form");
  await dialog.waitFor();
  const input = dialog.locator("input");
  assert.equal(await input.getAttribute("inputmode"), "numeric");
  await input.fill(answer);
  await dialog.getByRole("button", { name: "OK" }).click();
  await dialog.waitFor({ state: "detached" });
}

// From the overview through the three sets; returns on the feedback screen. `rest(page, set)`
// runs on each rest screen and leaves it.
export async function trainDay(page, rest) {
  await screen(page, "training_control");
  await press(page, "Start Today", { wait: 200 });
  for (let set = 1; set <= 3; set += 1) {
    await screen(page, "set_control");
    await press(page, "Done");
    if (set < 3) {
      await screen(page, "rest_control");
      await rest(page, set);
    }
  }
  await screen(page, "feedback_control");
}

export const leaveRest = (page) => press(page, "Continue");

// The repetitions of the day's three sets, as the training overview shows them ("4x").
export const setSizes = async (page) => (await page.evaluate(() => kv.painter.texts()))
  .filter((t) => /^\d+x$/.test(t)).map((t) => Number.parseInt(t, 10));

// The screen as a screen reader finds it: a button for each action, in reading order, and the
// one status region having said the screen's announcement (a text or a pattern).
export async function ariaScreen(page, names, announced) {
  // The last name tells the screen apart where screens share their first buttons (End Day).
  await page.getByRole("button", { name: names[names.length - 1], exact: true }).waitFor();
  assert.deepEqual(await page.locator("#actions").getByRole("button").allTextContents(), names);
  assert.equal(await page.getByRole("status").count(), 1);
  const pattern = typeof announced === "string" ? `^${announced}$` : announced.source;
  await page.getByRole("status").getByText(new RegExp(pattern)).last().waitFor();
}

export async function saved(page, section, key, value) {
  await page.evaluate(() => kv.storage.idle());
  assert.equal(iniValue(await storedSave(page), section, key), value);
}

// The lowest contrast of any text in `selector` against the nearest opaque background behind it,
// with the text that has it (the WCAG formula on computed colours).
export const lowestContrast = (page, selector) => page.evaluate((sel) => {
  const rgb = (css) => css.match(/[\d.]+/g).map(Number);
  const lum = ([r, g, b]) => [r, g, b].map((v) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  const behind = (e) => {
    for (; e; e = e.parentElement) {
      const c = rgb(getComputedStyle(e).backgroundColor);
      if (c.length < 4 || c[3] === 1) return c;
    }
    return rgb(getComputedStyle(document.body).backgroundColor);
  };
  let lowest = { ratio: 99, text: "" };
  for (const root of document.querySelectorAll(sel)) {
    for (const e of [root, ...root.querySelectorAll("*")]) {
      const own = [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
      if (!(own || (e.tagName === "INPUT" && e.value)) || !e.getClientRects().length) continue;
      const a = lum(rgb(getComputedStyle(e).color)), b = lum(behind(e));
      const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
      if (ratio < lowest.ratio) lowest = { ratio, text: e.value || e.textContent.trim() };
    }
  }
  return lowest;
}, selector);

const only = process.env.KORVANA_E2E_ONLY ? new RegExp(process.env.KORVANA_E2E_ONLY) : null;

export async function check(name, body) {
  if (only && !only.test(name)) return;
  const started = Date.now();
  await body();
  console.log(`ok  ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

// Runs the group `group`'s checks (`body`) with a server and a browser of its own.
export async function e2e(group, body) {
  outDir = path.join(repo, "build/web-test-output", group);
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });
  assert.ok(CHROMIUM, "chromium is not on PATH (scripts/install-deps.sh installs it)");
  assert.ok(fs.existsSync(path.join(webDir, "index.html")), `no web app in ${webDir}: run make web`);
  server = await serve({ dir: webDir });
  browser = await chromium.launch({ executablePath: CHROMIUM });
  try {
    await body();
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`Screens in ${outDir}`);
}

// The web app in headless Chromium on a phone-sized screen with touch: first start, the fitness
// question, a whole training day, the feedback, the record pages and the settings; the day kept
// over a reload and over a tab closed straight after the third set; a day reloaded midway and a
// page really hidden through a rest (in a bare browser, see bare_browser.mjs); offline start; two tabs,
// one writer; no storage; the reset; reminders; a new build replacing the offline copy; and the load and
// frame figures. Every screen is saved as a picture in build/web-test-output.
//
//   node tests/web/e2e.mjs        (after `make web`; Chromium from /usr/bin/chromium)
//   KORVANA_E2E_ONLY=PATTERN node tests/web/e2e.mjs     runs only the checks whose name matches

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../backends/web/tools/serve.mjs";
import { bareBrowser } from "./bare_browser.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = process.env.KORVANA_WEB_DIR || path.join(repo, "build/web");
const outDir = path.join(repo, "build/web-test-output");
// Debian's Chromium, found on PATH; no browser is downloaded.
const CHROMIUM = process.env.CHROMIUM || (process.env.PATH || "").split(path.delimiter)
  .map((dir) => path.join(dir, "chromium")).find((file) => fs.existsSync(file));
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LOCK_MS = 700;  // the 15-frame input lock of most screens, with room to spare
const STORE = /^https:\/\/korvana\.app\//;

fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });

assert.ok(CHROMIUM, "chromium is not on PATH (scripts/install-deps.sh installs it)");
assert.ok(fs.existsSync(path.join(webDir, "index.html")), `no web app in ${webDir}: run make web`);
const server = await serve({ dir: webDir });
const browser = await chromium.launch({ executablePath: CHROMIUM });
const figures = {};
let shots = 0;

// ---- helpers ----

async function phone(options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  // The store pages are not fetched: a stand-in page answers for them.
  await context.route(STORE, (route) => route.fulfill({ contentType: "text/html", body: "store" }));
  return context;
}

function watchErrors(page) {
  page.on("pageerror", (e) => { throw new Error(`page error: ${e.message}`); });
  page.on("console", (m) => {
    if (m.type() === "error") console.log(`  console error: ${m.text()}`);
  });
}

async function open(context, { fresh = true } = {}) {
  const page = await context.newPage();
  watchErrors(page);
  await page.goto(server.url);
  await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
  if (fresh) await dismissInterstitial(page);
  return page;
}

// The ads stand-in shows its interstitial a few seconds after start; it is closed at once.
async function dismissInterstitial(page) {
  const ad = page.locator("#overlay .panel.ad");
  const shown = await ad.waitFor({ timeout: 6000 }).then(() => true, () => false);
  if (!shown) return;
  await shot(page, "interstitial");
  await ad.getByRole("button").click();  // its one button, Close in the language in force
  await ad.waitFor({ state: "detached" });
}

const controllers = (page) => page.evaluate(() => Module.UTF8ToString(Module._kv_controllers()).split(" "));

async function screen(page, name) {
  await page.waitForFunction((n) => Module.UTF8ToString(Module._kv_controllers()).split(" ").includes(n), name);
  return name;
}

async function has(page, name) { return (await controllers(page)).includes(name); }

// A touch at a canvas point (canvas units, 640 x 960).
async function tap(page, x, y, { wait = LOCK_MS } = {}) {
  if (wait) await page.waitForTimeout(wait);
  const box = await page.locator("#screen").boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / 640, box.y + (y * box.height) / 960);
}

async function shot(page, name) {
  shots += 1;
  await page.waitForTimeout(120);
  await page.screenshot({ path: path.join(outDir, `${String(shots).padStart(2, "0")}-${name}.png`) });
}

const saveFile = (page) => page.evaluate(() => {
  try { return Module.FS.readFile("/data/savedata.ini", { encoding: "utf8" }); } catch { return ""; }
});

// What IndexedDB holds of the save file, read straight from the database.
const storedSave = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const req = indexedDB.open("/data");
  req.onerror = () => reject(req.error);
  req.onsuccess = () => {
    const db = req.result;
    const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/savedata.ini");
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : "");
    get.onerror = () => reject(get.error);
  };
}));

function iniValue(text, section, key) {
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

async function answerFitnessQuestion(page, answer) {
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
async function trainDay(page, rest) {
  await screen(page, "training_control");
  await tap(page, 320, 750, { wait: 200 });  // Start Today
  for (let set = 1; set <= 3; set += 1) {
    await screen(page, "set_control");
    await tap(page, 320, 850);  // Done
    if (set < 3) {
      await screen(page, "rest_control");
      await rest(page, set);
    }
  }
  await screen(page, "feedback_control");
}

const leaveRest = (page) => tap(page, 320, 850);  // Continue

// The repetitions of the day's three sets, as the training overview shows them ("4x").
const setSizes = async (page) => (await page.evaluate(() => kv.painter.texts()))
  .filter((t) => /^\d+x$/.test(t)).map((t) => Number.parseInt(t, 10));

// The screen as a screen reader finds it: a button for each action, in reading order, and the
// one status region having said the screen's announcement (a text or a pattern).
async function ariaScreen(page, names, announced) {
  await page.getByRole("button", { name: names[0], exact: true }).waitFor();
  assert.deepEqual(await page.locator("#actions").getByRole("button").allTextContents(), names);
  assert.equal(await page.getByRole("status").count(), 1);
  const pattern = typeof announced === "string" ? `^${announced}$` : announced.source;
  await page.getByRole("status").getByText(new RegExp(pattern)).last().waitFor();
}

async function saved(page, section, key, value) {
  await page.evaluate(() => kv.storage.idle());
  assert.equal(iniValue(await storedSave(page), section, key), value);
}

// The lowest contrast of any text in `selector` against the nearest opaque background behind it,
// with the text that has it (the WCAG formula on computed colours).
const lowestContrast = (page, selector) => page.evaluate((sel) => {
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

async function check(name, body) {
  if (only && !only.test(name)) return;
  const started = Date.now();
  await body();
  console.log(`ok  ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

// ---- the checks ----

try {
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
    await tap(page, 320, 780);  // Setting, on its button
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
      await ariaScreen(page, ["Tutorial", "Done"], new RegExp(`^Set ${set} of 3: .+, \\d+ repetitions$`));
      if (set === 1) await shot(page, "a11y-set-1");
      await button("Done").click();
      if (set < 3) {
        await ariaScreen(page, ["Continue"], /^Rest \d+ seconds$/);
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
    await tap(page, 320, 640);  // Full Version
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

    await tap(page, 320, 550, { wait: 100 });  // Training
    await screen(page, "training_control");
    await page.locator("#overlay form").waitFor();
    await shot(page, "fitness-question");
    assert.equal(await page.locator("#overlay form input").inputValue(), "10", "the default is filled in");
    // While the dialog is open a touch on Main Menu goes to the dialog, not the screen.
    await tap(page, 320, 850, { wait: 100 });
    await page.locator("#overlay form input").fill("");
    await page.locator("#overlay form").getByRole("button", { name: "OK" }).click();
    assert.equal(await page.locator("#overlay .hint").textContent(), "Please enter a number.");
    await answerFitnessQuestion(page, "12");
    assert.ok(await has(page, "training_control"), "the tap under the dialog did nothing");
    await shot(page, "training-overview");

    await tap(page, 320, 750, { wait: 200 });  // Start Today
    await screen(page, "set_control");
    await shot(page, "set-1");
    await tap(page, 320, 750);  // Tutorial
    await screen(page, "tutorial_control");
    await shot(page, "guide-1");
    await tap(page, 320, 850, { wait: 200 });  // Done: back to the same set
    await screen(page, "set_control");
    await tap(page, 320, 850);  // Done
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
      await tap(page, 320, 850);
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

    await tap(page, 320, 750);  // Just Right
    await page.waitForFunction(() => /done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await shot(page, "day-done");
    await tap(page, 320, 850);  // Continue: the record pages
    await page.waitForFunction(() => !/done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await shot(page, "record-1");
    if (await has(page, "record_control")) {
      await tap(page, 320, 650);  // Next
      await screen(page, "record_control2");
      await shot(page, "record-2");
      await tap(page, 500, 670);
      await screen(page, "record_control3");
      await shot(page, "record-3");
      await tap(page, 500, 670);
      await screen(page, "record_control4");
      await shot(page, "record-4");
      await tap(page, 320, 750);  // Facebook: the sign-in stand-in, then the outbox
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
    await tap(page, 320, 850);  // Continue / Main Menu
    await screen(page, "start_control");
    await tap(page, 320, 780);  // Setting
    await page.waitForFunction(() => !/start_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await shot(page, "settings");
    if (await has(page, "setting_control")) {
      await tap(page, 500, 430, { wait: 200 });  // Hard
      await tap(page, 157, 600, { wait: 200 });  // level 2
      await shot(page, "settings-hard-level-2");
      await tap(page, 320, 750, { wait: 200 });  // Reset Everything
      await screen(page, "reset_control");
      await shot(page, "reset");
      await tap(page, 320, 850);  // Main Menu: restart, nothing deleted
    } else {
      await tap(page, 320, 850);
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
    await tap(page, 320, 550);  // Training: no question this time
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

  await check("a tab closed straight after the third set keeps the day", async () => {
    const context = await phone();
    let page = await open(context);
    await tap(page, 320, 550);
    await screen(page, "training_control");
    await answerFitnessQuestion(page, "5");
    await trainDay(page, leaveRest);
    await page.close();
    page = await open(context, { fresh: false });
    // The closed tab's lock may outlive it a moment: until then this tab waits to take over.
    await page.waitForFunction(() => kv.storage.mode === 0);
    const saved = await saveFile(page);
    assert.equal(iniValue(saved, "save1", "Day"), "1", saved);
    assert.ok(Number(iniValue(saved, "save1", "Total")) > 0);

    // Reset Everything deletes the save file, in IndexedDB too, and starts the app over.
    await tap(page, 320, 780);  // Setting
    await screen(page, "setting_control");
    await tap(page, 320, 750, { wait: 200 });  // Reset Everything
    await screen(page, "reset_control");
    await tap(page, 320, 750);  // Reset Everything, confirmed
    await screen(page, "start_control");
    await page.evaluate(() => kv.storage.idle());
    assert.equal(await storedSave(page), "");
    await tap(page, 320, 550);  // Training: the question again
    await screen(page, "training_control");
    await page.locator("#overlay form").waitFor();
    await context.close();
  });

  await check("two tabs: one writes, the other says so and takes over when the first closes", async () => {
    const context = await phone();
    const first = await open(context);
    const second = await open(context);
    const IN_USE = "Korvana is open in another tab;\r\nthis tab does not save.";
    const texts = (page) => page.evaluate(() => kv.painter.texts());
    assert.deepEqual(await Promise.all([first, second].map((p) => p.evaluate(() => kv.storage.mode))), [0, 1]);
    await second.waitForFunction((t) => kv.painter.texts().includes(t), IN_USE);
    assert.ok((await texts(second)).includes("Progress not saved"));
    assert.ok(!(await texts(first)).includes("Progress not saved"));
    await shot(second, "second-tab");

    // A day in the tab that cannot save, then one in the tab that owns the data (each in front,
    // as a tab behind others runs few frames).
    await tap(second, 320, 550);  // Training
    await answerFitnessQuestion(second, "12");
    await trainDay(second, leaveRest);
    await first.bringToFront();
    await tap(first, 320, 550);
    await answerFitnessQuestion(first, "5");
    await trainDay(first, leaveRest);
    await tap(first, 320, 750);  // Just Right
    await first.waitForFunction(() => /done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await first.evaluate(() => kv.storage.idle());
    const firstDay = iniValue(await storedSave(first), "Dailytotal", "0");
    assert.ok(Number(firstDay) > 0);
    assert.ok((await texts(second)).includes(IN_USE), "still read-only while the first tab is open");

    // The first tab closes: the second takes the data over as the first left it, on the main menu.
    await first.close();
    await second.bringToFront();
    await second.waitForFunction(() => kv.storage.mode === 0);
    await screen(second, "start_control");
    await second.waitForFunction(() => !kv.painter.texts().includes("Progress not saved"));
    await dismissInterstitial(second);
    await tap(second, 320, 550);  // Training: the first tab answered the question already
    await screen(second, "training_control");
    await second.waitForTimeout(300);
    assert.equal(await second.locator("#overlay form").count(), 0);
    const secondDay = (await setSizes(second)).reduce((a, b) => a + b, 0);
    await trainDay(second, leaveRest);
    await tap(second, 320, 750);  // Just Right
    await second.waitForFunction(() => /done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    await second.evaluate(() => kv.storage.idle());
    const stored = await storedSave(second);
    assert.equal(iniValue(stored, "save1", "Day"), "2", stored);
    assert.equal(iniValue(stored, "Dailytotal", "0"), firstDay, stored);
    assert.equal(iniValue(stored, "Dailytotal", "1"), String(secondDay), stored);
    assert.equal(iniValue(stored, "Dailytotal", "2"), undefined, "two days, each once");
    assert.equal(iniValue(stored, "save1", "Total"), String(Number(firstDay) + secondDay), stored);
    await context.close();
  });

  await check("a tab that cannot be sure it is the only one writes nothing", async () => {
    const browsers = {
      "no Web Locks": () => Object.defineProperty(navigator, "locks", { value: undefined }),
      "a lock request that fails": () => {
        LockManager.prototype.request = () => Promise.reject(new DOMException("no", "SecurityError"));
      },
    };
    for (const [name, script] of Object.entries(browsers)) {
      const context = await phone();
      await context.addInitScript(script);
      const page = await open(context);
      assert.equal(await page.evaluate(() => kv.storage.mode), 3, name);
      await page.waitForFunction(() => kv.painter.texts().includes("Progress not saved"));
      await tap(page, 320, 550);  // Training: the answer and the first start are not kept
      await answerFitnessQuestion(page, "10");
      await screen(page, "training_control");
      await page.waitForTimeout(300);
      await page.evaluate(() => kv.storage.idle());
      assert.equal(await storedSave(page), "", name);
      assert.ok((await page.evaluate(() => kv.painter.texts())).includes(
        "Korvana is not allowed to store data here.\r\nKorvana tries again every 10 seconds."), name);
      await context.close();
    }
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
    await tap(page, 320, 550);  // Training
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

  await check("a reload in the middle of a day goes on with the next set", async () => {
    const context = await phone();
    const page = await open(context);
    await tap(page, 320, 550);  // Training
    await screen(page, "training_control");
    await answerFitnessQuestion(page, "10");
    const sizes = await setSizes(page);
    assert.equal(sizes.length, 3, "the overview shows three sets");
    await tap(page, 320, 750, { wait: 200 });  // Start Today
    await screen(page, "set_control");
    await tap(page, 320, 850);  // Done: set 1
    await screen(page, "rest_control");
    await leaveRest(page);
    await screen(page, "set_control");  // set 2, not done
    await page.evaluate(() => kv.storage.idle());
    await page.reload();
    await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
    await dismissInterstitial(page);
    await tap(page, 320, 550);  // Training
    await screen(page, "training_control");
    await page.waitForFunction(() => kv.painter.texts().some((t) => t.startsWith("Next: set")));
    assert.ok((await page.evaluate(() => kv.painter.texts())).includes("Next: set 2 of 3, Push Up"));
    await shot(page, "continued-overview");
    // Start Today opens set 2: one rest, then set 3, then the feedback.
    await tap(page, 320, 750, { wait: 200 });
    await screen(page, "set_control");
    await tap(page, 320, 850);  // Done: set 2
    await screen(page, "rest_control");
    await leaveRest(page);
    await screen(page, "set_control");
    await tap(page, 320, 850);  // Done: set 3
    await screen(page, "feedback_control");
    await tap(page, 320, 750);  // Just Right
    await screen(page, "day_done_control");
    await page.evaluate(() => kv.storage.idle());
    const saved = await storedSave(page);
    const day = sizes.reduce((a, b) => a + b, 0);
    assert.equal(iniValue(saved, "Dailytotal", "0"), String(day), saved);
    assert.equal(iniValue(saved, "Dailytotal", "1"), undefined, "one record");
    assert.equal(iniValue(saved, "save1", "Total"), String(day), "each set counted once");
    assert.equal(iniValue(saved, "Dayunderway", "Set"), "1");
    await context.close();
  });

  await check("a page hidden longer than the rest comes back on the next set, the screen kept on", async () => {
    const bare = await bareBrowser(CHROMIUM);
    try {
      const origin = new URL(server.url).origin;
      await bare.grant("screen-wake-lock", origin);
      await bare.grant("notifications", origin);
      const page = await bare.page({ ...PHONE.viewport, deviceScaleFactor: PHONE.deviceScaleFactor });
      const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
      const tapAfterLock = async (x, y) => { await sleep(LOCK_MS); await page.tap(x, y); };
      const screenOf = (name) => page.waitFor(
        (n) => Module.UTF8ToString(Module._kv_controllers()).split(" ").includes(n), name);
      await page.goto(server.url);
      await page.waitFor(() => window.kv && kv.stats.values.firstFrameMs !== null);
      await page.waitFor(() => document.querySelector("#overlay .panel.ad button"), null, { timeout: 8000 });
      await page.evaluate(() => [...document.querySelectorAll("#overlay .panel.ad button")]
        .find((b) => b.textContent === "Close").click());
      await tapAfterLock(320, 550);  // Training
      await screenOf("training_control");
      await page.waitFor(() => document.querySelector("#overlay form input"));
      await page.evaluate(() => {
        const form = document.querySelector("#overlay form");
        form.querySelector("input").value = "5";
        form.requestSubmit();
      });
      await tapAfterLock(320, 750);  // Start Today
      await screenOf("set_control");
      await page.waitFor(() => kv.device.screenKeptOn());
      await tapAfterLock(320, 850);  // Done: set 1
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

  await check("without storage the app runs and its strip says progress is not saved", async () => {
    const context = await phone();
    await context.addInitScript(() => {
      Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
    });
    const page = await open(context);
    const strip = () => page.evaluate(() => kv.painter.texts().includes("Progress not saved"));
    await page.waitForFunction(() => kv.painter.texts().includes("Progress not saved"));
    assert.equal(await page.locator("#overlay .panel").count(), 0);
    await shot(page, "no-storage");
    await tap(page, 320, 550);
    await screen(page, "training_control");
    await answerFitnessQuestion(page, "10");
    assert.ok(await strip(), "the strip stays while nothing can be kept");
    await context.close();
  });

  // A page whose IndexedDB writes are refused (while window.refuseStorage is set), after a
  // training day done with them refused, the strip showing it.
  async function dayWithStorageRefused() {
    const context = await phone();
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.refuseStorage) throw new DOMException("refused", "QuotaExceededError");
        return put.apply(this, args);
      };
    });
    const page = await open(context);
    await page.evaluate(() => { window.refuseStorage = true; });
    await tap(page, 320, 550);
    await screen(page, "training_control");
    await answerFitnessQuestion(page, "10");
    await page.waitForFunction(() => kv.painter.texts().includes("Progress not saved"));
    return { context, page };
  }

  await check("a write the browser's storage refuses shows the strip; it goes once one succeeds", async () => {
    const { context, page } = await dayWithStorageRefused();
    assert.ok((await page.evaluate(() => kv.painter.texts())).includes(
      "The storage is full.\r\nKorvana tries again every 10 seconds."));
    await shot(page, "storage-refused");
    await page.evaluate(() => { window.refuseStorage = false; });
    await page.waitForFunction(() => !kv.painter.texts().includes("Progress not saved"),
      null, { timeout: 15000 });
    await context.close();
  });

  // A write refused, the storage fine again, and the page left well before the 10 s retry: the
  // page's leaving makes the write again, and its IndexedDB sync, at once.
  for (const leaving of ["visibilitychange", "pagehide"]) {
    await check(`a refused write is made again when the page is left (${leaving})`, async () => {
      const { context, page } = await dayWithStorageRefused();
      const stored = () => page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open("/data");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/savedata.ini");
          get.onerror = () => reject(get.error);
          get.onsuccess = () => {
            open.result.close();
            resolve(get.result ? new TextDecoder().decode(get.result.contents) : "");
          };
        };
      }));
      assert.ok(!(await stored()).includes("[save1]"), "the answer did not reach IndexedDB");
      await page.evaluate((how) => {
        window.refuseStorage = false;
        if (how === "pagehide") {
          window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false }));
        } else {
          Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
          document.dispatchEvent(new Event("visibilitychange"));
        }
      }, leaving);
      await page.evaluate(() => kv.storage.idle());
      assert.ok((await stored()).includes("[save1]"), "the answer is in IndexedDB");
      await context.close();
    });
  }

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
      await tap(page, 320, 550);  // Training: the fitness question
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
      // The next build: another page script, so another cache name.
      fs.appendFileSync(path.join(site, "app.js"), "\nwindow.nextBuild = true;\n");
      const worker = path.join(site, "sw.js");
      fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(first, "korvana-next-build"));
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
} finally {
  await browser.close();
  await server.close();
}

const report = [
  "| Figure | Measured | Target |",
  "|---|---|---|",
  `| Bytes transferred on first load (${figures.requests} requests, gzip) | ${figures.firstLoadBytes} | under 1,500,000 |`,
  `| korvana.wasm: size / compressed (gzip -9) / transferred | ${figures.wasmBytes} / ${figures.wasmGzipBytes} / ${figures.wasmTransferBytes} | compressed under 300,000 |`,
  `| Navigation to first drawn frame | ${Math.round(figures.firstFrameMs)} ms | under 500 ms |`,
  `| Late frames over 10 s of the rest countdown | ${figures.restDroppedFrames} (canvas redrawn ${figures.restRedraws} times) | none |`,
].join("\n");
fs.writeFileSync(path.join(outDir, "performance.md"), `${report}\n`);
console.log(`\n${report}\n\nScreens in ${outDir}`);
// Timings depend on how busy the machine is: they are reported, and over target they warn.
if (figures.firstFrameMs >= 500) console.log(`warning: first frame after ${figures.firstFrameMs} ms`);
if (figures.restDroppedFrames > 0) console.log(`warning: ${figures.restDroppedFrames} late frames`);

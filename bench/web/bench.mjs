// The web app's first visit and its screens at rest, measured in Chromium:
// - Lighthouse 12 on the built page served with gzip (serve.mjs), its mobile preset (a slow 4G
//   network and a CPU four times slower, simulated): performance, first and largest contentful
//   paint, bytes, over several runs;
// - Lighthouse's accessibility audits with the page as it loads and with each overlay open;
// - the main thread's work on screens at rest: DevTools' TaskDuration over a few seconds, in
//   milliseconds per second.
//
//   npm ci --prefix bench/web      (once)
//   node bench/web/bench.mjs [--dir build/web] [--runs 5] [--rest-runs 1] [--rest-seconds 5]
//
// --runs 0 leaves Lighthouse out; --rest-runs repeats the rest measurement, each in a page of
// its own.
//
// Chromium is the one on PATH, or CHROME_PATH.

import fs from "node:fs";
import path from "node:path";
import * as chromeLauncher from "chrome-launcher";
import lighthouse, { snapshot } from "lighthouse";
import puppeteer from "puppeteer-core";
import { serve } from "../../backends/web/tools/serve.mjs";

function option(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const dir = path.resolve(option("dir", "build/web"));
const runs = Number(option("runs", "5"));
const restRuns = Number(option("rest-runs", "1"));
const restSeconds = Number(option("rest-seconds", "5"));
const chromePath = process.env.CHROME_PATH || (process.env.PATH || "").split(path.delimiter)
  .map((d) => path.join(d, "chromium")).find((f) => fs.existsSync(f));
if (!chromePath) throw new Error("no chromium on PATH; set CHROME_PATH");
if (!fs.existsSync(path.join(dir, "index.html"))) throw new Error(`no web app in ${dir}`);

// Without the background-networking flags Chromium keeps trying to reach its vendor's servers;
// the sandbox cannot run as root, so it is turned off only then.
const FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--disable-default-apps", "--disable-extensions",
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const range = (values, digits = 0) =>
  `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)})`;

// One Lighthouse run in a Chromium of its own, so that no run finds the previous one's cache or
// offline copy.
async function firstVisit(url) {
  const chrome = await chromeLauncher.launch({ chromePath, chromeFlags: FLAGS });
  try {
    const { lhr } = await lighthouse(url, {
      port: chrome.port, output: "json", logLevel: "error",
      onlyCategories: ["performance", "accessibility", "best-practices", "seo"],
    });
    const audit = (id) => lhr.audits[id];
    return {
      performance: lhr.categories.performance.score,
      accessibility: lhr.categories.accessibility.score,
      bestPractices: lhr.categories["best-practices"].score,
      seo: lhr.categories.seo.score,
      fcp: audit("first-contentful-paint").numericValue,
      lcp: audit("largest-contentful-paint").numericValue,
      tbt: audit("total-blocking-time").numericValue,
      bytes: audit("total-byte-weight").numericValue,
      failed: Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
        ["accessibility", "seo"].some((c) => lhr.categories[c].auditRefs.some((r) => r.id === a.id && r.weight > 0)))
        .map((a) => a.id),
    };
  } finally {
    await chrome.kill();
  }
}

async function appStarted(page) {
  await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
}

async function closeInterstitial(page) {
  const close = await page.waitForSelector("#overlay .panel.ad button", { timeout: 8000 }).catch(() => null);
  if (close) await close.click();
  await page.waitForFunction(() => document.getElementById("overlay").hidden);
}

// Accessibility with each of the page's overlays open, as Lighthouse's snapshot of the page.
const OVERLAYS = {
  interstitial: null,  // shown by the app a few seconds after start
  "number dialog": () => kv.dialogs.number(0, "How many push ups can you do?", 10),
  message: () => kv.dialogs.message("Your Record Have Been Posted To Facebook!"),
  question: () => kv.dialogs.ask(0, "Replace the 0 training days here?", "Cancel", "Replace"),
  form: () => kv.dialogs.form(0, { title: "Link a sync folder", note: "", cancel: "Cancel", confirm: "Link",
    fields: [{ kind: 1, label: "Address", value: "" }, { kind: 2, label: "Password", value: "" }] }),
  "sign-in": () => kv.social.login(),
  outbox: () => {
    localStorage.setItem("korvana.outbox", JSON.stringify([{ at: Date.now(), fields: { message: "21 reps" } }]));
    document.getElementById("outbox-link").hidden = false;
    document.getElementById("outbox-link").click();
  },
};

async function overlaysAccessibility(browser, url) {
  const results = {};
  for (const [name, open] of Object.entries(OVERLAYS)) {
    const page = await browser.newPage();
    await page.goto(url);
    await appStarted(page);
    if (open) {
      await closeInterstitial(page);
      await page.evaluate(open);
    }
    await page.waitForSelector("#overlay .panel");
    const { lhr } = await snapshot(page, { config: { extends: "lighthouse:default",
      settings: { onlyCategories: ["accessibility"] } } });
    results[name] = {
      score: lhr.categories.accessibility.score,
      failed: Object.values(lhr.audits).filter((a) => a.score === 0).map((a) => a.id),
    };
    await page.close();
  }
  return results;
}

// Milliseconds of main-thread work per second of a screen at rest (DevTools' TaskDuration).
async function restWork(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const metrics = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics
    .map((m) => [m.name, m.value]));
  await new Promise((resolve) => setTimeout(resolve, 1500));  // the screen settles
  const before = await metrics();
  await new Promise((resolve) => setTimeout(resolve, restSeconds * 1000));
  const after = await metrics();
  await cdp.detach();
  return ((after.TaskDuration - before.TaskDuration) * 1000) / (after.Timestamp - before.Timestamp);
}

async function tapCanvas(page, x, y) {
  const box = await (await page.$("#screen")).boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / 640, box.y + (y * box.height) / 960);
}

async function restScreens(browser, url) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: await browser.userAgent() });
  await page.goto(url);
  await appStarted(page);
  await closeInterstitial(page);
  const results = {};
  for (const [name, to] of [["settings", [320, 780]], ["record page 1", [320, 710]]]) {
    await new Promise((resolve) => setTimeout(resolve, 700));  // past the menu's input lock
    await tapCanvas(page, ...to);
    const frames = await page.evaluate(() => kv.stats.values.drawnFrames);
    results[name] = await restWork(page);
    const drawn = (await page.evaluate(() => kv.stats.values.drawnFrames)) - frames;
    results[name] = { msPerSecond: results[name], drawn };
    await tapCanvas(page, 320, 850);  // back to the main menu
    await new Promise((resolve) => setTimeout(resolve, 700));
  }
  await page.close();
  return results;
}

const server = await serve({ dir });
try {
  const visits = [];
  for (let i = 0; i < runs; i += 1) visits.push(await firstVisit(server.url));
  const chrome = await chromeLauncher.launch({ chromePath, chromeFlags: FLAGS });
  let overlays = {};
  const rests = [];
  try {
    const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${chrome.port}` });
    if (runs > 0) overlays = await overlaysAccessibility(browser, server.url);
    for (let i = 0; i < restRuns; i += 1) rests.push(await restScreens(browser, server.url));
    await browser.disconnect();
  } finally {
    await chrome.kill();
  }

  const pick = (key) => visits.map((v) => v[key]);
  const lines = runs === 0 ? [] : [
    `Lighthouse ${runs} runs, mobile preset (median, range):`,
    `  performance        ${range(pick("performance"), 2)}`,
    `  first contentful   ${range(pick("fcp"))} ms`,
    `  largest contentful ${range(pick("lcp"))} ms`,
    `  total blocking     ${range(pick("tbt"))} ms`,
    `  bytes              ${range(pick("bytes"))}`,
    `  accessibility      ${range(pick("accessibility"), 2)}`,
    `  best practices     ${range(pick("bestPractices"), 2)}`,
    `  SEO                ${range(pick("seo"), 2)}`,
    ...[...new Set(visits.flatMap((v) => v.failed))].map((id) => `  failed: ${id}`),
    "Accessibility with an overlay open:",
    ...Object.entries(overlays).map(([name, r]) =>
      `  ${name.padEnd(18)} ${r.score.toFixed(2)}${r.failed.length ? `  failed: ${r.failed.join(", ")}` : ""}`),
  ];
  lines.push(`Main-thread work at rest (TaskDuration over ${restSeconds} s${restRuns > 1 ? `, ${restRuns} runs: median, range` : ""}):`);
  for (const name of Object.keys(rests[0] || {})) {
    const values = rests.map((r) => r[name].msPerSecond);
    const drawn = rests.map((r) => r[name].drawn).join(", ");
    lines.push(`  ${name.padEnd(18)} ${restRuns > 1 ? range(values, 1) : values[0].toFixed(1)} ms/s (frames drawn: ${drawn})`);
  }
  console.log(lines.join("\n"));
} finally {
  await server.close();
}

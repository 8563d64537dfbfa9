// Debian's Chromium driven over the DevTools protocol, without an automation tool's page
// emulation. Playwright keeps every page it drives "visible" (its focus emulation counts as a
// screen capture), so its pages never hide; here a tab opened over the page really hides it:
// `document.visibilityState` is "hidden" and no animation frame runs until the page is shown.

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

// The protocol over the pipe of `--remote-debugging-pipe`: JSON messages ended by a NUL byte.
function connect(proc) {
  const pending = new Map();
  let next = 0;
  let buffered = "";
  proc.stdio[4].on("data", (chunk) => {
    buffered += chunk;
    for (let end; (end = buffered.indexOf("\0")) >= 0; buffered = buffered.slice(end + 1)) {
      const message = JSON.parse(buffered.slice(0, end));
      const waiting = pending.get(message.id);
      if (!waiting) continue;
      pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
    }
  });
  proc.stdio[4].on("error", () => {});
  return (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    next += 1;
    pending.set(next, { resolve, reject, method });
    proc.stdio[3].write(`${JSON.stringify({ id: next, method, params, sessionId })}\0`);
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of the bare browser. `evaluate` takes a function and its one argument, as Playwright's.
class BarePage {
  constructor(send, targetId, sessionId) {
    this.send = (method, params) => send(method, params, sessionId);
    this.browserSend = send;
    this.targetId = targetId;
    this.cover = null;
  }

  async evaluate(fn, arg) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
      expression: `(${fn})(${JSON.stringify(arg)})`, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  async waitFor(fn, arg, { timeout = 10000 } = {}) {
    for (const until = Date.now() + timeout; ;) {
      if (await this.evaluate(fn, arg).catch(() => false)) return;
      if (Date.now() > until) throw new Error(`timed out waiting for ${fn}`);
      await sleep(100);
    }
  }

  async goto(url) {
    await this.send("Page.navigate", { url });
    await this.waitFor(() => document.readyState === "complete" && location.href !== "about:blank");
  }

  // A touch at a canvas point (canvas units, 640 x 960).
  async tap(x, y) {
    const box = await this.evaluate(() => {
      const r = document.getElementById("screen").getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    const point = { x: box.x + (x * box.width) / 640, y: box.y + (y * box.height) / 960 };
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  // Hides the page as a phone does when another app comes to the front: a tab over it.
  async hide() {
    ({ targetId: this.cover } = await this.browserSend("Target.createTarget",
      { url: "about:blank", newWindow: false, background: false }));
    await this.browserSend("Target.activateTarget", { targetId: this.cover });
  }

  async show() {
    await this.browserSend("Target.activateTarget", { targetId: this.targetId });
    await this.browserSend("Target.closeTarget", { targetId: this.cover });
    this.cover = null;
  }
}

// Starts the browser; `page()` gives its first tab at a phone's size, with touch.
export async function bareBrowser(executable) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "korvana-bare-"));
  const proc = spawn(executable, [
    "--headless", "--no-sandbox", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
    "--no-first-run", "--no-default-browser-check", "--disable-gpu", "about:blank",
  ], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  const send = connect(proc);
  return {
    async page({ width, height, deviceScaleFactor }) {
      const { targetInfos } = await send("Target.getTargets");
      const { targetId } = targetInfos.find((t) => t.type === "page");
      const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
      const page = new BarePage(send, targetId, sessionId);
      await page.send("Page.enable");
      await page.send("Runtime.enable");
      await page.send("Emulation.setDeviceMetricsOverride",
        { width, height, deviceScaleFactor, mobile: true });
      await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
      return page;
    },
    // Grants a permission (as the Permissions API names it) to an origin.
    grant: (name, origin) => send("Browser.setPermission",
      { permission: { name }, setting: "granted", origin }),
    async close() {
      await send("Browser.close").catch(() => {});
      await new Promise((resolve) => (proc.exitCode !== null ? resolve() : proc.once("exit", resolve)));
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

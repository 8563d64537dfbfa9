// The web app's save file in the browser's storage: the day kept over a tab closed straight after
// the third set and over a reload midway, the reset; two tabs, the one opened last the writer, a
// frozen one blocking nothing, Use Here taking the data back; a tab that cannot be
// sure it is the only one; no storage; writes the storage refuses; a day ended early; a rest length
// of one's choosing, kept and counted.

import assert from "node:assert/strict";
import {
  LOCK_MS, answerFitnessQuestion, check, dismissInterstitial, e2e, iniValue, leaveRest, open, phone, press,
  saved, saveFile, screen, setSizes, shot, storedSave, trainDay,
} from "./harness.mjs";

await e2e("storage", async () => {
  await check("a tab closed straight after the third set keeps the day", async () => {
    const context = await phone();
    let page = await open(context);
    await press(page, "Training");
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
    await press(page, "Setting");
    await screen(page, "setting_control");
    await press(page, "Reset Everything", { wait: 200 });
    await screen(page, "reset_control");
    await press(page, "Reset Everything");  // confirmed
    await screen(page, "start_control");
    await page.evaluate(() => kv.storage.idle());
    assert.equal(await storedSave(page), "");
    await press(page, "Training");  // the question again
    await screen(page, "training_control");
    await page.locator("#overlay form").waitFor();
    await context.close();
  });

  await check("two tabs: the one opened last writes, a frozen one blocks nothing, Use Here takes the data back", async () => {
    const context = await phone();
    const first = await open(context);
    const texts = (page) => page.evaluate(() => kv.painter.texts());
    const ELSEWHERE = "Korvana is open in another tab.";
    const done = (page) => page.waitForFunction(() => /done_control/.test(Module.UTF8ToString(Module._kv_controllers())));
    // The first tab frozen in the background, as phones freeze tabs: the new one takes the lock
    // over all the same, reads the data afresh and keeps a whole day.
    const lifecycle = await context.newCDPSession(first);
    await lifecycle.send("Page.setWebLifecycleState", { state: "frozen" });
    const second = await open(context);
    assert.equal(await second.evaluate(() => kv.storage.mode), 0);
    assert.ok(!(await texts(second)).includes("Progress not saved"));
    await press(second, "Training");
    await answerFitnessQuestion(second, "12");
    await screen(second, "training_control");
    await second.waitForTimeout(300);  // the overview drawn with the answer's plan
    const secondDay = (await setSizes(second)).reduce((a, b) => a + b, 0);
    await trainDay(second, leaveRest);
    await press(second, "Just Right");
    await done(second);
    await second.evaluate(() => kv.storage.idle());
    assert.equal(iniValue(await storedSave(second), "Dailytotal", "0"), String(secondDay));

    // The first tab wakes: it lost the lock, covers itself with the notice and keeps nothing.
    await lifecycle.send("Page.setWebLifecycleState", { state: "active" });
    await first.bringToFront();
    const notice = first.locator("#elsewhere");
    await notice.getByText(ELSEWHERE, { exact: true }).waitFor();
    assert.equal(await first.evaluate(() => kv.storage.mode), 1);
    await shot(first, "elsewhere");
    // Use Here: the lock back, the data as the second tab left it, the app on the main menu; the
    // second tab now says so in turn.
    await notice.getByRole("button", { name: "Use Here", exact: true }).click();
    await first.waitForFunction(() => kv.storage.mode === 0);
    await notice.waitFor({ state: "hidden" });
    await screen(first, "start_control");
    await second.locator("#elsewhere").getByText(ELSEWHERE, { exact: true }).waitFor();
    assert.equal(await second.evaluate(() => kv.storage.mode), 1);
    await dismissInterstitial(first);
    await press(first, "Training");  // the second tab answered the question already
    await screen(first, "training_control");
    await first.waitForTimeout(300);
    assert.equal(await first.locator("#overlay form").count(), 0);
    const firstDay = (await setSizes(first)).reduce((a, b) => a + b, 0);
    await trainDay(first, leaveRest);
    await press(first, "Just Right");
    await done(first);
    await first.evaluate(() => kv.storage.idle());
    const stored = await storedSave(first);
    assert.equal(iniValue(stored, "save1", "Day"), "2", stored);
    assert.equal(iniValue(stored, "Dailytotal", "0"), String(secondDay), stored);
    assert.equal(iniValue(stored, "Dailytotal", "1"), String(firstDay), stored);
    assert.equal(iniValue(stored, "Dailytotal", "2"), undefined, "two days, each once");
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
      await press(page, "Training");  // the answer and the first start are not kept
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
    await press(page, "Training");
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
    await press(page, "Training");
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

  await check("a reload in the middle of a day goes on with the next set", async () => {
    const context = await phone();
    const page = await open(context);
    await press(page, "Training");
    await screen(page, "training_control");
    await answerFitnessQuestion(page, "10");
    const sizes = await setSizes(page);
    assert.equal(sizes.length, 3, "the overview shows three sets");
    await press(page, "Start Today", { wait: 200 });
    await screen(page, "set_control");
    await press(page, "Done");  // set 1
    await screen(page, "rest_control");
    await leaveRest(page);
    await screen(page, "set_control");  // set 2, not done
    await page.evaluate(() => kv.storage.idle());
    await page.reload();
    await page.waitForFunction(() => window.kv && kv.stats.values.firstFrameMs !== null);
    await dismissInterstitial(page);
    await press(page, "Training");
    await screen(page, "training_control");
    await page.waitForFunction(() => kv.painter.texts().some((t) => t.startsWith("Next: set")));
    assert.ok((await page.evaluate(() => kv.painter.texts())).includes("Next: set 2 of 3, Push Up"));
    await shot(page, "continued-overview");
    // Start Today opens set 2: one rest, then set 3, then the feedback.
    await press(page, "Start Today", { wait: 200 });
    await screen(page, "set_control");
    await press(page, "Done");  // set 2
    await screen(page, "rest_control");
    await leaveRest(page);
    await screen(page, "set_control");
    await press(page, "Done");  // set 3
    await screen(page, "feedback_control");
    await press(page, "Just Right");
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

  await check("a day ended early: Escape on a rest asks, End Day keeps its set in Total and leaves for the main menu", async () => {
    const context = await phone();
    const page = await open(context);
    await press(page, "Training");
    await answerFitnessQuestion(page, "10");
    await screen(page, "training_control");
    await press(page, "Start Today", { wait: 200 });
    await screen(page, "set_control");
    await press(page, "Done");
    await screen(page, "rest_control");
    await page.waitForTimeout(LOCK_MS);
    await page.keyboard.press("Escape");
    const question = page.locator("#overlay .panel");
    await question.getByText("End today's training here? The sets done so far count in your totals.").waitFor();
    await question.getByRole("button", { name: "Cancel" }).click();
    await question.waitFor({ state: "detached" });
    await page.getByRole("button", { name: "End Day", exact: true }).click();
    await question.getByRole("button", { name: "End Day" }).click();
    await screen(page, "start_control");
    await saved(page, "save1", "Total", "4");
    await saved(page, "Dayunderway", "Reps", "0");
    assert.equal(iniValue(await storedSave(page), "Date", "0"), undefined, "no day record");
    await context.close();
  });

  await check("a rest of one's choosing is kept with its change stamp and counted by the rest screen", async () => {
    const context = await phone();
    const page = await open(context);
    for (const name of ["Setting", "Coach", "Rest: Plan", "Rest: 30 s"]) await press(page, name);
    await page.getByRole("button", { name: "Rest: 45 s", exact: true }).waitFor();
    await saved(page, "Rest", "Restlength", "45");
    assert.ok(Number(iniValue(await storedSave(page), "Syncstamp", "Restlength")) > 0, "stamped");
    for (const name of ["Back", "Main Menu", "Training"]) await press(page, name);
    await answerFitnessQuestion(page, "5");
    await screen(page, "training_control");
    await press(page, "Start Today", { wait: 200 });
    await screen(page, "set_control");
    await press(page, "Done");
    await screen(page, "rest_control");
    await page.waitForFunction(() => ["45", "44"].some((t) => kv.painter.texts().includes(t)));
    await context.close();
  });
});

// The save file's home in the browser: the folder /data, kept in IndexedDB. Before the app
// starts, the folder is loaded from IndexedDB; after every durable write (kv_persist) it is
// written back, and the outcome goes back to the app, which shows a strip on every screen while
// progress is not saved. One tab at a time owns the data (a Web Lock): a newly opened tab takes
// the lock over from whichever tab holds it (a frozen or discarded one included), reads the data
// afresh and saves; the tab that lost the lock covers itself with "Korvana is open in another
// tab." and a Use Here button, which takes the lock back the same way, reads the data again and
// starts the app over on it. A tab that cannot be sure it is the only writer (no Web Locks, a
// lock request that fails) never writes. Without IndexedDB the app runs
// on memory alone, and its strip says so. The first write asks the browser to keep the storage
// under pressure.
"use strict";
(function (kv) {
  const DIR = "/data";
  const LOCK = "korvana-save";
  // readOnly: another tab took the lock over, until Use Here; unguarded: no Web Locks, so another
  // tab could be writing; read-only for the page's lifetime.
  const MODE = { persistent: 0, readOnly: 1, memoryOnly: 2, unguarded: 3 };
  const storage = { mode: MODE.memoryOnly, MODE, persist, prepare, idle, running: null, writes };
  let busy = false;
  let again = false;
  let askedToKeep = false;
  let waiters = [];
  const RESULT = { done: 0, overQuota: 1, refused: 2 };
  // Resolves once the app runs (boot.js calls storage.running()), so a takeover reaches it.
  const appRunning = new Promise((resolve) => { storage.running = resolve; });

  function writes() { return storage.mode === MODE.persistent || storage.mode === MODE.memoryOnly; }

  // Takes the lock over from any tab that holds it and keeps it for the page's lifetime, or until
  // another tab takes it over in turn (then lost() runs). Resolves MODE.persistent once this tab
  // holds it, MODE.unguarded when the browser cannot say.
  function takeLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(MODE.unguarded);
    return new Promise((resolve) => {
      let held = false;
      navigator.locks.request(LOCK, { steal: true }, () => {
        held = true;
        resolve(MODE.persistent);
        return new Promise(() => {});
      }).catch((err) => {
        if (held) return lost();
        console.warn("korvana: no lock on the data:", err);
        resolve(MODE.unguarded);
      });
    });
  }

  // Another tab took the lock over: this one writes nothing from now on, and says so over the
  // whole page until the user takes the data back here.
  function lost() {
    storage.mode = MODE.readOnly;
    if (Module._kv_storage_lost) Module._kv_storage_lost();
    setBehind(true);
    elsewhere.hidden = false;
    elsewhere.querySelector("p").textContent = kv.tr("Korvana is open in another tab.");
    const use = elsewhere.querySelector("button");
    use.textContent = kv.tr("Use Here");
    use.disabled = false;
    use.focus();
  }

  // Use Here: the lock taken back, the data as the other tab left it read again, the app started
  // over on it.
  async function useHere() {
    elsewhere.querySelector("button").disabled = true;
    if ((await takeLock()) !== MODE.persistent) return lost();
    try {
      await takeOver();
      elsewhere.hidden = true;
      setBehind(false);
    } catch (err) {
      console.warn("korvana: could not read the data to take over:", err);
      lost();
    }
  }

  // While the notice shows, nothing behind it takes a tap or a key.
  function setBehind(inert) {
    for (const id of ["stage", "banner", "outbox-link", "overlay"]) {
      const e = document.getElementById(id);
      if (e) e.inert = inert;
    }
  }

  const elsewhere = document.createElement("div");
  elsewhere.id = "elsewhere";
  elsewhere.hidden = true;
  elsewhere.innerHTML = '<div class="panel" role="alertdialog" aria-modal="true" aria-labelledby="elsewhere-text">' +
    '<p id="elsewhere-text"></p><div class="buttons"><button type="button"></button></div></div>';
  elsewhere.querySelector("button").addEventListener("click", useHere);
  document.body.append(elsewhere);

  // The data as the tab that wrote last left it is read again, and the app starts over on it.
  async function takeOver() {
    await appRunning;
    await sync(Module.FS, true);
    storage.mode = MODE.persistent;
    Module._kv_storage_owned();
  }

  function sync(FS, populate) {
    return new Promise((resolve, reject) => {
      FS.syncfs(populate, (err) => (err ? reject(err) : resolve()));
    });
  }

  // Asks once that the browser not evict the history when space runs short; a refusal changes
  // nothing else.
  function askToKeep() {
    if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
    askedToKeep = true;
    navigator.storage.persisted()
      .then((kept) => kept || navigator.storage.persist())
      .catch((err) => console.warn("korvana: no persistent storage:", err));
  }

  // The lock comes first: data read before it was held could be older than the last write of
  // a tab that closed meanwhile.
  async function prepare() {
    const FS = Module.FS;
    FS.mkdir(DIR);
    try {
      if (!window.indexedDB) throw new Error("no IndexedDB");
      FS.mount(FS.filesystems.IDBFS, {}, DIR);
      const mode = await takeLock();
      await sync(FS, true);
      storage.mode = mode;
    } catch (err) {
      console.warn("korvana: storage unavailable:", err);
      storage.mode = MODE.memoryOnly;
    }
  }

  // Writes the folder to IndexedDB; a call during a write makes one more write after it.
  function persist() {
    if (storage.mode !== MODE.persistent) return;
    askToKeep();
    if (busy) { again = true; return; }
    busy = true;
    Module.FS.syncfs(false, (err) => {
      busy = false;
      if (err) console.warn("korvana: could not store progress:", err);
      Module._kv_storage_result(!err ? RESULT.done
        : err.name === "QuotaExceededError" ? RESULT.overQuota : RESULT.refused);
      if (again) { again = false; persist(); return; }
      const done = waiters;
      waiters = [];
      for (const w of done) w();
    });
  }

  // Resolves once every write handed to IndexedDB so far has finished.
  function idle() {
    return busy ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve();
  }

  kv.storage = storage;
})(window.kv = window.kv || {});

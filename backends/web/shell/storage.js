// The save file's home in the browser: the folder /data, kept in IndexedDB. Before the app
// starts, the folder is loaded from IndexedDB; after every durable write (kv_persist) it is
// written back, and the outcome goes back to the app, which shows a strip on every screen while
// progress is not saved. One tab at a time owns the data (a Web Lock); a second tab shows the
// progress but keeps nothing, and says so. Without IndexedDB the app runs on memory alone, and
// its strip says so. The first write asks the browser to keep the storage under pressure.
"use strict";
(function (kv) {
  const DIR = "/data";
  const LOCK = "korvana-save";
  const MODE = { persistent: 0, readOnly: 1, memoryOnly: 2 };
  const storage = { mode: MODE.memoryOnly, MODE, persist, prepare, idle };
  let busy = false;
  let again = false;
  let askedToKeep = false;
  let waiters = [];
  const RESULT = { done: 0, overQuota: 1, refused: 2 };

  // Resolves true when this tab owns the data; the lock is held for the page's lifetime.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => resolve(true));
    });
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

  async function prepare() {
    const FS = Module.FS;
    FS.mkdir(DIR);
    try {
      if (!window.indexedDB) throw new Error("no IndexedDB");
      FS.mount(FS.filesystems.IDBFS, {}, DIR);
      await sync(FS, true);
    } catch (err) {
      console.warn("korvana: storage unavailable:", err);
      storage.mode = MODE.memoryOnly;
      return;
    }
    if (await takeLock()) {
      storage.mode = MODE.persistent;
    } else {
      storage.mode = MODE.readOnly;
      kv.overlays.message("Korvana is open in another tab",
        "This tab only shows your progress: nothing you do here is kept. " +
        "Carry on in the other tab, or close it and reload this one.");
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

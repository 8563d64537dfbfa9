// The save file's home in the browser: the folder /data, kept in IndexedDB. Before the app
// starts, the folder is loaded from IndexedDB; after every durable write (kv_persist) it is
// written back, and the outcome goes back to the app, which shows a strip on every screen while
// progress is not saved. One tab at a time owns the data (a Web Lock); a second tab shows the
// progress but keeps nothing, and its strip says so, until the owning tab closes: then it takes
// the lock, reads the data again and saves from then on. A tab that cannot be sure it is the only
// writer (no Web Locks, a lock request that fails) never writes. Without IndexedDB the app runs
// on memory alone, and its strip says so. The first write asks the browser to keep the storage
// under pressure.
"use strict";
(function (kv) {
  const DIR = "/data";
  const LOCK = "korvana-save";
  // unguarded: no Web Locks, so another tab could be writing; read-only for the page's lifetime.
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

  // Resolves MODE.persistent when this tab owns the data (the lock is held for the page's
  // lifetime), MODE.readOnly when another tab does, and MODE.unguarded when the browser cannot
  // say. A read-only tab waits for the lock and calls onOwned once it has it.
  function takeLock(onOwned) {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(MODE.unguarded);
    const hold = () => new Promise(() => {});
    return new Promise((resolve) => {
      navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        resolve(lock ? MODE.persistent : MODE.readOnly);
        if (lock) return hold();
        navigator.locks.request(LOCK, () => onOwned().then(hold, (err) => {
          console.warn("korvana: could not read the data to take over:", err);
        }))
          .catch((err) => console.warn("korvana: waiting for the other tab:", err));
        return undefined;
      }).catch((err) => {
        console.warn("korvana: no lock on the data:", err);
        resolve(MODE.unguarded);
      });
    });
  }

  // The owning tab has closed: the data as it left it is read again, and the app starts over on
  // it. A failed read lets the lock go again and keeps this tab read-only.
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
      const mode = await takeLock(takeOver);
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

// Starts the app: the art, the font and the save file are made ready before main runs; then due
// reminders are shown and the service worker is registered for offline use.
"use strict";
(function (kv) {
  window.Module = {
    preRun: [() => {
      Module.addRunDependency("korvana-page");
      Promise.all([kv.painter.ready, kv.storage.prepare()])
        .catch((err) => console.error("korvana: start-up:", err))
        .finally(() => Module.removeRunDependency("korvana-page"));
    }],
    onRuntimeInitialized: () => kv.reminders.check(),
    postRun: [() => {
      kv.storage.running();
      offline();
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // A page hidden or closed may never run again: the app writes now what it still owes the
  // storage (a write that failed and waits for its retry), and so hands it to IndexedDB.
  const leaving = () => { if (Module.calledRun) Module._kv_page_hidden(); };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") leaving();
  });
  window.addEventListener("pagehide", leaving);

  // The offline copy is made once the app runs, so that its downloads do not slow the first
  // visit's.
  function offline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch((err) => {
      console.warn("korvana: no offline copy:", err);
    });
  }
})(window.kv = window.kv || {});

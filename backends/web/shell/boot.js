// Starts the app: the art, the font and the save file are made ready before main runs; then the
// service worker is registered for offline use and due reminders are shown.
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
    postRun: [() => kv.storage.running()],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((err) => {
        console.warn("korvana: no offline copy:", err);
      });
    });
  }
})(window.kv = window.kv || {});

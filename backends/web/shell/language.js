// The page in the app's language: kv.tr(english) gives the page's own words in the language in
// force (looked up by the app, which holds the catalogues), and the app's change of language
// marks the page (<html lang>) and renames what the page shows of its own.
"use strict";
(function (kv) {
  // Until the app runs, English.
  kv.tr = (english) => (window.Module && Module.calledRun
    ? Module.ccall("kv_translate", "string", ["string"], [english]) : english);

  kv.language = {
    // The browser's languages, most wanted first, as the app matches them.
    browser() { return (navigator.languages || [navigator.language || ""]).join(","); },
    use(code) {
      document.documentElement.lang = code;
      const outbox = document.getElementById("outbox-link");
      if (outbox) outbox.textContent = kv.tr("Outbox");
      if (kv.ads) kv.ads.relabel();
    },
  };
})(window.kv = window.kv || {});

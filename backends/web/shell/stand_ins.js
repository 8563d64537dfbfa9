// What the page does for the outside world: addresses open in a new tab; the social network and
// the ads service are honest stand-ins (a sign-in prompt and a local outbox; a banner strip and
// an interstitial, both marked as ads); device questions.
"use strict";
(function (kv) {
  const { element, button, show } = kv.overlays;

  // Only http and https addresses open, each in a new tab that cannot reach back to this one.
  function open(text) {
    let url;
    try { url = new URL(text); } catch { return; }
    if (url.protocol !== "http:" && url.protocol !== "https:") return;
    window.open(url.href, "_blank", "noopener,noreferrer");
  }

  // A file the app hands over (the calendar file, a backup): the share sheet where the browser
  // can share files, else a download.
  async function offerFile(name, text) {
    const type = name.endsWith(".ics") ? "text/calendar"
      : name.endsWith(".json") ? "application/json" : "application/octet-stream";
    const file = new File([text], name, { type });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      try {
        await navigator.share({ files: [file] });
        return;
      } catch (e) {
        if (e.name === "AbortError") return;  // the user closed the sheet
      }
    }
    const link = element("a", { href: URL.createObjectURL(file), download: name, hidden: true });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The restore's file picker. The picked file goes where the app reads it, /tmp/picked/ID in
  // the app's files with its name beside it in ID.name; a cancelled picker answers 0.
  function pickFile(id) {
    const input = element("input", { type: "file", accept: ".json,.ini,application/json", hidden: true });
    let answered = false;
    const answer = (picked) => {
      if (answered) return;
      answered = true;
      input.remove();
      Module._kv_file_picked(id, picked ? 1 : 0);
    };
    input.addEventListener("cancel", () => answer(false));
    input.addEventListener("change", async () => {
      const file = input.files && input.files[0];
      if (!file) return answer(false);
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        Module.FS.mkdirTree("/tmp/picked");
        Module.FS.writeFile(`/tmp/picked/${id}`, bytes);
        Module.FS.writeFile(`/tmp/picked/${id}.name`, file.name.replace(/[\r\n]/g, " "));
        answer(true);
      } catch {
        answer(false);
      }
    });
    document.body.append(input);
    input.click();
  }

  const OUTBOX = "korvana.outbox";
  const outboxLink = document.getElementById("outbox-link");
  let post = null;

  function outbox() {
    try {
      const list = JSON.parse(localStorage.getItem(OUTBOX) || "[]");
      return Array.isArray(list) ? list : [];
    } catch {
      return [];
    }
  }

  function showOutboxLink() { outboxLink.hidden = outbox().length === 0; }

  function login() {
    show((done) => {
      const answer = (allowed) => { done(); Module._kv_facebook_answer(allowed ? 1 : 0); };
      return element("section", { className: "panel", role: "dialog" }, [
        element("h2", { textContent: kv.tr("Sign in to share") }),
        element("p", {
          textContent: kv.tr("Korvana asks to post on your wall.\n" +
            "This version has no social network: posts are kept in an outbox on this device."),
        }),
        element("div", { className: "buttons" }, [
          button(kv.tr("Don't allow"), () => answer(false), true),
          button(kv.tr("Allow"), () => answer(true)),
        ]),
      ]);
    });
  }

  function viewOutbox() {
    show((done) => element("section", { className: "panel", role: "dialog" }, [
      element("h2", { textContent: kv.tr("Outbox") }),
      element("p", { textContent: kv.tr("Posts Korvana would have shared, newest first:") }),
      element("ol", {}, outbox().slice().reverse().map((p) => element("li", {
        textContent: `${new Date(p.at).toLocaleString()}: ${p.fields.message || ""}`,
      }))),
      element("div", { className: "buttons" }, [button(kv.tr("Close"), done)]),
    ]));
  }
  outboxLink.addEventListener("click", viewOutbox);
  showOutboxLink();

  const social = {
    login,
    begin(path, method) { post = { at: Date.now(), path, method, fields: {} }; },
    field(name, value) { post.fields[name] = value; },
    end() {
      const list = outbox();
      list.push(post);
      try { localStorage.setItem(OUTBOX, JSON.stringify(list)); } catch { /* nowhere to keep it */ }
      post = null;
      showOutboxLink();
    },
  };

  const banner = document.getElementById("banner");
  const ads = {
    init() {},
    banner() {
      banner.replaceChildren(element("span", { className: "ad-mark", textContent: kv.tr("AD") }),
        element("span", { textContent: kv.tr("Korvana Full Version: all eight levels, no ads") }));
      banner.hidden = false;
    },
    // The banner's words again, in the language now in force.
    relabel() {
      if (!banner.hidden) ads.banner();
    },
    show() {
      show((done) => element("section", { className: "panel ad", role: "dialog", ariaLabel: kv.tr("Advertisement") }, [
        element("span", { className: "ad-mark", textContent: kv.tr("ADVERTISEMENT") }),
        element("div", { className: "ad-art", textContent: kv.tr("Korvana Full Version") }),
        element("p", { textContent: kv.tr("All eight levels, no ads.") }),
        element("div", { className: "buttons" }, [
          button(kv.tr("Close"), () => { done(); Module._kv_interstitial_closed(); }),
        ]),
      ]));
    },
  };

  const device = {
    isIos() {
      return /iPad|iPhone|iPod/.test(navigator.userAgent) ||
        (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
    },
    // Holds the screen wake lock (where there is one) while `on`. The browser lets it go when
    // the page is hidden, so it is asked for again each time the page is shown.
    keepScreenOn(on) {
      wanted = on;
      if (on) {
        requestLock();
      } else if (lock) {
        lock.release().catch(() => {});
        lock = null;
      }
    },
    reducedMotion() { return reducedMotion.matches; },
    screenKeptOn: () => lock !== null && !lock.released,
  };
  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  let wanted = false;
  let lock = null;
  function requestLock() {
    if (!navigator.wakeLock || document.hidden || (lock && !lock.released)) return;
    navigator.wakeLock.request("screen").then((l) => {
      if (wanted) lock = l; else l.release().catch(() => {});
    }).catch(() => {});
  }
  document.addEventListener("visibilitychange", () => { if (wanted) requestLock(); });

  kv.links = { open, offerFile, pickFile };
  kv.social = social;
  kv.ads = ads;
  kv.device = device;
})(window.kv = window.kv || {});

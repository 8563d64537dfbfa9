// Workout reminders. The schedule lives in localStorage; while the page is open a due reminder
// shows as a notification (if the user allowed them) or in the page. Reminders that fell due
// while the page was closed or hidden show when it is next opened or shown. Permission is asked once, when the
// first reminder is scheduled, never at start-up.
"use strict";
(function (kv) {
  const KEY = "korvana.reminders";
  const ASKED = "korvana.asked-for-notifications";  // the user is asked once, not at every day
  const LONGEST_TIMER_MS = 2 ** 31 - 1;
  let timer = null;

  function load() {
    try {
      const list = JSON.parse(localStorage.getItem(KEY) || "[]");
      return Array.isArray(list) ? list.filter((r) => r && Number.isFinite(r.at)) : [];
    } catch {
      return [];
    }
  }

  function store(list) {
    try { localStorage.setItem(KEY, JSON.stringify(list)); } catch { /* nothing to keep it in */ }
  }

  async function present(r) {
    if (window.Notification && Notification.permission === "granted") {
      const options = { body: r.message, data: r.data, tag: r.data, icon: "icons/icon-192.png" };
      const reg = navigator.serviceWorker && (await navigator.serviceWorker.getRegistration());
      if (reg) { reg.showNotification(r.title, options); return; }
      new Notification(r.title, options);
      return;
    }
    kv.overlays.message(r.title, r.message);
  }

  // Shows the reminder due that the app picks (the latest; older due ones are past their point
  // and dropped) and arms a timer for the next.
  function check() {
    const now = Date.now() / 1000;
    const list = load();
    const times = new Float64Array(list.map((r) => r.at));
    const shown = Module.ccall("kv_reminder_to_show", "number", ["array", "number", "number"],
      [new Uint8Array(times.buffer), times.length, now]);
    const later = list.filter((r) => r.at > now).sort((a, b) => a.at - b.at);
    if (shown >= 0) {
      store(later);
      present(list[shown]);
    }
    clearTimeout(timer);
    if (later.length > 0) {
      timer = setTimeout(check, Math.min(LONGEST_TIMER_MS, (later[0].at - now) * 1000 + 50));
    }
  }

  function askOnce() {
    if (!window.Notification || Notification.permission !== "default") return;
    try {
      if (localStorage.getItem(ASKED)) return;
      localStorage.setItem(ASKED, "1");
    } catch {
      return;  // without storage the answer could not be kept either
    }
    Notification.requestPermission().catch(() => {});
  }

  function schedule(at, title, message, data) {
    if (!kv.storage.writes()) return;
    const list = load();
    list.push({ at, title, message, data });
    store(list);
    askOnce();
    check();
  }

  // The alarm of a rest: a notification naming the next set when the rest ends while the page
  // is hidden (a page in sight sounds the end itself). It is one plain timer, not a chain of
  // them, so a hidden page's throttling delays it by a second at most; a page the browser has
  // frozen or discarded runs no timer at all, and its user learns of the end on coming back.
  let alarm = null;
  function arm(at, title, message) {
    cancel();
    askOnce();
    alarm = setTimeout(() => {
      alarm = null;
      if (!document.hidden || !window.Notification || Notification.permission !== "granted") return;
      const options = { body: message, tag: "rest", icon: "icons/icon-192.png", vibrate: [200] };
      navigator.serviceWorker.getRegistration()
        .then((reg) => reg ? reg.showNotification(title, options) : new Notification(title, options))
        .catch(() => {});
    }, Math.max(0, Math.min(LONGEST_TIMER_MS, at * 1000 - Date.now())));
  }
  function cancel() {
    clearTimeout(alarm);
    alarm = null;
  }

  // The reset: no reminder is left to show.
  function cancelAll() {
    store([]);
    clearTimeout(timer);
  }

  // A page coming back shows what fell due while it was hidden (its timers may not have run), before
  // the app, back in front, schedules the chosen days' reminders anew.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") check();
  });

  kv.reminders = { schedule, check, load, cancelAll };
  kv.alarm = { arm, cancel, armed: () => alarm !== null };
})(window.kv = window.kv || {});

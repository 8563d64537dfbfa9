// The screen's actions and announcements as the app publishes them, for the page's layers that
// mirror them (access.js); and the keys that go to the app as on the desktop.
//
// kv.actions.onChange(listener) calls listener({ screen, actions }) now and whenever the
// actions change (not every frame): actions in reading order, each { name, x0, y0, x1, y1,
// ready, back, ring, chosen } in canvas units (back: the screen's way back, which Escape
// activates; ring: the focus ring's outer edge when the action has the keyboard focus; chosen:
// for one of a set of alternatives, whether it is the one in force, else null); screen changes
// when a new screen opens. kv.actions.onAnnounce(listener) calls listener(text) for
// each announcement. kv.actions.activate(action) does what a tap on its band does.
"use strict";
(function (kv) {
  const KEEP_ANNOUNCED = 20;
  let building = null;
  let current = { screen: -1, actions: [] };
  const changeListeners = [];
  const announceListeners = [];
  const announced = [];  // the latest announcements, oldest first

  // The keys that go to the app: Escape 4, the screen's way back; and those that scroll a
  // screen: Up 5, Down 6, Page Up 7, Page Down 8. Tab, Shift+Tab, Enter and Space are the page's
  // own: they move the focus through the action buttons and activate them (access.js).
  const KEYS = { Escape: 4, ArrowUp: 5, ArrowDown: 6, PageUp: 7, PageDown: 8 };
  window.addEventListener("keydown", (e) => {
    const code = KEYS[e.key];
    if (code === undefined || e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
    if (!document.getElementById("overlay").hidden) return;  // the open overlay's own keys
    const control = e.target instanceof Element && e.target.closest("button, input, a, select, textarea");
    if (control && !control.closest("#actions")) return;
    e.preventDefault();
    Module._kv_key(code);
  });

  kv.actions = {
    begin(screen) { building = { screen, actions: [] }; },
    add(name, x0, y0, x1, y1, ready, back, ring, chosen) {
      building.actions.push({ name, x0, y0, x1, y1, ready, back, ring, chosen });
    },
    end() {
      current = building;
      building = null;
      for (const listener of changeListeners) listener(current);
    },
    announce(text) {
      announced.push(text);
      if (announced.length > KEEP_ANNOUNCED) announced.shift();
      for (const listener of announceListeners) listener(text);
    },
    current: () => current,
    announced: () => announced.slice(),
    onChange(listener) {
      changeListeners.push(listener);
      listener(current);
    },
    onAnnounce(listener) { announceListeners.push(listener); },
    activate(action) { Module._kv_tap((action.x0 + action.x1) / 2, (action.y0 + action.y1) / 2); },
  };
})(window.kv = window.kv || {});

// The screen for screen readers and the keyboard: over the canvas, one real button per action of
// the screen, in reading order and placed over its band, with the screen's drawn texts between
// them (visually hidden), each before the first button that lies below it, so that a heading
// is read just before its controls; and the status region that speaks the app's announcements.
//
// A button does what a tap on its band does. A touch or a click on it is a tap at that point,
// sent on pointerdown as the canvas sends its own, and the click that follows is left alone; a
// click that no pointer made (Enter, Space, a screen reader) taps the band's centre. Tab and
// Shift+Tab are the browser's own; the focus ring on the canvas follows the button that has the
// keyboard focus. A button that is one of a set of alternatives (the settings' difficulty and
// level) says whether it is the one chosen (aria-pressed).
"use strict";
(function (kv) {
  const WIDTH = 640;
  const HEIGHT = 960;
  const KEEP_SPOKEN = 3;  // announcements kept in the status region; older ones are removed
  const layer = document.getElementById("actions");
  const status = document.getElementById("announcer");
  let screen = null;
  let actions = [];
  let buttons = [];
  // groups[i] holds the texts read before button i, the last group those after every button.
  let groups = [];
  let shownTexts = null;

  const percent = (value, whole) => `${(value * 100) / whole}%`;

  function place(button, action) {
    button.textContent = action.name;
    Object.assign(button.style, {
      left: percent(action.x0, WIDTH), top: percent(action.y0, HEIGHT),
      width: percent(action.x1 - action.x0, WIDTH), height: percent(action.y1 - action.y0, HEIGHT),
    });
    // A locked action stays in place, so that the focus does not jump while the lock holds.
    button.setAttribute("aria-disabled", String(!action.ready));
    if (action.back) button.setAttribute("aria-keyshortcuts", "Escape");
    else button.removeAttribute("aria-keyshortcuts");
    if (action.chosen === null) button.removeAttribute("aria-pressed");
    else button.setAttribute("aria-pressed", String(action.chosen));
  }

  function showRing(button) {
    const action = actions[buttons.indexOf(button)];
    kv.painter.focus(action && button.matches(":focus-visible") ? action.ring : null);
  }

  function makeButton() {
    const button = document.createElement("button");
    button.type = "button";
    button.addEventListener("pointerdown", (e) => kv.painter.tapAt(e));
    button.addEventListener("click", (e) => {
      if (e.detail > 0) return;  // a pointer's click: its pointerdown was the tap
      const action = actions[buttons.indexOf(button)];
      if (!action) return;
      kv.sound.unlock();
      kv.actions.activate(action);
    });
    button.addEventListener("focus", () => showRing(button));
    button.addEventListener("blur", () => kv.painter.focus(null));
    return button;
  }

  // The same screen keeps its buttons, changed in place (the texts between them change, the
  // buttons stay, so the focus stays where it is); a new one gets new buttons and the focus
  // starts again with none.
  function mirrorActions(current) {
    const same = current.screen === screen && current.actions.length === buttons.length;
    screen = current.screen;
    actions = current.actions;
    if (!same) {
      if (layer.contains(document.activeElement)) document.activeElement.blur();
      buttons = actions.map(makeButton);
      groups = [...buttons, null].map(() => document.createElement("div"));
      layer.replaceChildren(...buttons.flatMap((button, i) => [groups[i], button]), groups.at(-1));
    }
    actions.forEach((action, i) => place(buttons[i], action));
    shownTexts = null;
    mirrorTexts();
    if (layer.contains(document.activeElement)) showRing(document.activeElement);
  }

  // Top to bottom, then left to right, as the actions are ordered; each text goes before the
  // first button whose band starts below it.
  function mirrorTexts() {
    const ordered = kv.painter.textsPlaced().sort((a, b) => a.y - b.y || a.x - b.x);
    const joined = ordered.map((t) => `${t.y} ${t.text}`).join("\n");
    if (joined === shownTexts) return;
    shownTexts = joined;
    const parts = groups.map(() => []);
    for (const t of ordered) {
      const p = document.createElement("p");
      p.className = "visually-hidden";
      p.textContent = t.text.replaceAll("\r\n", " ");
      parts[actions.filter((a) => a.y0 <= t.y).length].push(p);
    }
    groups.forEach((group, i) => group.replaceChildren(...parts[i]));
  }

  // An announcement waits for the end of the frame that made it, then while the voice coach
  // speaks a cue (speech.js), so that the two never speak at once.
  function speak(text) {
    queueMicrotask(() => kv.speech.afterCue(() => {
      const line = document.createElement("p");
      line.textContent = text;
      status.append(line);
      while (status.children.length > KEEP_SPOKEN) status.firstElementChild.remove();
    }));
  }

  kv.actions.onChange(mirrorActions);
  kv.actions.onAnnounce(speak);
  kv.painter.onFrame(mirrorTexts);
})(window.kv = window.kv || {});

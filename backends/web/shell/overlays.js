// Page overlays above the canvas: the number dialog, message boxes, the sign-in prompt, the
// interstitial and the outbox. One shows at a time, the others wait their turn; while one is
// open it covers the whole page, so taps reach it and nothing else, and the rest of the page is
// inert: the keyboard's focus stays in the panel (Tab from its last control goes to its first,
// Shift+Tab the other way round) and no key reaches the screen behind it. When it closes, the
// focus goes back to where it was.
"use strict";
(function (kv) {
  const layer = document.getElementById("overlay");
  const behind = ["stage", "banner", "outbox-link"].map((id) => document.getElementById(id));
  const waiting = [];
  let open = false;
  let focusBefore = null;

  function element(tag, props, children) {
    const e = document.createElement(tag);
    Object.assign(e, props || {});
    for (const c of children || []) e.append(c);
    return e;
  }

  function button(text, onClick, secondary) {
    const b = element("button", { type: "button", textContent: text });
    if (secondary) b.className = "secondary";
    b.addEventListener("click", onClick);
    return b;
  }

  // A panel is named for screen readers by its own label, else by its heading, else by its
  // first paragraph.
  let titles = 0;
  function name(panel) {
    if (panel.hasAttribute("aria-label") || panel.hasAttribute("aria-labelledby")) return;
    const title = panel.querySelector("h2") || panel.querySelector("p");
    if (!title) return;
    if (!title.id) title.id = `overlay-title-${++titles}`;
    panel.setAttribute("aria-labelledby", title.id);
  }

  // A paragraph of `text` that may break after a path's separators, so that a long path wraps
  // inside its card (app.css lets a part too long for a line break anywhere).
  function paragraph(text) {
    const p = element("p");
    text.split(/(?<=[/\\])/).forEach((part, i) => {
      if (i > 0) p.append(element("wbr"));
      p.append(part);
    });
    return p;
  }

  function next() {
    if (open || waiting.length === 0) return;
    open = true;
    const build = waiting.shift();
    const panel = build(close);
    name(panel);
    panel.setAttribute("aria-modal", "true");
    if (!focusBefore) focusBefore = document.activeElement;
    for (const e of behind) e.inert = true;
    layer.replaceChildren(panel);
    layer.hidden = false;
    const focus = panel.querySelector("input, button");
    if (focus) focus.focus();
  }

  function close() {
    layer.hidden = true;
    layer.replaceChildren();
    open = false;
    next();
    if (open) return;
    for (const e of behind) e.inert = false;
    if (focusBefore && focusBefore.isConnected && focusBefore !== document.body) focusBefore.focus();
    focusBefore = null;
  }

  // Tab and Shift+Tab go round the open panel's controls.
  function keepFocus(e) {
    const controls = [...layer.querySelectorAll("input, button")].filter((c) => !c.disabled);
    if (controls.length === 0) return;
    const at = controls.indexOf(document.activeElement);
    const last = controls.length - 1;
    if (at >= 0 && at !== (e.shiftKey ? 0 : last)) return;  // the browser's own step, inside
    e.preventDefault();
    controls[e.shiftKey ? last : 0].focus();
  }
  document.addEventListener("keydown", (e) => {
    if (e.key === "Tab" && !layer.hidden) keepFocus(e);
  }, true);

  // Escape is the open panel's way out: its secondary button (Cancel, Refuse), else its only one.
  layer.addEventListener("keydown", (e) => {
    if (e.key !== "Escape") return;
    const buttons = layer.querySelectorAll("button");
    const out = layer.querySelector("button.secondary") || (buttons.length === 1 ? buttons[0] : null);
    if (!out) return;
    e.preventDefault();
    out.click();
  });

  // `build(close)` returns the panel; it calls close() when the user is done with it.
  function show(build) {
    waiting.push(build);
    next();
  }

  function message(title, text) {
    show((done) => element("section", { className: "panel", role: "alertdialog" }, [
      ...(title ? [element("h2", { textContent: title })] : []),
      paragraph(text),
      element("div", { className: "buttons" }, [button(kv.tr("OK"), done)]),
    ]));
  }

  // The number dialog: the phone's number keyboard, the default filled in, OK and Cancel.
  function number(id, prompt, value) {
    show((done) => {
      const input = element("input", {
        type: "text", inputMode: "numeric", pattern: "[0-9]*", autocomplete: "off",
        value: String(value), ariaLabel: prompt,
      });
      const hint = element("p", { className: "hint" });
      const answer = (confirmed) => {
        let n = 0;
        if (confirmed) {
          n = Number(input.value.trim());
          if (input.value.trim() === "" || !Number.isFinite(n)) {
            hint.textContent = kv.tr("Please enter a number.");
            input.focus();
            return;
          }
        }
        done();
        Module._kv_dialog_result(id, confirmed ? 1 : 0, n);
      };
      const form = element("form", {}, [
        element("p", { textContent: prompt }),
        input,
        hint,
        element("div", { className: "buttons" }, [
          button(kv.tr("Cancel"), () => answer(false), true),
          element("button", { type: "submit", textContent: kv.tr("OK") }),
        ]),
      ]);
      form.addEventListener("submit", (e) => { e.preventDefault(); answer(true); });
      input.addEventListener("focus", () => input.select());
      return element("section", { className: "panel", role: "dialog" }, [form]);
    });
  }

  // A question with a cancelling and a confirming button; the answer goes back as a dialog result.
  function ask(id, text, cancel, confirm) {
    show((done) => {
      const answer = (confirmed) => { done(); Module._kv_dialog_result(id, confirmed ? 1 : 0, 0); };
      return element("section", { className: "panel", role: "alertdialog" }, [
        paragraph(text),
        element("div", { className: "buttons" }, [
          button(cancel, () => answer(false), true),
          button(confirm, () => answer(true)),
        ]),
      ]);
    });
  }

  // A form of text fields, each with its label, and a cancelling and a confirming button. The
  // fields' values go to the app only when confirmed, one call each, then the dialog result.
  const inputTypes = ["text", "url", "password"];
  const completions = ["username", "url", "current-password"];
  function form(id, request) {
    show((done) => {
      const inputs = request.fields.map((f, i) => element("input", {
        id: `kv-form-${id}-${i}`, type: inputTypes[f.kind] || "text", value: f.value,
        autocomplete: completions[f.kind] || "off", spellcheck: false, autocapitalize: "off",
      }));
      const answer = (confirmed) => {
        done();
        if (confirmed) {
          inputs.forEach((input, i) => Module.ccall("kv_form_value", null,
            ["number", "number", "string"], [id, i, input.value]));
        }
        Module._kv_dialog_result(id, confirmed ? 1 : 0, 0);
      };
      const fields = element("form", {}, [
        element("h2", { id: `kv-form-${id}-title`, textContent: request.title }),
        ...(request.note ? [element("p", { className: "note", textContent: request.note })] : []),
        ...request.fields.map((f, i) => element("div", { className: "field" }, [
          element("label", { htmlFor: inputs[i].id, textContent: f.label }), inputs[i],
        ])),
        element("div", { className: "buttons" }, [
          button(request.cancel, () => answer(false), true),
          element("button", { type: "submit", textContent: request.confirm }),
        ]),
      ]);
      fields.addEventListener("submit", (e) => { e.preventDefault(); answer(true); });
      const panel = element("section", { className: "panel", role: "dialog" }, [fields]);
      panel.setAttribute("aria-labelledby", `kv-form-${id}-title`);
      return panel;
    });
  }

  kv.overlays = { element, button, show, message };
  kv.dialogs = { number, ask, form, message: (text) => message("", text) };
})(window.kv = window.kv || {});

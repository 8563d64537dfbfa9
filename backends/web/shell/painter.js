// Draws the app's frames on the canvas: the art (SVG, drawn by the browser at the device's pixel
// ratio), and the button words and texts in the app's font, each at the place, size and line
// spacing the app decided for it (common/text_fit.h), the
// theme's colours, and the keyboard's focus ring (where access.js puts it). The first frame takes
// the place of the page's splash (index.html). It keeps the frame
// on screen so that a resize repaints it without the app. Taps arrive here too: a pointerdown is
// a tap at the canvas point under it.
"use strict";
(function (kv) {
  const WIDTH = 640;
  const HEIGHT = 960;
  const FAMILY = '"Korvana Sans", sans-serif';

  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const ctx = canvas.getContext("2d", { alpha: false });
  let art = {};  // sprite name -> frame -> SVG text
  const images = new Map();  // "tone:name.frame" -> { img, loaded, ready }
  const light = {
    background: "#ffffff", text: "#1a1a1a", white: "#ffffff", accent: "#0b7a6e", focus: "#1a5fb4",
  };
  let dark = { ...light, art: "" };
  let theme = light;
  let swaps = new Map();  // the dark theme's "#FROM" -> "#TO" for the art
  // The user's choice in the app (0 system, 1 light, 2 dark); system follows the browser's.
  let choice = 0;
  const darkScheme = window.matchMedia("(prefers-color-scheme: dark)");
  const isDark = () => choice === 2 || (choice === 0 && darkScheme.matches);
  const THEME_KEPT = "korvana.theme";
  let labels = {};  // sprite name -> { label_colour, label_colour_dark }
  let ring = null;  // the focus ring's outer edge (common/keyboard_focus.h), or null
  const RING_WIDTH = 5;
  let shown = [];
  const frameListeners = [];
  let building = [];
  let scale = 1;

  // A sprite's frame as a bitmap, made when first asked for; nothing when it has no art.
  function image(name, frame) {
    const key = `${isDark() ? "dark" : "light"}:${name}.${frame}`;
    let entry = images.get(key);
    const source = art[name] && art[name][frame];
    const svg = source && isDark()
      ? source.replace(/#[0-9A-Fa-f]{6}/g, (c) => swaps.get(c.toUpperCase()) || c) : source;
    if (!entry && svg) {
      entry = { svg, picture: null, width: 0, height: 0, scale: 0, loaded: false };
      entry.ready = rasterise(entry);
      images.set(key, entry);
    }
    return entry;
  }

  // The entries asked for in one task are made together, from one SVG image (rasterise).
  let batch = [];
  function rasterise(entry) {
    return new Promise((resolve) => {
      if (batch.length === 0) {
        queueMicrotask(() => {
          const items = batch;
          batch = [];
          rasteriseTogether(items);
        });
      }
      batch.push({ entry, resolve });
    });
  }

  // The entries' SVGs one below the other in one SVG image, each drawn from it into a bitmap of
  // its own at the canvas's pixel scale; the SVG image is then let go. The browser keeps each SVG
  // image as a document of its own until the page's memory is next collected, and visits every
  // one after each of the page's tasks: with each picture kept as an SVG image, a screen at rest
  // cost about 8 ms of main thread a second at 30 frames.
  function rasteriseTogether(items) {
    const at = scale;
    let bottom = 0;
    const placed = items.map(({ entry }, i) => {
      const root = /<svg\b[^>]*>/.exec(entry.svg);
      const size = (name) => Number((new RegExp(`\\s${name}="([\\d.]+)"`).exec(root ? root[0] : "") || [])[1]);
      const place = { y: bottom, width: size("width"), height: size("height") };
      bottom += Math.ceil(place.height || 0) + 1;
      // Its names made its own, so that two pictures' gradients do not meet.
      place.svg = entry.svg.replace(/\bid="([^"]+)"/g, `id="k${i}-$1"`)
        .replace(/url\(#([^)]+)\)/g, `url(#k${i}-$1)`).replace(/href="#([^"]+)"/g, `href="#k${i}-$1"`)
        .replace(/<svg\b/, `<svg x="0" y="${place.y}"`);
      return place;
    });
    const width = Math.max(1, ...placed.map((p) => p.width || 0));
    const sheet = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${Math.max(1, bottom)}">` +
      `${placed.map((p) => p.svg).join("")}</svg>`;
    const img = new Image();
    const url = URL.createObjectURL(new Blob([sheet], { type: "image/svg+xml" }));
    const loaded = new Promise((resolve, reject) => {
      img.onload = resolve;
      img.onerror = reject;
      img.src = url;
    });
    const drawn = items.reduce((previous, { entry, resolve }, i) => previous.then(() => {
      const place = placed[i];
      if (!(place.width > 0 && place.height > 0)) return resolve();
      const raster = document.createElement("canvas");
      raster.width = Math.max(1, Math.round(place.width * at));
      raster.height = Math.max(1, Math.round(place.height * at));
      raster.getContext("2d").drawImage(img, 0, place.y, place.width, place.height, 0, 0,
        raster.width, raster.height);
      return (window.createImageBitmap ? createImageBitmap(raster) : Promise.resolve(raster))
        .then((picture) => {
          if (picture !== raster) raster.width = 0;
          if (entry.picture && entry.picture.close) entry.picture.close();
          Object.assign(entry, { picture, width: place.width, height: place.height, scale: at,
            loaded: true });
        }).catch(() => {}).then(() => resolve());
    }), loaded);
    drawn.catch(() => items.forEach(({ resolve }) => resolve())).finally(() => {
      img.removeAttribute("src");
      URL.revokeObjectURL(url);
    });
  }

  // The entry made again at the canvas's scale, and the frame on screen painted with it.
  function remake(entry) {
    if (entry.remaking) return;
    entry.remaking = true;
    rasterise(entry).then(() => {
      entry.remaking = false;
      if (entry.scale === scale) paint();
    });
  }

  // The art not drawn yet is made ready after the first frame, from one SVG image and one
  // picture a task (rasteriseTogether).
  function prepareTheRest() {
    const pending = Object.entries(art).flatMap(([name, frames]) =>
      Object.keys(frames).map((frame) => [name, frame]));
    setTimeout(() => pending.forEach((p) => image(...p)), 0);
  }

  // Fetches the art, the labels and the font; resolves when the first screen can be drawn.
  async function load() {
    const sprites = await fetch("sprites.json").then((r) => r.json());
    art = sprites.art;
    Object.assign(light, sprites.theme);
    dark = { ...light, ...sprites.dark };
    swaps = new Map((dark.art || "").split(/\s+/).filter(Boolean).map((p) => p.toUpperCase().split(">")));
    labels = sprites.labels;
    applyTheme();
    await Promise.all([document.fonts.load(`56px ${FAMILY}`), document.fonts.load(`bold 56px ${FAMILY}`)]);
  }

  // The palette in force, on the page too (its overlays read data-theme), in the browser's bar
  // (theme-color) and in the manifest linked (the installed app's splash); the choice is
  // remembered for the splash of the next start (index.html).
  function applyTheme() {
    theme = isDark() ? dark : light;
    document.documentElement.dataset.theme = isDark() ? "dark" : "light";
    document.body.style.background = theme.background;
    for (const meta of document.querySelectorAll("meta[name=theme-color]")) meta.content = theme.background;
    const manifest = document.querySelector("link[rel=manifest]");
    const linked = manifest.dataset[isDark() ? "dark" : "light"];
    if (manifest.getAttribute("href") !== linked) manifest.setAttribute("href", linked);
    try {
      if (choice === 0) localStorage.removeItem(THEME_KEPT);
      else localStorage.setItem(THEME_KEPT, choice === 2 ? "dark" : "light");
    } catch { /* no storage: the splash follows the browser's scheme */ }
  }

  function font(size, weight) { return `${weight} ${size}px ${FAMILY}`; }

  // A text's lines as the app fitted them, each placed by its top.
  function drawText(op) {
    ctx.fillStyle = op.colour === 1 ? theme.white : theme.text;
    ctx.textBaseline = "top";
    ctx.textAlign = op.align === 1 ? "left" : "center";
    ctx.font = font(op.size, op.bold ? "bold" : "normal");
    op.text.split("\r\n").forEach((line, i) => ctx.fillText(line, op.x, op.y + i * op.leading));
  }

  function drawRect(op) {
    ctx.fillStyle = [theme.text, theme.white, theme.accent][op.colour] || theme.text;
    ctx.fillRect(op.x, op.y, op.w, op.h);
  }

  function drawImage(op) {
    const entry = image(op.name, op.frame);
    if (entry && entry.loaded) {
      // On the device's pixels, one to one; a bitmap made at another scale (the window resized
      // or zoomed) is drawn scaled until it is made again at this one.
      const x = Math.round((op.x - entry.width / 2) * scale) / scale;
      const y = Math.round((op.y - entry.height / 2) * scale) / scale;
      if (entry.scale === scale) {
        ctx.drawImage(entry.picture, x, y, entry.picture.width / scale, entry.picture.height / scale);
      } else {
        ctx.drawImage(entry.picture, x, y, entry.width, entry.height);
        remake(entry);
      }
    }
    const label = labels[op.name] || {};
    if (op.label) {
      ctx.fillStyle = (isDark() && label.label_colour_dark) || label.label_colour || theme.white;
      ctx.textBaseline = "top";
      ctx.textAlign = "center";
      ctx.font = font(op.size, "bold");
      op.label.split("\r\n").forEach((line, i) => ctx.fillText(line, op.labelX, op.labelTop + i * op.leading));
    }
  }

  function paint() {
    ctx.setTransform(scale, 0, 0, scale, 0, 0);
    ctx.fillStyle = theme.background;
    ctx.fillRect(0, 0, WIDTH, HEIGHT);
    for (const op of shown) {
      if (op.text !== undefined) drawText(op);
      else if (op.w !== undefined) drawRect(op);
      else drawImage(op);
    }
    if (ring) {
      const inset = RING_WIDTH / 2;
      ctx.strokeStyle = theme.focus;
      ctx.lineWidth = RING_WIDTH;
      ctx.strokeRect(ring.x0 + inset, ring.y0 + inset, ring.x1 - ring.x0 - 2 * inset,
        ring.y1 - ring.y0 - 2 * inset);
    }
  }

  // The canvas as large as the stage allows with its aspect kept, its pixels the device's own.
  function fit() {
    const box = stage.getBoundingClientRect();
    const cssWidth = Math.max(1, Math.min(box.width, (box.height * WIDTH) / HEIGHT));
    const cssHeight = (cssWidth * HEIGHT) / WIDTH;
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    canvas.width = Math.round(cssWidth * ratio);
    canvas.height = Math.round(cssHeight * ratio);
    scale = canvas.width / WIDTH;
    paint();
  }

  // A pointer held down and moved scrolls the screen by the distance moved, in canvas units.
  let dragY = null;
  const canvasY = (e) => {
    const r = canvas.getBoundingClientRect();
    return ((e.clientY - r.top) * HEIGHT) / r.height;
  };

  // A pointerdown is a tap at the canvas point under it, and the start of a drag (on the canvas
  // or on an action's button over it).
  function tapAt(e) {
    e.preventDefault();
    kv.sound.unlock();
    const r = canvas.getBoundingClientRect();
    Module._kv_tap(((e.clientX - r.left) * WIDTH) / r.width, canvasY(e));
    dragY = canvasY(e);
    canvas.setPointerCapture(e.pointerId);
  }

  function listenForTaps() {
    canvas.addEventListener("pointerdown", tapAt);
    canvas.addEventListener("pointermove", (e) => {
      if (dragY === null) return;
      const y = canvasY(e);
      if (y !== dragY) Module._kv_scroll(dragY - y);
      dragY = y;
    });
    for (const type of ["pointerup", "pointercancel"]) {
      canvas.addEventListener(type, () => { dragY = null; });
    }
    // A wheel's lines and pages in canvas units: a line is one row of a list, a page ten. It is
    // heard on the canvas's box, so that it also scrolls over the action buttons (access.js).
    canvas.parentElement.addEventListener("wheel", (e) => {
      e.preventDefault();
      const unit = [(HEIGHT / canvas.getBoundingClientRect().height), 30, 300][e.deltaMode] || 1;
      Module._kv_scroll(e.deltaY * unit);
    }, { passive: false });
    for (const type of ["contextmenu", "dblclick", "selectstart"]) {
      canvas.addEventListener(type, (e) => e.preventDefault());
    }
  }

  // The art and the font load while the app's code is fetched and compiled.
  const ready = load();
  new ResizeObserver(fit).observe(stage);
  window.addEventListener("resize", fit);
  listenForTaps();
  // A new choice, or the browser's scheme changing: the frame is painted again in the new
  // palette once its art is ready.
  function retheme() {
    applyTheme();
    const frame = shown;
    Promise.all(frame.filter((op) => op.name !== undefined).map((op) => image(op.name, op.frame))
      .filter(Boolean).map((e) => e.ready)).then(() => { if (shown === frame) paint(); });
  }
  darkScheme.addEventListener("change", retheme);

  kv.painter = {
    ready,
    focus(area) {
      ring = area;
      paint();
    },
    useTheme(c) {
      if (c === choice) return;
      choice = c;
      ready.then(retheme);
    },
    begin() { building = []; },
    text(bold, x, y, align, colour, text, size, leading) {
      building.push({ bold, x, y, align, colour, text, size, leading });
    },
    image(name, frame, x, y, label, size, leading, labelX, labelTop) {
      building.push({ name, frame, x, y, label, size, leading, labelX, labelTop });
    },
    rect(x, y, w, h, colour) { building.push({ x, y, w, h, colour }); },
    tapAt,
    // The texts of the frame on screen, for the page's tests.
    texts() { return shown.filter((op) => op.text !== undefined).map((op) => op.text); },
    // The same with where each is drawn: [{ text, x, y }] in drawing order.
    textsPlaced() { return shown.filter((op) => op.text !== undefined).map(({ text, x, y }) => ({ text, x, y })); },
    // listener() runs whenever a new frame has come in.
    onFrame(listener) { frameListeners.push(listener); },
    // A frame whose art is still being made ready is painted as soon as it is, unless a newer
    // frame has come in the meantime.
    end() {
      const frame = building;
      shown = frame;
      for (const listener of frameListeners) listener();
      const waiting = frame.filter((op) => op.name !== undefined)
        .map((op) => image(op.name, op.frame)).filter((e) => e && !e.loaded).map((e) => e.ready);
      const show = () => {
        if (shown !== frame) return;
        paint();
        if (kv.stats.values.drawnFrames === 0) {
          document.getElementById("splash").remove();  // the page's stand-in for the first frame
          prepareTheRest();
        }
        kv.stats.drawn();
      };
      if (waiting.length === 0) show();
      else Promise.all(waiting).then(show);
    },
  };
})(window.kv = window.kv || {});

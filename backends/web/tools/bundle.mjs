// Gathers the web app in one folder beside the compiled korvana.js and korvana.wasm: the page,
// the art and its colours, the font (cut down to the characters the app shows), the icons
// rendered from the art, the manifest with the store screenshots, and the service worker with
// the list of every file the app uses and a cache name made from their contents.
//
//   node bundle.mjs --source REPO --colours sprite_colours.json --out build/web
//
// The colours are the build's, written by korvana_sprite_table from the one reader of
// assets/sprites.ini (backends/common/art/sprite_art.h).

import os from "node:os";
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

function option(name) {
  const i = process.argv.indexOf(`--${name}`);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error(`missing --${name}`);
  return path.resolve(process.argv[i + 1]);
}

const source = option("source");
const out = option("out");
const colours = option("colours");
const shell = path.join(source, "backends/web/shell");
const sprites = path.join(source, "assets/sprites");
const FONT_DIR = "/usr/share/fonts/truetype/dejavu";
// Printable ASCII, Latin-1, Latin Extended-A (Polish among others), typographic punctuation and
// the euro sign; the catalogues' characters are added to these (catalogueCharacters).
const UNICODES = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC";
const ICON_SIZES = [192, 512];  // the icon as drawn, its corners transparent
const MASKABLE_SIZES = [180, 512];  // the tile filling the square: maskable, and Apple's icon (180)
// Pictures of the app for the browsers' install dialogs (made from the app, 640 x 960). They
// are not part of the offline copy: the app itself never fetches them.
const SCREENSHOTS = [["main-menu.png", "The main menu"], ["set.png", "A set of the day's training"]];
const COMPILED = ["korvana.js", "korvana.wasm"];
// The page's scripts, in the order they run, go into one file, app.js.
const SCRIPTS = ["stats.js", "language.js", "overlays.js", "painter.js", "actions.js", "access.js",
  "sound.js", "speech.js", "storage.js", "reminders.js", "stand_ins.js", "sync.js", "boot.js"];

// All the art and its colours in one file, so the page fetches it in one request:
// { art: { sprite name: { frame: SVG text } }, labels: { sprite name: { label_colour,
// label_colour_dark } }, theme: { background, text, white, accent, focus }, dark: the same and
// art, the art's colour swaps "#FROM>#TO ..." }, each colour only where the art gives it.
// NAME.svg is frame 0, NAME.K.svg frame K.
function gatherSprites() {
  const art = {};
  const files = fs.existsSync(sprites) ? fs.readdirSync(sprites).sort() : [];
  for (const file of files) {
    const m = /^(spr_[A-Za-z0-9_]+?)(?:\.(\d+))?\.svg$/.exec(file);
    if (!m) continue;
    (art[m[1]] ||= {})[m[2] ? Number(m[2]) : 0] = fs.readFileSync(path.join(sprites, file), "utf8");
  }
  const { theme, dark, labels } = JSON.parse(fs.readFileSync(colours, "utf8"));
  fs.writeFileSync(path.join(out, "sprites.json"), JSON.stringify({ art, labels, theme, dark }));
  return { theme, dark };
}

// Every character of every catalogue (po/*.po), so that each language's letters (Polish ł ą ę
// among them) are in the font: written to a file for pyftsubset's --text-file.
function catalogueCharacters() {
  const dir = path.join(source, "po");
  const files = fs.existsSync(dir) ? fs.readdirSync(dir).filter((f) => f.endsWith(".po")).sort() : [];
  const chars = new Set();
  for (const f of files) for (const c of fs.readFileSync(path.join(dir, f), "utf8")) if (c >= " ") chars.add(c);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "korvana-font-")), "characters.txt");
  fs.writeFileSync(file, [...chars].sort().join(""));
  return file;
}

function makeFonts() {
  fs.mkdirSync(path.join(out, "fonts"), { recursive: true });
  const characters = catalogueCharacters();
  for (const name of ["DejaVuSans", "DejaVuSans-Bold"]) {
    execFileSync("pyftsubset", [path.join(FONT_DIR, `${name}.ttf`), `--unicodes=${UNICODES}`, `--text-file=${characters}`,
      "--flavor=woff2", "--layout-features=kern,liga", "--drop-tables+=FFTM", `--output-file=${path.join(out, "fonts", `${name}.woff2`)}`],
    { stdio: ["ignore", "ignore", "inherit"] });
  }
}

function renderIcon(svg, size, file) {
  execFileSync("rsvg-convert", ["--width", String(size), "--height", String(size),
    "--keep-aspect-ratio", "--output", path.join(out, "icons", file)], { input: svg });
}

// The maskable form: the icon's rounded tile (the rectangle filled with url(#tile) and its
// shadow, both of the tile's size) gives way to the tile's gradient filling the whole square,
// the figure unchanged in the middle, well inside the circle of the safe zone.
function maskable(svg) {
  const tile = /<rect\b[^>]*\b(width="[^"]+" height="[^"]+")[^>]*fill="url\(#tile\)"[^>]*\/>/.exec(svg);
  const view = /viewBox="0 0 (\d+) (\d+)"/.exec(svg);
  if (!tile || !view) {
    throw new Error("spr_icon.svg: no tile filled with url(#tile) to make the maskable icon from");
  }
  return svg.replace(new RegExp(`<rect\\b[^>]*\\b${tile[1]}[^>]*/>\\s*`, "g"), "")
    .replace("</defs>", `</defs>\n<rect width="${view[1]}" height="${view[2]}" fill="url(#tile)"/>`);
}

function makeIcons() {
  fs.mkdirSync(path.join(out, "icons"));
  const art = path.join(sprites, "spr_icon.svg");
  if (!fs.existsSync(art)) throw new Error(`${art} is missing: the app's icons are made from it`);
  const svg = fs.readFileSync(art, "utf8");
  for (const size of ICON_SIZES) renderIcon(svg, size, `icon-${size}.png`);
  const full = maskable(svg);
  for (const size of MASKABLE_SIZES) renderIcon(full, size, `icon-maskable-${size}.png`);
}

function copyScreenshots() {
  fs.mkdirSync(path.join(out, "screenshots"));
  for (const [file] of SCREENSHOTS) {
    fs.copyFileSync(path.join(shell, "screenshots", file), path.join(out, "screenshots", file));
  }
}

// The manifest in two forms, light and dark, alike but for the colours of the installed app's
// splash and bar: the page links the one of the theme in force (index.html), so that an app
// installed on a dark system starts on a dark splash. The same id, start_url and scope keep it
// one app whichever form it was installed from; the dark colours are also given to the
// browsers that read them from the one manifest (color_scheme_dark). The names are the page's
// (its manifest link's data-light and data-dark).
const MANIFESTS = { light: "manifest.webmanifest", dark: "manifest-dark.webmanifest" };
function writeManifests(theme, dark) {
  const colours = (background) => ({ background_color: background, theme_color: background });
  const manifest = (background) => ({
    id: "./",
    name: "Korvana",
    short_name: "Korvana",
    description: "An adaptive home workout: three exercises a day, eight levels.",
    start_url: "./",
    scope: "./",
    display: "standalone",
    orientation: "portrait",
    ...colours(background),
    color_scheme_dark: colours(dark),
    icons: [
      ...ICON_SIZES.map((s) => ({
        src: `icons/icon-${s}.png`, sizes: `${s}x${s}`, type: "image/png", purpose: "any",
      })),
      { src: "icons/icon-maskable-512.png", sizes: "512x512", type: "image/png", purpose: "maskable" },
    ],
    screenshots: SCREENSHOTS.map(([file, label]) => ({
      src: `screenshots/${file}`, sizes: "640x960", type: "image/png", form_factor: "narrow", label,
    })),
  });
  fs.writeFileSync(path.join(out, MANIFESTS.light), JSON.stringify(manifest(theme), null, 2));
  fs.writeFileSync(path.join(out, MANIFESTS.dark), JSON.stringify(manifest(dark), null, 2));
}

// The page with its style sheet inline (one request fewer before anything shows), the theme's
// colours and the icon shown until the first frame; and its scripts in one file.
function writePage(theme, dark) {
  const shellFile = (file) => fs.readFileSync(path.join(shell, file), "utf8");
  const icon = fs.readFileSync(path.join(sprites, "spr_icon.svg"), "utf8");
  const css = shellFile("app.css").replaceAll("__THEME_COLOUR__", theme.background)
    .replaceAll("__DARK_THEME_COLOUR__", dark.background || theme.background);
  const page = shellFile("index.html")
    .replace('<link rel="stylesheet" href="app.css">', () => `<style>\n${css}</style>`)
    .replaceAll("__THEME_COLOUR__", theme.background)
    .replaceAll("__DARK_THEME_COLOUR__", dark.background || theme.background)
    .replace("__SPLASH__", `data:image/svg+xml,${encodeURIComponent(icon)}`);
  fs.writeFileSync(path.join(out, "index.html"), page);
  fs.writeFileSync(path.join(out, "app.js"), SCRIPTS.map(shellFile).join("\n"));
}

function listFiles(dir, prefix = "") {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => (e.isDirectory()
    ? listFiles(path.join(dir, e.name), `${prefix}${e.name}/`)
    : [`${prefix}${e.name}`])).sort();
}

// The offline copy: every file the page fetches or names (the icons the manifest alone names
// are the browser's, which fetches them when it installs the app, as the screenshots), each with
// its integrity, so that the worker never keeps another build's; the cache name is a hash of
// their names and contents.
function writeServiceWorker() {
  const page = fs.readFileSync(path.join(out, "index.html"), "utf8");
  const named = (f) => !f.startsWith("icons/") || page.includes(`"${f}"`);
  const files = listFiles(out).filter((f) => f !== "sw.js" && !f.startsWith("screenshots/") && named(f));
  const hash = createHash("sha256");
  const entries = files.map((f) => {
    const bytes = fs.readFileSync(path.join(out, f));
    hash.update(f).update("\0").update(bytes);
    const integrity = `sha256-${createHash("sha256").update(bytes).digest("base64")}`;
    return [f === "index.html" ? "./" : f, integrity];
  });
  const text = fs.readFileSync(path.join(shell, "sw.js"), "utf8")
    .replace("__BUILD_HASH__", hash.digest("hex").slice(0, 16))
    .replace("__FILES__", JSON.stringify(entries, null, 2));
  fs.writeFileSync(path.join(out, "sw.js"), text);
}

// Everything but the compiled app is made anew, so nothing stale is served or cached.
for (const entry of fs.readdirSync(out)) {
  if (!COMPILED.includes(entry)) fs.rmSync(path.join(out, entry), { recursive: true, force: true });
}
const themes = gatherSprites();
const theme = { background: "#ffffff", ...themes.theme };
makeFonts();
makeIcons();
copyScreenshots();
const darkBackground = themes.dark.background || theme.background;
writeManifests(theme.background, darkBackground);
writePage(theme, themes.dark);
writeServiceWorker();
console.log(`Web app gathered in ${out}`);

// Gathers the web app in one folder beside the compiled korvana.js and korvana.wasm: the page,
// the art and its label colours and sizes, the font (cut down to the characters the app shows), the icons
// rendered from the art, the manifest, and the service worker with the list of every file and
// a cache name made from their contents.
//
//   node bundle.mjs --source REPO --out build/web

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
const shell = path.join(source, "backends/web/shell");
const sprites = path.join(source, "assets/sprites");
const FONT_DIR = "/usr/share/fonts/truetype/dejavu";
// Printable ASCII, Latin-1, typographic punctuation and the euro sign.
const UNICODES = "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC";
const ICON_SIZES = [180, 192, 512];
const COMPILED = ["korvana.js", "korvana.wasm"];
const PAGE_FILES = ["index.html", "app.css", "stats.js", "overlays.js", "painter.js", "actions.js",
  "sound.js", "storage.js", "reminders.js", "stand_ins.js", "boot.js"];

function parseIni(text) {
  const result = {};
  let section = null;
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.replace(/\s+;.*$/, "").trim();
    if (line === "" || line.startsWith(";")) continue;
    const head = /^\[(.+)\]$/.exec(line);
    if (head) { section = result[head[1].trim()] = {}; continue; }
    const eq = line.indexOf("=");
    if (section && eq > 0) section[line.slice(0, eq).trim()] = line.slice(eq + 1).trim();
  }
  return result;
}

// What the desktop takes from sprites.ini too: colours as #RRGGBB, label sizes from 8 to 200;
// any other value is left out, so that the page's default stands in for it (and no text of the
// file reaches the page's HTML unchecked).
const COLOUR = /^#[0-9A-Fa-f]{6}$/;
function validValues(section) {
  return Object.fromEntries(Object.entries(section).filter(([key, value]) => {
    if (key === "label_size") return Number(value) >= 8 && Number(value) <= 200;
    return COLOUR.test(value);
  }));
}

// The app's font roles from its table in src/core/fonts.h, one `{SIZE, Weight::W},` a line,
// as [{ size, weight }] in the roles' order; a table of another shape stops the build.
function fontRoles() {
  const header = fs.readFileSync(path.join(source, "src/core/fonts.h"), "utf8");
  const table = /kFontRoles\[\] = \{([^;]*)\};/.exec(header);
  const roles = table ? [...table[1].matchAll(/\{(\d+), Weight::(Regular|Bold)\}/g)].map((m) => ({
    size: Number(m[1]), weight: m[2] === "Bold" ? "bold" : "normal" })) : [];
  const count = (/enum class Font[^{]*\{([^}]*)\}/.exec(header) || ["", ""])[1].match(/= \d+/g);
  if (!roles.length || !count || roles.length !== count.length) {
    throw new Error("src/core/fonts.h: kFontRoles does not give one size and weight per font role");
  }
  return roles;
}

// All the art, its label colours and sizes and the font roles in one file, so the page fetches it in one request:
// { art: { sprite name: { frame: SVG text } }, labels: { sprite name: { label_colour,
// label_size, label_colour_dark } }, theme: { background, text, white }, dark: the same and
// art, the art's colour swaps "#FROM>#TO ...", fonts: [{ size, weight }] }. NAME.svg is frame 0,
// NAME.K.svg frame K.
function gatherSprites() {
  const art = {};
  const files = fs.existsSync(sprites) ? fs.readdirSync(sprites).sort() : [];
  for (const file of files) {
    const m = /^(spr_[A-Za-z0-9_]+?)(?:\.(\d+))?\.svg$/.exec(file);
    if (!m) continue;
    (art[m[1]] ||= {})[m[2] ? Number(m[2]) : 0] = fs.readFileSync(path.join(sprites, file), "utf8");
  }
  const ini = path.join(source, "assets/sprites.ini");
  const sections = parseIni(fs.existsSync(ini) ? fs.readFileSync(ini, "utf8") : "");
  const { theme = {}, "theme.dark": dark = {}, ...labels } = Object.fromEntries(
    Object.entries(sections).map(([name, section]) => [name, validValues(section)]));
  fs.writeFileSync(path.join(out, "sprites.json"),
                   JSON.stringify({ art, labels, theme, dark, fonts: fontRoles() }));
  return theme;
}

function makeFonts() {
  fs.mkdirSync(path.join(out, "fonts"), { recursive: true });
  for (const name of ["DejaVuSans", "DejaVuSans-Bold"]) {
    execFileSync("pyftsubset", [path.join(FONT_DIR, `${name}.ttf`), `--unicodes=${UNICODES}`,
      "--flavor=woff2", "--layout-features=kern,liga", "--drop-tables+=FFTM", `--output-file=${path.join(out, "fonts", `${name}.woff2`)}`],
    { stdio: ["ignore", "ignore", "inherit"] });
  }
}

function makeIcons(background) {
  fs.mkdirSync(path.join(out, "icons"));
  const art = path.join(sprites, "spr_icon.svg");
  if (!fs.existsSync(art)) throw new Error(`${art} is missing: the app's icons are made from it`);
  for (const size of ICON_SIZES) {
    execFileSync("rsvg-convert", ["--width", String(size), "--height", String(size),
      "--keep-aspect-ratio", "--background-color", background, "--output",
      path.join(out, "icons", `icon-${size}.png`), art]);
  }
}

function writeManifest(theme) {
  const manifest = {
    name: "Korvana",
    short_name: "Korvana",
    description: "An adaptive home workout: three exercises a day, eight levels.",
    start_url: "./",
    scope: "./",
    display: "standalone",
    orientation: "portrait",
    background_color: theme.background,
    theme_color: theme.background,
    icons: ICON_SIZES.filter((s) => s !== 180).map((s) => ({
      src: `icons/icon-${s}.png`, sizes: `${s}x${s}`, type: "image/png", purpose: "any",
    })),
  };
  fs.writeFileSync(path.join(out, "manifest.webmanifest"), JSON.stringify(manifest, null, 2));
}

function copyPage(theme) {
  for (const file of PAGE_FILES) {
    let text = fs.readFileSync(path.join(shell, file), "utf8");
    if (file === "index.html") text = text.replaceAll("__THEME_COLOUR__", theme.background);
    fs.writeFileSync(path.join(out, file), text);
  }
}

function listFiles(dir, prefix = "") {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => (e.isDirectory()
    ? listFiles(path.join(dir, e.name), `${prefix}${e.name}/`)
    : [`${prefix}${e.name}`])).sort();
}

// Every file but the worker itself; the cache name is a hash of their names and contents.
function writeServiceWorker() {
  const files = listFiles(out).filter((f) => f !== "sw.js");
  const hash = createHash("sha256");
  for (const f of files) hash.update(f).update("\0").update(fs.readFileSync(path.join(out, f)));
  const text = fs.readFileSync(path.join(shell, "sw.js"), "utf8")
    .replace("__BUILD_HASH__", hash.digest("hex").slice(0, 16))
    .replace("__FILES__", JSON.stringify(["./", ...files], null, 2));
  fs.writeFileSync(path.join(out, "sw.js"), text);
}

// Everything but the compiled app is made anew, so nothing stale is served or cached.
for (const entry of fs.readdirSync(out)) {
  if (!COMPILED.includes(entry)) fs.rmSync(path.join(out, entry), { recursive: true, force: true });
}
const theme = { background: "#ffffff", ...gatherSprites() };
makeFonts();
makeIcons(theme.background);
writeManifest(theme);
copyPage(theme);
writeServiceWorker();
console.log(`Web app gathered in ${out}`);

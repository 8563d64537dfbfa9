// Serves the built web app on localhost, compressed as a web server would serve it.
//
//   node serve.mjs [--dir build/web] [--port 8640]     (port 0: any free port)
//
// serve({ dir, port }) does the same for tests and resolves to { url, close, served, wire }:
// served() lists the requests answered, { path, bytes } (the body as sent), and wire() counts
// every byte sent, headers included.

import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".woff2": "font/woff2",
  ".ini": "text/plain; charset=utf-8",
};
const ALREADY_COMPRESSED = new Set([".png", ".woff2"]);

function handler(root, served) {
  return (req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.resolve(root, `.${rel}`);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const ext = path.extname(file);
    let body = fs.readFileSync(file);
    const headers = {
      "Content-Type": TYPES[ext] || "application/octet-stream",
      "Cache-Control": "no-cache",
    };
    if (!ALREADY_COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      body = zlib.gzipSync(body, { level: 9 });
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    served.push({ path: rel, bytes: req.method === "HEAD" ? 0 : body.length });
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  };
}

export function serve({ dir, port = 0 }) {
  const root = path.resolve(dir);
  const served = [];
  const sockets = [];
  const server = http.createServer(handler(root, served));
  server.on("connection", (socket) => sockets.push(socket));
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({
        url: `http://localhost:${server.address().port}/`,
        close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
        served: () => served.slice(),
        wire: () => sockets.reduce((sum, s) => sum + s.bytesWritten, 0),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const arg = (name, fallback) => {
    const i = process.argv.indexOf(`--${name}`);
    return i >= 0 ? process.argv[i + 1] : fallback;
  };
  const dir = arg("dir", "build/web");
  const { url } = await serve({ dir, port: Number(arg("port", "8640")) });
  console.log(`Serving ${dir} at ${url} (Ctrl-C stops)`);
}

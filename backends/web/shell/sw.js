// The offline copy: every file the page uses, cached under a name that changes with the build,
// so a new build replaces the old copy as soon as it is served.
"use strict";
const CACHE = "korvana-__BUILD_HASH__";
// [address, integrity] of each file; "./" is the page, kept under index.html too.
const FILES = __FILES__;

// A file as the page itself fetched it moments ago, from the browser's HTTP cache, so that the
// first visit downloads it once; from the network only when that cache holds none, or one of
// another build (its integrity tells).
function fetchOnce([address, integrity]) {
  return fetch(new Request(address, { cache: "force-cache", integrity }))
    .catch(() => fetch(new Request(address, { cache: "reload", integrity })))
    .then((response) => {
      if (!response.ok) throw new Error(`${address}: ${response.status}`);
      return response;
    });
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => fetchOnce(file).then((response) => {
      const [address] = file;
      return address === "./"
        ? Promise.all([cache.put(address, response.clone()), cache.put("index.html", response)])
        : cache.put(address, response);
    }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("korvana-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({ type: "window" })
    .then((windows) => (windows.length ? windows[0].focus() : self.clients.openWindow("./"))));
});

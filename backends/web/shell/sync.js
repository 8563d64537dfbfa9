// Sync's side of the page: the exchanges with the user's WebDAV folder through fetch, the
// folder's password in this origin's own storage, and the folder's listings read with the
// browser's XML parser. The app decides what to send; this only carries it.
"use strict";
(function (kv) {
  const EXCHANGE_MS = 30000;
  const MAX_ANSWER = 16 * 1024 * 1024;
  // What the browser's URL parser finds in an address, for the app's address rule, which the app
  // asks before any request is made; null when it is no absolute address.
  function urlParts(text) {
    try {
      const url = new URL(text);
      return { scheme: url.protocol.replace(/:$/, ""), host: url.hostname, user: url.username !== "" || url.password !== "" };
    } catch (err) {
      return null;
    }
  }

  function basic(user, password) {
    const bytes = new TextEncoder().encode(`${user}:${password}`);
    let text = "";
    for (const b of bytes) text += String.fromCharCode(b);
    return `Basic ${btoa(text)}`;
  }

  // Whether anything answers at the address at all: a request that reads nothing back, which the
  // browser lets through where the page's own request was refused for want of CORS headers.
  async function answers(url) {
    try {
      await fetch(url, { mode: "no-cors", credentials: "omit", cache: "no-store" });
      return true;
    } catch (err) {
      return false;
    }
  }

  // One exchange, to an address the app's rule has allowed; resolves to { status, etag, body,
  // failed }, failed being "" or the app's name for why there is no answer: "unreachable",
  // "cors", "timeout", "too-large" or "redirected".
  async function request(exchange) {
    const out = { status: 0, etag: "", body: "", failed: "" };
    const url = new URL(exchange.url);
    const headers = new Headers();
    for (const [name, value] of exchange.headers) headers.set(name, value);
    if (exchange.user) headers.set("Authorization", basic(exchange.user, exchange.password));
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), EXCHANGE_MS);
    try {
      const response = await fetch(url.href, {
        method: exchange.method, headers, body: exchange.body === "" ? undefined : exchange.body,
        mode: "cors", credentials: "omit", cache: "no-store", redirect: "manual",
        signal: abort.signal,
      });
      // A redirect is not followed, so the password goes only where the user said.
      if (response.type === "opaqueredirect") return { ...out, failed: "redirected" };
      if (Number(response.headers.get("Content-Length") || 0) > MAX_ANSWER) {
        return { ...out, failed: "too-large" };
      }
      const body = await response.text();
      if (body.length > MAX_ANSWER) return { ...out, failed: "too-large" };
      return { status: response.status, etag: response.headers.get("ETag") || "", body, failed: "" };
    } catch (err) {
      if (abort.signal.aborted) return { ...out, failed: "timeout" };
      return { ...out, failed: (await answers(url.href)) ? "cors" : "unreachable" };
    } finally {
      clearTimeout(timer);
    }
  }

  // The password of a folder, by its server address and user name, in local storage.
  const key = (account) => `korvana-sync-password ${account}`;
  function password(account) {
    try {
      return localStorage.getItem(key(account));
    } catch (err) {
      return null;
    }
  }
  function keep(account, value) {
    try {
      localStorage.setItem(key(account), value);
      return true;
    } catch (err) {
      return false;
    }
  }
  function forget(account) {
    try {
      localStorage.removeItem(key(account));
    } catch (err) {
      // Storage that cannot be reached keeps nothing to forget.
    }
  }

  // A PROPFIND answer's entries as [{ href, etag, collection, length }] (length only where the
  // server gave getcontentlength), or null when it is no WebDAV multistatus.
  function listing(xml) {
    const doc = new DOMParser().parseFromString(xml, "application/xml");
    const DAV = "DAV:";
    const root = doc.documentElement;
    if (doc.getElementsByTagName("parsererror").length || root.namespaceURI !== DAV ||
        root.localName !== "multistatus") {
      return null;
    }
    const entries = [];
    for (const response of root.getElementsByTagNameNS(DAV, "response")) {
      const href = response.getElementsByTagNameNS(DAV, "href")[0];
      if (!href) continue;
      const etag = response.getElementsByTagNameNS(DAV, "getetag")[0];
      const type = response.getElementsByTagNameNS(DAV, "resourcetype")[0];
      const collection = !!type && type.getElementsByTagNameNS(DAV, "collection").length > 0;
      const entry = { href: href.textContent.trim(), etag: etag ? etag.textContent.trim() : "", collection };
      const length = response.getElementsByTagNameNS(DAV, "getcontentlength")[0];
      if (length && /^\d+$/.test(length.textContent.trim())) entry.length = Number(length.textContent.trim());
      entries.push(entry);
    }
    return entries;
  }

  // The page comes back to the front: a linked app syncs, at most once a minute.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible" && window.Module && Module._kv_foreground) {
      Module._kv_foreground();
    }
  });

  kv.sync = { request, urlParts, password, keep, forget, listing };
})(window.kv = window.kv || {});

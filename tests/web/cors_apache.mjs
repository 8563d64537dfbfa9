// Apache httpd with mod_dav_fs on a free loopback port for the browser's sync test: the folder
// /dav/ with Basic authentication for one user, and the CORS lines a page of another origin
// needs (docs/sync.md): the preflight answered before authentication, ETag exposed. Started and
// stopped by the test; as root it serves as www-data, which then owns its folder.

import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

export const USER = "anna";
export const PASSWORD = "tr@ining days";

async function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function config(root, port, origin, asRoot) {
  return `ServerRoot /usr/lib/apache2
LoadModule mpm_event_module modules/mod_mpm_event.so
LoadModule authz_core_module modules/mod_authz_core.so
LoadModule authz_user_module modules/mod_authz_user.so
LoadModule authn_core_module modules/mod_authn_core.so
LoadModule authn_file_module modules/mod_authn_file.so
LoadModule auth_basic_module modules/mod_auth_basic.so
LoadModule alias_module modules/mod_alias.so
LoadModule dav_module modules/mod_dav.so
LoadModule dav_fs_module modules/mod_dav_fs.so
LoadModule headers_module modules/mod_headers.so
LoadModule rewrite_module modules/mod_rewrite.so
${asRoot ? "User www-data\nGroup www-data" : ""}
Listen 127.0.0.1:${port}
ServerName 127.0.0.1
PidFile ${root}/run/httpd.pid
ErrorLog ${root}/run/error.log
DAVLockDB ${root}/run/davlock
StartServers 1
Alias /dav ${root}/dav
<Directory ${root}/dav>
  Dav On
  AuthType Basic
  AuthName "Korvana test"
  AuthUserFile ${root}/users
  <RequireAny>
    Require method OPTIONS
    Require valid-user
  </RequireAny>
  Header always set Access-Control-Allow-Origin "${origin}"
  Header always set Access-Control-Allow-Methods "GET, PUT, PROPFIND, MKCOL, OPTIONS"
  Header always set Access-Control-Allow-Headers "Authorization, Content-Type, Depth, If-Match, If-None-Match"
  Header always set Access-Control-Expose-Headers "ETag"
  RewriteEngine On
  RewriteCond %{REQUEST_METHOD} OPTIONS
  RewriteRule ^ - [R=204,L]
</Directory>
`;
}

// Starts the server; resolves once it answers. `origin`: the page's, e.g. http://127.0.0.1:8640.
export async function startApache(origin) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "korvana-cors-dav-"));
  fs.mkdirSync(path.join(root, "dav"));
  fs.mkdirSync(path.join(root, "run"));
  execFileSync("/usr/bin/htpasswd", ["-bcB", "-C", "4", path.join(root, "users"), USER, PASSWORD],
               { stdio: "ignore" });
  const asRoot = process.getuid?.() === 0;
  if (asRoot) {
    fs.chmodSync(root, 0o755);
    execFileSync("chown", ["-R", "www-data:www-data", path.join(root, "dav"), path.join(root, "run")]);
  }
  const port = await freePort();
  fs.writeFileSync(path.join(root, "apache.conf"), config(root, port, origin, asRoot));
  const child = spawn("/usr/sbin/apache2", ["-f", path.join(root, "apache.conf"), "-DFOREGROUND"],
                      { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/dav/`;
  for (let i = 0; i < 100; i++) {
    const up = await fetch(url, { method: "OPTIONS" }).then(() => true, () => false);
    if (up) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  return {
    url,
    root,
    stop: () => {
      child.kill("SIGTERM");
      fs.rmSync(root, { recursive: true, force: true });
    },
  };
}

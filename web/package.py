#!/usr/bin/env python3
"""Makes the site nginx serves (web/nginx/borough.conf) from the browser build:
   web/package.py BUILD_WEB_DIR SITE_DIR [--score-server ADDRESS]

- the game's files under names carrying their content's hash (index.<hash>.js, .wasm, .data),
  so the server lets browsers keep them for a year; index.html names them;
- the web app manifest and its icons (the page can be added to a phone's home screen);
- sw.js, the service worker: keeps every one of those files at the first visit, so the town
  opens without the network afterwards;
- beside every file its gzip'ed copy (name.gz) for nginx's gzip_static.
The score server's address ("/" = this site) goes into the page, which hands it to the game as
the setting "ScoreServer". Nothing is downloaded."""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import struct
import sys
import zlib

HASH_CHARS = 12


def fail(message):
    sys.exit(f"web/package.py: {message}")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:HASH_CHARS]


def replace_once(text, old, new, where):
    if text.count(old) != 1:
        fail(f"{where} names {old} {text.count(old)} times, not once (a new emscripten?)")
    return text.replace(old, new)


# [SECTION] Icons: the borough's roofs on the sky colour, drawn here (PNG written by zlib).
def png(size):
    sky, roof, wall, door = (0x8f, 0xd3, 0xff), (0xe0, 0x5a, 0x3c), (0xff, 0xf4, 0xdc), (0x6b, 0x4a, 0x2f)
    rows = []
    for y in range(size):
        v = y / size
        row = bytearray([0])
        for x in range(size):
            u = x / size
            c = sky
            for cx, w, top in ((0.32, 0.26, 0.36), (0.66, 0.30, 0.28)):  # two houses
                half = w / 2
                roof_base = top + 0.16
                if abs(u - cx) <= half and roof_base <= v <= 0.82:
                    c = door if abs(u - cx) < w * 0.14 and v > 0.64 else wall
                elif top <= v < roof_base and abs(u - cx) <= (v - top) / 0.16 * (half + 0.03):
                    c = roof
            if v > 0.82:
                c = (0x5c, 0xb8, 0x4e)  # grass
            row += bytes(c)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


SERVICE_WORKER = """// The page's service worker (written by web/package.py): keeps the game's files at the first
// visit and answers from them, so the town opens without the network. The score API always
// goes to the network (the game keeps a score that could not be sent and sends it later).
const CACHE = 'borough-@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  // Files of older builds go; this build's worker takes the open pages at once.
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('borough-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin || url.pathname.startsWith('/api/')) return;
  if (event.request.mode === 'navigate') {
    // The page: a new build when the network has one, else the kept one.
    event.respondWith(fetch(event.request).then((r) => {
      const copy = r.clone();
      if (r.ok) caches.open(CACHE).then((c) => c.put('./', copy));
      return r;
    }).catch(() => caches.match('./', { ignoreSearch: true })));
    return;
  }
  // Hashed files never change: the kept copy, else the network.
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)));
});
"""

REGISTER = """<script>
  // Installable and playable offline (web/package.py): the manifest above and this worker.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () { navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('borough: no offline copy (' + e + ')'); }); });
  }
</script>
"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("site")
    ap.add_argument("--score-server", default="/", help='the score service\'s address ("" = the local board only)')
    args = ap.parse_args()
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        if not os.path.isfile(os.path.join(args.build, name)):
            fail(f"{os.path.join(args.build, name)} is missing (make web builds it)")
    if os.path.exists(args.site):
        shutil.rmtree(args.site)
    os.makedirs(args.site)

    def read(name):
        with open(os.path.join(args.build, name), "rb") as f:
            return f.read()

    out = {}  # site name -> bytes
    wasm, data = read("index.wasm"), read("index.data")
    wasm_name, data_name = f"index.{digest(wasm)}.wasm", f"index.{digest(data)}.data"
    js = read("index.js").decode()
    js = replace_once(js, '"index.wasm"', f'"{wasm_name}"', "index.js")
    js = replace_once(js, '"index.data"', f'"{data_name}"', "index.js")
    js_bytes = js.encode()
    js_name = f"index.{digest(js_bytes)}.js"
    out.update({wasm_name: wasm, data_name: data, js_name: js_bytes})

    icons = []
    for size in (192, 512):
        body = png(size)
        name = f"icon-{size}.{digest(body)}.png"
        out[name] = body
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    manifest = {
        "name": "Merge Borough", "short_name": "Borough", "start_url": "./", "scope": "./",
        "display": "standalone", "orientation": "portrait", "background_color": "#dde8f0", "theme_color": "#8fd3ff",
        "icons": icons,
    }
    out["manifest.webmanifest"] = json.dumps(manifest, indent=2).encode()

    html = read("index.html").decode()
    html = replace_once(html, 'src="index.js"', f'src="{js_name}"', "index.html")
    html = replace_once(html, 'href="index.wasm"', f'href="{wasm_name}"', "index.html")
    html = replace_once(html, 'href="index.data"', f'href="{data_name}"', "index.html")
    head = (f'<link rel="manifest" href="manifest.webmanifest">\n<link rel="apple-touch-icon" href="{icons[0]["src"]}">\n'
            f'<meta name="borough-score-server" content="{args.score_server}">\n')
    html = replace_once(html, '<link rel="icon" href="data:,">',
                        f'<link rel="icon" href="{icons[0]["src"]}">\n' + head, "index.html")
    html = replace_once(html, "</body>", REGISTER + "</body>", "index.html")
    out["index.html"] = html.encode()

    files = ["./", "index.html", "manifest.webmanifest", js_name, wasm_name, data_name] + [i["src"] for i in icons]
    build = digest(b"".join(out[n] for n in sorted(out)))
    out["sw.js"] = SERVICE_WORKER.replace("@BUILD@", build).replace("@FILES@", json.dumps(files)).encode()

    for name, body in out.items():
        with open(os.path.join(args.site, name), "wb") as f:
            f.write(body)
        with open(os.path.join(args.site, name + ".gz"), "wb") as f:
            f.write(gzip.compress(body, 9, mtime=0))
    total = sum(len(b) for b in out.values())
    packed = sum(os.path.getsize(os.path.join(args.site, n + ".gz")) for n in out)
    print(f"web/package.py: {len(out)} files in {args.site} ({total // 1024} KiB, {packed // 1024} KiB gzip'ed)")


if __name__ == "__main__":
    main()

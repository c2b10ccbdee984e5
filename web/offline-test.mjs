// The page as an installable app that opens without the network: packs the browser build as
// the site (web/package.py), visits it once in headless Chromium, stops the server, takes the
// network away and opens the page again: the town comes up from the service worker's copy.
//   node --no-experimental-fetch web/offline-test.mjs [BUILD_DIR]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { firstFrame, launchBrowser, phoneContext, servePage } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '..', 'build-web'));
let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) { passed++; console.log(`ok: ${what}`); }
  else { failed++; console.log(`FAILED: ${what}${detail ? ' - ' + detail : ''}`); }
  return ok;
}

const site = fs.mkdtempSync(path.join(os.tmpdir(), 'borough-site-'));
execFileSync('python3', [path.join(here, 'package.py'), buildDir, path.join(site, 'www')], { stdio: 'inherit' });
const server = await servePage(path.join(site, 'www'));
const browser = await launchBrowser();
try {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.goto(server.url + '?lang=en');
  await firstFrame(page);
  // The manifest the page names, with icons a home screen can use.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const m = await (await fetch(link.href)).json();
    const sizes = [];
    for (const icon of m.icons) {
      const img = new Image();
      img.src = icon.src;
      await img.decode();
      sizes.push(`${img.naturalWidth}x${img.naturalHeight}`);
    }
    return { name: m.name, display: m.display, sizes };
  });
  check(manifest.display === 'standalone' && manifest.sizes.includes('192x192') && manifest.sizes.includes('512x512'),
        'the manifest names a standalone app with 192 and 512 pixel icons', JSON.stringify(manifest));
  // The worker has taken the page and kept every file it lists.
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 200 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith('borough-')));
    return { controlled: !!navigator.serviceWorker.controller, files: (await cache.keys()).length };
  });
  check(kept.controlled && kept.files >= 8, 'the service worker controls the page and keeps the game\'s files',
        JSON.stringify(kept));

  server.stop();
  await context.setOffline(true);
  const before = Date.now();
  await page.reload();
  const again = await firstFrame(page).catch((e) => ({ error: String(e) }));
  check(!again.error, 'with no server and no network, the page opens the town again', again.error);
  const dump = await page.evaluate(() => window.boroughModule.boroughQuery('dump')).catch((e) => ({ error: String(e) }));
  check(dump && dump.scene === 'mainScene', 'offline, the game runs its main scene', JSON.stringify(dump).slice(0, 200));
  console.log(`offline start: ${Date.now() - before} ms`);
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(site, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// The page's picture cache in headless Chromium: a first visit draws the interface pictures and
// keeps them in IndexedDB, the next visit shows the kept ones; an entry another build stamped,
// one cut short and one with a changed byte are each drawn afresh and written again, and the
// visit after that reuses the new entry.
//   node --no-experimental-fetch web/picture-cache-test.mjs [BUILD_DIR]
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

// Runs in the page: changes the kept entry as `how` says and copies it to IndexedDB. The entry
// is the magic (8 bytes), the stamp (length, text), the pictures, then a CRC-32 of all before it.
function damage(how) {
  const m = window.boroughModule, file = '/pictures/builtin-sprites.bin';
  let d = m.FS.readFile(file);
  const crc32 = (bytes) => {
    let c = ~0;
    for (let i = 0; i < bytes.length; i++) {
      c ^= bytes[i];
      for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
    }
    return ~c >>> 0;
  };
  if (how === 'stamped by another build') {
    d = d.slice();
    d[12] = d[12] === 0x30 ? 0x31 : 0x30;  // the stamp's first character, the entry whole and checked
    new DataView(d.buffer).setUint32(d.length - 4, crc32(d.subarray(0, d.length - 4)), true);
  } else if (how === 'cut short') {
    d = d.slice(0, Math.floor(d.length / 2));
  } else if (how === 'with a changed byte') {
    d = d.slice();
    d[d.length - 100] ^= 0x10;  // a pixel of the last picture
  }
  m.FS.writeFile(file, d);
  m.boroughSync();
  return d.length;
}

const server = await servePage(buildDir);
const url = server.url + '?lang=en';
const browser = await launchBrowser();
try {
  const page = await (await phoneContext(browser)).newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  // One visit: its first frame, whether the pictures were reused, and how long they took.
  const visit = async (how) => {
    await how();
    await firstFrame(page);
    // (the entry drawn afresh reaches IndexedDB after the first frame)
    await page.waitForFunction(() => window.boroughModule.boroughSyncs > 0 && window.boroughModule.boroughSyncIdle(),
                               null, { timeout: 10000 });
    return page.evaluate(() => {
      const m = window.boroughModule;
      return { pictures: m.boroughPictures, ms: m.boroughTimes.pictures - m.boroughTimes.boot,
               size: m.FS.stat('/pictures/builtin-sprites.bin').size };
    });
  };
  const synced = () => page.waitForFunction(() => window.boroughModule.boroughSyncIdle(), null, { timeout: 10000 });

  const first = await visit(() => page.goto(url));
  check(first.pictures === 'drawn' && first.size > 0, 'a first visit draws the pictures and keeps them', JSON.stringify(first));
  const back = await visit(() => page.reload());
  check(back.pictures === 'reused' && back.size === first.size, 'the next visit shows the kept pictures', JSON.stringify(back));
  console.log(`pictures ready ${Math.round(first.ms)} ms after the boot when drawn, ${Math.round(back.ms)} ms when reused`);

  for (const how of ['stamped by another build', 'cut short', 'with a changed byte']) {
    await page.evaluate(damage, how);
    await synced();
    const fresh = await visit(() => page.reload());
    check(fresh.pictures === 'drawn' && fresh.size === first.size,
          `an entry ${how} is drawn afresh and written whole again`, JSON.stringify(fresh));
    const again = await visit(() => page.reload());
    check(again.pictures === 'reused', `the visit after it reuses the new entry (${how})`, JSON.stringify(again));
  }
} catch (e) {
  check(false, 'the picture cache works in the page', e.stack || String(e));
} finally {
  await browser.close();
  server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

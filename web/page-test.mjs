// Plays the browser build in Debian's headless Chromium as a phone: a portrait screen with
// touch. Buys two buildings with the quick-buy button and merges them by dragging a finger,
// reloads the page and finds the same town (the profile lives in IndexedDB); a second tab on
// the same town starts nothing.
//   node --no-experimental-fetch web/page-test.mjs [BUILD_DIR] [SCREENSHOT.png]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { firstFrame, launchBrowser, phone, phoneContext, servePage } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '..', 'build-web'));
const screenshot = process.argv[3] || '';
let passed = 0, failed = 0;

function check(ok, what, detail) {
  if (ok) { passed++; console.log(`ok: ${what}`); }
  else { failed++; console.log(`FAILED: ${what}${detail ? ' - ' + detail : ''}`); }
  return ok;
}

const server = await servePage(buildDir);
const url = server.url + '?lang=en';
const browser = await launchBrowser();
try {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  const query = (what) => page.evaluate((w) => window.boroughModule.boroughQuery(w), what);
  const frames = async () => Number(await query('frames'));
  const waitFrames = async (n) => {
    const start = await frames();
    await page.waitForFunction((s) => Number(window.boroughModule.boroughQuery('frames')) >= s, start + n, { timeout: 30000 });
  };
  const synced = () => page.waitForFunction(() => window.boroughModule.boroughSyncIdle(), null, { timeout: 10000 });
  const open = async (how) => {
    await how();
    const first = await firstFrame(page);
    await waitFrames(10);
    return first;
  };
  const where = async (target) => {
    const at = await query('locate ' + target);
    if (at.error) throw new Error(at.error);
    const box = await page.locator('#canvas').boundingBox();
    return { x: box.x + at.x * box.width, y: box.y + at.y * box.height };
  };
  const cdp = await context.newCDPSession(page);
  const finger = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  const tap = async (target) => {
    const p = await where(target);
    await finger('touchStart', p);
    await waitFrames(2);
    await finger('touchEnd', p);
    await waitFrames(3);
  };
  const drag = async (fromTarget, toTarget) => {
    const a = await where(fromTarget), b = await where(toTarget);
    await finger('touchStart', a);
    await waitFrames(3);
    for (let i = 1; i <= 12; i++) {
      await finger('touchMove', { x: a.x + (b.x - a.x) * i / 12, y: a.y + (b.y - a.y) * i / 12 });
      await waitFrames(1);
    }
    await waitFrames(3);
    await finger('touchEnd', b);
    await waitFrames(10);
  };
  const buildings = (dump) => dump.plots.filter((p) => p.occupant === 'building').map((p) => `${p.BlockId}:${p.level}`);

  const first = await open(() => page.goto(url));
  console.log(`first frame ${Math.round(first.ms)} ms after navigation (` +
              Object.entries(first.times).map(([k, v]) => `${k} ${Math.round(v)}`).join(', ') + ')');
  // A player past the opening story (as the scenario scripts start).
  check(!(await query('set NewPlayer 1')).error, 'a settings key is set and saved');
  await synced();
  await open(() => page.reload());
  let dump = await query('dump');
  check(dump.scene === 'mainScene' && !dump.story.shown, 'the town opens without the story', JSON.stringify(dump.story));
  const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, document.documentElement.scrollHeight <= window.innerHeight]);
  const canvasBox = await page.locator('#canvas').boundingBox();
  check(canvasBox.width === phone.width && canvasBox.height === phone.height && scroll[2],
        'the canvas fills the portrait screen and the page does not scroll', JSON.stringify({ canvasBox, scroll }));

  const coinsBefore = dump.coins.text;
  await tap('showBuild/GetBuildByCoin');
  await tap('showBuild/GetBuildByCoin');
  await waitFrames(20);
  dump = await query('dump');
  const bought = buildings(dump);
  check(bought.length === 2 && bought.every((b) => b.endsWith(':1')), 'two touches on quick-buy buy two buildings',
        `${bought} coins ${coinsBefore} -> ${dump.coins.text}`);
  check(['running', 'suspended'].includes(await page.evaluate(() => window.boroughModule.boroughAudioState())),
        'the page has an audio context');

  if (bought.length === 2) {
    const [a, b] = bought.map((s) => Number(s.split(':')[0]));
    await drag(`plot ${a}`, `plot ${b}`);
    await waitFrames(20);
    dump = await query('dump');
    // (A gift box may land on the freed plot meanwhile and open into a new building.)
    const after = buildings(dump);
    check(after.includes(`${b}:2`) && !after.includes(`${b}:1`) && dump.maxBuildLv === 2,
          'dragging one onto the other merges them', `${after} max ${dump.maxBuildLv}`);
  }
  check(await page.evaluate(() => window.boroughModule.boroughAudioState()) === 'running', 'sound runs after the first touch');
  // The merge made a new level: its window, closed with a tap on its OK.
  if ((await query('dump')).windows.includes('buildingUnlock')) {
    await tap('buildingUnlock/ShowLevUp');
    await waitFrames(20);
    check(!(await query('dump')).windows.includes('buildingUnlock'), "a tap on the new building's OK closes its window");
  }
  if (screenshot) await page.screenshot({ path: screenshot });

  const town = buildings(dump);
  await synced();
  await open(() => page.reload());
  const again = await query('dump');
  // Every building is where it was, at its level (gift boxes may have landed since).
  const townAgain = buildings(again);
  check(town.length > 0 && town.every((t) => townAgain.includes(t)) && again.maxBuildLv === dump.maxBuildLv,
        'after a reload the town is the same', `${town} vs ${townAgain}`);

  // A tab closed while the profile is being copied: everything saved before is there, the
  // purchase in flight may or may not be.
  const beforeClose = buildings(again);
  await synced();
  await tap('showBuild/GetBuildByCoin');
  await page.close();
  const page2 = await context.newPage();
  await page2.goto(url);
  await firstFrame(page2);
  await page2.waitForFunction(() => Number(window.boroughModule.boroughQuery('frames')) > 10, null, { timeout: 30000 });
  const reopened = await page2.evaluate(() => window.boroughModule.boroughQuery('dump'));
  const afterClose = buildings(reopened);
  check(beforeClose.every((t) => afterClose.includes(t)) && afterClose.length <= beforeClose.length + 1,
        'closing the tab mid-copy keeps everything saved before it', `${beforeClose} vs ${afterClose}`);
  // A half-made copy is one of two whole saves, never damage the game has to repair.
  check(!reopened.windows.includes('saveNotice'), 'the reopened town needed no repair', JSON.stringify(reopened.windows));

  // Two more tabs on the same town while it plays: each says so in its language and reads
  // and writes nothing; the playing tab plays on.
  const otherTab = async (lang) => {
    const tab = await context.newPage();
    await tab.goto(server.url + '?lang=' + lang);
    await tab.waitForFunction(() => window.boroughModule && window.boroughModule.boroughOtherTab, null, { timeout: 15000 });
    const seen = await tab.evaluate(() => {
      const m = window.boroughModule, p = document.getElementById('problem');
      return { text: p.textContent, shown: getComputedStyle(p).display !== 'none', running: !!m.boroughRunning,
               read: 'profileRead' in m.boroughTimes, syncs: m.boroughSyncs };
    });
    await tab.close();
    return seen;
  };
  const framesBefore = Number(await page2.evaluate(() => window.boroughModule.boroughQuery('frames')));
  const [en, zh] = await Promise.all([otherTab('en'), otherTab('zh')]);
  const untouched = (t) => t.shown && !t.running && !t.read && t.syncs === 0;
  check(untouched(en) && en.text.includes('already open in another tab'),
        'a second tab says the town is open in another tab and reads and writes nothing', JSON.stringify(en));
  check(untouched(zh) && zh.text.includes('另一个标签页'), 'in Chinese too', JSON.stringify(zh));
  const playsOn = await page2.waitForFunction((n) => Number(window.boroughModule.boroughQuery('frames')) > n + 10, framesBefore,
                                              { timeout: 10000 }).then(() => true, () => false);
  check(playsOn, 'the playing tab plays on');
} catch (e) {
  check(false, 'the page plays', e.stack || String(e));
} finally {
  await browser.close();
  server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// The page's leaderboard over fetch: the packed site served by nginx with the score API behind
// it (server/tests/page_scores.py starts them and passes the address). The player taps the
// leaderboard button; the window lists the neighbours the service knows, and the player, who
// joined on first contact.
//   node --no-experimental-fetch web/scores-page-test.mjs URL NEIGHBOURS
import { firstFrame, launchBrowser, phoneContext } from './phone.mjs';

const url = process.argv[2];
const neighbours = Number(process.argv[3]);
let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) { passed++; console.log(`ok: ${what}`); }
  else { failed++; console.log(`FAILED: ${what}${detail ? ' - ' + detail : ''}`); }
  return ok;
}

const browser = await launchBrowser();
try {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  page.on('console', (m) => { if (/leaderboard|score/i.test(m.text())) console.log('page:', m.text()); });
  const query = (what) => page.evaluate((w) => window.boroughModule.boroughQuery(w), what);
  await page.goto(url + '?lang=en');
  await firstFrame(page);
  // The page handed the site's address to the game; the main scene picks it up when made.
  await page.waitForFunction(() => window.boroughModule.boroughQuery('dump').scene === 'mainScene', null, { timeout: 30000 });
  check(!(await query('set NewPlayer 1')).error, 'the tutorial is set aside');
  await page.waitForFunction(() => window.boroughModule.boroughSyncIdle(), null, { timeout: 10000 });
  await page.reload();
  await firstFrame(page);
  await page.waitForFunction(() => window.boroughModule.boroughQuery('dump').scene === 'mainScene', null, { timeout: 30000 });
  const at = await query('locate RowBg/ShowRankWindow');
  check(!at.error, 'the leaderboard button is on show', at.error);
  const box = await page.locator('#canvas').boundingBox();
  // A finger down, held for a few frames, then up (as web/page-test.mjs taps).
  const cdp = await context.newCDPSession(page);
  const p = { x: box.x + at.x * box.width, y: box.y + at.y * box.height };
  const frames = async () => Number(await query('frames'));
  const waitFrames = async (n) => {
    const start = await frames();
    await page.waitForFunction((s) => Number(window.boroughModule.boroughQuery('frames')) >= s, start + n, { timeout: 30000 });
  };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
  await waitFrames(2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(3);
  const shown = await query('dump');
  check(shown.windows.includes('RankWindow'), 'the tap opens the leaderboard', JSON.stringify(shown.windows));
  const rows = await page.waitForFunction((n) => {
    const rank = window.boroughModule.boroughQuery('dump').rank;
    return rank.rows >= n + 1 ? rank : null;
  }, neighbours, { timeout: 15000 }).then((h) => h.jsonValue()).catch(() => null);
  const last = rows || (await query('dump')).rank;
  check(rows && rows.rows === neighbours + 1 && rows.userRank === String(neighbours + 1),
        `the window lists the ${neighbours} neighbours and the player last`, JSON.stringify(last));
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

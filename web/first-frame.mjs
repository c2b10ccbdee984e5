// The page's first frame after navigation, in fresh starts of headless Chromium as a phone:
// each start is a new browser, as for a player opening the page (the browser's graphics
// process starts with the page's first WebGL context). Prints every run, then the median.
//   node --no-experimental-fetch web/first-frame.mjs [BUILD_DIR] [RUNS]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { firstFrame, launchBrowser, phoneContext, servePage } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '..', 'build-web'));
const runs = Math.max(1, Number(process.argv[3] || 7));
const server = await servePage(buildDir);
const results = [];
try {
  for (let i = 0; i < runs; i++) {
    const browser = await launchBrowser();
    try {
      const page = await (await phoneContext(browser)).newPage();
      await page.goto(server.url + '?lang=en');
      const first = await firstFrame(page);
      results.push(first.ms);
      console.log(`run ${i + 1}: first frame ${Math.round(first.ms)} ms (` +
                  Object.entries(first.times).map(([k, v]) => `${k} ${Math.round(v)}`).join(', ') + ')');
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
results.sort((a, b) => a - b);
const median = results[Math.floor(results.length / 2)];
console.log(`first frame after navigation over ${runs} fresh starts: median ${Math.round(median)} ms, ` +
            `fastest ${Math.round(results[0])} ms, slowest ${Math.round(results[results.length - 1])} ms (goal: under 1000 ms)`);

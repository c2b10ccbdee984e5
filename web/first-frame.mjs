// The page's first frame after navigation, in fresh starts of headless Chromium as a phone:
// each start is a new browser, as for a player opening the page (the browser's graphics
// process starts with the browser). Every run is a first visit on an empty browser profile
// and then a visit back in a new browser on the same profile (the pictures and the program
// kept from the first). Prints every run, the medians beside the goal, and the download.
//   node --no-experimental-fetch web/first-frame.mjs [BUILD_DIR] [RUNS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { firstFrame, launchPhoneWithProfile, servePage } from './phone.mjs';

const kGoalMs = 300;
const kGoalDownload = 1e6;  // bytes, gzip -9
const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '..', 'build-web'));
const runs = Math.max(1, Number(process.argv[3] || 7));

async function visit(profileDir, url) {
  const context = await launchPhoneWithProfile(profileDir);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    const first = await firstFrame(page);
    first.pictures = await page.evaluate(() => window.boroughModule.boroughPictures);
    // What the visit keeps for the next (the pictures drawn afresh) is copied before it ends.
    await page.waitForFunction(() => window.boroughModule.boroughSyncIdle() && window.boroughModule.boroughSyncs > 0,
                               null, { timeout: 10000 }).catch(() => {});
    return first;
  } finally {
    await context.close();
  }
}

const show = (first) => `${Math.round(first.ms)} ms, pictures ${first.pictures} (` +
  Object.entries(first.times).map(([k, v]) => `${k} ${Math.round(v)}`).join(', ') + ')';
const server = await servePage(buildDir);
const firstVisits = [], returns = [];
try {
  for (let i = 0; i < runs; i++) {
    const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'borough-first-frame-'));
    try {
      const first = await visit(profileDir, server.url + '?lang=en');
      const back = await visit(profileDir, server.url + '?lang=en');
      firstVisits.push(first.ms);
      returns.push(back.ms);
      console.log(`run ${i + 1}: first visit ${show(first)}`);
      console.log(`run ${i + 1}: visit back  ${show(back)}`);
    } finally {
      fs.rmSync(profileDir, { recursive: true, force: true });
    }
  }
} finally {
  server.stop();
}

const summary = (what, list) => {
  list.sort((a, b) => a - b);
  const median = list[Math.floor(list.length / 2)];
  console.log(`first frame after navigation, ${what}, over ${runs} fresh browser starts: median ${Math.round(median)} ms, ` +
              `fastest ${Math.round(list[0])} ms, slowest ${Math.round(list[list.length - 1])} ms ` +
              `(goal ${kGoalMs} ms: ${median <= kGoalMs ? 'met' : 'missed'})`);
};
summary('first visit', firstVisits);
summary('visit back', returns);
let total = 0;
const parts = [];
for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
  const packed = zlib.gzipSync(fs.readFileSync(path.join(buildDir, name)), { level: 9 }).length;
  total += packed;
  parts.push(`${name} ${(packed / 1e6).toFixed(3)}`);
}
console.log(`download, gzip -9: ${(total / 1e6).toFixed(2)} MB (${parts.join(', ')}) ` +
            `(goal ${kGoalDownload / 1e6} MB: ${total <= kGoalDownload ? 'met' : 'missed'})`);

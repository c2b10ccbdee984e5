// What the browser tools share: the page served on a free localhost port, and Debian's
// headless Chromium set up as a phone (a 390 x 844 portrait screen at 2x, touch).
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const phone = { width: 390, height: 844 };

/// Serves `buildDir`; resolves to { url, stop }.
export async function servePage(buildDir) {
  const server = spawn('python3', [path.join(here, 'serve.py'), buildDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(server.stdout, 'data');
  return { url: String(line).trim(), stop: () => server.kill() };
}

const browserOptions = {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=user-gesture-required',
         // (a closed network: no background connections that would only be refused)
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic'],
};
const phoneOptions = { viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

/// A fresh browser (its graphics process not started yet, as for a player opening the page).
export function launchBrowser() {
  return chromium.launch(browserOptions);
}

export function phoneContext(browser) {
  return browser.newContext(phoneOptions);
}

/// A fresh browser as a phone on the browser profile in `userDataDir`: what an earlier browser
/// on that folder kept (IndexedDB, the HTTP cache) is there, as for a player coming back.
/// Resolves to the context (closing it ends the browser).
export function launchPhoneWithProfile(userDataDir) {
  return chromium.launchPersistentContext(userDataDir, { ...browserOptions, ...phoneOptions });
}

/// Resolves once the page has shown its first frame: its time after navigation (ms) and the
/// page's record of the moments before it.
export async function firstFrame(page) {
  await page.waitForFunction(() => window.boroughModule && window.boroughModule.boroughFirstFrameMs, null, { timeout: 60000 });
  return page.evaluate(() => ({ ms: window.boroughModule.boroughFirstFrameMs, times: window.boroughModule.boroughTimes }));
}

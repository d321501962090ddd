// Debian's chromium, headless with WebGL 2 on SwiftShader, driven by puppeteer-core from
// build/web-deps: shared by the browser test and the browser benchmark.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const deps = process.env.GLOW_WEB_DEPS ?? path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build/web-deps');
const puppeteer = createRequire(path.join(deps, 'node_modules') + '/')('puppeteer-core');

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// The background-network flags keep chromium from calling out of this closed network.
export function openBrowser(profileDir) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profileDir, args });
}

// A phone-shaped tab on `url`; console lines (and page errors) are pushed onto `lines`.
export async function openPage(browser, url, lines, size = [540, 960]) {
  const page = await browser.newPage();
  await page.setViewport({ width: size[0], height: size[1], hasTouch: true, isMobile: true });
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('PAGE ERROR ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.glowFirstFrame', { timeout: 60000 });
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The first console line that `pred` accepts, waiting up to `ms`; null after that.
export async function untilLine(lines, pred, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const hit = lines.find(pred);
    if (hit) return hit;
    await sleep(200);
  }
  return null;
}

// The web build in a real browser: the page loads, the lobby draws, a swipe starts a run and a
// drag steers her, the bot plays two levels, and the save outlives a browser restart.
// Usage: node browser.test.mjs URL OUTDIR   (run by tests/web/run.sh)
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng } from './png.mjs';

const [url, outDir] = process.argv.slice(2);
const require = createRequire(path.join(process.env.GLOW_WEB_DEPS, 'node_modules') + '/');
const puppeteer = require('puppeteer-core');
fs.mkdirSync(outDir, { recursive: true });

const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glowrun-chromium-'));
async function openBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
}

async function openPage(browser, query, lines) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, hasTouch: true, isMobile: true });
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('PAGE ERROR ' + e.message));
  const began = Date.now();
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction('window.glowFirstFrame', { timeout: 60000 });
  return { page, began };
}

async function shot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

// The girl's skin, told apart from the road's pinks (blue-heavy), its whites and the buns of
// the burgers (far less blue).
function girlX(img) {
  let n = 0, sum = 0;
  for (let y = Math.floor(img.height * 0.5); y < img.height; y += 2)
    for (let x = 0; x < img.width; x += 2) {
      const [r, g, b] = img.at(x, y);
      if (r > 235 && g > 200 && g < 248 && b > 165 && b < 215 && g - b > 18 && g - b < 45) { n++; sum += x; }
    }
  return n > 40 ? sum / n : null;
}

async function readSave(page, file) {
  return page.evaluate((f) => { try { return FS.readFile(f, { encoding: 'utf8' }); } catch { return ''; } }, file);
}

async function untilLine(lines, pred, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const hit = lines.find(pred);
    if (hit) return hit;
    await sleep(200);
  }
  return null;
}

const figures = {};
let browser = await openBrowser();
try {
  // 1. The lobby draws.
  let lines = [];
  let { page, began } = await openPage(browser, '', lines);
  figures.first_frame_ms = Math.round(await page.evaluate(() => window.glowFirstFrame));
  await sleep(500);
  await shot(page, 'web-splash.png');
  // The start-up screen holds the lobby back for its loading bar (10 s on a first launch).
  let lobby = null;
  for (let waited = 0; waited < 40000; waited += 1000) {
    lobby = await shot(page, 'web-lobby.png');
    if (girlX(lobby) !== null) break;
    await sleep(1000);
  }
  figures.lobby_ms = Math.round(await page.evaluate(() => performance.now()));
  await sleep(1000);
  lobby = await shot(page, 'web-lobby.png');
  const sky = lobby.at(270, 20);
  check('the lobby draws a sky at the top', sky[2] > sky[0] + 30, `rgb ${sky}`);
  let bright = 0;
  for (let x = 60; x < 480; x += 20) bright += lobby.at(x, 880).reduce((a, b) => a + b) > 600 ? 1 : 0;
  check('the road fills the lower middle', bright > 15, `${bright}/21 bright samples`);
  const startX = girlX(lobby);
  check('the girl stands on the road', startX !== null && Math.abs(startX - 270) < 60, `x ${startX}`);
  check('the page raised no error', !lines.some((l) => l.startsWith('PAGE ERROR')), lines.filter((l) => l.startsWith('PAGE ERROR')).join('; '));

  // 2. A swipe starts the run; a drag steers her.
  const ts = page.touchscreen;
  await ts.touchStart(270, 820);
  for (let i = 1; i <= 10; i++) { await ts.touchMove(270, 820 - i * 30); await sleep(16); }
  await ts.touchEnd();
  await sleep(1200);
  const started = (await readSave(page, '/save/analytics.jsonl')).includes('"start_level_001"');
  check('a swipe starts the run', started);
  // A short drag toward the middle of the road, so she stays in view whichever side she is on.
  const before = girlX(await shot(page, 'web-run-before-drag.png'));
  const dir = before !== null && before > 270 ? -1 : 1;
  await ts.touchStart(270, 700);
  for (let i = 1; i <= 8; i++) { await ts.touchMove(270 + dir * i * 3, 700); await sleep(40); }
  await sleep(300);
  const after = girlX(await shot(page, 'web-run.png'));
  await ts.touchEnd();
  check(`a drag to the ${dir > 0 ? 'right' : 'left'} steers her that way`,
    before !== null && after !== null && (after - before) * dir > 6, `x ${before?.toFixed(0)} → ${after?.toFixed(0)}`);
  figures.run_fps = await page.evaluate(() => new Promise((done) => {
    let n = 0; const t0 = performance.now();
    const tick = () => { n++; if (performance.now() - t0 < 3000) requestAnimationFrame(tick); else done(n / ((performance.now() - t0) / 1000)); };
    requestAnimationFrame(tick);
  }));
  await page.close();

  // 3. The bot plays two levels; the save is copied to IndexedDB.
  lines = [];
  ({ page } = await openPage(browser, '?args=--bot%20--levels%202%20--seed%201%20--fast-start%20--data-dir%20/save', lines));
  const summary = await untilLine(lines, (l) => l.includes('"win_rate"'), 240000);
  const played = lines.filter((l) => l.startsWith('{"level"')).map((l) => JSON.parse(l));
  check('the bot plays two levels to the end', summary !== null && played.length === 2 &&
    played.every((r) => r.result === 'win' || r.result === 'lose'), played.map((r) => `${r.level}:${r.result}`).join(' '));
  const last = played[played.length - 1] ?? { level: 1, result: 'lose' };
  const expectLevel = last.level + (last.result === 'win' ? 1 : 0);
  const coins = summary ? JSON.parse(summary).summary.coins : -1;
  await page.waitForFunction('typeof window.glowLastSync === "number"', { timeout: 10000 }).catch(() => {});
  await sleep(800);
  await page.close();
  await browser.close();

  // 4. After a restart of the browser the save still holds the level and the coins.
  browser = await openBrowser();
  lines = [];
  ({ page } = await openPage(browser, '?args=--bot%20--levels%201%20--seed%201%20--fast-start%20--data-dir%20/save', lines));
  await untilLine(lines, (l) => l.includes('"win_rate"'), 240000);
  const next = lines.filter((l) => l.startsWith('{"level"')).map((l) => JSON.parse(l))[0];
  check('the save outlives a browser restart (level)', next !== undefined && next.level === expectLevel,
    `expected level ${expectLevel}, played ${next?.level}`);
  const after2 = await untilLine(lines, (l) => l.includes('"win_rate"'), 1);
  const balance = after2 ? JSON.parse(after2).summary.coins : -1;
  check('the save outlives a browser restart (coins)', coins >= 0 && balance >= coins, `${coins} then ${balance}`);
} catch (e) {
  check('the browser test ran to its end', false, e.stack);
} finally {
  await browser.close().catch(() => {});
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log('figures ' + JSON.stringify(figures));
const failed = results.filter((r) => !r).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// The web build in a real browser: the page loads, the lobby draws, two fingers reach the engine
// as two touches, a swipe starts a run and a drag steers her, the bot plays two levels, and the
// save outlives a browser restart.
// Usage: node browser.test.mjs URL OUTDIR   (run by tests/web/run.sh)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser as launch, openPage as open, sleep, untilLine } from './chromium.mjs';
import { decodePng } from './png.mjs';

const [url, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });

const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glowrun-chromium-'));
const openBrowser = () => launch(profile);
async function openPage(browser, query, lines, size) {
  return { page: await open(browser, url + query, lines, size) };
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

// The engine's own answers (engine/src/platform/WebDebugQueries.cpp).
const touchesSeen = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._glow_debug_touches())));
const screenOf = (page, name) =>
  page.evaluate((n) => JSON.parse(ccall('glow_debug_screen_of', 'string', ['string'], [n])), name);

// Touch points by the DevTools protocol: several fingers in one event, as a phone sends them.
async function fingers(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1 })) });
}
const frames = (page, n) => page.evaluate((k) => new Promise((done) => {
  const step = () => (k-- > 0 ? requestAnimationFrame(step) : done());
  requestAnimationFrame(step);
}), n);

const figures = {};
const botArgs = (levels) => encodeURIComponent(`--bot --levels ${levels} --seed 1 --fast-start --msaa 0 --data-dir /save`);
let browser = await openBrowser();
try {
  // 1. The lobby draws.
  let lines = [];
  let { page } = await openPage(browser, '', lines);
  await sleep(500);
  await shot(page, 'web-splash.png');
  // The start-up screen holds the lobby back for its loading bar (10 s on a first launch).
  await page.waitForFunction('window.glowMilestones && glowMilestones.lobby', { timeout: 60000 });
  // From navigation, on the page's clock: the engine's first frame and the lobby's.
  const marks = await page.evaluate(() => window.glowMilestones);
  figures.first_frame_ms = Math.round(marks.first_frame);
  figures.lobby_ms = Math.round(marks.lobby);
  await sleep(1500);
  const lobby = await shot(page, 'web-lobby.png');
  const sky = lobby.at(270, 20);
  check('the lobby draws a sky at the top', sky[2] > sky[0] + 30, `rgb ${sky}`);
  let bright = 0;
  for (let x = 60; x < 480; x += 20) bright += lobby.at(x, 880).reduce((a, b) => a + b) > 600 ? 1 : 0;
  check('the road fills the lower middle', bright > 15, `${bright}/21 bright samples`);
  const startX = girlX(lobby);
  check('the girl stands on the road', startX !== null && Math.abs(startX - 270) < 60, `x ${startX}`);
  check('the page raised no error', !lines.some((l) => l.startsWith('PAGE ERROR')), lines.filter((l) => l.startsWith('PAGE ERROR')).join('; '));

  // 2. Two fingers on the glass are two touches in the engine, each where it is, moving on its own.
  const cdp = await page.createCDPSession();
  const near = (t, [x, y]) => Math.abs(t.x - x) < 3 && Math.abs(t.y - (lobby.height - y)) < 3;
  const two = [[150, 600], [390, 660]];
  await fingers(cdp, 'touchStart', two);
  await frames(page, 3);
  const held = await touchesSeen(page);
  check('two fingers reach the engine as two touches', held.length === 2 && held[0].id !== held[1].id &&
    two.every((p) => held.some((t) => near(t, p))), JSON.stringify(held));
  // Sideways and down: an upward stroke would be the lobby's swipe.
  const moved = [[two[0][0] - 25, two[0][1] + 20], [two[1][0] + 25, two[1][1] + 30]];
  await fingers(cdp, 'touchMove', moved);
  await frames(page, 2);
  const moving = await touchesSeen(page);
  const idAt = (list, p) => list.find((t) => near(t, p))?.id;
  check('each finger moves on its own', moving.length === 2 &&
    moved.every((p, i) => idAt(moving, p) !== undefined && idAt(moving, p) === idAt(held, two[i])), JSON.stringify(moving));
  await fingers(cdp, 'touchEnd', []);
  await frames(page, 3);
  const left = await touchesSeen(page);
  check('lifting both fingers leaves no touch', left.length === 0, JSON.stringify(left));

  // 3. A swipe starts the run; a drag steers her.
  const ts = page.touchscreen;
  await ts.touchStart(270, 820);
  for (let i = 1; i <= 10; i++) { await ts.touchMove(270, 820 - i * 30); await sleep(16); }
  await ts.touchEnd();
  await sleep(1200);
  const started = (await readSave(page, '/save/analytics.jsonl')).includes('"start_level_001"');
  check('a swipe starts the run', started);
  // A short drag toward the middle of the road, so she stays in view whichever side she is on.
  // Where the engine's camera sees her (the path moves her root, the finger her body's frame):
  // her looks change on the way (a new skin), so no colour tells her apart for certain.
  const before = (await screenOf(page, 'TF_Player'))?.x ?? null;
  const dir = before !== null && before > 270 ? -1 : 1;
  await ts.touchStart(270, 700);
  for (let i = 1; i <= 8; i++) { await ts.touchMove(270 + dir * i * 3, 700); await sleep(40); }
  await sleep(300);
  const after = (await screenOf(page, 'TF_Player'))?.x ?? null;
  await shot(page, 'web-run.png');
  await ts.touchEnd();
  check(`a drag to the ${dir > 0 ? 'right' : 'left'} steers her that way`,
    before !== null && after !== null && (after - before) * dir > 6, `x ${before?.toFixed(0)} → ${after?.toFixed(0)}`);
  await page.close();

  // 4. The bot plays two levels; the save is copied to IndexedDB.
  lines = [];
  // A quarter of the pixels and no multisampling: the software GPU draws each frame on the
  // CPU, and the levels are played for their flow, not their looks.
  ({ page } = await openPage(browser, `?args=${botArgs(2)}`, lines, [270, 480]));
  const summary = await untilLine(lines, (l) => l.includes('"win_rate"'), 600000);
  const played = lines.filter((l) => l.startsWith('{"level"')).map((l) => JSON.parse(l));
  figures.bot_run_fps = played.map((r) => r.run_fps);
  check('the bot plays two levels to the end', summary !== null && played.length === 2 &&
    played.every((r) => r.result === 'win' || r.result === 'lose'), played.map((r) => `${r.level}:${r.result}`).join(' '));
  const last = played[played.length - 1] ?? { level: 1, result: 'lose' };
  const expectLevel = last.level + (last.result === 'win' ? 1 : 0);
  const coins = summary ? JSON.parse(summary).summary.coins : -1;
  await page.waitForFunction('typeof window.glowLastSync === "number"', { timeout: 10000 }).catch(() => {});
  await sleep(800);
  await page.close();
  await browser.close();

  // 5. After a restart of the browser the game's store reads the level and the coins back.
  browser = await openBrowser();
  lines = [];
  ({ page } = await openPage(browser, '?args=--fast-start', lines, [270, 480]));
  await page.waitForFunction('window.glowMilestones && glowMilestones.lobby', { timeout: 60000 });
  const saved = await page.evaluate(() => ['LEVEL', 'COIN'].map((k) => ccall('glow_debug_pref_int', 'number', ['string', 'number'], [k, -1])));
  check('the save outlives a browser restart (level)', saved[0] + 1 === expectLevel,
    `expected level ${expectLevel}, the save holds ${saved[0] + 1}`);
  check('the save outlives a browser restart (coins)', coins >= 0 && saved[1] === coins, `${coins} then ${saved[1]}`);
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

// One bot level in headless chromium: the page's figures as one JSON line (run frames per
// second from the bot's own clock, navigation to the engine's first frame and to the lobby).
// Usage: node bench/web_fps.mjs URL WIDTHxHEIGHT [game flags...]   (run by bench/web_fps.sh)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser, openPage, untilLine } from '../tests/web/chromium.mjs';

const [url, size, ...flags] = process.argv.slice(2);
const [w, h] = size.split('x').map(Number);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glowrun-bench-'));
const browser = await openBrowser(profile);
let out = { error: 'no level line within 20 minutes' };
try {
  const lines = [];
  const page = await openPage(browser, `${url}?args=${encodeURIComponent(flags.join(' '))}`, lines, [w, h]);
  const line = await untilLine(lines, (l) => l.startsWith('{"level"'), 1200000);
  if (line) {
    const level = JSON.parse(line);
    const marks = await page.evaluate(() => window.glowMilestones ?? {});
    out = { run_fps: level.run_fps, result: level.result, first_frame_ms: Math.round(marks.first_frame ?? -1),
      lobby_ms: Math.round(marks.lobby ?? -1) };
  }
} finally {
  await browser.close().catch(() => {});
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(JSON.stringify(out));

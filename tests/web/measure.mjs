// The browser build's figures on this machine's Chromium (software WebGL): what the page
// downloads (gzip-compressed, as a server would send it), the time from navigation to
// the first frame drawn, and the frame rate on the intro and during a draw, normally and
// with the CPU slowed 4x (CDP Emulation.setCPUThrottlingRate), on a phone of 390 x 844
// CSS pixels at pixel ratio 2 and 1. Prints a table; asserts nothing. Optional: a
// phone-sized screenshot of a draw (--screenshot FILE).
//   node tests/web/measure.mjs [--screenshot docs/browser-draw.png]
import {gzipSync} from 'node:zlib';
import {readFileSync} from 'node:fs';
import {join, basename} from 'node:path';
import {serve, launch, game, buildDir} from './page.mjs';

const shotAt = process.argv.includes('--screenshot') ? process.argv[process.argv.indexOf('--screenshot') + 1] : '';
const site = await serve();
const rows = [];

// What a first visit downloads.
{
  const browser = await launch();
  const page = await browser.context.newPage();
  const files = new Set();
  page.on('response', (r) => files.add(basename(new URL(r.url()).pathname) || 'index.html'));
  await page.goto(site.url + '?lang=en');
  await game(page).started(60000);
  let raw = 0, zipped = 0;
  for (const f of files) {
    let bytes;
    try {
      bytes = readFileSync(join(buildDir, f));
    } catch {
      continue;
    }
    raw += bytes.length;
    zipped += gzipSync(bytes, {level: 9}).length;
  }
  rows.push(['download (first visit)', `${(zipped / 1048576).toFixed(2)} MB gzip (${(raw / 1048576).toFixed(2)} MB raw), ` +
                                      [...files].sort().join(', ')]);
  await browser.close();
}

// Navigation to the first frame, each time in a fresh profile (nothing cached).
{
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const browser = await launch();
    const page = await browser.context.newPage();
    await page.goto(site.url + '?lang=en');
    await game(page).started(60000);
    times.push(await page.evaluate(() => Module.brimFirstFrameMs));
    await browser.close();
  }
  times.sort((a, b) => a - b);
  rows.push(['first frame', `${(times[1] / 1000).toFixed(2)} s (median of 3; ${times.map((t) => (t / 1000).toFixed(2)).join(', ')})`]);
}

// Frames a second over `seconds`, read from the game's own frame count, and the
// main thread's share of a frame (the engine's frame; issuing the drawing).
async function fps(page, g, seconds) {
  const f0 = await g.frames();
  await g.frameTimes();
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const rate = ((await g.frames()) - f0) / ((Date.now() - t0) / 1000);
  const t = await g.frameTimes();
  return `${rate.toFixed(1)} fps (main thread: engine ${t.simulation.toFixed(1)} ms + drawing ${t.rendering.toFixed(1)} ms a frame)`;
}

for (const ratio of [2, 1]) {
  const browser = await launch([], ratio);
  const page = await browser.context.newPage();
  const g = game(page);
  const cdp = await browser.context.newCDPSession(page);
  await page.goto(site.url + '?seed=11&lang=en');
  await g.started(60000);
  const px = await page.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height} px`);
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await g.tap('IntroEnterButton');
  await g.until('the main menu', () => g.active('StartButton'), 20000);
  await g.settled('StartButton');
  await g.tap('StartButton');
  await g.until('the draw screen', () => g.active('DrawScreen'), 20000);
  await page.waitForTimeout(2000);  // the measured window starts with the machine filling
  rows.push([`draw running, ${px}`, await fps(page, g, 5)]);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  rows.push([`draw running, ${px}, CPU 4x slower`, await fps(page, g, 5)]);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  if (shotAt && ratio === 2) {
    await g.until('three balls drawn', async () => (await g.text('FinalNumber3')).trim() !== '', 5 * 60 * 1000, 15);
    await page.screenshot({path: shotAt});
    rows.push(['screenshot', shotAt]);
  }
  await browser.close();
}
site.server.close();

const width = Math.max(...rows.map((r) => r[0].length));
for (const [k, v] of rows) console.log(k.padEnd(width) + '  ' + v);

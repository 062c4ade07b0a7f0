// The ticket check in headless Chromium: the page asks for the back camera, Chromium's
// fake camera shows a ticket's QR code, and the game reads it (zxing-cpp in
// WebAssembly, as this Chromium has no BarcodeDetector) into the round and the first
// game's numbers.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve, launch, game} from './page.mjs';
import {writeQrVideo} from './qrvideo.mjs';

// A ticket's QR text: 28 characters not read, the round, five games (a separator and
// six two-digit numbers; 'q' and zeros for a game not played), then a tail not read.
function ticketText(round, first) {
  const game = (g) => g.map((n) => String(n).padStart(2, '0')).join('');
  return 'https://ticket.example/?v=0:' + String(round).padStart(4, '0') + 'm' + game(first) +
         'q000000000000'.repeat(4) + '0123456789';
}

let site, browser, dir;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'brimvale-camera-'));
  const video = join(dir, 'ticket.y4m');
  await writeQrVideo(ticketText(1200, [1, 2, 4, 16, 20, 45]), video);
  site = await serve();
  browser = await launch(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
                          '--use-file-for-fake-video-capture=' + video]);
  await browser.context.grantPermissions(['camera'], {origin: site.url.replace(/\/$/, '')});
});
after(async () => {
  await browser?.close();
  site?.server.close();
  if (dir) rmSync(dir, {recursive: true, force: true});
});

test('the ticket check reads a ticket from the camera and asks for the back camera', {timeout: 5 * 60 * 1000},
     async () => {
  const page = await browser.context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  // What the page asks the camera for.
  await page.addInitScript(() => {
    window.cameraRequests = [];
    const ask = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
    navigator.mediaDevices.getUserMedia = (constraints) => {
      window.cameraRequests.push(JSON.parse(JSON.stringify(constraints)));
      return ask(constraints);
    };
  });
  const g = game(page);
  await page.goto(site.url + '?lang=ko&seed=3');
  await g.started(60000);
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await g.tap('IntroEnterButton');
  await g.until('the main menu', () => g.active('StartButton'), 20000);
  await g.tap('TicketCheckButton');
  await g.until('the scanner', () => g.active('roundText'), 20000);
  try {
    await g.until('a ticket read', async () => /1200/.test(await g.text('roundText')), 60000, 15);
  } catch (e) {
    console.log(log.slice(-30).join('\n'));
    throw e;
  }
  const numbers = [];
  for (let i = 1; i <= 6; ++i) numbers.push(Number(await g.text('numberSetAtext' + i)));
  assert.deepEqual(numbers, [1, 2, 4, 16, 20, 45]);
  assert.equal((await g.text('numberSetBtext1')).trim(), '', 'a game not played stays empty');
  const requests = await page.evaluate(() => window.cameraRequests);
  assert.equal(requests.length, 1);
  assert.deepEqual(requests[0].video.facingMode, {ideal: 'environment'});
  assert.equal(requests[0].audio, false);
  await page.close();
});

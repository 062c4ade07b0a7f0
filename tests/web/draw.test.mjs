// The browser build in headless Chromium, played with real taps on the touch screen:
// through the logo and the intro, one draw on the physical machine to its result card,
// the seven numbers on the card, the save, and after a reload the saved set still in
// "Saved Numbers" (the store is kept in IndexedDB).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {useBrowser, game} from './page.mjs';

const env = useBrowser();

// A ball's number as the card shows it: a whole number 1 … 45.
function ballNumber(text) {
  const n = Number(text.trim());
  return Number.isInteger(n) && n >= 1 && n <= 45 ? n : null;
}

// Taps through the logo (once a visit) and the intro to the main menu.
async function toMenu(page, g) {
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await g.tap('IntroEnterButton');
  await g.until('the intro to close', async () => !(await g.active('IntroPanel')), 10000);
  await g.until('the main menu', () => g.active('StartButton'), 20000);
}

test('a draw in the browser gives seven numbers, and the saved set survives a reload', {timeout: 15 * 60 * 1000},
     async (t) => {
  const page = await env.browser.context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  // On a failure: the page's last log lines and its picture (BRIM_WEB_FAILURE_PNG names the file).
  let finished = false;
  t.after(async () => {
    if (finished) return;
    console.log(log.slice(-40).join('\n'));
    const shot = process.env.BRIM_WEB_FAILURE_PNG || 'build-web/test-failure.png';
    await page.screenshot({path: shot}).then(() => console.log('the page at the failure: ' + shot), () => {});
  });
  const g = game(page);
  // A fixed seed, English texts, and game time running 4x faster than the clock on top of
  // the draw's own time scale (the same physics steps, fewer frames to draw them in).
  await page.goto(env.site.url + '?seed=11&lang=en&speed=4');
  await g.started(60000);
  // The page may sound only after a touch: no audio context before the first tap, a
  // running one after it, and the draw's effects are played through it.
  assert.equal(await page.evaluate(() => Module.brimAudio && Module.brimAudio.ctx), null);
  await toMenu(page, g);
  assert.equal(await page.evaluate(() => Module.brimAudio.ctx.state), 'running');
  const soundsBefore = await g.sounds();

  await g.tap('StartButton');
  await g.until('the draw screen', () => g.active('DrawScreen'), 20000);
  await g.until('the result card', () => g.active('FinalResultUI'), 10 * 60 * 1000, 30);
  assert.ok((await g.sounds()) > soundsBefore, 'the draw played its effects');

  const card = [];
  for (let i = 1; i <= 6; ++i) card.push(await g.text('FinalResultNumber' + i));
  card.push(await g.text('FinalResultLuckyNumber'));
  const numbers = card.map(ballNumber);
  assert.ok(numbers.every((n) => n !== null), `the card shows seven ball numbers: ${JSON.stringify(card)}`);
  assert.equal(new Set(numbers).size, 7, `seven different numbers: ${numbers}`);
  // The card repeats the slots the draw filled, in draw order.
  for (let i = 1; i <= 7; ++i) assert.equal(ballNumber(await g.text('FinalNumber' + i)), numbers[i - 1]);

  // Save, back home, and the set is first in "Saved Numbers".
  await g.settled('ResultSaveButton');
  await g.tap('ResultSaveButton');
  await g.until('the saved message', () => g.active('SaveSuccessCloseButton'), 10000);
  await g.tap('SaveSuccessCloseButton');
  await g.until('the message closed', async () => !(await g.active('SaveSuccessMsg')), 10000);
  await g.tap('FinalToHomeButton');  // the main scene again, from its intro
  await toMenu(page, g);
  const saved = numbers.slice(0, 6).join(' ');
  await g.tap('CommonButton2');
  await g.until('the saved sets', () => g.active('RecordNumbersUI'), 10000);
  assert.equal((await g.text('RecordNumbers1')).trim(), saved);
  await g.until('the store flushed to IndexedDB', async () => !(await g.flushing()), 10000);

  await page.reload();
  await g.started(60000);
  await toMenu(page, g);
  await g.tap('CommonButton2');
  await g.until('the saved sets after the reload', () => g.active('RecordNumbersUI'), 10000);
  assert.equal((await g.text('RecordNumbers1')).trim(), saved, 'the saved set is still there after a reload');
  finished = true;
  await page.close();
});

test('the game\'s quit ends it in the page, and a tap on the page starts it again', {timeout: 5 * 60 * 1000},
     async () => {
  const page = await env.browser.context.newPage();
  const g = game(page);
  await page.goto(env.site.url + '?seed=5&lang=en');
  await g.started(60000);
  await toMenu(page, g);
  await g.tap('CommonButton10');  // Quit
  await page.waitForSelector('text=The game has ended. Tap to play again.', {timeout: 20000});
  const frames = await g.frames();
  await g.pageFrames(30);  // half a second of the page's frames
  assert.equal(await g.frames(), frames, 'no frame runs after the quit');
  await Promise.all([page.waitForEvent('load'), page.touchscreen.tap(195, 422)]);
  await g.started(60000);
  await g.until('the intro again', () => g.active('IntroPanel'), 60000);
  await page.close();
});

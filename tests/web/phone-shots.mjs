// Screenshots of the page on a phone (390 x 844 CSS px, pixel ratio 2, touch) in both
// languages, played with real taps: the intro, the menu, choosing numbers, the mini-game
// chooser with its hearts, "Not enough coins" with the price, the result card of a draw;
// then, a day later (the hearts refilled), a draw in progress (the drawn ball shown in
// front of the machine, the row filling), blackjack dealt, rock-scissors-paper in play
// and, on the Korean menu, the ticket check reading a ticket from the camera. Run by
// docs/make-screenshots.sh after the browser build:
//   node tests/web/phone-shots.mjs OUTDIR
// writes OUTDIR/phone-NAME.png (English) and OUTDIR/phone-NAME-ko.png (Korean).
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve, launch, game} from './page.mjs';
import {writeQrVideo} from './qrvideo.mjs';

const out = process.argv[2] || 'docs';

// A ticket of round 1200 for the fake camera: its QR text (28 characters not read, the
// round, five games of six two-digit numbers, 'q' and zeros for one not played).
function ticketText(round, games) {
  const game = (g) => g.map((n) => String(n).padStart(2, '0')).join('');
  const played = games.map((g) => 'm' + game(g)).join('');
  return 'https://ticket.example/?v=0:' + String(round).padStart(4, '0') + played +
         'q000000000000'.repeat(5 - games.length) + '0123456789';
}

async function shoot(browser, site, lang) {
  const page = await browser.context.newPage();
  const g = game(page);
  const suffix = lang === 'ko' ? '-ko' : '';
  const shot = async (name, settleMs = 400) => {
    await page.waitForTimeout(settleMs);  // a few frames after the last tap
    const file = join(out, `phone-${name}${suffix}.png`);
    await page.screenshot({path: file});
    console.log(file);
  };
  const toMenu = async () => {
    await g.started(60000);
    await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  };
  const enter = async () => {
    await g.tap('IntroEnterButton');
    await g.until('the main menu', () => g.active('StartButton'), 20000);
    await page.waitForTimeout(1500);  // the toast of the start fades
  };
  // Back to the menu from a draw, a mini-game or the scanner: an interstitial may come first.
  const backToMenu = async (button) => {
    const away = async () => (await g.active('HouseAd')) || (await g.active('IntroPanel')) ||
                             (await g.active('StartButton'));
    // Tapped again while the button waits for the scene (a roulette still turning).
    for (let tries = 0; tries < 15 && !(await away()); ++tries) {
      if (await g.active(button)) await g.tap(button).catch(() => {});
      await page.waitForTimeout(2000);
    }
    await g.until('the main scene', away, 30000);
    if (await g.active('HouseAd')) await g.tap('HouseAdClose');
    await g.until('the main scene', async () => (await g.active('IntroPanel')) || (await g.active('StartButton')),
                  30000);
    if (await g.active('IntroPanel')) {
      await g.until('the intro', async () => !(await g.active('StartUpUI')), 30000);
      await enter();
    }
  };

  // The first day, a new player: no coins, no hearts. The draw runs 8 times faster.
  await page.goto(site.url + `?lang=${lang}&seed=6&now=2026-05-01T10:00:00&speed=8`);
  await toMenu();
  await shot('intro');
  await enter();
  await shot('menu', 0);
  await g.tap('CommonButton1');
  await g.until('choose numbers', () => g.active('BallSettingUI'), 10000);
  await shot('choose-numbers');
  await g.tap('BallSettingCloseButton');
  await g.tap('CommonButton4');
  await g.until('the mini-games', () => g.active('MiniGamePanel'), 10000);
  await shot('mini-games');
  await g.tap('MiniGameCloseButton');
  await g.tap('RecommendButton');
  await g.until('not enough coins', () => g.active('RecommendShopUI'), 10000);
  await shot('not-enough-coins');
  await g.tap('RecommendShopCloseButton');
  await g.until('the menu again', async () => !(await g.active('RecommendShopUI')), 10000);
  await g.tap('StartButton');
  await g.until('the draw screen', () => g.active('DrawScreen'), 20000);
  await g.until('the result card', () => g.active('FinalResultUI'), 10 * 60 * 1000, 30);
  await page.waitForTimeout(1200);
  await shot('result', 0);
  await backToMenu('FinalToHomeButton');
  await g.tap('CommonButton10');  // Quit: the day of this visit is stored
  await page.waitForTimeout(1500);

  // The next day (more than 24 h after leaving) at the page's own pace: the daily reward
  // and the day's hearts.
  await page.goto(site.url + `?lang=${lang}&seed=6&now=2026-05-02T11:00:00`);
  await toMenu();
  await enter();
  await g.tap('StartButton');
  await g.until('the draw screen', () => g.active('DrawScreen'), 20000);
  // Taken while the second drawn ball is shown large in front of the machine, the first
  // in the row: checked every page frame, so the picture is of that moment.
  await g.until('a second drawn ball', async () => (await g.text('FinalNumber2')).trim() !== '',
                10 * 60 * 1000, 1);
  await shot('drawing', 150);
  if (await g.active('FinalResultUI')) throw new Error('the draw had ended before its picture');
  await backToMenu('ToMainButton');

  await g.tap('CommonButton4');
  await g.until('the chooser', () => g.active('BlackJackButton'), 10000);
  await g.tap('BlackJackButton');
  await g.until('the blackjack table', () => g.active('dealBtn'), 30000);
  await g.tap('betBtn10');
  await g.tap('betBtn40');
  await g.tap('dealBtn');
  await g.until('the hands dealt', async () => /\d/.test(await g.text('scoreText')), 10000);
  await shot('blackjack', 1500);
  await backToMenu('QuitBlackJackButton');

  await g.tap('CommonButton4');
  await g.until('the chooser', () => g.active('RSPButton'), 10000);
  await g.tap('RSPButton');
  await g.until('the machine', () => g.active('InsertBtn'), 30000);
  await g.tap('InsertBtn');
  await shot('rsp', 1000);  // the machine's hand flickers, the player's three wait
  await g.tap('PaperButton');
  await backToMenu('BackToMainButton');

  if (lang === 'ko') {  // the ticket check is on the Korean menu
    await g.tap('TicketCheckButton');
    await g.until('the scanner', () => g.active('roundText'), 20000);
    await g.until('a ticket read', async () => /1200/.test(await g.text('roundText')), 60000, 15);
    await shot('scanner', 600);
  }
  await page.close();
}

// Each language on a fresh phone (its own browser profile: a new player's store), with a
// ticket in front of its back camera.
const dir = mkdtempSync(join(tmpdir(), 'brimvale-camera-'));
const video = join(dir, 'ticket.y4m');
await writeQrVideo(ticketText(1200, [[1, 2, 4, 16, 20, 45], [3, 9, 16, 20, 32, 41], [5, 6, 7, 8, 9, 10]]), video);
const site = await serve();
try {
  for (const lang of ['en', 'ko']) {
    const browser = await launch(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
                                  '--use-file-for-fake-video-capture=' + video]);
    try {
      await browser.context.grantPermissions(['camera'], {origin: site.url.replace(/\/$/, '')});
      await shoot(browser, site, lang);
    } finally {
      await browser.close();
    }
  }
} finally {
  site.server.close();
  rmSync(dir, {recursive: true, force: true});
}

// Screenshots of the page on a phone (390 x 844 CSS px, pixel ratio 2, touch) in both
// languages, played with real taps: the intro, the menu, choosing numbers, the mini-game
// chooser with its hearts, "Not enough coins" with the price, a draw running and its
// result card. Run by docs/make-screenshots.sh after the browser build:
//   node tests/web/phone-shots.mjs OUTDIR
// writes OUTDIR/phone-NAME.png (English) and OUTDIR/phone-NAME-ko.png (Korean).
import {join} from 'node:path';
import {serve, launch, game} from './page.mjs';

const out = process.argv[2] || 'docs';

async function shoot(browser, site, lang) {
  const page = await browser.context.newPage();
  const g = game(page);
  const suffix = lang === 'ko' ? '-ko' : '';
  const shot = async (name) => {
    await page.waitForTimeout(400);  // a few frames after the last tap
    const file = join(out, `phone-${name}${suffix}.png`);
    await page.screenshot({path: file});
    console.log(file);
  };
  await page.goto(site.url + `?lang=${lang}&seed=6&now=2026-05-01T10:00:00&speed=8`);
  await g.started(60000);
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await shot('intro');
  await g.tap('IntroEnterButton');
  await g.until('the main menu', () => g.active('StartButton'), 20000);
  await page.waitForTimeout(1500);  // the toast of the first start fades
  await shot('menu');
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
  await g.until('a drawn ball', async () => (await g.text('FinalNumber2')).trim() !== '', 10 * 60 * 1000, 200);
  await shot('drawing');
  await g.until('the result card', () => g.active('FinalResultUI'), 10 * 60 * 1000, 300);
  await page.waitForTimeout(1200);
  await shot('result');
  await page.close();
}

// Each language on a fresh phone (its own browser profile: a new player's store).
const site = await serve();
try {
  for (const lang of ['en', 'ko']) {
    const browser = await launch();
    try {
      await shoot(browser, site, lang);
    } finally {
      await browser.close();
    }
  }
} finally {
  site.server.close();
}

// The mini-games in headless Chromium, played with taps: a visit a day after the last
// one (the page's ?now= clock) pays the daily reward and the day's hearts, the chooser
// lets the player into blackjack, a bet and a deal put two cards each on the table
// (pictures the game draws at start), and leaving goes back to the main scene with the
// cash kept.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {useBrowser, game} from './page.mjs';

const env = useBrowser();

// "My Lucky Coin : N" and the like: the last whole number of a text.
const lastNumber = (text) => Number((text.match(/-?\d+(?!.*\d)/) || ['NaN'])[0]);

test('a day later the hearts open blackjack, a deal shows the hands, and leaving keeps the cash',
     {timeout: 3 * 60 * 1000}, async () => {
  const page = await env.browser.context.newPage();
  const g = game(page);
  const toMenu = async () => {
    await g.started(60000);
    await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
    await g.tap('IntroEnterButton');
    await g.until('the main menu', () => g.active('StartButton'), 20000);
  };
  await page.goto(env.site.url + '?seed=9&lang=en&now=2026-12-01T10:00:00');
  await toMenu();
  const first = lastNumber(await g.text('PointText'));
  await g.tap('CommonButton10');  // Quit: the last play time is stored
  await page.waitForSelector('text=The game has ended. Tap to play again.', {timeout: 20000});
  await page.goto(env.site.url + '?seed=9&lang=en&now=2026-12-02T11:00:00');
  await toMenu();
  const balance = lastNumber(await g.text('PointText'));
  assert.ok(balance > first, `the daily reward paid: ${first} -> ${balance}`);

  await g.tap('CommonButton4');  // Mini-Games
  await g.until('the chooser', () => g.active('BlackJackButton'), 10000);
  await g.tap('BlackJackButton');
  await g.until('the blackjack table', () => g.active('dealBtn'), 30000);
  await g.until('the cash at the table to be the balance',
                async () => lastNumber(await g.text('cashText')) === balance, 10000);

  await g.tap('betBtn10');
  await g.until('the bet on the table', async () => (await g.text('betsText')) === 'Bets: 10', 10000);
  assert.equal(lastNumber(await g.text('cashText')), balance - 10);
  await g.tap('dealBtn');
  await g.until('the hands dealt', async () => lastNumber(await g.text('scoreText')) >= 2, 10000);
  const player = lastNumber(await g.text('scoreText'));
  assert.ok(player >= 4 && player <= 21, `two cards count 4 … 21: ${player}`);

  await g.tap('QuitBlackJackButton');
  // Leaving the table shows the first network's interstitial, closed with a tap.
  await g.until('the interstitial', () => g.active('HouseAd'), 30000);
  await g.tap('HouseAdClose');
  await g.until('the main scene again', async () => (await g.active('IntroPanel')) || (await g.active('StartButton')),
                30000);
  if (await g.active('IntroPanel')) {
    await g.until('the intro', async () => !(await g.active('StartUpUI')), 30000);
    await g.tap('IntroEnterButton');
  }
  await g.until('the main menu', () => g.active('StartButton'), 20000);
  // Left with the hand in play: its pot is lost, the rest of the cash is the balance again.
  assert.equal(lastNumber(await g.text('PointText')), balance - 10);
  await page.close();
});

// The results feed, the ticket wallet and the prize told in headless Chromium: Chromium's
// fake camera shows a ticket of a round still to come, the scanner keeps it and My Tickets
// lists it as waiting; a feed served on 127.0.0.1 then brings the round, the page tells
// the prize on a card once, and after a reload the fetched round is still known (kept in
// IndexedDB) and nothing is told again. SHOTS_DIR=DIR saves the screens as pictures.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {createServer} from 'node:http';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve, launch, game} from './page.mjs';
import {writeQrVideo} from './qrvideo.mjs';

function ticketText(round, games) {
  const game = (g) => g.map((n) => String(n).padStart(2, '0')).join('');
  let text = 'https://ticket.example/?v=0:' + String(round).padStart(4, '0');
  for (let i = 0; i < 5; ++i) text += i < games.length ? 'm' + game(games[i]) : 'q000000000000';
  return text + '0123456789';
}

const feed = 'round,date,n1,n2,n3,n4,n5,n6,bonus\n1251,2026-11-21,14,18,19,29,40,45,1\n' +
             '1252,2026-11-28,5,11,22,30,36,44,7\n';
// The feed on a port of its own: the page fetches it across origins, as from the game's host.
async function serveFeed() {
  const server = createServer((req, res) => {
    res.writeHead(200, {'content-type': 'text/csv', 'access-control-allow-origin': '*'});
    res.end(feed);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, url: `http://127.0.0.1:${server.address().port}/draws.csv`};
}

const dirs = [];
const closers = [];
after(async () => {
  for (const close of closers) await close();
  for (const d of dirs) rmSync(d, {recursive: true, force: true});
});

async function shot(page, name) {
  if (process.env.SHOTS_DIR) await page.screenshot({path: join(process.env.SHOTS_DIR, name + '.png')});
}

async function toMenu(g) {
  await g.started(60000);
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await g.tap('IntroEnterButton');
  await g.until('the main menu', () => g.active('StartButton'), 20000);
}

for (const lang of ['en', 'ko']) {
  test(`a kept ticket waits for its round, then its prize is told once (${lang})`, {timeout: 6 * 60 * 1000},
       async () => {
    const dir = mkdtempSync(join(tmpdir(), 'brimvale-results-'));
    dirs.push(dir);
    const video = join(dir, 'ticket.y4m');
    await writeQrVideo(ticketText(1252, [[5, 11, 22, 1, 2, 3], [5, 11, 22, 30, 36, 7]]), video);
    const site = await serve();
    const feedSite = await serveFeed();
    const browser = await launch(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
                                  '--use-file-for-fake-video-capture=' + video]);
    closers.push(async () => {
      await browser.close();
      site.server.close();
      feedSite.server.close();
    });
    await browser.context.grantPermissions(['camera'], {origin: site.url.replace(/\/$/, '')});
    const page = await browser.context.newPage();
    const g = game(page);
    const results = () => g.resultsLine();

    // The ticket check (on the Korean menu) keeps the ticket; My Tickets has it waiting.
    await page.goto(site.url + '?lang=ko&seed=3&results=none');
    await toMenu(g);
    await g.tap('TicketCheckButton');
    await g.until('a ticket read', async () => /1252/.test(await g.text('roundText')), 60000, 250);
    assert.match(await g.text('compareRoundText'), /2026-11-28/);
    await g.tap('MyTicketsButton');
    await g.until('My Tickets', () => g.active('TicketSlot1'), 20000);
    assert.equal(await g.text('TicketSlot1Status'), '제 1252회 추첨(2026-11-28)을 기다리고 있어요');
    assert.equal(await results(), '', 'no feed, no fetch');
    if (lang === 'ko') await shot(page, 'phone-mytickets-waiting-ko');
    await g.until('the store flushed', async () => !(await g.flushing()), 10000);

    // The feed brings round 1252: the card tells the ranks, over whatever is shown.
    await page.goto(site.url + `?lang=${lang}&seed=3&results=` + encodeURIComponent(feedSite.url));
    await g.started(60000);
    await g.until('the fetch', async () => (await results()) !== '', 30000);
    assert.equal(await results(), 'results: added round 1252 (newest 1252)');
    await g.until('the prize card', () => g.active('PrizeCardUI'), 20000);
    assert.equal(await g.text('PrizeCardGameARank'), lang === 'ko' ? '5등' : '5th');
    assert.equal(await g.text('PrizeCardGameBRank'), lang === 'ko' ? '2등' : '2nd');
    await shot(page, 'phone-prize-' + lang);
    await g.tap('PrizeCardTicketsButton');
    await g.until('My Tickets', () => g.active('TicketSlot1'), 20000);
    assert.equal(await g.text('TicketSlot1Status'), lang === 'ko' ? '2등 당첨!' : 'Won 2nd prize!');
    assert.ok(await g.active('TicketSlot1GameBBall6Mark'), 'the bonus is marked');
    await shot(page, 'phone-mytickets-' + lang);
    await g.until('the store flushed', async () => !(await g.flushing()), 10000);

    // After a reload without a feed: the round is still known, the prize not told again.
    await page.goto(site.url + `?lang=${lang}&seed=3&results=none`);
    await toMenu(g);
    assert.equal(await g.active('PrizeCardUI'), false);
    await g.tap('CommonButton3');
    await g.until('the past winners', () => g.active('WonNumbersUI'), 20000);
    assert.match(await g.text('WonNumbersTitle'), /\(1252\)/);
    await page.close();
  });
}

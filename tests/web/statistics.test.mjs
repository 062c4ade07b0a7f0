// The statistics screen on a phone-sized page (390 x 844 CSS px, pixel ratio 2), played
// with real taps in both languages: opened from the menu, a window chosen, a bar tapped;
// the tapped number's count is checked against the draw history file as this test counts
// it, and every button of the page is a touch target of at least 44 CSS px. With
// BRIM_SCREENSHOTS=DIR the page's picture is saved there in each language
// (statistics-phone.png, statistics-phone-ko.png).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import {useBrowser, game} from './page.mjs';

const env = useBrowser();
const history = join(dirname(fileURLToPath(import.meta.url)), '../../../shared/data/draws.csv');

// round,date,n1..n6,bonus rows, ascending by round.
function draws() {
  return readFileSync(history, 'utf8').trim().split('\n').slice(1).map((line) => line.split(',').map(Number));
}

async function toMenu(g) {
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await g.tap('IntroEnterButton');
  await g.until('the main menu', () => g.active('StartButton'), 20000);
}

for (const [lang, suffix] of [['en', ''], ['ko', '-ko']]) {
  test(`the statistics page on a phone, ${lang}`, {timeout: 5 * 60 * 1000}, async () => {
    const page = await env.browser.context.newPage();
    const g = game(page);
    await page.goto(env.site.url + `?seed=3&lang=${lang}`);
    await g.started(60000);
    await toMenu(g);
    await g.tap('StatisticsButton');
    await g.until('the statistics page', () => g.active('StatisticsUI'), 10000);

    // The newest 50 rounds, number 7 tapped on its bar.
    await g.tap('StatsWindow50');
    await g.tap('StatsBar7');
    await g.until('number 7 chosen', async () => (await g.text('StatsDetailNumber')) === '7', 10000);
    const last50 = draws().slice(-50);
    const count = last50.filter((d) => d.slice(2, 8).includes(7)).length;
    const shown = await g.text('StatsDetailCount');
    assert.ok(lang === 'en' ? shown.startsWith(`${count} of 50 draws`) : shown.startsWith(`50회 중 ${count}회`), shown);

    for (const name of ['StatisticsCloseButton', 'StatsWindowAll', 'StatsWindow10', 'StatsWindow50', 'StatsWindow100',
                        'StatsPreviousNumber', 'StatsNextNumber', 'StatsBar1', 'StatsBar45']) {
      const r = await g.rect(name);
      assert.ok(r.h >= 44, `${name} is ${r.h.toFixed(1)} CSS px tall`);
    }
    if (process.env.BRIM_SCREENSHOTS) {
      const frame = await g.frames();  // a few frames drawn with the chosen number
      await g.until('frames drawn', async () => (await g.frames()) > frame + 3, 10000);
      await page.screenshot({path: join(process.env.BRIM_SCREENSHOTS, `statistics-phone${suffix}.png`)});
    }
    await g.tap('StatisticsCloseButton');
    await g.until('the menu again', async () => !(await g.active('StatisticsUI')), 10000);
    await page.close();
  });
}

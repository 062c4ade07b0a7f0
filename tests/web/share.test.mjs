// Sharing in headless Chromium, both ways the page shares a picture of the screen:
// through the Web Share API where the browser can share files (a phone's; stood in for
// here by a recorder of what the page hands it, as no system sheet exists headless),
// and through the game's own sheet where it cannot (this Chromium), whose "Save to
// Pictures" downloads the picture.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {useBrowser, game} from './page.mjs';

const env = useBrowser();

async function toMenu(page, g, query) {
  await page.goto(env.site.url + query);
  await g.started(60000);
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await g.tap('IntroEnterButton');
  await g.until('the main menu', () => g.active('StartButton'), 20000);
}

function isPng(bytes) {
  return bytes.length > 1000 && bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
}

test('with the Web Share API the picture, the subject and the link go to the system sheet', {timeout: 3 * 60 * 1000},
     async () => {
  const page = await env.browser.context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.addInitScript(() => {
    window.shared = [];
    navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
    navigator.share = async (data) => {
      const file = data.files[0];
      window.shared.push({name: file.name, type: file.type, size: file.size, title: data.title, text: data.text,
                          head: Array.from(new Uint8Array(await file.slice(0, 8).arrayBuffer()))});
    };
  });
  const g = game(page);
  await toMenu(page, g, '?seed=3&lang=en');
  await g.tap('CommonButton8');  // Share
  await g.until('the share handed to the system sheet', () => page.evaluate(() => window.shared.length > 0), 20000);
  const [shared] = await page.evaluate(() => window.shared);
  assert.equal(shared.name, 'shared img.png');
  assert.equal(shared.type, 'image/png');
  assert.ok(shared.size > 1000, `a picture of the screen: ${shared.size} bytes`);
  assert.deepEqual(shared.head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.match(shared.text, /^https:\/\/[^ ]+/, 'the text is the store link');
  await g.until('the result logged', async () => log.some((l) => /Share result: Completed/.test(l)), 10000);
  assert.equal(await g.active('ShareSheetUI'), false, 'the game\'s own sheet stays closed');
  await page.close();
});

test('without file sharing the game\'s own sheet saves the picture as a download', {timeout: 3 * 60 * 1000},
     async () => {
  const page = await env.browser.context.newPage();
  const g = game(page);
  await toMenu(page, g, '?seed=3&lang=en');
  assert.equal(await page.evaluate(() => Boolean(navigator.canShare)), false, 'this Chromium cannot share files');
  await g.tap('CommonButton8');  // Share
  await g.until('the game\'s share sheet', () => g.active('ShareSaveButton'), 20000);
  await g.settled('ShareSaveButton');
  const [download] = await Promise.all([page.waitForEvent('download', {timeout: 20000}), g.tap('ShareSaveButton')]);
  assert.match(download.suggestedFilename(), /^Brimvale \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/);
  assert.ok(isPng(readFileSync(await download.path())), 'the download is the PNG picture');
  await page.close();
});

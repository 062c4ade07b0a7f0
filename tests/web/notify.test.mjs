// Reminders in headless Chromium with the notification permission given: leaving the
// page (hidden) schedules the daily-reward reminder 24 hours ahead through the page's
// timers, coming back cancels it, and a due reminder is shown through the page's
// service worker.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {useBrowser, game} from './page.mjs';

const env = useBrowser([], () =>
  env.browser.context.grantPermissions(['notifications'], {origin: env.site.url.replace(/\/$/, '')}));

// Hides or shows the page as the phone's home button and coming back do.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', {value: h, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('leaving the page schedules the reminders, coming back cancels them', {timeout: 3 * 60 * 1000}, async () => {
  const page = await env.browser.context.newPage();
  // The page's long timers (a reminder's), and which of them were cleared.
  await page.addInitScript(() => {
    window.longTimers = new Map();
    const set = window.setTimeout.bind(window), clear = window.clearTimeout.bind(window);
    window.setTimeout = (fn, ms, ...rest) => {
      const id = set(fn, ms, ...rest);
      if (ms >= 3600 * 1000) window.longTimers.set(id, {ms, cleared: false, fn});
      return id;
    };
    window.clearTimeout = (id) => {
      if (window.longTimers.has(id)) window.longTimers.get(id).cleared = true;
      clear(id);
    };
    // What the page asks the service worker to show (headless Chromium's own display of
    // it can lag far behind under load, or drop it).
    window.shownNotifications = [];
    if (window.ServiceWorkerRegistration) {
      const show = ServiceWorkerRegistration.prototype.showNotification;
      ServiceWorkerRegistration.prototype.showNotification = function (title, options) {
        window.shownNotifications.push({title, body: (options && options.body) || ''});
        return show.call(this, title, options);
      };
    }
  });
  // The page's warnings, told if no notification shows (a failed show says why there).
  const warnings = [];
  page.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'error') warnings.push(m.text()); });
  const g = game(page);
  await page.goto(env.site.url + '?seed=3&lang=en');
  await g.started(60000);
  await g.until('the intro', async () => (await g.active('IntroPanel')) && !(await g.active('StartUpUI')), 60000);
  await g.tap('IntroEnterButton');
  await g.until('the main menu', () => g.active('StartButton'), 20000);
  assert.equal(await page.evaluate(() => Notification.permission), 'granted');

  await setHidden(page, true);
  await g.until('a reminder scheduled', () => page.evaluate(() => window.longTimers.size > 0), 10000);
  const pending = await page.evaluate(() => [...window.longTimers.values()].map((t) => ({ms: t.ms, cleared: t.cleared})));
  assert.ok(pending.some((t) => Math.abs(t.ms - 24 * 3600 * 1000) < 5000 && !t.cleared),
            `the daily reward's reminder 24 h ahead: ${JSON.stringify(pending)}`);

  await setHidden(page, false);
  await g.until('the reminders cancelled',
                () => page.evaluate(() => [...window.longTimers.values()].every((t) => t.cleared)), 10000);

  // What a due reminder does: shown through the service worker, with the game's text.
  await setHidden(page, true);
  await g.until('a reminder scheduled again',
                () => page.evaluate(() => [...window.longTimers.values()].some((t) => !t.cleared)), 10000);
  const shown = await page.evaluate(async () => {
    const timer = [...window.longTimers.values()].find((t) => !t.cleared && Math.abs(t.ms - 86400000) < 5000);
    timer.fn();
    for (let i = 0; i < 300; ++i) {
      if (window.shownNotifications.length) return window.shownNotifications;
      await new Promise((r) => setTimeout(r, 100));
    }
    return [];
  });
  assert.equal(shown.length, 1, `one notification shown through the worker (the page's warnings: ${JSON.stringify(warnings)})`);
  assert.ok(shown[0].title.length > 0 && shown[0].body.length > 0, JSON.stringify(shown));
  await page.close();
});

// Shared by the browser test and the measurements: serves build-web/ on the loopback
// address, starts Debian's Chromium headless through playwright-core (never a browser
// of its own) and reads the game through the page's hooks.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {chromium} from 'playwright-core';
import {before, after} from 'node:test';

export const buildDir = normalize(join(dirname(fileURLToPath(import.meta.url)), '../../build-web'));
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

// A static server of build-web/ on 127.0.0.1 at a free port.
export async function serve() {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname));
    const file = join(buildDir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(buildDir)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, {'content-type': types[extname(file)] || 'application/octet-stream',
                          'cache-control': 'no-store'});
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

// Debian's Chromium, headless, with software WebGL 2 (SwiftShader): no GPU here.
// `extraArgs`: more switches (a fake camera); `pixelRatio`: the phone's device pixel ratio.
export async function launch(extraArgs = [], pixelRatio = 2) {
  const profile = mkdtempSync(join(tmpdir(), 'brimvale-chromium-'));
  const args = ['--disable-gpu-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--ignore-gpu-blocklist', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
                ...extraArgs];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    viewport: {width: 390, height: 844},
    deviceScaleFactor: pixelRatio,
    isMobile: true,
    hasTouch: true,
  });
  return {context, close: async () => {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  }};
}

// The game's side of a page.
export function game(page) {
  const call = (fn, type, ...args) =>
      page.evaluate(([f, t, a]) => Module.ccall(f, t, a.map((x) => typeof x === 'number' ? 'number' : 'string'), a),
                    [fn, type, args]);
  // Resolves once the page has shown `n` more animation frames.
  const pageFrames = (n) => page.evaluate((k) => new Promise((resolve) => {
    const step = () => (--k <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
  const api = {
    text: (name) => call('brim_text', 'string', name),
    // The results feed's last report line ('' before the first).
    resultsLine: () => call('brim_results_line', 'string'),
    active: async (name) => (await call('brim_active', 'number', name)) === 1,
    rect: async (name) => {
      const r = await call('brim_rect', 'string', name);
      if (!r) throw new Error(`no widget ${name}`);
      const [x, y, w, h] = r.split(' ').map(Number);
      return {x, y, w, h};
    },
    frames: () => call('brim_frames', 'number'),
    sounds: () => call('brim_sounds_played', 'number'),
    // Main-thread milliseconds per frame since the last call.
    frameTimes: async () => {
      const [frames, simulation, rendering] = (await call('brim_frame_times', 'string')).split(' ').map(Number);
      return {frames, simulation, rendering};
    },
    flushing: async () => (await call('brim_store_flushing', 'number')) === 1,
    pageFrames,
    // Waits until fn() is true, checking it after every `everyFrames` of the page's frames.
    until: async (what, fn, timeoutMs, everyFrames = 6) => {
      const end = Date.now() + timeoutMs;
      for (;;) {
        if (await fn()) return;
        if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
        await pageFrames(everyFrames);
      }
    },
    // Waits until the widget stands still: in the same place over five of the game's frames
    // (a card that slides or grows in has arrived).
    settled: async (name, timeoutMs = 10000) => {
      let last = null;
      let since = 0;
      await api.until(`${name} to stand still`, async () => {
        const where = JSON.stringify(await api.rect(name));
        const frame = await api.frames();
        if (where !== last) {
          last = where;
          since = frame;
          return false;
        }
        return frame - since >= 5;
      }, timeoutMs, 2);
    },
    // A real tap on the touch screen at the middle of the widget (the canvas fills the page).
    tap: async (name) => {
      const r = await api.rect(name);
      await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
    },
    // The page has drawn its first frame.
    started: (timeoutMs = 30000) =>
        page.waitForFunction(() => typeof Module !== 'undefined' && Module.brimFirstFrameMs > 0, null,
                             {timeout: timeoutMs}),
  };
  return api;
}

// One server and one browser for a test file: started before its tests, closed after
// them; `setup` runs once both are up. Returns {site, browser}, filled in by then.
export function useBrowser(extraArgs = [], setup = async () => {}) {
  const env = {};
  before(async () => {
    env.site = await serve();
    env.browser = await launch(extraArgs);
    await setup(env);
  });
  after(async () => {
    await env.browser?.close();
    env.site?.server.close();
  });
  return env;
}

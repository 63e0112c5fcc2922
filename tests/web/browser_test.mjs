// The browser build played in Debian's Chromium, headless, with real mouse input, from the site
// exactly as tools/web-serve.mjs serves it.
//   node --test tests/web/browser_test.mjs   (make web-test runs it after the wasm unit tests)
// STICKBOX_WEB (default build/web/site) is the site folder, STICKBOX_NATIVE (default
// build/default/stickbox) the native game that draws the reference picture, CHROMIUM the browser.
// STICKBOX_WEB_CROWDS=0 leaves out the crowd figures (a minute of frames). The run's pictures and
// figures go to build/web-test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { serve } from '../../tools/web-serve.mjs';

const source = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
// tools/setup-web.sh installs playwright-core (tests/web/package.json) into build/web-node.
const { chromium } = createRequire(resolve(source, 'build/web-node/package.json'))('playwright-core');
const webFolder = resolve(source, process.env.STICKBOX_WEB || 'build/web/site');
const native = resolve(source, process.env.STICKBOX_NATIVE || 'build/default/stickbox');
const results = resolve(source, 'build/web-test');
const figures = {};

let server, browser, address, adSite;

// The browser build's settings name no house-ad feed. The house-ad test hands the page the
// native build's settings, which point it at 127.0.0.1:8714, and answers there with the house-ad
// demo's sample feed and pictures (written by tools/house_ad_demo.py), so nothing listens on
// that port.
function writeAdSite() {
  const root = mkdtempSync(resolve(tmpdir(), 'stickbox-web-ads-'));
  execFileSync('python3', ['-c',
    'import sys; sys.path.insert(0, sys.argv[1]); import house_ad_demo; ' +
    'house_ad_demo.write_site(sys.argv[2], 8714)', resolve(source, 'tools'), root]);
  return root;
}

async function serveAdSite(context) {
  await context.route(new URL('/test-settings.json', address).href, (route) =>
    route.fulfill({ status: 200, contentType: 'application/json',
                    path: resolve(source, 'scene/settings.json') }));
  await context.route('http://127.0.0.1:8714/**', (route) => {
    const file = resolve(adSite, '.' + new URL(route.request().url()).pathname);
    const cors = { 'Access-Control-Allow-Origin': '*' };
    if (!file.startsWith(adSite) || !existsSync(file))
      return route.fulfill({ status: 404, headers: cors, body: '' });
    return route.fulfill({ status: 200, headers: cors, path: file });
  });
}

// Counts the draw calls the page makes through WebGL, before the game asks for its context.
function countDraws() {
  window.stickboxDraws = 0;
  const wrap = (proto) => {
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = proto[name];
      proto[name] = function (...args) {
        ++window.stickboxDraws;
        return draw.apply(this, args);
      };
    }
  };
  if (window.WebGLRenderingContext) wrap(WebGLRenderingContext.prototype);
  if (window.WebGL2RenderingContext) wrap(WebGL2RenderingContext.prototype);
}

before(async () => {
  mkdirSync(results, { recursive: true });
  adSite = writeAdSite();
  server = await serve(webFolder, 0);
  address = `http://127.0.0.1:${server.address().port}/stickbox.html`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Software WebGL: CI has no GPU.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
});

after(async () => {
  writeFileSync(resolve(results, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('browser test figures: ' + JSON.stringify(figures));
  await browser?.close();
  server?.close();
});

// A page of the game with every error it reports collected, every request that failed and
// what each response weighed as sent.
async function openGame(options = {}, query = '') {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1280, height: 720 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
  });
  if (options.ads) await serveAdSite(context);
  await context.addInitScript(countDraws);
  const page = await context.newPage();
  const errors = [], responses = [];
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push('console error: ' + m.text());
  });
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => responses.push(r));
  const started = Date.now();
  await page.goto(address + query);
  return { page, context, errors, responses, started };
}

async function waitForFrames(page, count, timeout = 10000) {
  const target = (await page.evaluate(() => stickbox.frames)) + count;
  await page.waitForFunction((n) => stickbox.frames >= n, target, { timeout });
}

// Driver lines run on the live game; the JSON lines they print come back.
async function drive(page, script) {
  const text = await page.evaluate(
    (s) => Module.ccall('stickbox_run', 'string', ['string'], [s]), script);
  return text.trim().split('\n').filter(Boolean).map((l) => {
    try { return JSON.parse(l); } catch { return l; }
  });
}

async function dumpOf(page, path) {
  const [value] = await drive(page, `dump ${path}`);
  return value;
}

async function exists(page, path) {
  return (await dumpOf(page, `${path}.exists`)) === true;
}

// Where a driver point (`@slot:Stick`, `@Stick(Clone)/torso`, `X Y`) is, in the page's pixels.
async function pagePoint(page, point) {
  return page.evaluate((p) => {
    const at = JSON.parse(Module.ccall('stickbox_screen_point', 'string', ['string'], [p]));
    if (!at) return null;
    const c = Module.canvas, box = c.getBoundingClientRect();
    return { x: box.left + at[0] * box.width / c.width, y: box.top + at[1] * box.height / c.height };
  }, point);
}

async function tap(page, point) {
  const at = await pagePoint(page, point);
  assert.ok(at, `${point} is on the screen`);
  await page.mouse.click(at.x, at.y);
  await waitForFrames(page, 3);
}

// The picture as a coarse grid of average colours, decoded by the browser itself.
async function colourGrid(page, png, columns = 32, rows = 18) {
  return page.evaluate(async ({ data, columns, rows }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = columns;
    c.height = rows;
    const g = c.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(img, 0, 0, columns, rows);
    return Array.from(g.getImageData(0, 0, columns, rows).data);
  }, { data: png.toString('base64'), columns, rows });
}

function distinctColours(grid) {
  const seen = new Set();
  for (let i = 0; i < grid.length; i += 4) seen.add(`${grid[i] >> 4},${grid[i + 1] >> 4},${grid[i + 2] >> 4}`);
  return seen.size;
}

// Share of grid cells whose colours are within `tolerance` on every channel.
function sameLayoutShare(a, b, tolerance = 40) {
  let same = 0;
  for (let i = 0; i < a.length; i += 4) {
    if ([0, 1, 2].every((k) => Math.abs(a[i + k] - b[i + k]) <= tolerance)) ++same;
  }
  return same / (a.length / 4);
}

test('the page loads as served, compressed, without errors, and draws within 5 s', async () => {
  const { page, context, errors, responses, started } = await openGame();
  await page.waitForFunction(() => stickbox.frames > 0, null, { timeout: 5000 });
  figures.firstFrameMs = Date.now() - started;
  await waitForFrames(page, 30);
  assert.deepEqual(errors, []);
  assert.deepEqual(await page.evaluate(() => stickbox.errors), []);
  assert.equal(await exists(page, '"Main Camera"'), true);
  // Every file of the site came, and each in a compressed twin; nothing else was asked for.
  const sent = {};
  for (const r of responses) {
    const name = new URL(r.url()).pathname.slice(1);
    assert.equal(r.status(), 200, name);
    assert.match(r.headers()['content-encoding'] || '', /^(br|gzip)$/, name);
    sent[name] = (await r.request().sizes()).responseBodySize;
  }
  assert.deepEqual(Object.keys(sent).sort(),
                   ['stickbox.data', 'stickbox.html', 'stickbox.js', 'stickbox.wasm']);
  figures.downloadBytes = sent;
  figures.downloadTotalBytes = Object.values(sent).reduce((a, b) => a + b, 0);
  await context.close();
});

test('the server gives the site and nothing else', async () => {
  const base = new URL('/', address);
  const get = (path, headers = {}) => fetch(new URL(path, base), { headers });
  const plain = await get('/stickbox.wasm', { 'Accept-Encoding': 'identity' });
  assert.equal(plain.status, 200);
  assert.equal(plain.headers.get('content-encoding'), null);
  assert.equal(plain.headers.get('content-type'), 'application/wasm');
  const gz = await get('/stickbox.js', { 'Accept-Encoding': 'gzip' });
  assert.equal(gz.headers.get('content-encoding'), 'gzip');
  assert.equal(gz.headers.get('content-type'), 'text/javascript');
  for (const path of ['/CMakeCache.txt', '/stickbox.wasm.gz', '/../CMakeCache.txt',
                      '/%2e%2e/CMakeCache.txt', '/font/DejaVuSans.ttf', '/stickbox_tests.wasm',
                      '/site/stickbox.html'])
    assert.equal((await get(path)).status, 404, path);
});

test('the canvas shows the same layout as the native game', async () => {
  const { page, context } = await openGame();
  await waitForFrames(page, 60);
  const shot = await page.locator('#canvas').screenshot();
  writeFileSync(resolve(results, 'browser.png'), shot);
  const reference = resolve(results, 'native.png');
  execFileSync(native, ['--headless', '--script', '-'], {
    input: `frames 60\nscreenshot ${reference}\n`,
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
  });
  const web = await colourGrid(page, shot);
  const local = await colourGrid(page, readFileSync(reference));
  assert.ok(distinctColours(web) > 20, 'the canvas is not blank');
  const share = sameLayoutShare(web, local);
  figures.layoutMatch = Math.round(share * 1000) / 1000;
  assert.ok(share > 0.9, `only ${Math.round(share * 100)}% of the picture matches the native one`);
  await context.close();
});

test('a tap on an inventory slot adds a stickman, and sound starts with that first tap', async () => {
  const { page, context, errors } = await openGame();
  await waitForFrames(page, 10);
  assert.equal(await exists(page, 'Stick(Clone)#1'), false);
  await tap(page, '@slot:Stick');
  assert.equal(await exists(page, 'Stick(Clone)#1'), true);
  await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null,
    { timeout: 3000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a drag moves a stickman, which stands again after the release', async () => {
  const { page, context, errors } = await openGame();
  await waitForFrames(page, 60);
  const startX = (await dumpOf(page, 'Stick2(Clone)/torso.position.x'));
  const from = await pagePoint(page, '@Stick2(Clone)/torso');
  const to = { x: from.x - 160, y: from.y - 60 };
  await page.mouse.move(from.x, from.y);
  await waitForFrames(page, 2);
  await page.mouse.down();
  await waitForFrames(page, 2);
  for (let i = 1; i <= 10; ++i) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10);
    await waitForFrames(page, 2);
  }
  await page.mouse.up();
  const movedX = await dumpOf(page, 'Stick2(Clone)/torso.position.x');
  assert.ok(startX - movedX > 1, `the torso went from x ${startX} to ${movedX}`);
  // Standing again: torso upright, head above the pelvis.
  await page.waitForTimeout(3000);
  const tilt = Math.abs(await dumpOf(page, 'Stick2(Clone)/torso.rotation')) % 360;
  const head = await dumpOf(page, 'Stick2(Clone)/head.position.y');
  const pelvis = await dumpOf(page, 'Stick2(Clone)/pelvis.position.y');
  assert.ok(Math.min(tilt, 360 - tilt) < 15, `the torso leans ${tilt}°`);
  assert.ok(head > pelvis + 0.8, `head at ${head}, pelvis at ${pelvis}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('taps stay on target at a device pixel ratio of 2 and after a resize', async () => {
  const { page, context, errors } = await openGame({ viewport: { width: 900, height: 600 },
                                                     deviceScaleFactor: 2 });
  await waitForFrames(page, 10);
  assert.equal(await page.evaluate(() => Module.canvas.width), 1800);
  await tap(page, '@slot:Stick2');
  assert.equal(await exists(page, 'Stick2(Clone)#1'), true);
  await page.setViewportSize({ width: 640, height: 900 });
  await waitForFrames(page, 10);
  assert.equal(await page.evaluate(() => Module.canvas.height), 1800);
  await tap(page, '@slot:Stick3');
  assert.equal(await exists(page, 'Stick3(Clone)#1'), true);
  writeFileSync(resolve(results, 'browser-portrait-dpr2.png'), await page.screenshot());
  assert.deepEqual(errors, []);
  await context.close();
});

test('a saved scene is still there after the page is loaded again', async () => {
  const { page, context, errors } = await openGame();
  await waitForFrames(page, 10);
  await drive(page, 'click saveScene');
  const folder = '/libsdl/Stickbox/Stickbox/scenes';
  const saved = await page.evaluate((f) => FS.analyzePath(f).exists ? FS.readdir(f) : [], folder);
  assert.ok(saved.some((name) => name.endsWith('.json')), `saved: ${saved}`);
  await page.waitForTimeout(1500);  // the page writes its files back each second
  await page.waitForFunction(() => !stickbox.savingFiles);
  await page.reload();
  await page.waitForFunction(() => stickbox.frames > 0, null, { timeout: 10000 });
  const kept = await page.evaluate((f) => FS.analyzePath(f).exists ? FS.readdir(f) : [], folder);
  assert.deepEqual(kept.filter((n) => n.endsWith('.json')), saved.filter((n) => n.endsWith('.json')));
  await drive(page, 'click loadScene\nframes 5');
  assert.equal(await exists(page, '"Main Camera"'), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the house ad arrives through the browser\'s fetch', async () => {
  const { page, context, errors } = await openGame({ ads: true },
                                                   '?platform=android&settings-url=test-settings.json');
  await page.waitForFunction(() => stickbox.frames > 0);
  await page.waitForFunction(
    () => Module.ccall('stickbox_run', 'string', ['string'], ['dump houseAdFrame.active']).startsWith('true'),
    null, { timeout: 15000 });
  writeFileSync(resolve(results, 'browser-house-ad.png'), await page.screenshot());
  assert.deepEqual(errors, []);
  await context.close();
});

test('the scripted driver plays a packed script from the address', async () => {
  const { page, context, errors } = await openGame({}, '?script=demo.script');
  await page.waitForFunction(() => stickbox.exitStatus !== null, null, { timeout: 60000 });
  const lines = await page.evaluate(() => stickbox.lines);
  assert.equal(await page.evaluate(() => stickbox.exitStatus), 0, lines.join('\n'));
  const summary = JSON.parse(lines[lines.length - 1]);
  assert.ok(summary.expectations > 0);
  assert.equal(summary.failed, 0);
  assert.deepEqual(errors, []);
  await context.close();
});

// Frames a second and WebGL draw calls a frame over `seconds`.
async function frameFigures(page, seconds) {
  const start = await page.evaluate(() => ({ n: stickbox.frames, d: stickboxDraws, t: performance.now() }));
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => ({ n: stickbox.frames, d: stickboxDraws, t: performance.now() }));
  const frames = end.n - start.n;
  return { fps: Math.round((frames * 1000) / (end.t - start.t) * 10) / 10,
           drawsPerFrame: frames > 0 ? Math.round(((end.d - start.d) / frames) * 10) / 10 : 0 };
}

test('frame rate and draw calls with the default scene and with crowds', async () => {
  const { page, context } = await openGame();
  await waitForFrames(page, 30);
  figures.defaultScene = await frameFigures(page, 3);
  assert.ok(figures.defaultScene.fps > 0);
  await context.close();
  if (process.env.STICKBOX_WEB_CROWDS === '0') return;
  // Each crowd on a page of its own, at the widest view, dropped in as a player would: rows
  // across the arena between the walls, or one heap in the middle, a batch at a time so that
  // none is made inside another.
  const crowds = [['spread200', 200, false], ['pile200', 200, true], ['spread400', 400, false]];
  for (const [name, count, pile] of crowds) {
    const { page, context } = await openGame();
    await waitForFrames(page, 10);
    await drive(page, 'set display.orthSize 10\nset camera.size 10\nframes 5');
    const batch = pile ? 10 : 25, dx = pile ? 0.9 : 1.2;
    for (let made = 0; made < count; made += batch) {
      const lines = [];
      for (let i = 0; i < batch && made + i < count; ++i)
        lines.push(`spawn Stick ${(-((batch - 1) * dx) / 2 + i * dx).toFixed(2)} 12`);
      await drive(page, lines.join('\n') + '\nframes 20');
    }
    await page.waitForTimeout(3000);  // they land and stand, or settle in the heap
    figures[name] = await frameFigures(page, 5);
    await drive(page, 'click timePause\nframes 2');
    figures[name].pausedFps = (await frameFigures(page, 2)).fps;
    writeFileSync(resolve(results, `browser-${name}.png`), await page.locator('#canvas').screenshot());
    await context.close();
  }
});

test('a shared scene opens from its link in a fresh page, the same stickmen where they were', async () => {
  const { page, context, errors } = await openGame();
  await waitForFrames(page, 10);
  await drive(page, 'click slot:Stick2\nframes 90');
  const parts = ['Stick2(Clone)/torso', 'Stick2(Clone)#1/torso', 'Stick3(Clone)/head'];
  const shared = await drive(page, ['click shareScene', ...parts.map((p) => `dump ${p}.position`)].join('\n'));
  await page.waitForFunction(() => stickbox.sharedLink, null, { timeout: 5000 });
  const link = await page.evaluate(() => stickbox.sharedLink);
  assert.match(link, /\/stickbox\.html#scene=[A-Za-z0-9_-]+$/);
  assert.ok(link.length <= 32 * 1024, `a link of ${link.length} bytes`);
  figures.shared_link_bytes = link.length;
  await context.close();

  const fresh = await openGame({}, link.slice(link.indexOf('#')));
  await fresh.page.waitForFunction(() => stickbox.linkOpened === true, null, { timeout: 10000 });
  const opened = await drive(fresh.page, parts.map((p) => `dump ${p}.position`).join('\n'));
  // The same parts at the same places (which of two of a name is found first may differ).
  const byX = (list) => list.slice().sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  const before = byX(shared.filter(Array.isArray)), after = byX(opened.filter(Array.isArray));
  assert.equal(after.length, parts.length);
  for (let i = 0; i < parts.length; ++i)
    for (let k = 0; k < 3; ++k)
      assert.ok(Math.abs(after[i][k] - before[i][k]) < 0.05, `${after[i]} against ${before[i]}`);
  assert.deepEqual(errors.concat(fresh.errors), []);
  await fresh.context.close();
});

test('a bad scene link leaves the default scene and says why', async () => {
  const { page, context, errors } = await openGame({}, '#scene=not*base64');
  await waitForFrames(page, 10);
  assert.equal(await exists(page, 'Stick(Clone)'), true);
  assert.match(String(await dumpOf(page, 'timeSpeed.text.text')), /not base64url/);
  assert.deepEqual(errors, []);
  await context.close();
});

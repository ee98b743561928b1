// Browser tests of the web build: Debian's chromium, driven by playwright-core, plays the built site from a
// local server as a phone would (390 × 844 CSS pixels at a device pixel ratio of 3, touch), then once more as
// a desktop browser with a mouse.
//
//   node tests/e2e/run.mjs [--site build-web] [--shots DIR]
//
// Prints one line per test and closes with "e2e: N passed, M failed" (", K skipped" when some had nothing to
// test); exits 1 when any failed. Screenshots go to DIR (default <site>/e2e).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { StaticServer } from './static-server.mjs';

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}
const site = path.resolve(option('--site', 'build-web'));
const shots = path.resolve(option('--shots', path.join(site, 'e2e')));
const kTestTimeoutMs = 90000;
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// --- a tiny runner ------------------------------------------------------------------------------------------

const tests = [];
function test(name, fn) { tests.push({ name, fn }); }
class Skip extends Error {}
function skip(why) { throw new Skip(why); }
function check(condition, message) { if (!condition) throw new Error(message); }
function near(actual, expected, tolerance, what) {
  check(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected} ± ${tolerance}`);
}

// --- the page ------------------------------------------------------------------------------------------------

const consoleErrors = [];  // every console error and uncaught exception of every page, with where it came from
function watch(page, label) {
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(`${label}: console.error: ${m.text()}`); });
  page.on('pageerror', (e) => consoleErrors.push(`${label}: uncaught: ${e.message}`));
}

const stats = (page) => page.evaluate(() => window.Module.vantorroStats());

async function waitForFirstFrame(page) {
  await page.waitForFunction(
    () => {
      const s = window.Module && window.Module.vantorroStats && window.Module.vantorroStats();
      return s && s.frames >= 1;
    }, null,
    { timeout: 30000 });
  return page.evaluate(() => window.vantorroFirstFrameMs);
}

// Every wait below is for a state the page reports, bounded by kWaitMs; none counts frames or milliseconds
// in place of a state.
const kWaitMs = 30000;

// Waits until the game has run a frame after `frame` (the frame count when some input had arrived: the next
// frame takes it in).
async function frameAfter(p, frame) {
  await p.waitForFunction((n) => window.Module.vantorroStats().frames > n, frame, { timeout: kWaitMs });
}

// Waits until the browser has called the game's main loop `count` more times: after it, a game that was
// going to run a frame has had `count` chances to (for checks that nothing moved).
async function loopCalls(p, count) {
  const start = (await stats(p)).loopCalls;
  await p.waitForFunction((n) => window.Module.vantorroStats().loopCalls >= n, start + count, { timeout: kWaitMs });
}

// The page takes input in the order it was sent: once a key pressed now has arrived, so has every event the
// browser made up from earlier input (a mouse click emulated after a tap). F9 means nothing to the game.
async function inputArrived(p) {
  const before = await p.evaluate(() => {
    if (window.e2eF9 === undefined) {
      window.e2eF9 = 0;
      window.addEventListener('keyup', (e) => { if (e.code === 'F9') window.e2eF9++; }, true);
    }
    return window.e2eF9;
  });
  await p.keyboard.press('F9');
  await p.waitForFunction((n) => window.e2eF9 > n, before, { timeout: kWaitMs });
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

const firstFrameTimes = [];
let server, browser, phone, page;

// --- the phone -----------------------------------------------------------------------------------------------

// What the page fetched before its first frame: each file with its coding, and the bytes on the wire.
async function downloadsBeforeFirstFrame(p) {
  return p.evaluate(() => {
    const until = window.vantorroFirstFrameMs;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter((e) => e.responseEnd <= until).map((e) => ({
      name: new URL(e.name).pathname.slice(1) || 'index.html',
      wire: e.transferSize, encoded: e.encodedBodySize, decoded: e.decodedBodySize,
    }));
  });
}

const firstFrameBytes = [];

test('the page reaches its first frame from compressed files after a start-up spread over browser tasks, and the game runs at once', async () => {
  const ms = await waitForFirstFrame(page);
  firstFrameTimes.push(['cold start', ms]);
  check(!(await page.locator('#loading').isVisible()), 'the loading screen is still shown');
  const s = await stats(page);
  check(s.width === 1170 && s.height === 2532, `backing store ${s.width}x${s.height}, expected 1170x2532 (CSS size × 3)`);
  await frameAfter(page, s.frames);  // no tap needed for the game's clock to run
  const files = await downloadsBeforeFirstFrame(page);
  for (const name of ['index.html', 'vantorro.js', 'vantorro.wasm', 'vantorro.data']) {
    const f = files.find((x) => x.name === name);
    check(f, `${name} was not fetched before the first frame`);
    check(f.encoded < 0.8 * f.decoded, `${name} came uncompressed (${f.encoded} bytes for ${f.decoded})`);
    const sent = server.requests.find((r) => r.path === '/' + (name === 'index.html' ? '' : name));
    check(sent && sent.encoding === 'br', `${name} was sent as ${sent ? sent.encoding : 'nothing'}, not brotli`);
  }
  firstFrameBytes.push(files.reduce((sum, f) => sum + f.wire, 0));
  // The bar fills with the download (to 80%), then step by step with the program's start-up.
  const widths = (await page.evaluate(() => window.e2eBarWidths)).filter((w) => !Number.isNaN(w));
  check(widths.every((w, i) => i === 0 || w >= widths[i - 1]), `the bar went back: ${widths.join(', ')}`);
  const startup = new Set(widths.filter((w) => w > 80));
  check(startup.size >= 5 && widths[widths.length - 1] === 100, `the bar's start-up widths: ${[...startup].join(', ')}`);
  // The start-up yields to the browser between its pieces: the scene alone was built over several tasks
  // (the program marks each on the page's time line).
  const sceneTasks = await page.evaluate(() => performance.getEntriesByName('vantorro scene').length);
  check(sceneTasks >= 2, `the scene was built in ${sceneTasks} browser task(s), not spread over several`);
  await page.screenshot({ path: path.join(shots, 'phone-first-screen.png') });
});

// Loads the game's scene again and waits until its opening fade is over (its menu's buttons then show as
// they stay).
async function reloadGameScene() {
  const loads = (await stats(page)).sceneLoads;
  if (!(await page.evaluate(() => window.Module.vantorroDebug.loadScene(0)))) return false;
  await page.waitForFunction((n) => {
    const s = window.Module.vantorroStats();
    return s.sceneLoads > n && s.scene === 0 && !s.fading;
  }, loads, { timeout: kWaitMs });
  return true;
}

// The buttons of the game's screen; when it shows none (the first tap started the level), the game's scene is
// loaded again and its menu's buttons are used. Prefers a "Start" button.
async function sceneWithButtons() {
  const tracked = () => page.evaluate(() => window.Module.vantorroButtons().filter((b) => b.since !== undefined));
  await frameAfter(page, (await stats(page)).frames);  // a frame has drawn the first screen's buttons
  let buttons = await tracked();
  if (buttons.length) return { buttons, switched: false };
  if (!(await reloadGameScene())) return { buttons, switched: false };
  // The new scene's buttons count once a frame has drawn them.
  await page.waitForFunction(() => window.Module.vantorroButtons().some((b) => b.since !== undefined),
                             null, { timeout: kWaitMs });
  buttons = await tracked();
  return { buttons, switched: true };
}

const preferStart = (buttons) => buttons.find((b) => /^start$/i.test(b.name)) || buttons[0];

// The page's first gesture must be this test's tap: it both unlocks sound and presses the button.
test('the first tap on a button presses it in the next frame and starts sound', async () => {
  const { buttons, switched } = await sceneWithButtons();
  try {
    if (!buttons.length) skip('no scene has a button');
    const before = await stats(page);
    check(before.pointerDowns === 0 && !before.soundUnlocked, 'the page had a gesture before this test');
    // (The headless browser lets sound start without a gesture, so only the unlock itself is seen here.)
    const b = preferStart(buttons);
    const box = await canvasBox(page);
    await page.touchscreen.tap(box.x + b.x, box.y + b.y);
    await inputArrived(page);
    await page.waitForFunction(() => window.Module.vantorroStats().firstTouchFrame > 0, null, { timeout: kWaitMs });
    const s = await stats(page);
    check(s.pointerDowns === 1, `${s.pointerDowns} pointers went down for one tap`);
    check(s.firstTouchFrame === s.firstPointerFrame,
          `the tap arrived before frame ${s.firstPointerFrame} but the game saw it in frame ${s.firstTouchFrame}`);
    check(s.lastTouchOnUi, `the tap on "${b.name}" did not land on the button`);
    check(s.soundUnlocked, 'the tap did not unlock sound');
    await page.waitForFunction(() => window.Module.vantorroStats().audioRunning, null, { timeout: kWaitMs })
      .catch(() => { throw new Error('no sound context runs after the tap'); });
  } finally {
    if (switched) await reloadGameScene();  // the game's scene as it first was
  }
});

test('one tap is one touch, at the right pixel', async () => {
  const before = (await stats(page)).pointerDowns;
  await page.touchscreen.tap(100, 200);
  await inputArrived(page);
  await frameAfter(page, (await stats(page)).frames);
  const s = await stats(page);
  check(s.pointerDowns === before + 1, `${s.pointerDowns - before} pointers went down for one tap`);
  check(s.lastTouchCount === 1, `the game saw ${s.lastTouchCount} touches`);
  // CSS (100, 200) at a ratio of 3, with the origin moved to the bottom left.
  near(s.lastTouchX, 300, 3, 'touch x');
  near(s.lastTouchY, 2532 - 600, 3, 'touch y');
  check(s.fingersDown === 0, 'a finger is still held after the tap');
});

test('pressing a button changes the canvas where the button is', async () => {
  const { buttons, switched } = await sceneWithButtons();
  try {
    if (!buttons.length) skip('no scene has a button');
    // (The menu's Start button pulses, so it never comes to rest for a measure; any other will do.)
    await pressButton(buttons.find((b) => !/^start/i.test(b.name)) || buttons[0]);
  } finally {
    if (switched) await reloadGameScene();  // the game's scene as it first was
  }
});

// A screenshot of a button comes with a frame marker: a small square just left of the button that the page
// paints, every animation frame, with the number of the game's last frame. The page shows it in the same
// composited frame as the canvas, so the canvas in a screenshot is at least as new as its marker's number.
const kMarkerGap = 6;  // CSS pixels from the screenshot's left edge to the button; the marker is 4 wide
async function showFrameMarker(p, x, y) {
  await p.evaluate(({ x, y }) => {
    let m = document.getElementById('e2e-frame');
    if (!m) {
      m = document.createElement('div');
      m.id = 'e2e-frame';
      m.style.cssText = 'position: fixed; width: 4px; height: 4px; z-index: 10; pointer-events: none';
      document.body.appendChild(m);
      const paint = () => {  // 15 bits of the frame number, 5 to a channel, in the middle of each step of 8
        const f = window.Module.vantorroStats().frames;
        m.style.background = `rgb(${(f & 31) * 8 + 4}, ${((f >> 5) & 31) * 8 + 4}, ${((f >> 10) & 31) * 8 + 4})`;
        requestAnimationFrame(paint);
      };
      requestAnimationFrame(paint);
    }
    m.style.left = `${x}px`;
    m.style.top = `${y}px`;
  }, { x, y });
}

// Decodes a marked screenshot in the page: the marker's frame number (mod 2^15, null when unreadable) and
// the mean brightness (0..1) of the rest, the button.
async function readMarkedShot(png, cssWidth) {
  return page.evaluate(async ({ base64, cssWidth, gap }) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data;
    const scale = image.width / cssWidth;
    const at = (x, y) => (y * image.width + x) * 4;
    const m = at(Math.round(3 * scale), Math.round(3 * scale));
    let frame = 0;
    for (let k = 2; k >= 0; --k) {
      const v = data[m + k];
      if (v % 8 < 2 || v % 8 > 6) frame = null;  // not a marker colour: something covers it
      if (frame !== null) frame = frame * 32 + (v >> 3);
    }
    let sum = 0, count = 0;
    for (let y = 0; y < image.height; ++y) {
      for (let x = Math.ceil(gap * scale); x < image.width; ++x) {
        const i = at(x, y);
        sum += 0.2126 * data[i] + 0.7152 * data[i + 1] + 0.0722 * data[i + 2];
        ++count;
      }
    }
    return { frame, brightness: sum / count / 255 };
  }, { base64: png.toString('base64'), cssWidth, gap: kMarkerGap });
}

// Waits until the game reports that it draws the button `name` pressed (or released) at its resting place
// `rest` with no shine across it, and until a screenshot shows a frame drawn so; returns that screenshot's
// brightness. Polls screenshots (the marker tells which frame each shows) up to kWaitMs.
async function settledBrightness(name, pressed, rest, clip, file) {
  const look = (wanted) => page.waitForFunction(({ name, pressed, rest }) => {
    const b = window.Module.vantorroButtons().find((x) => x.name === name);
    const still = b && b.since !== undefined && b.pressed === pressed && !b.shining &&
                  ['x', 'y', 'width', 'height'].every((k) => Math.abs(b[k] - rest[k]) < 0.5);
    return still ? b.since : 0;
  }, wanted, { timeout: kWaitMs }).then((h) => h.jsonValue(), () => {
    throw new Error(`the game never drew button "${name}" ${pressed ? 'pressed' : 'released'} at rest`);
  });
  const deadline = Date.now() + kWaitMs;
  const shotClip = { x: clip.x - kMarkerGap, y: clip.y, width: clip.width + kMarkerGap, height: clip.height };
  await showFrameMarker(page, shotClip.x + 1, shotClip.y + 1);
  let seen = 'no screenshot';
  while (Date.now() < deadline) {
    const since = await look({ name, pressed, rest });
    const shot = await page.screenshot({ clip: shotClip, path: file });
    const { frame, brightness } = await readMarkedShot(shot, shotClip.width);
    if (frame === null) throw new Error('the frame marker beside the button is unreadable');
    const stillSince = await look({ name, pressed, rest });
    if (stillSince === since && ((frame - (since & 32767) + 32768) & 32767) < 16384) return brightness;
    seen = `the screenshot shows frame ${frame} (mod 2^15), the look was drawn from frame ${since}`;
  }
  throw new Error(`button "${name}" ${pressed ? 'pressed' : 'released'} never reached the screen: ${seen}`);
}

async function pressButton(b) {
  const box = await canvasBox(page);
  const clip = { x: box.x + b.x - b.width / 2, y: box.y + b.y - b.height / 2, width: b.width, height: b.height };
  check(clip.x >= kMarkerGap, `button "${b.name}" leaves no room for the frame marker`);
  const cdp = await phone.newCDPSession(page);
  const point = [{ x: clip.x + clip.width / 2, y: clip.y + clip.height / 2, id: 1 }];
  const before = await settledBrightness(b.name, false, b, clip);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  const pressed = await settledBrightness(b.name, true, b, clip, path.join(shots, 'phone-button-pressed.png'));
  const onUi = (await stats(page)).lastTouchOnUi;
  // The finger slides off the button before it lifts, so the press is let go without a click: the button
  // stays on its screen (a click on the menu's would open what it stands for) and is measured again at rest.
  const off = [{ x: kMarkerGap / 2, y: box.y + box.height - kMarkerGap / 2, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: off });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const after = await settledBrightness(b.name, false, b, clip);
  check(onUi, `the press on "${b.name}" did not land on the UI`);
  // A pressed button is tinted darker; the shine sweeping across it is waited out on every screenshot.
  check(pressed < 0.92 * Math.min(before, after),
        `button "${b.name}" is not darker pressed (${pressed.toFixed(3)}) than released (${before.toFixed(3)}, ${after.toFixed(3)})`);
  near(after, before, 0.01, `button "${b.name}" after the release (brightness)`);
  check((await stats(page)).fingersDown === 0, 'the finger is still held after the release');
  await page.evaluate(() => document.getElementById('e2e-frame').remove());
  await page.screenshot({ path: path.join(shots, 'phone-after-press.png') });
}

test('two fingers are two touches', async () => {
  const cdp = await phone.newCDPSession(page);
  const fingers = [{ x: 100, y: 700, id: 11 }, { x: 300, y: 700, id: 12 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
  await frameAfter(page, (await stats(page)).frames);
  const held = await stats(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frameAfter(page, (await stats(page)).frames);
  check(held.fingersDown === 2, `${held.fingersDown} fingers held`);
  check(held.lastTouchCount === 2, `the game saw ${held.lastTouchCount} touches`);
  check((await stats(page)).fingersDown === 0, 'fingers still held after they lifted');
});

test('turning the phone resizes the backing store', async () => {
  const expect = async () => {
    const box = await canvasBox(page);
    return { width: Math.round(box.width * 3), height: Math.round(box.height * 3) };
  };
  await page.setViewportSize({ width: 844, height: 390 });
  const landscape = await expect();
  await page.waitForFunction((e) => {
    const s = window.Module.vantorroStats();
    return s.width === e.width && s.height === e.height;
  }, landscape, { timeout: kWaitMs }).catch(async () => {
    const s = await stats(page);
    throw new Error(`backing store ${s.width}x${s.height} after the turn, expected ${landscape.width}x${landscape.height}`);
  });
  check(landscape.height > landscape.width, 'the game left portrait on a landscape screen');
  await page.screenshot({ path: path.join(shots, 'phone-landscape.png') });
  await page.setViewportSize(kPhone.viewport);
  await page.waitForFunction(() => window.Module.vantorroStats().width === 1170, null, { timeout: kWaitMs });
});

test('a hidden page pauses and mutes the game, and a visible one resumes it', async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await stats(page);
  await loopCalls(page, 20);
  const later = await stats(page);
  await setHidden(false);
  check(hidden.paused && hidden.muted, `hidden page: paused ${hidden.paused}, muted ${hidden.muted}`);
  check(later.frames === hidden.frames, `${later.frames - hidden.frames} frames ran while hidden`);
  await frameAfter(page, hidden.frames);
  const back = await stats(page);
  check(!back.paused && !back.muted, `visible again: paused ${back.paused}, muted ${back.muted}`);
});

test('a value saved before a reload is still there after it', async () => {
  const value = 4000 + Math.floor(Math.random() * 1000);
  check(await page.evaluate((v) => window.Module.vantorroDebug.setInt('e2e.reload-check', v), value), 'the save failed');
  const stored = await page.evaluate(() => localStorage.getItem('vantorro.preferences'));
  check(stored && stored.includes('e2e.reload-check'), 'localStorage does not hold the preference');
  JSON.parse(stored);  // the same JSON text as the desktop's file
  await page.reload();
  await waitForFirstFrame(page);
  const read = await page.evaluate(() => window.Module.vantorroDebug.getInt('e2e.reload-check', -1));
  check(read === value, `read back ${read}, saved ${value}`);
});

test('a lost graphics context reloads the page and keeps progress', async () => {
  const value = 5000 + Math.floor(Math.random() * 1000);
  await page.evaluate((v) => window.Module.vantorroDebug.setInt('e2e.context-check', v), value);
  const reloaded = page.waitForEvent('load', { timeout: kWaitMs });
  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    gl.getExtension('WEBGL_lose_context').loseContext();
  });
  await reloaded;
  await waitForFirstFrame(page);
  const read = await page.evaluate(() => window.Module.vantorroDebug.getInt('e2e.context-check', -1));
  check(read === value, `read back ${read}, saved ${value}`);
});

test('the manifest and its icons make the game installable', async () => {
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel=manifest]').href;
    return (await fetch(href)).json();
  });
  check(manifest.display === 'fullscreen' && manifest.orientation === 'portrait', 'not a full-screen portrait app');
  check(manifest.start_url && manifest.name, 'no name or start address');
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
    check(icon, `no ${size}px icon`);
    const natural = await page.evaluate((src) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img.naturalWidth);
      img.onerror = () => resolve(0);
      img.src = src;
    }), icon.src);
    check(natural === size, `${icon.src} is ${natural}px wide`);
  }
  check(manifest.icons.some((i) => i.purpose === 'maskable'), 'no maskable icon');
});

test('the game starts offline from its cache', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) {
    await page.reload();
    await waitForFirstFrame(page);
  }
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'no service worker controls the page');
  const caches = await page.evaluate(() => caches.keys());
  check(caches.filter((k) => k.startsWith('vantorro-')).length === 1, `caches: ${caches.join(', ')}`);
  await server.stop();
  try {
    await page.reload();
    const ms = await waitForFirstFrame(page);
    firstFrameTimes.push(['offline, from the cache', ms]);
    await frameAfter(page, (await stats(page)).frames);
    await page.screenshot({ path: path.join(shots, 'phone-offline.png') });
  } finally {
    await server.start();
  }
});

test('the shipped page, opened without ?test=1, has no hooks that change saves or scenes', async () => {
  const plain = await browser.newContext(kPhone);
  try {
    const p = await plain.newPage();
    watch(p, 'shipped');
    await p.goto(server.url);
    await waitForFirstFrame(p);
    const seen = await p.evaluate(() => {
      const M = window.Module;
      return {
        debug: typeof M.vantorroDebug,
        set: M.ccall('vantorro_debug_set_int', 'number', ['string', 'number'], ['e2e.hooks-off', 7]),
        get: M.ccall('vantorro_debug_get_int', 'number', ['string', 'number'], ['e2e.hooks-off', -1]),
        load: M._vantorro_debug_load_scene(1),
        stored: localStorage.getItem('vantorro.preferences') || '',
        tracked: M.vantorroButtons().some((b) => b.since !== undefined),
      };
    });
    check(seen.debug === 'undefined', 'Module.vantorroDebug is there');
    check(seen.set === 0 && !seen.stored.includes('e2e.hooks-off'), 'a page script saved a preference');
    check(seen.get === -1, `a page script read a preference (${seen.get})`);
    check(seen.load === 0, 'a page script asked for another scene');
    check(!seen.tracked, 'the buttons\' looks are tracked');
    // A scene switch asked for would happen at the end of a game frame.
    await frameAfter(p, (await p.evaluate(() => window.Module.vantorroStats().frames)));
    check((await p.evaluate(() => window.Module.vantorroStats().scene)) === 0, 'the scene changed');
  } finally {
    await plain.close();
  }
});

// --- a desktop browser ---------------------------------------------------------------------------------------

test('the page compiles the program while it waits, or hands it the bytes where it cannot, and the game starts', async () => {
  check((await page.evaluate(() => typeof window.Module.instantiateWasm)) === 'function',
        'the program was not started from the module the page compiled');
  const context = await browser.newContext(kPhone);
  try {
    const p = await context.newPage();
    watch(p, 'no page compile');
    await p.addInitScript(() => {
      WebAssembly.compile = () => Promise.reject(new Error('compiling is not allowed here'));
    });
    await p.goto(server.url);
    await waitForFirstFrame(p);
    check((await p.evaluate(() => typeof window.Module.instantiateWasm)) === 'undefined',
          'the program was started from a module the page did not compile');
  } finally {
    await context.close();
  }
});

test('a mouse click is one pointer at the right pixel, and keys work', async () => {
  const desktop = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  try {
    const p = await desktop.newPage();
    watch(p, 'desktop');
    await p.goto(server.url);
    await waitForFirstFrame(p);
    const box = await canvasBox(p);
    check(box.height === 720 && Math.abs(box.width - 405) <= 1, `canvas ${box.width}x${box.height}: not a portrait column`);
    await p.mouse.click(box.x + 50, box.y + 600);
    await p.waitForFunction(() => window.Module.vantorroStats().lastTouchCount >= 1, null, { timeout: kWaitMs });
    const s = await p.evaluate(() => window.Module.vantorroStats());
    check(s.pointerDowns === 1, `${s.pointerDowns} pointers went down for one click`);
    check(s.soundUnlocked, 'the first click did not unlock sound');
    near(s.lastTouchX, 50 * s.width / box.width, 2, 'click x');
    near(s.lastTouchY, s.height - 600 * s.height / box.height, 2, 'click y');
    // Space taps the middle of the screen, as on desktop.
    await p.keyboard.press('Space');
    await p.waitForFunction((w) => Math.abs(window.Module.vantorroStats().lastTouchX - w / 2) < 1, s.width);
    near((await p.evaluate(() => window.Module.vantorroStats())).lastTouchY, s.height / 2, 1, 'space tap y');
    await p.screenshot({ path: path.join(shots, 'desktop.png') });
  } finally {
    await desktop.close();
  }
});

// --- the server ----------------------------------------------------------------------------------------------

function ask(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, (res) => {
      let bytes = 0;
      res.on('data', (chunk) => { bytes += chunk.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, bytes }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('the server sends the coding a browser takes, cache headers, and nothing outside the site', async () => {
  const wasm = fs.statSync(path.join(site, 'vantorro.wasm')).size;
  const sizeOf = (suffix) => fs.statSync(path.join(site, 'vantorro.wasm' + suffix)).size;
  const cases = [
    // Accept-Encoding, the coding expected, the body's size
    ['gzip, deflate, br', 'br', sizeOf('.br')],
    ['gzip', 'gzip', sizeOf('.gz')],
    ['br;q=0, gzip;q=0.5', 'gzip', sizeOf('.gz')],
    ['*', 'br', sizeOf('.br')],
    ['identity', undefined, wasm],
    [undefined, undefined, wasm],
  ];
  for (const [accept, coding, bytes] of cases) {
    const r = await ask(server.url + 'vantorro.wasm', accept ? { 'Accept-Encoding': accept } : {});
    const what = `Accept-Encoding ${accept}`;
    check(r.status === 200, `${what}: status ${r.status}`);
    check(r.headers['content-encoding'] === coding, `${what}: sent ${r.headers['content-encoding']}, expected ${coding}`);
    check(r.bytes === bytes && Number(r.headers['content-length']) === bytes, `${what}: ${r.bytes} bytes, expected ${bytes}`);
    check(r.headers['vary'] === 'Accept-Encoding', `${what}: Vary is ${r.headers['vary']}`);
    check(r.headers['cache-control'] === 'no-cache' && r.headers['etag'], `${what}: no revalidating cache headers`);
    check(r.headers['content-type'] === 'application/wasm', `${what}: type ${r.headers['content-type']}`);
  }
  // A copy of one coding never answers a check for another: each has its own ETag.
  const br = await ask(server.url + 'vantorro.wasm', { 'Accept-Encoding': 'br' });
  const again = await ask(server.url + 'vantorro.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': br.headers['etag'] });
  check(again.status === 304 && again.bytes === 0, `a matching ETag got ${again.status} with ${again.bytes} bytes`);
  const plain = await ask(server.url + 'vantorro.wasm', { 'If-None-Match': br.headers['etag'] });
  check(plain.status === 200 && !plain.headers['content-encoding'], 'the brotli ETag answered a request without brotli');
  // The icons are compressed already: no copies, no Vary.
  const icon = await ask(server.url + 'icon-192.png', { 'Accept-Encoding': 'gzip, br' });
  check(icon.status === 200 && !icon.headers['content-encoding'] && !icon.headers['vary'], 'the icon was sent coded');
  // Outside the site: above it (the address's own dots are resolved inside it; an escaped slash is not),
  // through a link out of it (the build folder links to system headers), and a file that is not there.
  for (const [where, status] of [['/../CMakeLists.txt', 404], ['/..%2fCMakeLists.txt', 403],
                                 ['/deps-include/glm/glm.hpp', 404], ['/nothing-here.js', 404]]) {
    const r = await ask(server.url.replace(/\/$/, '') + where);
    check(r.status === status, `${where}: status ${r.status}, expected ${status}`);
  }
  check((await ask(server.url, {}, 'POST')).status === 405, 'a POST was taken');
});

test('nothing was written to the console as an error', async () => {
  check(consoleErrors.length === 0, consoleErrors.join('\n'));
});

// --- main ----------------------------------------------------------------------------------------------------

async function main() {
  for (const file of ['index.html', 'vantorro.js', 'vantorro.wasm', 'vantorro.data', 'sw.js']) {
    if (!fs.existsSync(path.join(site, file))) {
      console.error(`e2e: ${path.join(site, file)} is missing; build the site first (tools/web-build.sh)`);
      return 1;
    }
  }
  fs.mkdirSync(shots, { recursive: true });
  server = new StaticServer(site);
  await server.start();
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  let passed = 0, failed = 0, skipped = 0;
  try {
    phone = await browser.newContext(kPhone);
    page = await phone.newPage();
    watch(page, 'phone');
    // Every width the loading bar is given, in order (for the check that it moves through the start-up).
    await page.addInitScript(() => {
      window.e2eBarWidths = [];
      document.addEventListener('DOMContentLoaded', () => {
        const fill = document.querySelector('#bar > div');
        new MutationObserver(() => window.e2eBarWidths.push(parseFloat(fill.style.width)))
          .observe(fill, { attributes: true, attributeFilter: ['style'] });
      });
    });
    await page.goto(`${server.url}?test=1`);  // with the browser test's hooks
    for (const t of tests) {
      const start = Date.now();
      let timer;
      try {
        await Promise.race([
          t.fn(),
          new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('timed out')), kTestTimeoutMs); }),
        ]);
        passed++;
        console.log(`ok   ${t.name} (${Date.now() - start} ms)`);
      } catch (e) {
        if (e instanceof Skip) {
          skipped++;
          console.log(`skip ${t.name}: ${e.message}`);
        } else {
          failed++;
          console.log(`FAIL ${t.name}: ${e.message}`);
        }
      } finally {
        clearTimeout(timer);
      }
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  for (const [what, ms] of firstFrameTimes) console.log(`first frame (${what}): ${ms.toFixed(0)} ms after the page was asked for`);
  for (const bytes of firstFrameBytes) console.log(`on the wire before the first frame: ${(bytes / 1024).toFixed(1)} KB`);
  console.log(`e2e: ${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => {
  console.error(`e2e: ${e.stack || e}`);
  console.log('e2e: 0 passed, 1 failed');
  process.exit(1);
});

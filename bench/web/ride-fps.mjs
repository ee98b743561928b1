// The ride's frame rate in a phone's browser: the web build made with the autoplay (tools/web-ride-bench.sh)
// plays itself in Debian's chromium, emulating a phone (390 × 844 CSS pixels at a device pixel ratio of 3,
// touch, software WebGL), and the page times every animation frame while the gang rides.
//
//   node bench/web/ride-fps.mjs --site build-web-bench [--seconds 10] [--rides 1] [--dpr 3] [--skip meshes,sky,...]
//       [--screenshot PATH]
//
// Prints, for each ride, the game frames per second (the program lets a display frame pass while the
// graphics process still draws the last one), the display's animation frames per second, the median and
// 95th percentile of the time between two animation frames, the share of them longer than a 60 Hz
// display's 16.7 ms, and the backing store's size. Not a test: it reports, it does not judge.
import path from 'node:path';
import { kPhone, launchBrowser, option } from '../../tests/e2e/page-kit.mjs';
import { StaticServer } from '../../tests/e2e/static-server.mjs';

const site = path.resolve(option('--site', 'build-web-bench'));
const seconds = Number(option('--seconds', '10'));
const rides = Number(option('--rides', '1'));
// The device pixel ratio to emulate (the phone's 3 unless given): the ride at 1 and 2 tells pixels from the rest.
const dpr = Number(option('--dpr', String(kPhone.deviceScaleFactor)));
// --skip PART[,PART...]: the draws of those parts (meshes, sky, shadows, quads, trails, billboards, ui) are
// dropped in WebGL, to price them.
const skip = option('--skip', '');
// --screenshot PATH: the page as the ride's timing ends (PATH-N.png for ride N).
const screenshot = option('--screenshot', '');

// Before the page's own scripts: the main thread's time in each animation frame callback (the game's code
// and its WebGL calls; the drawing itself happens in the graphics process).
function instrument(skipParts) {
  const raf = window.requestAnimationFrame.bind(window);
  window.vantorroMainMs = [];
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    try { callback(t); } finally {
      // Callbacks of one animation frame share its time stamp: their times add up.
      const times = window.vantorroMainMs, ms = performance.now() - start;
      if (times.length && times[times.length - 1].t === t) times[times.length - 1].ms += ms;
      else times.push({ t, ms });
    }
  });
  if (!skipParts.length) return;
  // Each program is told by its shaders' sources; the draws of the programs of the skipped parts are dropped.
  const proto = WebGL2RenderingContext.prototype;
  const sources = new WeakMap(), kinds = new WeakMap();
  let current = null;
  const kindOf = (text) =>
    text.includes('aNormal') ? 'meshes' : text.includes('uInverseViewProjection') ? 'sky'
    : text.includes('iShadow') ? 'shadows' : text.includes('uViewport') ? 'ui'
    : text.includes('iModel0') ? 'quads' : text.includes('aAcross') ? 'trails'
    : text.includes('iSizeRotation') ? 'billboards' : 'other';
  const shaderSource = proto.shaderSource, attachShader = proto.attachShader, useProgram = proto.useProgram;
  proto.shaderSource = function (shader, text) { sources.set(shader, text); return shaderSource.call(this, shader, text); };
  proto.attachShader = function (program, shader) {
    const kind = kindOf(sources.get(shader) || '');
    if (!kinds.has(program) || kinds.get(program) === 'other') kinds.set(program, kind);
    return attachShader.call(this, program, shader);
  };
  proto.useProgram = function (program) { current = program; return useProgram.call(this, program); };
  for (const name of ['drawElements', 'drawElementsInstanced', 'drawArrays', 'drawArraysInstanced']) {
    const draw = proto[name];
    proto[name] = function (...args) {
      if (current && skipParts.includes(kinds.get(current))) return;
      return draw.apply(this, args);
    };
  }
}
const kWaitMs = 120000;  // the base takes up to 25 s of play; a busy machine plays it slower

function percentile(sorted, p) { return sorted[Math.min(sorted.length - 1, Math.round(p * (sorted.length - 1)))]; }

const server = new StaticServer(site);
await server.start();
const browser = await launchBrowser();
let status = 0;
try {
  for (let ride = 1; ride <= rides; ++ride) {
    const context = await browser.newContext({ ...kPhone, deviceScaleFactor: dpr });
    const page = await context.newPage();
    await page.addInitScript(instrument, skip ? skip.split(',') : []);
    page.on('pageerror', (e) => console.error(`ride-fps: uncaught: ${e.message}`));
    await page.goto(`${server.url}?test=1&autoplay=1`);
    // Riding: the autoplay has pressed Start, walked the base and mounted; the gang is on the road.
    await page.waitForFunction(() => window.Module?.vantorroStats?.()?.riding, null, { timeout: kWaitMs });
    const result = await page.evaluate((ms) => new Promise((resolve) => {
      const gaps = [];
      const widths = {};  // the backing store's width, frames at each
      const firstGameFrame = window.Module.vantorroStats().frames;
      const firstMain = window.vantorroMainMs.length;
      let last = 0;
      const end = performance.now() + ms;
      const step = (t) => {
        if (last) gaps.push(t - last);
        last = t;
        const w = window.Module.vantorroStats().width;
        widths[w] = (widths[w] || 0) + 1;
        if (t < end && window.Module.vantorroStats().riding) requestAnimationFrame(step);
        else {
          const stats = window.Module.vantorroStats();
          const main = window.vantorroMainMs.slice(firstMain).map((x) => x.ms);
          resolve({ gaps, stats, widths, main, gameFrames: stats.frames - firstGameFrame });
        }
      };
      requestAnimationFrame(step);
    }), seconds * 1000);
    const sorted = [...result.gaps].sort((a, b) => a - b);
    const total = result.gaps.reduce((a, b) => a + b, 0);
    const slow = result.gaps.filter((g) => g > 1000 / 60 + 1).length;
    console.log(`ride ${ride}: ${(1000 * result.gameFrames / total).toFixed(1)} game frames/s,` +
                ` ${(1000 * result.gaps.length / total).toFixed(1)} animation frames/s over ${(total / 1000).toFixed(1)} s;` +
                ` between frames median ${percentile(sorted, 0.5).toFixed(1)} ms, p95 ${percentile(sorted, 0.95).toFixed(1)} ms;` +
                ` ${(100 * slow / result.gaps.length).toFixed(1)} % of frames over 16.7 ms;` +
                ` canvas ${result.stats.width}x${result.stats.height}`);
    const main = [...result.main].sort((a, b) => a - b);
    const frames = Object.values(result.widths).reduce((a, b) => a + b, 0);
    const shares = Object.entries(result.widths).sort((a, b) => b[0] - a[0])
      .map(([w, n]) => `${w} wide ${(100 * n / frames).toFixed(0)} %`).join(', ');
    console.log(`  main thread per animation frame median ${percentile(main, 0.5).toFixed(1)} ms,` +
                ` p95 ${percentile(main, 0.95).toFixed(1)} ms; backing store ${shares}`);
    if (screenshot) await page.screenshot({ path: `${screenshot}-${ride}.png` });
    await context.close();
  }
} catch (e) {
  console.error(`ride-fps: ${e.message}`);
  status = 1;
} finally {
  await browser.close();
  await server.stop();
}
process.exit(status);

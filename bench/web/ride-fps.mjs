// The ride's frame rate in a phone's browser: the web build made with the autoplay (tools/web-ride-bench.sh)
// plays itself in Debian's chromium, emulating a phone (390 × 844 CSS pixels at a device pixel ratio of 3,
// touch, software WebGL), and the page times every animation frame while the gang rides.
//
//   node bench/web/ride-fps.mjs --site build-web-bench [--seconds 10] [--rides 1]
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
const kWaitMs = 120000;  // the base takes up to 25 s of play; a busy machine plays it slower

function percentile(sorted, p) { return sorted[Math.min(sorted.length - 1, Math.round(p * (sorted.length - 1)))]; }

const server = new StaticServer(site);
await server.start();
const browser = await launchBrowser();
let status = 0;
try {
  for (let ride = 1; ride <= rides; ++ride) {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    page.on('pageerror', (e) => console.error(`ride-fps: uncaught: ${e.message}`));
    await page.goto(`${server.url}?test=1&autoplay=1`);
    // Riding: the autoplay has pressed Start, walked the base and mounted; the gang is on the road.
    await page.waitForFunction(() => window.Module?.vantorroStats?.()?.riding, null, { timeout: kWaitMs });
    const result = await page.evaluate((ms) => new Promise((resolve) => {
      const gaps = [];
      const firstGameFrame = window.Module.vantorroStats().frames;
      let last = 0;
      const end = performance.now() + ms;
      const step = (t) => {
        if (last) gaps.push(t - last);
        last = t;
        if (t < end && window.Module.vantorroStats().riding) requestAnimationFrame(step);
        else {
          const stats = window.Module.vantorroStats();
          resolve({ gaps, stats, gameFrames: stats.frames - firstGameFrame });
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

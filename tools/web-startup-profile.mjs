// Where the web page's start-up goes: loads the built site RUNS times under headless chromium and prints,
// per run and as medians, how long each start-up step and the first game frames held the main thread, the
// longest main-thread tasks, and when the first frame came. With --slowdown N (4 by default, as a
// slow phone) the CPU is throttled that much; --slowdown 1 times the page as this machine runs it. With
// --fresh 1 each run has a browser of its own, just started, as the browser test's cold start has (its
// first paint then waits for the browser's graphics process to come up, whatever the page holds). With
// --cached 1 each run first loads the page once so that its service worker holds the site, closes it, and
// then times a new page opened offline: the game started again from its cache, as a player opens it.
// With --timeline 1 each run also prints when each step began.
// A measuring tool, not a test: nothing here passes or fails.
//
//   node tools/web-startup-profile.mjs [--site build-web] [--runs 3] [--slowdown 4] [--fresh 0] [--cached 0] [--timeline 0]
import path from 'node:path';
import { kPhone, launchBrowser, option } from '../tests/e2e/page-kit.mjs';
import { StaticServer } from '../tests/e2e/static-server.mjs';

const site = path.resolve(option('--site', 'build-web'));
const runs = Number(option('--runs', '3'));
const slowdown = Number(option('--slowdown', '4'));
const fresh = option('--fresh', '0') === '1';
const cached = option('--cached', '0') === '1';
const timeline = option('--timeline', '0') === '1';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

// Loads the site once in `context` and waits until its service worker is active (it has stored the site),
// then closes the page and takes the network away.
async function fillTheCache(context, url) {
  const first = await context.newPage();
  await first.goto(url);
  await first.evaluate(() => navigator.serviceWorker.ready);
  await first.close();
  await context.setOffline(true);
}

async function profileOnce(browser, url) {
  const context = await browser.newContext(kPhone);
  if (cached) await fillTheCache(context, url);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.profileTasks = [];
    try {
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.profileTasks.push({ start: e.startTime, ms: e.duration });
      }).observe({ type: 'longtask', buffered: true });
    } catch (e) { /* no long-task entries in this browser */ }
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.goto(url);
  // The first frames' measures are written once the frame after them has run.
  await page.waitForFunction(() => {
    const s = window.Module && window.Module.vantorroStats && window.Module.vantorroStats();
    return s && s.frames >= 4;
  }, null, { timeout: 120000 });
  const result = await page.evaluate(() => ({
    steps: performance.getEntriesByType('measure').filter((m) => m.name.startsWith('vantorro '))
      .map((m) => ({ name: m.name.slice('vantorro '.length), ms: m.duration, start: m.startTime })),
    files: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .map((e) => ({ name: new URL(e.name).pathname.slice(1) || 'index.html', start: e.startTime, end: e.responseEnd })),
    tasks: window.profileTasks,
    paint: (performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint') || { startTime: NaN }).startTime,
    firstFrame: window.vantorroFirstFrameMs,
  }));
  await context.close();
  return result;
}

async function main() {
  const server = new StaticServer(site);
  await server.start();
  let browser = await launchBrowser();
  const perStep = new Map();
  const longest = [], firstFrames = [], over50 = [];
  try {
    for (let i = 1; i <= runs; i++) {
      if (fresh && i > 1) {
        await browser.close();
        browser = await launchBrowser();
      }
      const r = await profileOnce(browser, server.url);
      const tasks = r.tasks.map((t) => t.ms).sort((a, b) => b - a);
      longest.push(tasks[0] || 0);
      over50.push(tasks.reduce((sum, ms) => sum + Math.max(0, ms - 50), 0));
      firstFrames.push(r.firstFrame);
      // Where the time to the first frame went: each download's end, the program's first step, the frame.
      const at = (ms) => `${ms.toFixed(0)}`;
      const files = r.files.filter((f) => /^(index\.html|vantorro\.(js|wasm|data))$/.test(f.name));
      const boot = r.steps.filter((s) => !s.name.startsWith('frame'));
      const frame1 = r.steps.find((s) => s.name === 'frame 1');
      // (A build without the start-up's marks shows only the downloads.)
      const marks = boot.length && frame1 ? `; program starts ${at(boot[0].start)}; start-up done ` +
        `${at(boot[boot.length - 1].start + boot[boot.length - 1].ms)}; frame 1 ${at(frame1.start)}-${at(frame1.start + frame1.ms)}` : '';
      console.log(`run ${i}: first paint ${at(r.paint)}, ` + files.map((f) => `${f.name} ${at(f.start)}-${at(f.end)}`).join(', ') + marks);
      console.log(`run ${i}: first frame ${r.firstFrame.toFixed(0)} ms; steps ` +
                  r.steps.map((s) => `${s.name} ${s.ms.toFixed(0)}`).join(', ') +
                  `; long tasks ${tasks.map((ms) => ms.toFixed(0)).join(' ')}`);
      // With --timeline 1, when each step began: the gaps between them are the browser's own work.
      if (timeline) console.log(`run ${i}: timeline ` + r.steps.map((s) => `${s.name}@${at(s.start)}+${s.ms.toFixed(0)}`).join(' '));
      for (const s of r.steps) {
        if (!perStep.has(s.name)) perStep.set(s.name, []);
        perStep.get(s.name).push(s.ms);
      }
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log(`\nmedians of ${runs} runs, CPU slowed ${slowdown}x${fresh ? ', a fresh browser each' : ''}` +
              `${cached ? ', opened offline from the cache' : ''}:`);
  for (const [name, ms] of perStep) console.log(`  ${name.padEnd(24)} ${median(ms).toFixed(0).padStart(5)} ms  (max ${Math.max(...ms).toFixed(0)})`);
  console.log(`  longest task             ${median(longest).toFixed(0).padStart(5)} ms  (max ${Math.max(...longest).toFixed(0)})`);
  console.log(`  task time over 50 ms     ${median(over50).toFixed(0).padStart(5)} ms`);
  console.log(`  first frame              ${median(firstFrames).toFixed(0).padStart(5)} ms after the page was asked for`);
}

main().catch((e) => {
  console.error(`web-startup-profile: ${e.stack || e}`);
  process.exit(1);
});

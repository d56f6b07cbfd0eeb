// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's tick figures in Debian's chromium: main-thread time of each tick at the
// fastest speed (the core's tick, its events, drawing the panel, copying the run file's new bytes
// for the browser's storage) and the memory after a long recorded run. Needs the site built with
// its core (./make.sh web --build-only).
//   node bench/web_ticks.js [TICKS]      (default 7200)
import { launch, missing, serve } from "../web/tests/site_fixture.js";

const total = Number(process.argv[2] || 7200);
const why = missing();
if (why) {
  console.error(`web tick benchmark not run: ${why}`);
  process.exit(77);
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

const server = await serve();
const browser = await launch();
try {
  const context = await browser.newContext();
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  page.on("crash", () => console.error("the page crashed"));
  page.on("console", (m) => console.error(`console ${m.type()}: ${m.text()}`));
  await page.goto(server.url + "index.html");
  await page.waitForSelector("dialog.identity[open]");
  await page.fill("#identity-name", "Mérés");
  await page.keyboard.press("Enter");
  await page.click("#CheckBox5"); // recorded
  await page.evaluate(() => window.atomsimCore.menu("speed-250"));
  await page.click("#Button1");
  // The benchmark is the ticker: the page's own timer would tick in between.
  await page.evaluate(() => {
    const session = window.atomsimCore;
    clearTimeout(session.timer);
    session.schedule = () => {};
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");

  const times = [];
  let boxes = 0;
  while (times.length < total) {
    const chunk = Math.min(100, total - times.length);
    const result = await page.evaluate(async (chunk) => {
      const session = window.atomsimCore;
      const spent = [];
      let closed = 0;
      while (spent.length < chunk) {
        for (const button of document.querySelectorAll("dialog.core-box[open] .buttons button:first-child")) {
          button.click(); // acknowledge a box (a question is answered yes: the run goes on)
          closed++;
        }
        if (!session.core.tickerRunning()) return { spent, closed, stopped: true };
        const start = performance.now();
        session.tick();
        spent.push(performance.now() - start);
      }
      await session.mirror.idle();
      return { spent, closed, stopped: false };
    }, chunk);
    times.push(...result.spent);
    if (times.length % 1000 === 0) console.error(`${times.length} ticks`);
    boxes += result.closed;
    if (result.stopped) {
      console.log(`the run stopped after ${times.length} ticks`);
      break;
    }
  }
  await page.evaluate(() => window.atomsimCore.mirror.idle());
  const metrics = Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const wasmBytes = await page.evaluate(() => window.atomsimCore.core.m.HEAPU8.buffer.byteLength);
  const stored = await page.evaluate(() => window.atomsimCore.mirror.copied);
  const sorted = [...times].sort((a, b) => a - b);
  console.log(`${times.length} ticks at 250 ms, ${boxes} boxes closed on the way`);
  console.log(`main-thread time per tick: median ${percentile(sorted, 0.5).toFixed(2)} ms, ` +
    `95th percentile ${percentile(sorted, 0.95).toFixed(2)} ms, worst ${sorted.at(-1).toFixed(2)} ms`);
  console.log(`memory after the run: JavaScript heap ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MB, ` +
    `WebAssembly memory ${(wasmBytes / 1048576).toFixed(1)} MB; run file copied to storage ${(stored / 1024).toFixed(0)} kB`);
  await context.close();
} finally {
  await browser.close();
  server.stop();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's figures: time from navigation to an interactive panel on 127.0.0.1 in
// Debian's chromium (first visit and with the offline copy), and the site's transfer size, raw and
// gzip-compressed. Needs the site built (./make.sh web --build-only).
//   node bench/web_site.js [RUNS]
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";

import { SITE, launch, missing, serve } from "../web/tests/site_fixture.js";

const runs = Number(process.argv[2] || 15);

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const why = missing();
if (why) {
  console.error(`web benchmark not run: ${why}`);
  process.exit(77);
}

let raw = 0;
let gzip = 0;
const largest = [];
for (const path of files(SITE)) {
  const bytes = readFileSync(path);
  raw += bytes.length;
  const packed = gzipSync(bytes, { level: 9 }).length;
  gzip += packed;
  largest.push([relative(SITE, path), bytes.length, packed]);
}
largest.sort((a, b) => b[1] - a[1]);
console.log(`site: ${largest.length} files, ${(raw / 1024).toFixed(1)} kB raw, ${(gzip / 1024).toFixed(1)} kB gzip`);
for (const [name, size, packed] of largest.slice(0, 5)) {
  console.log(`  ${name}: ${(size / 1024).toFixed(1)} kB raw, ${(packed / 1024).toFixed(1)} kB gzip`);
}

const server = await serve();
const browser = await launch();
try {
  const timings = { first: [], offline: [] };
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    for (const visit of ["first", "offline"]) {
      await page.goto(server.url + "index.html");
      await page.waitForSelector("body[data-ready=true]");
      timings[visit].push(await page.evaluate(() => performance.getEntriesByName("panel-ready")[0].startTime));
      if (visit === "first") {
        await page.evaluate(() => navigator.serviceWorker.ready);
        await context.setOffline(true);
      }
    }
    await context.close();
  }
  for (const [visit, values] of Object.entries(timings)) {
    console.log(`navigation to interactive panel, ${visit === "first" ? "first visit" : "offline copy"}: ` +
      `median ${median(values).toFixed(1)} ms, worst ${Math.max(...values).toFixed(1)} ms (${values.length} runs)`);
  }
} finally {
  await browser.close();
  server.stop();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The runs page in Debian's chromium: run files placed in the browser's private file system are
// listed with operator, duration and score, downloaded byte for byte one by one and all in one
// .zip, and deleted only after the question is answered yes.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { catalogue, launch, missing, openPage, serve, watchedContext } from "./site_fixture.js";

const skip = missing() || false;
const CRLF = "\r\n";

// A run file as the console writes it: Windows-1250 (ó is 0xF3, ő is 0xF5), CRLF lines.
function runFile(operator, days, hours, score) {
  const lines = ["#~~~ZAV-II~~~#", operator, "&--------------------------------------&",
    "&IDO& 0 DDD 0 HHH Igényelt teljesítmény: 460 MW", "&Co&  0.00",
    "&--------------------------------------&", `&IDO& ${days} DDD ${hours} HHH Igényelt teljesítmény: 460 MW`,
    "&GWS& 16.24"];
  if (score !== null) lines.push(`&SCW& ${score}`, `&SCO& ${score}`);
  const text = lines.join(CRLF) + CRLF;
  const cp1250 = { "ó": 0xf3, "é": 0xe9, "í": 0xed, "ő": 0xf5, "ű": 0xfb, "á": 0xe1 };
  return Buffer.from([...text].map((c) => cp1250[c] ?? c.charCodeAt(0)));
}

const RUNS = [
  // name, operator, days, hours, score (null: a run not ended yet)
  ["Bem_zav001.dat", "Bemutató futás", 5, 12, 16],
  ["Kis_zav001.dat", "Kiss Győző", 0, 6, null],
];

async function placeRuns(tab, runs) {
  for (const [name, operator, days, hours, score] of runs) {
    const bytes = [...runFile(operator, days, hours, score)];
    await tab.evaluate(async ([name, bytes]) => {
      const root = await navigator.storage.getDirectory();
      const folder = await root.getDirectoryHandle("ZAV", { create: true });
      const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
      await writable.write(new Uint8Array(bytes));
      await writable.close();
    }, [name, bytes]);
  }
  await tab.reload();
  await tab.waitForSelector("body[data-ready=true]");
}

async function downloaded(tab, click) {
  const [download] = await Promise.all([tab.waitForEvent("download"), click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

describe("runs page", { skip }, () => {
  let server;
  let browser;
  before(async () => {
    server = await serve();
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });

  test("an empty store says so and offers nothing to download", async () => {
    const texts = catalogue("ZAV.ini");
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "runs.html");
    assert.ok(await tab.isVisible("#runs-empty"));
    assert.equal((await tab.textContent("#runs-empty")).trim(), texts.get(1509));
    assert.ok(await tab.isDisabled("#download-all"));
    await context.close();
    assert.deepEqual(faults, []);
  });

  for (const [language, file, lang] of [["Hungarian", "runs.html", "ZAV.ini"], ["English", "runs.en.html", "ZAV_en.ini"]]) {
    test(`${language}: the runs are listed with operator, duration and score`, async () => {
      const texts = catalogue(lang);
      const { context, faults } = await watchedContext(browser);
      const tab = await openPage(context, faults, server.url + file);
      await placeRuns(tab, RUNS);
      assert.equal((await tab.textContent("h1")).trim(), texts.get(1500));
      const rows = await tab.$$eval("#runs tbody tr", (trs) =>
        trs.map((tr) => [...tr.children].map((td) => td.textContent)));
      assert.deepEqual(rows.map((r) => [r[0], r[1], r[3], r[4], r[5], r[6]]), [
        ["Bem_zav001.dat", "Bemutató futás", `5 ${texts.get(110)} 12 ${texts.get(111)}`, "16", texts.get(1505), texts.get(1507)],
        ["Kis_zav001.dat", "Kiss Győző", `0 ${texts.get(110)} 6 ${texts.get(111)}`, "", texts.get(1505), texts.get(1507)],
      ]);
      assert.ok(rows.every((r) => r[2].length > 0), "a run without its date");
      await context.close();
      assert.deepEqual(faults, []);
    });
  }

  test("one run and all runs download byte for byte", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "runs.html");
    await placeRuns(tab, RUNS);
    const one = await downloaded(tab, () => tab.click("tr[data-name='Kis_zav001.dat'] button.download"));
    assert.equal(one.name, "Kis_zav001.dat");
    assert.deepEqual(one.bytes, runFile(...RUNS[1].slice(1)));

    const all = await downloaded(tab, () => tab.click("#download-all"));
    assert.equal(all.name, "ZAV.zip");
    // Read back by an independent reader: python's zipfile checks every CRC.
    const folder = mkdtempSync(join(tmpdir(), "atomsim-zip-"));
    writeFileSync(join(folder, "all.zip"), all.bytes);
    const listing = JSON.parse(execFileSync("python3", ["-c",
      "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
      "print(json.dumps({i.filename: list(z.read(i)) for i in z.infolist()}))", join(folder, "all.zip")]));
    assert.deepEqual(Object.keys(listing), RUNS.map((r) => r[0]));
    for (const run of RUNS) assert.deepEqual(Buffer.from(listing[run[0]]), runFile(...run.slice(1)), run[0]);
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("a run is deleted only when the question is answered yes", async () => {
    const texts = catalogue("ZAV.ini");
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "runs.html");
    await placeRuns(tab, RUNS);
    for (const [answer, left] of [[false, ["Bem_zav001.dat", "Kis_zav001.dat"]], [true, ["Kis_zav001.dat"]]]) {
      const asked = [];
      tab.once("dialog", async (dialog) => {
        asked.push(dialog.message());
        await (answer ? dialog.accept() : dialog.dismiss());
      });
      await tab.click("tr[data-name='Bem_zav001.dat'] button.delete");
      await tab.waitForFunction((n) => document.querySelectorAll("#runs tbody tr").length === n &&
        document.querySelector("#runs tbody tr") !== null, left.length);
      assert.deepEqual(asked, [texts.get(1508).replace("%1", "Bem_zav001.dat")]);
      assert.deepEqual(await tab.$$eval("#runs tbody tr", (trs) => trs.map((tr) => tr.dataset.name)), left);
    }
    await context.close();
    assert.deepEqual(faults, []);
  });
});

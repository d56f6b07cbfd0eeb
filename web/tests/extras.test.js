// SPDX-License-Identifier: GPL-3.0-or-later
// The panel page's extras in Debian's chromium: the desktop's code-added menus with its texts
// and order, the description, plant pages and about box from the same sources, the tick sounds
// skipped at short intervals, the trend windows over a fake source, zoom and language.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { recordCalls, signIn } from "./console_fixture.js";
import { ROOT, catalogue, launch, missing, openPage as openSite, serve, watchedContext } from "./site_fixture.js";

const skip = missing() || false;
// The panel page signed in, every call into the console noted in window.calls.
async function openPage(context, faults, url) {
  const tab = await openSite(context, faults, url);
  await signIn(tab, "Teszt");
  await recordCalls(tab);
  return tab;
}
const plain = (text) => text.replace(/&(.)/g, "$1").trim();
// The title line ("# ...") of a description source.
const sourceTitle = (name) => /^# (.*)$/m.exec(readFileSync(join(ROOT, "tools", "descriptions", "texts", name), "utf8"))[1];

// Added menu entries: [id, catalogue number].
const MENU_TEXTS = [
  ["exercise-load", 1043], ["exercise-goals", 1459], ["snapshot-save", 841], ["snapshot-resume", 842],
  ["snapshot-export", 1540], ["snapshot-import", 1541], ["speed-menu", 835], ["speed-250", 836],
  ["speed-500", 837], ["speed-1000", 838], ["speed-2000", 839], ["speed-5000", 840],
  ["trend-menu", 1100], ["trend-new", 1101], ["trend-preset-0", 1102], ["trend-preset-3", 1105],
  ["information-menu", 1470], ["reactivity-balance", 1471], ["language-menu", 860],
  ["language-hu", 861], ["language-en", 862], ["zoom-menu", 740], ["zoom-fit", 741], ["zoom-original", 742],
];
// The menu bar from left to right, as the desktop builds it.
const MENU_BAR = ["exercise-load", "exercise-goals", "Uj1", "Folytasd1", "Stop1", "snapshot-save",
  "snapshot-resume", "snapshot-export", "snapshot-import", "Vege1", "N1", "Id1", "speed-menu", "trend-menu",
  "information-menu", "language-menu", "zoom-menu", "Sg1"];

// A click on a panel control -> [dialog title number, tab, description source of that tab].
const PAGE_LINKS = [
  ["Lteljesit", 650, 2, "ZAV_3"],
  ["Label1", 650, 0, "ZAV_1"],
  ["LEDBeHo", 650, 1, "ZAV_2"],
  ["Lxenon", 650, 3, "ZAV_4"],
  ["LSGoz", 600, 0, "ZAV_5"],
  ["LSGozt1", 600, 1, "ZAV_6"],
  ["LGen2", 600, 2, "ZAV_7"],
  ["LETelj", 600, 3, "ZAV_8"],
];

// A trends source as the core's (console/web/trend_json.h), over points the test adds.
function installFakeSource() {
  const quantities = Array.from({ length: 35 }, (_, index) => ({ index, tag: `q${index}`, name: `Quantity ${index}`, decimals: 2 }));
  const presets = [{ name: "Reaktor", title: "Trend – Reaktor", quantities: [4, 11, 3, 0] }];
  const fake = { hours: [], ticks: 0, asked: [], run: 0 };
  fake.add = (n) => {
    for (let i = 0; i < n; i++) { fake.hours.push(fake.hours.length); fake.ticks++; }
  };
  fake.newRun = (n) => { fake.hours = []; fake.ticks = 0; fake.run += 0.5; fake.add(n); };
  const source = {
    presets: () => JSON.stringify({ quantities, presets }),
    points(since) {
      fake.asked.push(since);
      const value = (q, h) => (q === 4 && h === 1 ? null : h * 10 + q + fake.run);
      const from = Math.min(since, fake.hours.length);
      const hours = fake.hours.slice(from);
      const before = fake.hours[from - 1];
      return JSON.stringify({ from, count: fake.hours.length, ticks: fake.ticks, bucketPoints: 0,
        previous: from === 0 ? null : [before, ...quantities.map((q) => value(q.index, before))],
        hours, values: quantities.map((q) => hours.map((h) => value(q.index, h))) });
    },
  };
  window.fakeTrends = fake;
  return window.atomsimExtras.setTrendSource(source);
}

describe("panel page extras", { skip }, () => {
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

  for (const [language, file, ini] of [["Hungarian", "index.html", "ZAV.ini"], ["English", "index.en.html", "ZAV_en.ini"]]) {
    test(`${language}: the desktop's menus in its order and with its texts; choices reach the core`, async () => {
      const texts = catalogue(ini);
      const { context, faults } = await watchedContext(browser);
      const tab = await openPage(context, faults, server.url + file);
      const bar = await tab.evaluate(() => [...document.querySelectorAll("#menus > button, #menus > .menu > button")].map((b) => b.id));
      assert.deepEqual(bar, MENU_BAR);
      assert.equal(await tab.isVisible("#N1"), false, "the difficulty menu hidden, as the desktop window hides it");
      for (const [id, number] of MENU_TEXTS) {
        assert.equal(await tab.evaluate((id) => document.getElementById(id).textContent, id), plain(texts.get(number)), id);
      }
      await tab.click("#speed-menu");
      assert.equal(await tab.getAttribute("#speed-2000", "aria-checked"), "true", "the core's default interval");
      await tab.click("#speed-250");
      await tab.click("#snapshot-save");
      const calls = await tab.evaluate(() => window.calls);
      assert.deepEqual(calls, [{ call: "menu", action: "speed-250" }, { call: "menu", action: "snapshot-save" }]);
      await context.close();
      assert.deepEqual(faults, []);
    });

    test(`${language}: description, about box and the plant pages a readout opens`, async () => {
      const texts = catalogue(ini);
      const suffix = ini === "ZAV.ini" ? "" : "_en";
      const { context, faults } = await watchedContext(browser);
      const tab = await openPage(context, faults, server.url + file);
      await tab.click("#Sg1");
      await tab.click("#Lers1");
      const dialog = tab.locator("#info-window");
      await dialog.waitFor({ state: "visible" });
      assert.equal(await dialog.locator(".info-title").textContent(), texts.get(31));
      assert.equal(await dialog.locator("h3").first().textContent(), sourceTitle(`ZAV_0${suffix}.txt`).replace(/\*/g, ""));
      assert.ok(await tab.evaluate((t) => window.find(t), texts.get(31)), "real text, found by the browser's search");
      await tab.keyboard.press("F2");
      assert.deepEqual(await tab.evaluate(() => window.calls.filter((c) => c.call === "keyDown")), [],
        "the open window keeps the console's keys, as a modal one does");
      await dialog.getByRole("button", { name: texts.get(10) }).click();
      await dialog.waitFor({ state: "hidden" });

      await tab.click("#Sg1");
      await tab.click("#Nvjegy1");
      for (const number of [402, 407, 873, 874, 875]) {
        assert.ok((await dialog.textContent()).includes(texts.get(number)), `about box text ${number}`);
      }
      await tab.keyboard.press("Escape");
      await dialog.waitFor({ state: "hidden" });

      for (const [control, title, page, source] of PAGE_LINKS) {
        await tab.click(`#${control}`, { force: true });
        await dialog.waitFor({ state: "visible" });
        assert.equal(await dialog.locator(".info-title").textContent(), texts.get(title), control);
        const selected = dialog.locator("[role=tab][aria-selected=true]");
        assert.equal(await selected.getAttribute("id"), `${title === 650 ? "info-primary" : "info-steam"}-tab${page}`, control);
        const panel = dialog.locator("[role=tabpanel]:not([hidden])");
        assert.equal(await panel.locator("h3").first().textContent(), sourceTitle(`${source}${suffix}.txt`).replace(/\*/g, ""), control);
        const pictures = await panel.locator("img").evaluateAll((images) => images.map((i) => i.complete && i.naturalWidth > 0));
        assert.ok(pictures.length > 0 && pictures.every(Boolean), `${control}: every picture of the page shows`);
        await tab.keyboard.press("Escape");
        await dialog.waitFor({ state: "hidden" });
      }
      await context.close();
      assert.deepEqual(faults, []);
    });
  }

  test("the information pages by themselves: every picture loads, every tab names its page", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await context.newPage();
    tab.on("console", (m) => m.type() === "error" && faults.push(m.text()));
    for (const page of ["info.html", "info.en.html"]) {
      await tab.goto(server.url + page);
      const images = await tab.locator("img").evaluateAll((all) => all.map((i) => [i.getAttribute("src"), i.complete && i.naturalWidth > 0, i.alt]));
      assert.equal(images.length, 12, page);
      for (const [src, shown, alt] of images) {
        assert.ok(shown, `${page}: ${src} shows`);
        assert.ok(alt.length > 0, `${page}: ${src} has a text`);
      }
      const tabs = await tab.locator("[role=tab]").evaluateAll((all) => all.map((t) => t.textContent));
      assert.equal(tabs.length, 8, page);
    }
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("tick sounds play through Web Audio, skipped where longer than the tick interval", async () => {
    const { context, faults } = await watchedContext(browser);
    await context.addInitScript(() => {
      window.soundStarts = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.soundStarts.push(Math.round(this.buffer.duration * 1000));
        return start.apply(this, args);
      };
    });
    const tab = await openPage(context, faults, server.url + "index.html");
    await tab.click("#centralwidget-area", { position: { x: 5, y: 5 } }); // the user's first act lets the page sound
    // [file, interval, heard]: Start.Wav lasts 140 ms, Utalap.wav 370 ms, Mus.wav 356 ms.
    const cases = [["Start.Wav", 250, true], ["Utalap.wav", 250, false], ["Utalap.wav", 500, true],
      ["Mus.wav", 250, false], ["Mus.wav", 2000, true], ["Start.Wav", 100, false]];
    for (const [i, [file, tickIntervalMs]] of cases.entries()) {
      await tab.evaluate(([file, tickIntervalMs]) => document.dispatchEvent(
        new CustomEvent("atomsim:sound", { detail: { file, tickIntervalMs } })), [file, tickIntervalMs]);
      await tab.waitForFunction((n) => window.atomsimExtras.sounds.played.length === n, i + 1);
    }
    await tab.evaluate(() => document.dispatchEvent(new CustomEvent("atomsim:sound", { detail: { file: "../sw.js", tickIntervalMs: 5000 } })));
    assert.deepEqual(await tab.evaluate(() => window.atomsimExtras.sounds.played),
      cases.map(([file, , played]) => ({ file, played })));
    assert.deepEqual(await tab.evaluate(() => window.soundStarts), [140, 370, 356]);
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("trend windows: a preset drawn from the source, redrawn at each tick, anew after a new run", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    await tab.evaluate(installFakeSource);
    await tab.evaluate(() => window.fakeTrends.add(5));
    await tab.click("#trend-menu");
    await tab.click("#trend-preset-0");
    const win = tab.locator(".trend-window");
    await win.locator(".uplot canvas").waitFor();
    assert.equal(await win.locator("h2").textContent(), "Trend – Reaktor");
    const legend = await win.locator(".u-legend .u-label").allTextContents();
    assert.deepEqual(legend.slice(-4), ["Quantity 4", "Quantity 11", "Quantity 3", "Quantity 0"]);
    const chartData = () => tab.evaluate(async () => [...(await window.atomsimExtras.trends()).windows][0].state.chart.data);
    let data = await chartData();
    assert.deepEqual(data[0], [0, 1, 2, 3, 4]);
    assert.deepEqual(data[1], [4, null, 24, 34, 44], "a value that is no number is a gap");
    assert.equal(await tab.evaluate(async () => [...(await window.atomsimExtras.trends()).windows][0].state.chart.series[1].value(null, 1234.5)),
      "1234,50", "the Hungarian page's decimal comma, the quantity's decimals, no grouping");

    await tab.evaluate(() => { window.fakeTrends.asked.length = 0; window.fakeTrends.add(2); document.dispatchEvent(new CustomEvent("atomsim:tick")); });
    data = await chartData();
    assert.deepEqual(data[0], [0, 1, 2, 3, 4, 5, 6]);
    assert.deepEqual(await tab.evaluate(() => window.fakeTrends.asked), [5], "only the new points are asked for");

    await tab.evaluate(() => { window.fakeTrends.asked.length = 0; window.fakeTrends.newRun(8); document.dispatchEvent(new CustomEvent("atomsim:tick")); });
    data = await chartData();
    assert.deepEqual(data[0], [0, 1, 2, 3, 4, 5, 6, 7]);
    assert.deepEqual(data[1].slice(0, 3), [4.5, null, 24.5]);
    assert.deepEqual(await tab.evaluate(() => window.fakeTrends.asked), [7, 0], "a new run is read anew");

    // Not modal: the console's keys still reach the core.
    await tab.keyboard.press("F1");
    assert.ok((await tab.evaluate(() => window.calls)).some((c) => c.call === "keyDown"));
    await win.locator("button.close").click();
    assert.equal(await tab.locator(".trend-window").count(), 0);
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("a new trend window takes at most four quantities", async () => {
    const texts = catalogue("ZAV.ini");
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    await tab.evaluate(installFakeSource);
    await tab.click("#trend-menu");
    await tab.click("#trend-new");
    const win = tab.locator(".trend-window");
    assert.equal(await win.locator("h2").textContent(), texts.get(1106));
    await win.locator("summary").click();
    const boxes = win.locator("fieldset input");
    for (let i = 0; i < 5; i++) await boxes.nth(i).click();
    assert.equal(await win.locator("fieldset input:checked").count(), 4);
    assert.equal(await win.locator(".note").textContent(), texts.get(1112));
    assert.equal(await win.locator("h2").textContent(), texts.get(1300).replace("%1", "Quantity 0, Quantity 1, Quantity 2, Quantity 3"));
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("zoom: the design size kept for the next visit; the language menu opens the other page", async () => {
    const { context, faults } = await watchedContext(browser, { viewport: { width: 600, height: 400 } });
    const tab = await openPage(context, faults, server.url + "index.html");
    const factor = () => tab.evaluate(() => document.getElementById("centralwidget").getScreenCTM().a);
    assert.ok(await factor() < 1, "fitted to the small window");
    await tab.click("#zoom-menu");
    await tab.click("#zoom-original");
    assert.equal(await factor(), 1);
    await tab.reload();
    await tab.waitForSelector("body[data-ready=true]");
    await signIn(tab, "Teszt");
    assert.equal(await factor(), 1);
    assert.equal(await tab.getAttribute("#zoom-original", "aria-checked"), "true");
    await tab.click("#zoom-menu");
    await tab.click("#zoom-fit");
    assert.ok(await factor() < 1);
    await tab.click("#language-menu");
    await tab.click("#language-en");
    await tab.waitForURL(/index\.en\.html$/);
    await context.close();
    assert.deepEqual(faults, []);
  });
});

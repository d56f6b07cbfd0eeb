// SPDX-License-Identifier: GPL-3.0-or-later
// The panel page running the console core in Debian's chromium: the run of
// tests/data/web_run/web_run.scenario made with the page's clicks, keys and menus at the fastest
// speed gives, downloaded from the runs page, the very run file the desktop records for the
// scenario (its SHA-256 pinned in tests/data/web_run/expected.sha256, which the native test
// web_console.desktop_pin checks against the desktop program); the boxes and questions are
// dialogs; no tick comes while one is open.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { chooseMenu, closeBox, openBoxes, openConsole, signIn, ticks } from "./console_fixture.js";
import { ROOT, catalogue, launch, missing, serve, watchPage, watchedContext } from "./site_fixture.js";

const skip = missing() || false;
const PIN = readFileSync(join(ROOT, "tests", "data", "web_run", "expected.sha256"), "utf8").split(/\s+/);

describe("the console in the page", { skip }, () => {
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

  test("the scenario's run made in the page downloads as the desktop's run file, byte for byte", async () => {
    const texts = catalogue("ZAV.ini");
    const { context, faults } = await watchedContext(browser);
    const tab = await openConsole(context, faults, server.url + "index.html", { watchPage });
    await signIn(tab, "Web Teszt");
    await tab.click("#CheckBox5"); // test off
    for (const [field, text] of [["Edit1", "0"], ["Edit2", "6"], ["Edit3", "0"]]) await tab.fill(`#${field}`, text);
    await chooseMenu(tab, "speed-250");
    assert.equal(await tab.getAttribute("#speed-250", "aria-checked"), "true");
    await tab.click("#Button1");
    assert.equal(await tab.isVisible("#BitBtn7"), true, "the running layout shows at once");
    await ticks(context, tab, 2);
    await tab.click("#BiSwitch1");
    await tab.keyboard.press("F2");
    await ticks(context, tab, 3);
    await tab.click("#SBgozf1Up");
    await tab.keyboard.press("F7");
    await ticks(context, tab, 3);
    await tab.click("#SpcontrolUp");
    await tab.keyboard.press("Home");
    await tab.click("#SpBoronDown");
    await ticks(context, tab, 4);
    assert.deepEqual(await openBoxes(tab), []);
    await chooseMenu(tab, "Stop1");
    await context.clock.runFor(5000);
    assert.equal(await tab.evaluate(() => window.ticks), 12, "no tick after Stop");
    await chooseMenu(tab, "Folytasd1");
    await ticks(context, tab, 4);
    await tab.keyboard.press("Escape");
    await ticks(context, tab, 4);
    await chooseMenu(tab, "Stop1");
    assert.ok((await tab.inputValue("#Memo1")).length > 0);
    assert.match(await tab.textContent("#Id1"), /4 /);

    // A trend window draws the core's own trend history: every point of the run so far.
    await chooseMenu(tab, "trend-preset-0");
    await tab.waitForSelector(".trend-window");
    const drawn = await tab.evaluate(async () => [...(await window.atomsimExtras.trends()).windows][0].state.chart.data[0].length);
    const held = await tab.evaluate(() => JSON.parse(window.atomsimCore.trends.points(0)).count);
    assert.ok(held >= 20, `${held} trend points after 20 ticks`);
    assert.equal(drawn, held);
    await tab.locator(".trend-window button.close").click();

    await chooseMenu(tab, "Vege1");
    const [first] = await openBoxes(tab);
    assert.deepEqual(first.buttons, [texts.get(864), texts.get(865)]);
    // No is the default answer: Enter on the open question would say No.
    assert.equal(await tab.evaluate(() => document.activeElement.textContent), texts.get(865));
    await closeBox(tab, texts.get(864));
    await closeBox(tab, texts.get(864));
    const score = await closeBox(tab, texts.get(1));
    assert.match(score.text, /=0$/);
    // The session is over: the page begins a new one, the run file stored.
    await tab.waitForSelector("dialog.identity[open]");

    await tab.goto(server.url + "runs.html");
    await tab.waitForSelector("tr[data-name='Web_zav001.dat']");
    const [download] = await Promise.all([tab.waitForEvent("download"),
      tab.click("tr[data-name='Web_zav001.dat'] button.download")]);
    assert.equal(download.suggestedFilename(), PIN[1]);
    const bytes = readFileSync(await download.path());
    assert.equal(createHash("sha256").update(bytes).digest("hex"), PIN[0]);
    await context.close();
    assert.deepEqual(faults, []);
  });
});

// SPDX-License-Identifier: GPL-3.0-or-later
// The panel page in Debian's chromium: the form's controls and the catalogue's texts in both
// languages, the keys and clicks handed to the console session, the key help, the question before
// leaving a recorded run, the offline copy, and nothing but 127.0.0.1 asked for.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { recordCalls, signIn } from "./console_fixture.js";
import { ROOT, catalogue, keyTable, launch, missing, openPage, serve, watchedContext } from "./site_fixture.js";

const skip = missing() || false;
const plain = (text) => text.replace(/&(.)/g, "$1");

// Every object name of the main window's form: widgets and menu actions.
const formNames = (() => {
  const ui = readFileSync(join(ROOT, "assets", "forms", "atomsim_main_window.ui"), "utf8");
  const names = [...ui.matchAll(/<(?:widget|action) class="[^"]*" name="([^"]+)"|<action name="([^"]+)"/g)]
    .map((m) => m[1] || m[2]);
  return names.filter((name) => !["Form1", "centralwidget", "menubar"].includes(name));
})();

// Controls whose text the catalogue gives: [id, how to read it, catalogue number].
const CATALOGUE_TEXTS = [
  ["Label1", "text", 301],
  ["Label9", "text", 309],
  ["Label54", "text", 354],
  ["Label91", "text", 870],
  ["Label56", "text", 110],
  ["Button1", "text", 42],
  ["BitBtn7", "text", 256],
  ["CheckBox5-box", "text", 872],
  ["CheckBox5-box", "title", 871],
  ["Vege1", "menu", 5],
  ["Uj1", "menu", 9],
  ["Nvjegy1", "menu", 401],
  ["Label2", "tooltip", 502],
  ["Lteljesit", "tooltip", 587],
];

describe("panel page", { skip }, () => {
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

  for (const [page, file, lang] of [["Hungarian", "index.html", "ZAV.ini"], ["English", "index.en.html", "ZAV_en.ini"]]) {
    test(`${page} page: every control of the form, texts from the catalogue`, async () => {
      const texts = catalogue(lang);
      const { context, faults } = await watchedContext(browser);
      const tab = await openPage(context, faults, server.url + file);
      assert.equal(await tab.title(), texts.get(402));
      const ids = await tab.evaluate(() => [...document.querySelectorAll("[id]")].map((e) => e.id));
      const absent = formNames.filter((name) => !ids.includes(name));
      assert.deepEqual(absent, [], "form controls missing from the page");
      for (const [id, how, number] of CATALOGUE_TEXTS) {
        const expected = how === "menu" ? plain(texts.get(number)) : texts.get(number);
        const actual = await tab.evaluate(([id, how]) => {
          const element = document.getElementById(id);
          if (how === "title") return element.title;
          if (how === "tooltip") return element.querySelector("title").textContent;
          return element.textContent.trim();
        }, [id, how]);
        assert.equal(actual, expected.trim(), `${id} (${how}) should be catalogue text ${number}`);
      }
      // Real text, found by the browser's own search (once the identity dialog is answered).
      await signIn(tab, "Kereső");
      assert.ok(await tab.evaluate((t) => {
        getSelection().removeAllRanges(); // the search goes on from the selection
        return window.find(t);
      }, texts.get(301)));
      await context.close();
      assert.deepEqual(faults, []);
    });
  }

  test("both languages show the same panel: the same elements at the same places", async () => {
    const { context, faults } = await watchedContext(browser);
    const layouts = [];
    for (const file of ["index.html", "index.en.html"]) {
      const tab = await openPage(context, faults, server.url + file);
      layouts.push(await tab.evaluate(() => [...document.querySelectorAll("#centralwidget *")].map((e) =>
        [e.tagName, e.id, ...["x", "y", "width", "height", "transform", "display"].map((a) => e.getAttribute(a))])));
    }
    assert.ok(layouts[0].length > 300);
    assert.deepEqual(layouts[1], layouts[0]);
    await context.close();
    assert.deepEqual(faults, []);
  });

  // The form's style sheet as the browser draws it: [selector, CSS property, value].
  const FORM_STYLE = [
    ["#centralwidget > rect", "fill", "rgb(0, 0, 255)"],
    ["#Panel1 > rect", "fill", "rgb(128, 0, 128)"],
    ["#Panel2 > rect", "fill", "rgb(0, 0, 128)"],
    ["#Panel11 > rect", "fill", "rgb(128, 128, 128)"],
    ["#Label1", "fill", "rgb(0, 255, 255)"],
    ["#Label1", "font-size", "16px"],
    ["#Label2", "font-size", "12px"],
    ["#Lteljesit", "fill", "rgb(255, 255, 255)"],
    ["#Lteljesit", "font-size", "14px"],
    ["#Lteljesit", "text-anchor", "end"],
    ["#Label67", "fill", "rgb(255, 255, 0)"],
    ["#Label21", "font-size", "10px"],
    ["#Memo1", "font-weight", "400"],
    ["#Memo1", "background-color", "rgb(255, 255, 255)"],
    ["#Edit1", "font-size", "13px"],
    ["#Button1", "font-weight", "700"],
    ["#CheckBox1-box", "font-size", "11px"],
  ];

  test("the panel's colours, fonts and alignment follow the form's style sheet", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    for (const [selector, property, expected] of FORM_STYLE) {
      const actual = await tab.$eval(selector, (e, p) => getComputedStyle(e).getPropertyValue(p), property);
      assert.equal(actual, expected, `${selector} ${property}`);
    }
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("the app manifest's icons are there at their sizes", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.en.html");
    const icons = await tab.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
      const seen = [];
      for (const icon of manifest.icons) {
        const image = new Image();
        image.src = icon.src;
        await image.decode();
        seen.push([icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`]);
      }
      return { lang: manifest.lang, start: manifest.start_url, seen };
    });
    assert.equal(icons.lang, "en");
    assert.equal(icons.start, "index.en.html");
    assert.ok(icons.seen.length >= 3);
    for (const [declared, actual] of icons.seen) assert.equal(actual, declared);
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("every console key reaches the core with its virtual-key code, the browser's action kept off", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    await signIn(tab, "Kulcs");
    await recordCalls(tab);
    await tab.evaluate(() => (window.stillHere = true));
    const keys = keyTable();
    for (const { key } of keys) await tab.keyboard.press(key);
    await tab.keyboard.press("Shift+F1"); // modifiers are not looked at, as on the desktop
    const calls = await tab.evaluate(() => window.calls);
    assert.deepEqual(calls, [...keys.map(({ vk }) => ({ call: "keyDown", virtualKey: vk })),
      { call: "keyDown", virtualKey: 112 }]);
    assert.equal(await tab.evaluate(() => window.stillHere), true, "F5 reloaded the page");
    // Home and End inside a time-step field move its caret instead.
    await tab.click("#Edit2");
    await tab.keyboard.press("Home");
    await tab.keyboard.press("End");
    assert.equal((await tab.evaluate(() => window.calls)).length, keys.length + 1);
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("each key's control is on the panel, names its key, and the key help lists it", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    await signIn(tab, "Kulcs");
    await recordCalls(tab);
    for (const { key, control } of keyTable()) {
      assert.equal(await tab.getAttribute(`#${control}`, "aria-keyshortcuts"), key, control);
      assert.ok((await tab.getAttribute(`#${control}`, "aria-label") ?? (await tab.textContent(`#${control}`))).trim(),
        `${control} has no accessible name`);
    }
    await tab.click("#keys-button");
    const rows = await tab.locator("#keys-dialog tbody tr").allTextContents();
    assert.equal(rows.length, keyTable().length);
    assert.ok(await tab.locator("#keys-dialog").isVisible());
    // The open help keeps the keys: Esc closes it instead of reaching the core.
    await tab.keyboard.press("Escape");
    assert.ok(!(await tab.locator("#keys-dialog").isVisible()));
    assert.deepEqual(await tab.evaluate(() => window.calls), []);
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("clicks, boxes, fields and menus reach the core, and the panel shows what it made of them", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    await signIn(tab, "Kattintó");
    await recordCalls(tab);
    await tab.click("#CheckBox1");
    await tab.fill("#Edit2", "3");
    await tab.click("#Sg1");
    await tab.keyboard.press("Escape"); // closes the open menu
    assert.ok(!(await tab.isVisible("#Nvjegy1")));
    await tab.click("#speed-menu");
    assert.ok(await tab.isVisible("#speed-500"));
    await tab.click("#speed-500");
    assert.ok(!(await tab.isVisible("#speed-500")), "the menu closes after its choice");
    // The core's state: the speed ticked, the fine step on.
    assert.equal(await tab.getAttribute("#speed-500", "aria-checked"), "true");
    assert.equal(await tab.getAttribute("#speed-2000", "aria-checked"), "false");
    assert.ok(await tab.isChecked("#CheckBox1"));
    await tab.click("#Button1");
    const calls = await tab.evaluate(() => window.calls);
    assert.deepEqual(calls.filter((c) => c.call !== "keyDown"), [
      { call: "checked", control: "CheckBox1", on: true },
      { call: "editText", control: "Edit2", text: "3" },
      { call: "menu", action: "speed-500" },
      { call: "click", control: "Button1" },
    ]);
    // The running layout, the fields locked.
    assert.ok(await tab.isVisible("#BitBtn7"));
    assert.ok(!(await tab.isVisible("#Button1")));
    assert.ok(await tab.isDisabled("#Edit1"));
    assert.ok(await tab.isEnabled("#Stop1"));
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("an arrow held down repeats after its 400 ms every 100 ms, as the form says", async () => {
    const { context, faults } = await watchedContext(browser);
    await context.clock.install();
    const tab = await openPage(context, faults, server.url + "index.html");
    await signIn(tab, "Nyíl");
    await context.clock.pauseAt(new Date(Date.now() + 3600_000));
    await tab.click("#Button1"); // the rod buttons show while a run goes on
    await recordCalls(tab);
    const clicks = () => tab.evaluate(() => window.calls.filter((c) => c.control === "SpcontrolDown").length);
    await tab.hover("#SpcontrolDown");
    await tab.mouse.down();
    const seen = [await clicks()];
    for (const ms of [399, 1, 99, 1, 200]) {
      await context.clock.runFor(ms);
      seen.push(await clicks());
    }
    await tab.mouse.up();
    await context.clock.runFor(1000);
    seen.push(await clicks());
    assert.deepEqual(seen, [1, 1, 1, 1, 2, 4, 4]);
    await context.close();
    assert.deepEqual(faults, []);
  });

  // The page's own beforeunload handler is what makes the browser ask. It is checked through a
  // cancelable event rather than by closing the tab: headless chromium driven by playwright now and
  // then closes the whole browser when a real leave dialog is dismissed.
  test("leaving the page asks first only while a run is recorded", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    const asks = () => tab.evaluate(() => {
      const leaving = new Event("beforeunload", { cancelable: true });
      window.dispatchEvent(leaving);
      return leaving.defaultPrevented;
    });
    assert.equal(await asks(), false, "before signing in");
    await signIn(tab, "Távozó");
    assert.equal(await asks(), false, "signed in, no run");
    await tab.click("#CheckBox5"); // test mode off: the run is recorded
    await tab.click("#Button1");
    assert.equal(await asks(), true, "a recorded run");
    await context.close();
    assert.deepEqual(faults, []);
  });

  test("the page's policy refuses a request to any other site, even on this machine", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    const elsewhere = new URL(server.url);
    elsewhere.port = String(Number(elsewhere.port) + 1); // another origin on 127.0.0.1
    const refused = await tab.evaluate(async (url) => {
      const seen = [];
      let all;
      const threeRefusals = new Promise((resolve) => (all = resolve));
      document.addEventListener("securitypolicyviolation", (e) => {
        seen.push(e.effectiveDirective);
        if (seen.length === 3) all();
      });
      await fetch(url).catch(() => {});
      const img = new Image();
      await new Promise((resolve) => {
        img.onerror = resolve;
        img.onload = resolve;
        img.src = url + "x.png";
        document.body.append(img);
      });
      const script = document.createElement("script");
      script.textContent = "window.inlineRan = true";
      document.body.append(script);
      await threeRefusals;
      return { seen: seen.sort(), inlineRan: window.inlineRan === true };
    }, elsewhere.href);
    assert.deepEqual(refused, { seen: ["connect-src", "img-src", "script-src-elem"], inlineRan: false });
    await context.close();
    assert.ok(faults.length > 0 && faults.every((f) => f.startsWith("console error: ") && f.includes("Content Security Policy")),
      faults.join("\n"));
  });

  test("after the first visit the site opens offline", async () => {
    const { context, faults } = await watchedContext(browser);
    const tab = await openPage(context, faults, server.url + "index.html");
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    for (const file of ["index.en.html", "runs.html", "index.html"]) {
      await tab.goto(server.url + file);
      await tab.waitForSelector("body[data-ready=true]");
    }
    await context.close();
    assert.deepEqual(faults, []);
  });
});

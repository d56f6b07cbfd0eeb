// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests of the running console share: signing in, the page's fake clock driving
// the ticker one tick at a time, menu choices as the operator makes them, and the core's boxes.

// The panel page with the browser's clock paused, so that ticks come only when a test lets time
// pass; resolves once the identity dialog is up.
export async function openConsole(context, faults, url, { watchPage }) {
  await context.clock.install();
  const tab = await context.newPage();
  watchPage(tab, faults);
  await tab.goto(url);
  await tab.waitForSelector("body[data-ready=true]");
  await context.clock.pauseAt(new Date(Date.now() + 3600_000));
  await tab.evaluate(() => {
    window.ticks = 0;
    document.addEventListener("atomsim:tick", () => window.ticks++);
  });
  await tab.waitForSelector("dialog.identity[open]");
  return tab;
}

export async function signIn(tab, name) {
  await tab.waitForSelector("dialog.identity[open]");
  await tab.fill("#identity-name", name);
  await tab.keyboard.press("Enter");
  await tab.waitForSelector("dialog.identity", { state: "detached" });
}

// n ticks at the core's interval: time passes one interval at a time, and each lets one tick in.
export async function ticks(context, tab, n) {
  for (let i = 0; i < n; ++i) {
    const before = await tab.evaluate(() => window.ticks);
    const interval = await tab.evaluate(() => window.atomsimCore.core.tickIntervalMs());
    await context.clock.runFor(interval);
    const after = await tab.evaluate(() => window.ticks);
    if (after !== before + 1) throw new Error(`tick ${i + 1} of ${n}: ${after - before} ticks came`);
  }
}

// A menu item as the operator chooses it: its menu opened, then the item clicked.
export async function chooseMenu(tab, id) {
  const opener = await tab.evaluate((id) => document.getElementById(id).closest(".menu")
    ?.querySelector("[aria-haspopup]")?.id, id);
  if (opener) await tab.click(`#${opener}`);
  await tab.click(`#${id}`);
}

// The core's open boxes, oldest first: [{caption, text, buttons}].
export function openBoxes(tab) {
  return tab.evaluate(() => [...document.querySelectorAll("dialog.core-box[open]:not(.identity)")].map((d) => ({
    caption: d.querySelector("h2").textContent,
    text: d.querySelector("p").textContent,
    buttons: [...d.querySelectorAll(".buttons button")].map((b) => b.textContent),
  })));
}

// Closes the open box with the button labelled label; resolves to what it showed.
export async function closeBox(tab, label) {
  const [box] = await openBoxes(tab);
  if (!box) throw new Error(`no box open to answer ${label}`);
  await tab.locator("dialog.core-box[open] .buttons button", { hasText: label }).first().click();
  return box;
}

// From now on every call the page makes into its console session is noted in window.calls:
// {call: "keyDown", virtualKey} | {call: "click", control} | {call: "checked", control, on} |
// {call: "editText", control, text} | {call: "menu", action}.
export function recordCalls(tab) {
  return tab.evaluate(() => {
    const session = window.atomsimCore;
    window.calls = [];
    const notes = {
      keyDown: (virtualKey) => ({ call: "keyDown", virtualKey }),
      click: (control) => ({ call: "click", control }),
      checked: (control, on) => ({ call: "checked", control, on }),
      editText: (control, text) => ({ call: "editText", control, text }),
      menu: (action) => ({ call: "menu", action }),
    };
    for (const [name, note] of Object.entries(notes)) {
      const real = session[name].bind(session);
      session[name] = (...args) => {
        window.calls.push(note(...args));
        return real(...args);
      };
    }
  });
}

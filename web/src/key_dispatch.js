// SPDX-License-Identifier: GPL-3.0-or-later
// The console's keys: one table (keys.js, from web/keys.json) from the browser's key name to the
// virtual-key code the core takes.
import { KEYS } from "./keys.js";

const byKey = new Map(KEYS.map((entry) => [entry.key, entry]));

// The table's entry of a keyboard event, or undefined. Modifiers are not looked at, as on the
// desktop; Home and End inside a text field stay the field's own, and an open dialog or menu of
// the page keeps every key, as a modal window or an open menu does on the desktop.
export function consoleKeyOf(event) {
  const entry = byKey.get(event.key);
  if (!entry || document.querySelector("dialog[open], [role=menu]:not([hidden])")) return undefined;
  const target = event.target;
  if ((event.key === "Home" || event.key === "End") && target instanceof HTMLInputElement &&
      target.type === "text") {
    return undefined;
  }
  return entry;
}

// Sends the console's keys to core.keyDown and keeps them from the browser where it allows it
// (F5 reload, F1 help, F3 find, ...). Returns the listener, for tests.
export function dispatchKeys(core, target = window) {
  const listener = (event) => {
    const entry = consoleKeyOf(event);
    if (!entry) return;
    event.preventDefault();
    event.stopPropagation();
    core.keyDown(entry.vk);
  };
  target.addEventListener("keydown", listener, { capture: true });
  return listener;
}

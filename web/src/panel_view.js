// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the core's panel model (console/web/panel_json.h) into the page, whose element ids are
// the form's object names: readouts, penalty labels, lamps, switches, what is shown, what is
// enabled, tick boxes, menu ticks, the time-step fields, the message box and the clock.

// An HTML control inside the panel's SVG is shown and hidden with its foreignObject.
function shownPart(element) {
  return element.closest("foreignObject") ?? element;
}

// The text of an SVG text element; its <title> (the hint) stays.
function setSvgText(element, text) {
  for (const node of [...element.childNodes]) if (node.nodeType === Node.TEXT_NODE) node.remove();
  element.append(text);
}

// What each element shows now, by kind and id: an unchanged value is not set again, so a tick
// touches only what it changed. Tick boxes and fields, which the operator changes too, are
// compared with what they show instead.
const shown = new Map();

function each(kind, map, fn) {
  for (const [id, value] of Object.entries(map)) {
    const key = `${kind}:${id}`;
    if (shown.get(key) === value) continue;
    const element = document.getElementById(id);
    if (!element) continue;
    fn(element, value);
    shown.set(key, value);
  }
}

export function drawPanel(panel, tickIntervalMs) {
  each("texts", panel.texts, (element, text) => setSvgText(element, text));
  each("lamps", panel.lamps, (element, colour) => {
    element.style.fill = colour;
  });
  each("switches", panel.switches, (element, down) => element.setAttribute("aria-pressed", String(down)));
  each("visible", panel.visible, (element, shown) => {
    const part = shownPart(element);
    if (shown) part.removeAttribute("display");
    else part.setAttribute("display", "none");
  });
  each("enabled", panel.enabled, (element, enabled) => {
    element.disabled = !enabled;
  });
  for (const [id, checked] of Object.entries(panel.checked)) {
    const element = document.getElementById(id);
    if (element instanceof HTMLInputElement) {
      if (element.checked !== checked) element.checked = checked;
    } else if (element && element.getAttribute("aria-checked") !== String(checked)) {
      element.setAttribute("aria-checked", String(checked));
    }
  }
  for (const [id, text] of Object.entries(panel.fields)) {
    const element = document.getElementById(id);
    if (element && element.value !== text) element.value = text;
  }
  const memo = document.getElementById("Memo1");
  const lines = panel.memo.join("\n");
  if (memo && memo.value !== lines) memo.value = lines;
  const clock = document.getElementById("Id1");
  if (clock && panel.clock && clock.textContent !== panel.clock) clock.textContent = panel.clock;
  for (const item of document.querySelectorAll("[id^=speed-]")) {
    item.setAttribute("aria-checked", String(item.id === `speed-${tickIntervalMs}`));
  }
}

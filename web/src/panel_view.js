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

function each(map, fn) {
  for (const [id, value] of Object.entries(map)) {
    const element = document.getElementById(id);
    if (element) fn(element, value);
  }
}

export function drawPanel(panel, tickIntervalMs) {
  each(panel.texts, (element, text) => {
    if (element.textContent !== text) setSvgText(element, text);
  });
  each(panel.lamps, (element, colour) => {
    element.style.fill = colour;
  });
  each(panel.switches, (element, down) => element.setAttribute("aria-pressed", String(down)));
  each(panel.visible, (element, shown) => {
    const part = shownPart(element);
    if (shown) part.removeAttribute("display");
    else part.setAttribute("display", "none");
  });
  each(panel.enabled, (element, enabled) => {
    element.disabled = !enabled;
  });
  each(panel.checked, (element, checked) => {
    if (element instanceof HTMLInputElement) element.checked = checked;
    else element.setAttribute("aria-checked", String(checked));
  });
  each(panel.fields, (element, text) => {
    if (element.value !== text) element.value = text;
  });
  const memo = document.getElementById("Memo1");
  const lines = panel.memo.join("\n");
  if (memo && memo.value !== lines) memo.value = lines;
  const clock = document.getElementById("Id1");
  if (clock && panel.clock && clock.textContent !== panel.clock) clock.textContent = panel.clock;
  for (const item of document.querySelectorAll("[id^=speed-]")) {
    item.setAttribute("aria-checked", String(item.id === `speed-${tickIntervalMs}`));
  }
}

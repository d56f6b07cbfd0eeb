// SPDX-License-Identifier: GPL-3.0-or-later
// The trend windows: the desktop's presets and a window of up to four chosen quantities, drawn
// by the chart package (vendor/uPlot.esm.js, from npm, loaded at the first window) over the
// run's trends, redrawn at every document event "atomsim:tick". They are not modal: the console
// keeps its keys while they are open.
import { createTrendHistory, shownRange } from "./trend_history.js";

const CHART_MODULE = "./vendor/uPlot.esm.js";
const CHART_STYLE = "vendor/uPlot.min.css";
const COLOURS = ["#ff0000", "#0000ff", "#008000", "#ff00ff"];
const MOST_QUANTITIES = 4;
const SPANS = ["day", "10days", "run"];

let chartLibrary; // Promise of the package's default export
function loadChart() {
  if (!chartLibrary) {
    const style = document.createElement("link");
    style.rel = "stylesheet";
    style.href = CHART_STYLE;
    document.head.append(style);
    chartLibrary = import(CHART_MODULE).then((module) => module.default);
  }
  return chartLibrary;
}

// Numbers as the desktop's charts write them: a decimal comma on the Hungarian page, a point on
// the English one, no grouping.
const DECIMAL_MARK = document.documentElement.lang === "hu" ? "," : ".";
export function numberText(value, decimals) {
  if (value === null || value === undefined || Number.isNaN(value)) return "–";
  const text = decimals === undefined ? String(Number(value.toFixed(6))) : value.toFixed(decimals);
  return text.replace(".", DECIMAL_MARK);
}

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  node.append(...children);
  return node;
}

export function createTrendWindows(texts, source) {
  const store = createTrendHistory(source);
  const windows = new Set();
  let opened = 0;

  // The chart's data: hours, then each chosen quantity's values (NaN as a gap).
  function chartData(quantities) {
    const { hours, values } = store.history;
    return [hours, ...quantities.map((q) => (values[q] ?? []).map((v) => (v === null || Number.isNaN(v) ? null : v)))];
  }

  function title(chosen, presets) {
    const sorted = (list) => [...list].sort((a, b) => a - b).join(",");
    if (chosen.length === 0) return texts.trendWindow;
    const preset = presets.presets.find((p) => sorted(p.quantities) === sorted(chosen));
    const what = preset ? preset.name : chosen.map((q) => presets.quantities[q]?.name ?? q).join(", ");
    return texts.titleOf.replace("%1", what);
  }

  function open(initial = []) {
    const presets = store.presets();
    const id = `trend-${++opened}`;
    const state = { quantities: [...initial], span: "day", chart: null };
    const heading = element("h2", { id: `${id}-title` });
    const close = element("button", { type: "button", class: "close", "aria-label": texts.close }, "×");
    const spanSelect = element("select", { id: `${id}-span` },
      ...SPANS.map((span, i) => element("option", { value: span }, texts.spans[i])));
    const spanLabel = element("label", { for: `${id}-span` }, texts.spanLabel);
    const note = element("p", { class: "note", role: "status" });
    const plot = element("div", { class: "plot" });
    const boxes = element("fieldset", { class: "quantities" }, element("legend", {}, texts.quantities));
    for (const quantity of presets.quantities) {
      const box = element("input", { type: "checkbox", value: String(quantity.index) });
      box.checked = state.quantities.includes(quantity.index);
      boxes.append(element("label", {}, box, quantity.name));
    }
    const win = element("section", { id, class: "trend-window", role: "dialog", "aria-modal": "false",
      "aria-labelledby": heading.id },
    element("header", {}, heading, close), element("div", { class: "controls" }, spanLabel, spanSelect), note, plot,
    element("details", {}, element("summary", {}, texts.quantities), boxes));
    win.style.left = `${40 + (opened % 8) * 24}px`;
    win.style.top = `${60 + (opened % 8) * 24}px`;
    document.body.append(win);
    const entry = { win, state, redraw: () => {}, presets };
    windows.add(entry);

    const rebuild = async () => {
      heading.textContent = title(state.quantities, presets);
      state.chart?.destroy();
      state.chart = null;
      let uPlot;
      try {
        uPlot = await loadChart();
      } catch (error) {
        console.warn("charts not loaded:", error.message);
        note.textContent = texts.chartsMissing;
        return;
      }
      const series = [{}, ...state.quantities.map((q, i) => ({
        label: presets.quantities[q]?.name ?? String(q),
        stroke: COLOURS[i],
        scale: `q${i}`,
        value: (u, v) => numberText(v, presets.quantities[q]?.decimals ?? 2),
      }))];
      series[0] = { label: texts.hours, value: (u, v) => numberText(v, 2) };
      const ticks = (u, splits) => splits.map((v) => numberText(v));
      const axes = [{ values: ticks }, ...state.quantities.slice(0, 2).map((_, i) => ({
        scale: `q${i}`, side: i === 0 ? 3 : 1, size: 60, stroke: COLOURS[i], values: ticks }))];
      const size = plot.getBoundingClientRect();
      state.chart = new uPlot({
        width: Math.max(200, size.width), height: Math.max(120, size.height - 40), series, axes,
        scales: { x: { time: false, range: () => { const r = shownRange(store.history.hours, state.span); return [r.from, r.to]; } } },
      }, chartData(state.quantities), plot);
    };
    entry.redraw = () => state.chart?.setData(chartData(state.quantities));

    boxes.addEventListener("change", (event) => {
      const quantity = Number(event.target.value);
      if (event.target.checked && state.quantities.length >= MOST_QUANTITIES) {
        event.target.checked = false;
        note.textContent = texts.atMostFour;
        return;
      }
      note.textContent = "";
      state.quantities = event.target.checked ? [...state.quantities, quantity] : state.quantities.filter((q) => q !== quantity);
      rebuild();
    });
    spanSelect.addEventListener("change", () => {
      state.span = spanSelect.value;
      entry.redraw();
    });
    close.addEventListener("click", () => {
      state.chart?.destroy();
      win.remove();
      windows.delete(entry);
    });
    dragByHeader(win, heading.parentElement);
    new ResizeObserver(() => {
      const size = plot.getBoundingClientRect();
      state.chart?.setSize({ width: Math.max(200, size.width), height: Math.max(120, size.height - 40) });
    }).observe(plot);

    store.update();
    entry.done = rebuild();
    return entry;
  }

  document.addEventListener("atomsim:tick", () => {
    if (windows.size === 0 || !store.update()) return;
    for (const entry of windows) entry.redraw();
  });

  return {
    open,
    // A preset of the source's presets by its menu position.
    openPreset: (i) => open(store.presets().presets[i]?.quantities ?? []),
    windows,
    setSource(next) {
      store.setSource(next);
      store.update();
      for (const entry of windows) entry.redraw();
    },
  };
}

// Moves a window by its header with the mouse, as a window's title bar does.
function dragByHeader(win, header) {
  header.addEventListener("pointerdown", (event) => {
    if (event.button !== 0 || event.target.closest("button")) return;
    const startX = event.clientX - win.offsetLeft;
    const startY = event.clientY - win.offsetTop;
    header.setPointerCapture(event.pointerId);
    const move = (e) => {
      win.style.left = `${Math.max(0, e.clientX - startX)}px`;
      win.style.top = `${Math.max(0, e.clientY - startY)}px`;
    };
    header.addEventListener("pointermove", move);
    header.addEventListener("pointerup", () => header.removeEventListener("pointermove", move), { once: true });
  });
}

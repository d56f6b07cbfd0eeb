// SPDX-License-Identifier: GPL-3.0-or-later
// What the panel page does beside the core: the help menu's description and about box, the
// information pages a click on a readout opens, the language and zoom menus, the trend windows
// and the tick sounds. Texts and tables come from the page's JSON (#extras-data, made at build
// time from the catalogue and the desktop's tables). The windows' modules are read at their
// first use, so the panel is ready without them.
import { attachSoundPlayer } from "./sound_player.js";

const ZOOM_KEY = "atomsim.zoom";

function onItem(id, action) {
  document.getElementById(id)?.addEventListener("click", action);
}

function setChecked(ids, chosen) {
  for (const id of ids) document.getElementById(id)?.setAttribute("aria-checked", String(id === chosen));
}

// "Ablakhoz igazítás" fits the panel to the window; "Eredeti méret" shows it at its design size
// (scrolled where the window is smaller). Kept for the next visit, as the desktop keeps it.
function setZoom(mode) {
  document.body.classList.toggle("zoom-original", mode === "original");
  const panel = document.getElementById("centralwidget");
  const [, , width, height] = panel.getAttribute("viewBox").split(" ").map(Number);
  panel.style.width = mode === "original" ? `${width}px` : "";
  panel.style.height = mode === "original" ? `${height}px` : "";
  setChecked(["zoom-fit", "zoom-original"], `zoom-${mode}`);
  try {
    localStorage.setItem(ZOOM_KEY, mode);
  } catch {
    // private windows may refuse storage: the choice then lasts for this visit
  }
}

function savedZoom() {
  try {
    return localStorage.getItem(ZOOM_KEY) === "original" ? "original" : "fit";
  } catch {
    return "fit";
  }
}

// The factor the browser draws the panel at (its SVG keeps its aspect).
function panelFactor() {
  const panel = document.getElementById("centralwidget");
  const [, , width, height] = panel.getAttribute("viewBox").split(" ").map(Number);
  const box = panel.getBoundingClientRect();
  return Math.min(box.width / width, box.height / height);
}

// Wires everything; core may carry `trends` ({ presets(), points(sinceIndex) }), the trends'
// source, which setTrendSource replaces. Returns the parts, for the tests.
export function attachExtras(core) {
  const data = JSON.parse(document.getElementById("extras-data").textContent);
  let infoWindows;
  const info = () => (infoWindows ??= import("./info_windows.js")
    .then((module) => module.createInfoWindows(data.infoPage, data.texts, panelFactor)));
  const openInfo = (id, page) => info().then((windows) => windows.open(id, page))
    .catch((error) => console.warn("information window not opened:", error.message));
  onItem("Lers1", () => openInfo("info-description"));
  onItem("Nvjegy1", () => openInfo("info-about"));

  // A click on a readout, its caption, unit, lamp or panel opens its plant page.
  document.getElementById("centralwidget").addEventListener("click", (event) => {
    for (let node = event.target; node && node.id !== "centralwidget"; node = node.parentElement) {
      if (node.closest?.("button, input, textarea, label")) return;
      const link = data.readoutLinks[node.id];
      if (link) {
        const [dialog, page] = link.split(":");
        openInfo(dialog, Number(page));
        return;
      }
    }
  });
  for (const id of Object.keys(data.readoutLinks)) document.getElementById(id)?.classList.add("info-link");

  for (const item of document.querySelectorAll("#language-menu ~ .popup [data-page]")) {
    item.addEventListener("click", () => {
      if (item.getAttribute("aria-checked") === "true") return;
      location.href = `index${item.dataset.page}.html`;
    });
  }
  onItem("zoom-fit", () => setZoom("fit"));
  onItem("zoom-original", () => setZoom("original"));
  if (savedZoom() === "original") setZoom("original");

  let trendSource = core.trends;
  let trendWindows;
  const trends = () => (trendWindows ??= import("./trend_windows.js")
    .then((module) => module.createTrendWindows(data.texts, trendSource)));
  const openTrend = (open) => trends().then(open)
    .catch((error) => console.warn("trend window not opened:", error.message));
  onItem("trend-new", () => openTrend((windows) => windows.open()));
  for (const item of document.querySelectorAll("[id^=trend-preset-]")) {
    const preset = Number(item.id.slice("trend-preset-".length));
    item.addEventListener("click", () => openTrend((windows) => windows.openPreset(preset)));
  }
  const setTrendSource = (source) => {
    trendSource = source;
    return trendWindows?.then((windows) => windows.setSource(source));
  };
  const sounds = attachSoundPlayer(document);
  return { info, trends, setTrendSource, sounds };
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The information windows (description, the plant pages, the about box) as modal dialogs, as on
// the desktop. Their contents come from the language's info page (info.html, info.en.html: made
// at build time from the dialogs' forms and the description sources), read at the first opening.

// Opens one section of the info page ("info-primary") at its tab `page`, in a modal dialog drawn
// at scale() (the panel's), as the desktop draws its dialogs at the panel's factor, but never
// larger than the window.
export function createInfoWindows(infoPage, texts, scale = () => 1) {
  const layout = document.createElement("link");
  layout.rel = "stylesheet";
  layout.href = "info_layout.css"; // where the forms put each part
  document.head.append(layout);
  const layoutLoaded = new Promise((resolve) => {
    layout.addEventListener("load", resolve, { once: true });
    layout.addEventListener("error", resolve, { once: true });
  });
  const dialog = document.createElement("dialog");
  dialog.id = "info-window";
  dialog.className = "info-window";
  document.body.append(dialog);
  dialog.addEventListener("click", (event) => {
    if (event.target.closest("button.close")) dialog.close();
    const tab = event.target.closest("[role=tab]");
    if (tab) showTab(tab.closest(".info-dialog"), tab);
  });
  dialog.addEventListener("keydown", (event) => {
    const tab = event.target.closest("[role=tab]");
    if (!tab || !["ArrowLeft", "ArrowRight"].includes(event.key)) return;
    const tabs = [...tab.parentElement.querySelectorAll("[role=tab]")];
    const next = tabs[(tabs.indexOf(tab) + (event.key === "ArrowRight" ? 1 : tabs.length - 1)) % tabs.length];
    showTab(tab.closest(".info-dialog"), next);
    next.focus();
  });

  let sections; // id -> section element, once the info page is read
  async function load() {
    if (sections) return sections;
    await layoutLoaded;
    const response = await fetch(infoPage);
    if (!response.ok) throw new Error(`${infoPage}: ${response.status}`);
    const page = new DOMParser().parseFromString(await response.text(), "text/html");
    sections = new Map([...page.querySelectorAll("section.info-dialog")].map((s) => [s.id, document.importNode(s, true)]));
    return sections;
  }

  async function open(id, page = 0) {
    let section;
    try {
      section = (await load()).get(id);
      if (!section) throw new Error(`${infoPage}: no ${id}`);
    } catch (error) {
      console.warn(error.message);
      const message = document.createElement("p");
      message.textContent = texts.pageUnreadable.replace("%1", infoPage);
      const close = document.createElement("button");
      close.type = "button";
      close.className = "close";
      close.textContent = texts.close;
      dialog.replaceChildren(message, close);
      if (!dialog.open) dialog.showModal();
      return;
    }
    dialog.replaceChildren(section);
    dialog.setAttribute("aria-labelledby", `${id}-title`);
    const tabs = section.querySelectorAll("[role=tab]");
    if (tabs.length) showTab(section, tabs[Math.min(page, tabs.length - 1)]);
    dialog.style.zoom = "1";
    if (!dialog.open) dialog.showModal();
    const form = section.querySelector(".form").getBoundingClientRect();
    const title = section.querySelector(".info-title").getBoundingClientRect();
    const fits = Math.min((innerWidth - 16) / form.width, (innerHeight - 16) / (form.height + title.height));
    dialog.style.zoom = String(Math.max(0.5, Math.min(scale(), fits)));
    for (const text of section.querySelectorAll(".text")) text.scrollTop = 0;
  }

  return { open, dialog };
}

function showTab(section, tab) {
  for (const other of section.querySelectorAll("[role=tab]")) {
    const selected = other === tab;
    other.setAttribute("aria-selected", String(selected));
    other.tabIndex = selected ? 0 : -1;
    section.querySelector(`#${other.getAttribute("aria-controls")}`).hidden = !selected;
  }
}

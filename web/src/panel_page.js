// SPDX-License-Identifier: GPL-3.0-or-later
// The panel page: hands every click, key, tick box and field of the panel to the core, opens the
// menus and the key help, and asks before the page is left during a recorded run.
import { createStubCore } from "./core_stub.js";
import { attachExtras } from "./extras.js";
import { dispatchKeys } from "./key_dispatch.js";
import { keepOffline } from "./offline.js";

const core = createStubCore();
window.atomsimCore = core; // the core the page talks to, reachable for the browser tests

// Arrow buttons repeat while held: first after their delay, then at their interval (both from
// the form's data-repeat="delay,interval").
function wireRepeatingButton(button) {
  const [delay, interval] = button.dataset.repeat.split(",").map(Number);
  let timer = 0;
  const stop = () => {
    clearTimeout(timer);
    clearInterval(timer);
    timer = 0;
  };
  button.addEventListener("pointerdown", (event) => {
    if (event.button !== 0 || button.disabled) return;
    event.preventDefault();
    stop();
    core.click(button.id);
    timer = setTimeout(() => {
      timer = setInterval(() => core.click(button.id), interval);
    }, delay);
  });
  for (const name of ["pointerup", "pointerleave", "pointercancel"]) button.addEventListener(name, stop);
  button.addEventListener("click", (event) => {
    if (event.detail === 0) core.click(button.id); // from the keyboard, not the pointer
  });
}

function wirePanel(panel) {
  for (const button of panel.querySelectorAll("button")) {
    if (button.dataset.repeat) wireRepeatingButton(button);
    else button.addEventListener("click", () => core.click(button.id));
  }
  for (const box of panel.querySelectorAll("input[type=checkbox]")) {
    box.addEventListener("change", () => core.checked(box.id, box.checked));
  }
  for (const field of panel.querySelectorAll("input[type=text]")) {
    field.addEventListener("input", () => core.editText(field.id, field.value));
  }
}

function closeMenus(except) {
  for (const menu of document.querySelectorAll("#menubar .menu")) {
    if (menu === except) continue;
    menu.querySelector(".popup").hidden = true;
    menu.querySelector("[aria-haspopup]").setAttribute("aria-expanded", "false");
  }
}

function wireMenubar(menubar) {
  for (const menu of menubar.querySelectorAll(".menu")) {
    const opener = menu.querySelector("[aria-haspopup]");
    const popup = menu.querySelector(".popup");
    opener.addEventListener("click", () => {
      closeMenus(menu);
      popup.hidden = !popup.hidden;
      opener.setAttribute("aria-expanded", String(!popup.hidden));
    });
  }
  for (const item of menubar.querySelectorAll("[role=menuitem]:not([aria-haspopup]), [role=menuitemradio]")) {
    item.addEventListener("click", () => {
      closeMenus();
      core.menu(item.id);
    });
  }
  document.addEventListener("pointerdown", (event) => {
    if (!event.target.closest("#menubar .menu")) closeMenus();
  });
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape") closeMenus();
  });
}

function wireKeyHelp() {
  const dialog = document.getElementById("keys-dialog");
  document.getElementById("keys-button").addEventListener("click", () => dialog.showModal());
}

dispatchKeys(core);
wirePanel(document.getElementById("centralwidget"));
wireMenubar(document.getElementById("menubar"));
wireKeyHelp();
window.atomsimExtras = attachExtras(core); // menus, information pages, trends, sounds
window.addEventListener("beforeunload", (event) => {
  if (!core.isRecording()) return;
  event.preventDefault();
  event.returnValue = "";
});
keepOffline();
performance.mark("panel-ready");
document.body.dataset.ready = "true";

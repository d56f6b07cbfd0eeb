// SPDX-License-Identifier: GPL-3.0-or-later
// The panel page: the console core's session (console_session.js) behind the panel. Hands every
// click, key, tick box, field and menu choice of the panel to it, opens the menus and the key
// help, asks for the operator's identity before the first run, and asks before the page is left
// during a recorded run.
import { askIdentity } from "./console_dialogs.js";
import { ConsoleSession } from "./console_session.js";
import { loadCore } from "./core.js";
import { attachExtras } from "./extras.js";
import { dispatchKeys } from "./key_dispatch.js";
import { keepOffline } from "./offline.js";
import { askPersistent, listRuns, runFolder } from "./run_storage.js";

// Catalogue numbers of the identity dialog, as the desktop's.
const TEXT_IDENTITY_CAPTION = 12;
const TEXT_IDENTITY_LABEL = 13;
const TEXT_OK = 1;
const TEXT_CANCEL = 2;
const TEXT_NO_STORAGE = 1516;

const wasm = await loadCore(document.documentElement.lang);
const folder = runFolder();
folder.catch(() => {}); // reported when the first run is to be stored
const core = new ConsoleSession(wasm, folder, {
  // The desktop program ends here; the page begins a new session.
  onEnded: () => location.reload(),
  onStorageFailure: (error) => {
    console.warn("run file not stored:", error.message);
    core.boxes.show({ type: "message", caption: document.title, text: wasm.text(TEXT_NO_STORAGE) }, () => {});
  },
});
window.atomsimCore = core; // the session the page talks to, reachable for the browser tests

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
    // A box stops the repeat, as on the desktop: it would go on behind the box and stack up
    // boxes of its own.
    const repeat = () => {
      if (document.querySelector("dialog[open]")) stop();
      else core.click(button.id);
    };
    timer = setTimeout(() => {
      timer = setInterval(repeat, interval);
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

// Before the first run: the runs kept in this browser keep their names, then the identity.
async function signIn() {
  try {
    for (const { name } of await listRuns(await folder)) wasm.noteExistingRun(name);
  } catch {
    // no storage: the first run says so
  }
  askIdentity({
    caption: wasm.text(TEXT_IDENTITY_CAPTION),
    label: wasm.text(TEXT_IDENTITY_LABEL),
    ok: wasm.text(TEXT_OK),
    cancel: wasm.text(TEXT_CANCEL),
  }, (name) => {
    // Cancel ends the program on the desktop: here the page goes to the runs kept.
    if (name === null) location.href = document.getElementById("runs-link").href;
    else if (!core.signIn(name) && wasm.programEndChosen()) location.href = document.getElementById("runs-link").href;
  });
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
askPersistent();
core.draw();
signIn();
performance.mark("panel-ready");
document.body.dataset.ready = "true";

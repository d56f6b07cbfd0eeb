// SPDX-License-Identifier: GPL-3.0-or-later
// The core's boxes and questions as modal <dialog>s named by their caption, one at a time in the
// order they came; and the identity dialog before the first run. Nothing waits: each dialog
// calls back when it is closed.

let serial = 0;

// A modal dialog with a heading (its accessible name), a text and buttons [{label, value,
// focus}]; Esc closes it with escValue. done(value) runs after it has gone.
function modal(caption, text, buttons, escValue, done, extra = []) {
  const dialog = document.createElement("dialog");
  dialog.className = "core-box";
  const id = `core-box-${++serial}`;
  dialog.setAttribute("aria-labelledby", `${id}-caption`);
  dialog.setAttribute("aria-describedby", `${id}-text`);
  const heading = document.createElement("h2");
  heading.id = `${id}-caption`;
  heading.textContent = caption;
  const body = document.createElement("p");
  body.id = `${id}-text`;
  body.textContent = text;
  const row = document.createElement("div");
  row.className = "buttons";
  let closed = false;
  const finish = (value) => {
    if (closed) return;
    closed = true;
    dialog.close();
    dialog.remove();
    done(value);
  };
  let focused = null;
  for (const { label, value, focus, handle } of buttons) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = label;
    button.addEventListener("click", () => (handle ? handle(finish) : finish(value)));
    if (focus) focused = button;
    row.append(button);
  }
  dialog.addEventListener("cancel", (event) => {
    event.preventDefault();
    finish(escValue);
  });
  dialog.append(heading, body, ...extra, row);
  document.body.append(dialog);
  dialog.showModal();
  (extra.find((e) => e instanceof HTMLInputElement) ?? focused)?.focus();
  return dialog;
}

// The core's boxes in order: show(event, done) with event {type: "message" | "question",
// caption, text}; done(yes) gets the answer (true for an OK box).
export class BoxQueue {
  constructor(labels, onIdle) {
    this.labels = labels; // { ok, yes, no }
    this.onIdle = onIdle;
    this.queue = [];
    this.open = false;
  }

  busy() {
    return this.open || this.queue.length > 0;
  }

  show(event, done) {
    this.queue.push({ event, done });
    if (!this.open) this.next();
  }

  next() {
    const item = this.queue.shift();
    if (!item) {
      this.onIdle();
      return;
    }
    this.open = true;
    const { caption, text, type } = item.event;
    const finish = (value) => {
      this.open = false;
      item.done(value);
      if (!this.open) this.next();
    };
    if (type === "question") {
      // Every question offers to leave or end something: Enter and Esc answer No.
      modal(caption, text, [
        { label: this.labels.yes, value: true },
        { label: this.labels.no, value: false, focus: true },
      ], false, finish);
    } else {
      modal(caption, text, [{ label: this.labels.ok, value: true, focus: true }], true, finish);
    }
  }
}

// The identity dialog: done(name) with the identifier typed, or done(null) on Cancel.
export function askIdentity(texts, done) {
  const field = document.createElement("input");
  field.type = "text";
  field.id = "identity-name";
  field.autocomplete = "off";
  field.setAttribute("aria-label", texts.label);
  const dialog = modal(texts.caption, texts.label, [
    {
      label: texts.ok,
      focus: true,
      handle: (finish) => {
        if (field.value === "") field.focus(); // as the desktop: no empty identifier
        else finish(field.value);
      },
    },
    { label: texts.cancel, value: null },
  ], null, done, [field]);
  dialog.classList.add("identity");
  field.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && field.value !== "") dialog.querySelector(".buttons button").click();
  });
}

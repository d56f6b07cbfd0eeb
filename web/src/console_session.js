// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of one console session: every operator action goes to the core, and after each
// call the core's events are acted on (boxes and questions as dialogs, sounds, the ticker), the
// panel is drawn and the run file copied to the browser's storage. The ticker is a setTimeout
// while the core's ticker runs, at the core's interval, held while a box is open: nothing waits
// in a loop, so the page never freezes.
import { BoxQueue } from "./console_dialogs.js";
import { drawPanel } from "./panel_view.js";
import { RunMirror } from "./run_mirror.js";

// Catalogue numbers of the boxes' buttons, as the desktop's.
const TEXT_OK = 1;
const TEXT_YES = 864;
const TEXT_NO = 865;

export class ConsoleSession {
  // core: core.js; folder: a promise of the run folder (run_storage.js); onEnded runs once the
  // end procedure has run to its end, its boxes closed and the run file stored.
  constructor(core, folder, { onEnded, onStorageFailure }) {
    this.core = core;
    this.onEnded = onEnded;
    this.boxes = new BoxQueue(
      { ok: core.text(TEXT_OK), yes: core.text(TEXT_YES), no: core.text(TEXT_NO) },
      () => this.boxesClosed());
    this.mirror = new RunMirror(core, folder, onStorageFailure);
    this.timer = 0;
    this.lastTick = performance.now();
    this.endReported = false;
  }

  // --- Operator actions (the page's controls, keys and menus) ---
  keyDown(virtualKey) { return this.act(() => this.core.keyDown(virtualKey)); }
  click(control) { return this.act(() => this.core.click(control)); }
  checked(control, on) { return this.act(() => this.core.checked(control, on)); }
  editText(control, text) { return this.act(() => this.core.editText(control, text)); }
  menu(id) {
    const taken = this.act(() => this.core.menu(id));
    if (id.startsWith("speed-")) this.schedule(); // a faster speed from the next tick on
    return taken;
  }
  signIn(name) { return this.act(() => this.core.signIn(name)); }
  isRecording() { return this.core.recording(); }
  get trends() { return this.core.trends; }

  act(call) {
    const result = call();
    this.after();
    return result;
  }

  after() {
    for (const event of this.core.drainEvents()) this.handle(event);
    this.draw();
    this.mirror.update();
    this.schedule();
    this.checkEnded();
  }

  handle(event) {
    switch (event.type) {
      case "message":
        this.boxes.show(event, () => {});
        break;
      case "question":
        this.boxes.show(event, (yes) => this.act(() => this.core.answer(yes)));
        break;
      case "sound":
        document.dispatchEvent(new CustomEvent("atomsim:sound",
          { detail: { file: event.file, tickIntervalMs: this.core.tickIntervalMs() } }));
        break;
      case "ticker":
      case "restart":
        this.lastTick = performance.now();
        break;
      case "focus": {
        const field = document.getElementById(event.field);
        field?.focus();
        field?.select();
        break;
      }
      case "repaint":
        this.draw();
        break;
    }
  }

  draw() {
    drawPanel(this.core.panel(), this.core.tickIntervalMs());
  }

  // The next tick one interval (as it is now) after the last; none while a box is open.
  schedule() {
    clearTimeout(this.timer);
    this.timer = 0;
    if (!this.core.tickerRunning() || this.boxes.busy()) return;
    const wait = Math.max(0, this.lastTick + this.core.tickIntervalMs() - performance.now());
    this.timer = setTimeout(() => this.tick(), wait);
  }

  tick() {
    this.timer = 0;
    if (!this.core.tickerRunning() || this.boxes.busy()) return;
    this.core.tick();
    this.lastTick = performance.now();
    this.after();
    document.dispatchEvent(new CustomEvent("atomsim:tick"));
  }

  // The ticker counts its interval from when the last box was closed.
  boxesClosed() {
    this.lastTick = performance.now();
    this.schedule();
    this.checkEnded();
  }

  checkEnded() {
    if (this.endReported || !this.core.ended() || this.boxes.busy()) return;
    this.endReported = true;
    this.mirror.idle().then(() => this.onEnded());
  }
}

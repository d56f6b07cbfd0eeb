// SPDX-License-Identifier: GPL-3.0-or-later
// The console core compiled to WebAssembly (atomsim_web.js and atomsim_web.wasm, built from
// console/web), one session. Every call returns at once; the caller then drains the events (boxes,
// questions, sounds, the ticker) and draws the panel (console_session.js).
import createAtomsim from "./atomsim_web.js";

export async function loadCore(language) {
  const module = await createAtomsim({
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  return new Core(module, language);
}

class Core {
  constructor(module, language) {
    this.m = module;
    module._atom_create(language === "en" ? 1 : 0);
  }

  // Calls fn with each text as zero-terminated UTF-8 in the module's memory.
  withTexts(texts, fn) {
    const m = this.m;
    const pointers = texts.map((text) => {
      const size = m.lengthBytesUTF8(text) + 1;
      const pointer = m._malloc(size);
      m.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return fn(...pointers);
    } finally {
      for (const pointer of pointers) m._free(pointer);
    }
  }

  text(number) { return this.m.UTF8ToString(this.m._atom_text(number)); }
  noteExistingRun(name) { return this.withTexts([name], (n) => this.m._atom_note_existing_run(n) !== 0); }
  signIn(name) { return this.withTexts([name], (n) => this.m._atom_sign_in(n) !== 0); }
  click(control) { return this.withTexts([control], (c) => this.m._atom_click(c) !== 0); }
  checked(control, on) { return this.withTexts([control], (c) => this.m._atom_checked(c, on ? 1 : 0) !== 0); }
  editText(control, text) { return this.withTexts([control, text], (c, t) => this.m._atom_edit_text(c, t) !== 0); }
  keyDown(virtualKey) { return this.m._atom_key_down(virtualKey) !== 0; }
  menu(id) { return this.withTexts([id], (i) => this.m._atom_menu(i) !== 0); }
  tick() { this.m._atom_tick(); }
  answer(yes) { this.m._atom_answer(yes ? 1 : 0); }

  tickIntervalMs() { return this.m._atom_tick_interval_ms(); }
  tickerRunning() { return this.m._atom_ticker_running() !== 0; }
  recording() { return this.m._atom_recording() !== 0; }
  questionOpen() { return this.m._atom_question_open() !== 0; }
  ended() { return this.m._atom_ended() !== 0; }
  programEndChosen() { return this.m._atom_program_end_chosen() !== 0; }

  // The panel model keyed by the form's object names (console/web/panel_json.h).
  panel() { return JSON.parse(this.m.UTF8ToString(this.m._atom_panel())); }
  // [{type: "message" | "question" | "sound" | "ticker" | "restart" | "focus" | "repaint", ...}]
  drainEvents() { return JSON.parse(this.m.UTF8ToString(this.m._atom_drain_events())); }
  // The trend windows' source (console/web/trend_json.h): quantities and presets, and the points
  // from index since on.
  get trends() {
    return {
      presets: () => this.m.UTF8ToString(this.m._atom_trend_presets()),
      points: (since) => this.m.UTF8ToString(this.m._atom_trend_points(since)),
    };
  }
  runFileName() { return this.m.UTF8ToString(this.m._atom_run_file_name()); }
  // A copy of the run file's bytes from offset on.
  runFileBytes(offset) {
    const count = this.m._atom_run_file_bytes(offset);
    const at = this.m._atom_bytes();
    return this.m.HEAPU8.slice(at, at + count);
  }
}

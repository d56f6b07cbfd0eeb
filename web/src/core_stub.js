// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the console core until the page runs it: notes every call the page makes, in
// order, and answers as a console that is not running.
export function createStubCore() {
  const calls = [];
  let recording = false;
  return {
    calls,
    // A key with its virtual-key code; true when the core consumed it (only while running).
    keyDown(virtualKey) {
      calls.push({ call: "keyDown", virtualKey });
      return false;
    },
    // A click on a control of the panel (its object name).
    click(control) {
      calls.push({ call: "click", control });
    },
    checked(control, on) {
      calls.push({ call: "checked", control, on });
    },
    editText(control, text) {
      calls.push({ call: "editText", control, text });
    },
    menu(action) {
      calls.push({ call: "menu", action });
    },
    // Whether a run is being recorded: leaving the page then asks first.
    isRecording() {
      return recording;
    },
    setRecording(on) {
      recording = on;
    },
  };
}

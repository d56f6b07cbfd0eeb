// SPDX-License-Identifier: GPL-3.0-or-later
// The tick sounds: the core asks for one with the document event "atomsim:sound"
// (detail: { file, tickIntervalMs }, file as the core names it: "Start.Wav"); the same wave
// files, kept in sounds/, play through Web Audio. As on the desktop, a sound longer than the
// tick interval is skipped rather than heard over the next tick.

// The desktop's rule (console/core/run_control.h TickSoundFits).
export function tickSoundFits(soundSeconds, intervalMs) {
  return soundSeconds * 1000 <= intervalMs;
}

const SOUND_NAME = /^[A-Za-z0-9_]+\.wav$/i;

// Listens on target (the document); returns { played }, the files played or skipped in order
// ({ file, played }), for the tests.
export function attachSoundPlayer(target = document, folder = "sounds/") {
  const buffers = new Map(); // file -> Promise<AudioBuffer>
  const played = [];
  let context;

  // Browsers let a page make sound only after the user has acted on it: the context is made or
  // resumed at the first click or key.
  function audio() {
    context ??= new AudioContext();
    if (context.state === "suspended") context.resume().catch(() => {});
    return context;
  }
  for (const name of ["pointerdown", "keydown"]) window.addEventListener(name, audio, { capture: true, once: true });

  function buffer(file) {
    if (!buffers.has(file)) {
      buffers.set(file, fetch(folder + file)
        .then((response) => {
          if (!response.ok) throw new Error(`${folder}${file}: ${response.status}`);
          return response.arrayBuffer();
        })
        .then((data) => audio().decodeAudioData(data)));
    }
    return buffers.get(file);
  }

  target.addEventListener("atomsim:sound", async (event) => {
    const { file, tickIntervalMs } = event.detail ?? {};
    if (typeof file !== "string" || !SOUND_NAME.test(file)) return;
    try {
      const sound = await buffer(file);
      const fits = tickSoundFits(sound.duration, Number(tickIntervalMs));
      played.push({ file, played: fits });
      if (!fits) return;
      const source = audio().createBufferSource();
      source.buffer = sound;
      source.connect(audio().destination);
      source.start();
    } catch (error) {
      buffers.delete(file); // tried again at the next tick; the tick itself goes on
      played.push({ file, played: false });
      console.warn("sound not played:", error.message);
    }
  });
  return { played };
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick_sound.h"

#include "run_control.h"

std::optional<WaveSound> TickSoundToPlay(const std::string& path, int intervalMs) {
    std::optional<WaveSound> sound = ReadWaveFile(path);
    // TickSoundFits compares the sound's length in seconds against the interval. An unreadable
    // file or a sound that is too long yields nothing.
    if (!sound || !console::TickSoundFits(sound->Seconds(), intervalMs)) return std::nullopt;
    return sound;
}

bool PlayTickSound(const std::string& path, int intervalMs) {
    const std::optional<WaveSound> sound = TickSoundToPlay(path, intervalMs);
    // PlayWave is called only when a fitting sound was found.
    return sound && PlayWave(*sound);
}

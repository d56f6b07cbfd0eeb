// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tick sound at the ticker's interval: a sound longer than the interval is skipped rather
// than making the tick longer.
#include <optional>
#include <string>

#include "wave_sound.h"

// The sound of the wave file at path when it fits into intervalMs; empty when it does not, or
// when the file is missing or no PCM wave.
std::optional<WaveSound> TickSoundToPlay(const std::string& path, int intervalMs);

// Plays TickSoundToPlay(path, intervalMs) to its end; false when skipped or not played.
bool PlayTickSound(const std::string& path, int intervalMs);

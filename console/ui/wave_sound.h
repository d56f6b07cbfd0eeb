// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wave files for the tick sounds: reading the PCM data and playing it through ALSA.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Uncompressed PCM sound as stored in a RIFF WAVE file.
struct WaveSound {
    int channels = 0;
    int sampleRate = 0;              // frames per second
    int bitsPerSample = 0;           // 8 or 16
    std::vector<std::uint8_t> data;  // interleaved samples as stored

    int FrameBytes() const { return channels * bitsPerSample / 8; }
    double Seconds() const;
};

// Parses a RIFF WAVE image. Empty for anything but 8- or 16-bit PCM with 1 or 2 channels.
std::optional<WaveSound> ParseWave(const std::vector<std::uint8_t>& bytes);

// Largest wave file read: a tick sound lasts a fraction of a second, a few hundred kilobytes.
inline constexpr std::size_t kMaxWaveFileBytes = 16u * 1024 * 1024;

// Reads and parses a wave file; empty when it is missing, not a plain file, larger than
// kMaxWaveFileBytes or not a PCM wave. A file refused for its size is named on stderr once.
std::optional<WaveSound> ReadWaveFile(const std::string& path);

// Plays a sound on an ALSA device and returns when it has finished; false when the device is
// missing or busy.
bool PlayWave(const WaveSound& sound, const char* device = "default");

// Plays a wave file on an ALSA device and returns when it has finished. A missing or unreadable
// file and a missing or busy sound device are skipped silently; false then.
bool PlayWaveFile(const std::string& path, const char* device = "default");

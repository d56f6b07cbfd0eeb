#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the three tick sounds of the console: Start.Wav (normal tick), Utalap.wav (warning) and
Mus.wav (emergency shutdown). Each is 16-bit mono PCM at 22050 Hz, at most 0.4 s long, with short
fades at both ends so playback starts and stops without a click.

Usage: make_sounds.py [output folder]   (default: the assets folder of the project)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
FADE_IN_S = 0.005
FADE_OUT_S = 0.015
MAX_LENGTH_S = 0.4


def tone(freq, length_s, level, decay_per_s=0.0, overtone=0.0):
    """Sine tone with an optional octave overtone and exponential decay, as floats in -1..1."""
    count = int(round(length_s * RATE))
    samples = []
    for i in range(count):
        t = i / RATE
        wave_value = math.sin(2 * math.pi * freq * t) + overtone * math.sin(4 * math.pi * freq * t)
        samples.append(level * math.exp(-decay_per_s * t) * wave_value / (1.0 + overtone))
    return samples


def silence(length_s):
    return [0.0] * int(round(length_s * RATE))


def faded(samples, fade_in_s=FADE_IN_S, fade_out_s=FADE_OUT_S):
    """Raised-cosine ramps at both ends."""
    out = list(samples)
    n_in = min(len(out), int(fade_in_s * RATE))
    n_out = min(len(out), int(fade_out_s * RATE))
    for i in range(n_in):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        out[len(out) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return out


def normal_tick():
    # One soft, short bell-like tone.
    return faded(tone(660.0, 0.14, 0.35, decay_per_s=18.0, overtone=0.25))


def warning_chime():
    # Two notes falling a major third, each with its own fades.
    first = faded(tone(784.0, 0.16, 0.45, decay_per_s=9.0, overtone=0.3))
    second = faded(tone(622.3, 0.20, 0.45, decay_per_s=9.0, overtone=0.3))
    return first + silence(0.01) + second


def emergency_alarm():
    # Four quick pulses alternating between two tones; sine-based, so urgent without being harsh.
    pulses = []
    for freq in (880.0, 660.0, 880.0, 660.0):
        pulses += faded(tone(freq, 0.08, 0.5, overtone=0.2), fade_in_s=0.004, fade_out_s=0.012)
        pulses += silence(0.012)
    return pulses[: -int(round(0.012 * RATE))]


def write_wave(path, samples):
    if len(samples) > MAX_LENGTH_S * RATE:
        raise ValueError(f"{path}: {len(samples) / RATE:.3f} s is longer than {MAX_LENGTH_S} s")
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    folder = sys.argv[1] if len(sys.argv) > 1 else default
    for name, samples in (("Start.Wav", normal_tick()), ("Utalap.wav", warning_chime()),
                          ("Mus.wav", emergency_alarm())):
        path = os.path.join(folder, name)
        write_wave(path, samples)
        print(f"{os.path.normpath(path)}: {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading wave files for the tick sounds; playing never fails loudly.
#include "wave_sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v lowest byte first, the little-endian order RIFF uses for every number. For example,
// 16000 (0x3E80) gives 80 3E 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Same little-endian order for a 16-bit field: 16 gives 10 00.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator. For "abc" the fourth character is the
// literal's closing zero, which then serves as the chunk's pad byte.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a playable file: PCM (format 1), mono, 8000 Hz, 16-bit, with 8 data bytes
// present as declared. Each case below changes only what it tests.
struct WaveImage {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Set above dataPresent to make a file whose data chunk promises more bytes than the file
    // holds.
    std::uint32_t dataSize = 8;       // declared size of the data chunk
    std::size_t dataPresent = 8;      // bytes actually there
    bool oddChunkBeforeData = false;  // a 3-byte chunk, padded to 4
    bool formatChunk = true;
};

// The RIFF size is written as 0, and the cases that must parse still parse, so ParseWave does not
// rely on that field.
Bytes Build(const WaveImage& w) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (w.formatChunk) {
        PutTag(b, "fmt ");
        // 16 is the PCM format body: format, channels (2 bytes each), rate, byte rate (4 each),
        // block align, bits (2 each).
        Put32(b, 16);
        Put16(b, w.format);
        Put16(b, w.channels);
        Put32(b, w.rate);
        // Byte rate, then block align. For the defaults: 8000 × 1 × 16 / 8 = 16000 bytes a second
        // and 1 × 16 / 8 = 2 bytes a frame.
        Put32(b, w.rate * w.channels * w.bits / 8);
        Put16(b, static_cast<std::uint16_t>(w.channels * w.bits / 8));
        Put16(b, w.bits);
    }
    if (w.oddChunkBeforeData) {
        PutTag(b, "LIST");
        Put32(b, 3);
        PutTag(b, "abc");  // three bytes and the pad byte
    }
    PutTag(b, "data");
    Put32(b, w.dataSize);
    // The sample bytes count up (0, 1, 2, …), wrapping at 256 through the cast.
    for (std::size_t i = 0; i < w.dataPresent; ++i) b.push_back(static_cast<std::uint8_t>(i));
    return b;
}

}  // namespace

TEST(WaveSound, ParsesPcmAndRejectsWhatCannotBePlayed) {
    struct Case {
        const char* what;
        WaveImage image;
        bool parses;
        std::size_t dataBytes;
    };
    // In the cut-short case, 7 bytes are present and a 16-bit mono frame is 2 bytes, so only 3
    // whole frames (6 bytes) are kept. 8-bit stereo also has 2-byte frames, so its 8 bytes stay
    // whole.
    const Case cases[] = {
        {"16-bit mono", {}, true, 8},
        {"8-bit stereo", {.channels = 2, .bits = 8}, true, 8},
        {"padded odd chunk before the data", {.oddChunkBeforeData = true}, true, 8},
        {"data cut short: the part present, whole frames",
         {.dataSize = 100, .dataPresent = 7},
         true,
         6},
        {"compressed format", {.format = 2}, false, 0},
        {"24-bit samples", {.bits = 24}, false, 0},
        {"six channels", {.channels = 6}, false, 0},
        {"no format chunk", {.formatChunk = false}, false, 0},
    };
    for (const Case& c : cases) {
        const auto sound = ParseWave(Build(c.image));
        EXPECT_EQ(sound.has_value(), c.parses) << c.what;
        if (sound) {
            EXPECT_EQ(sound->data.size(), c.dataBytes) << c.what;
        }
    }
    // A bare RIFF tag with nothing after it, then 64 zero bytes with no RIFF tag at all.
    EXPECT_FALSE(ParseWave(Bytes{'R', 'I', 'F', 'F'}).has_value());
    EXPECT_FALSE(ParseWave(Bytes(64, 0)).has_value());
}

TEST(WaveSound, WhatCannotBePlayedIsSkippedQuietly) {
    const std::string shipped = ExeFolder() + "Start.Wav";
    // A missing file and a missing device must both give false without writing anything to stderr.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PlayWaveFile("/nonexistent/folder/Start.Wav", "null"));
    // The device name does not exist, so playing fails even though the shipped file may be
    // readable.
    EXPECT_FALSE(PlayWaveFile(shipped, "no_such_sound_device"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A pipe in place of a sound file is not opened: opening it would wait for a writer.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "wave_fifo";
    std::filesystem::create_directories(folder);
    const std::string pipe = (folder / "Mus.wav").string();
    std::filesystem::remove(pipe);
    // mkfifo makes a named pipe; the test is aborted if it cannot be made.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadWaveFile(pipe).has_value());
    EXPECT_FALSE(PlayWaveFile(pipe, "null"));
    // Passing the folder itself must be refused as well.
    EXPECT_FALSE(ReadWaveFile(folder.string()).has_value());  // a folder
    std::filesystem::remove_all(folder);
}

// The tick sounds play to their end inside the tick, so they must stay short.
TEST(WaveSound, ShippedTickSoundsArePlayableAndShort) {
    for (const char* name : {"Start.Wav", "Utalap.wav", "Mus.wav"}) {
        const std::string path = ExeFolder() + name;
        if (!std::filesystem::exists(path)) GTEST_SKIP() << name << " is not beside the program";
        const auto sound = ReadWaveFile(path);
        ASSERT_TRUE(sound.has_value()) << name;
        EXPECT_GT(sound->Seconds(), 0.0) << name;
        EXPECT_LE(sound->Seconds(), 0.4) << name;
        EXPECT_TRUE(PlayWaveFile(path, "null")) << name;  // ALSA's sink that needs no card
    }
}

// Fault: a 3 GB tick sound was read whole into memory at every tick.
TEST(WaveSound, SoundAbove16MiBIsRefusedAndNamedOnce) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "wave_size";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const char* name, const Bytes& bytes) {
        const std::string path = (folder / name).string();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    };
    // 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 for the data chunk header make
    // 44.
    constexpr std::size_t kHeader = 44;  // RIFF, format and data chunk headers
    // Leaves just enough data bytes for the file to come to exactly kMaxWaveFileBytes, the largest
    // size accepted.
    const std::size_t atLimit = kMaxWaveFileBytes - kHeader;
    const std::string limit =
        write("limit.wav",
              Build({.dataSize = static_cast<std::uint32_t>(atLimit), .dataPresent = atLimit}));
    ASSERT_EQ(std::filesystem::file_size(limit), kMaxWaveFileBytes);
    const std::string over = write("over.wav", Build({}));
    // The header still declares 8 data bytes; only the file's size, one byte over the limit, is
    // what gets it refused.
    std::filesystem::resize_file(over, kMaxWaveFileBytes + 1);
    const std::string huge = write("Mus.wav", Build({}));
    // 3 << 30 is 3 GiB.
    std::filesystem::resize_file(huge, 3ull << 30);  // sparse: takes no room

    testing::internal::CaptureStderr();
    const auto sound = ReadWaveFile(limit);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->data.size(), atLimit);
    // Three ticks try each large file again. The captured stderr below holds each path only once,
    // so the refusal is reported once per file and not once per tick.
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_FALSE(ReadWaveFile(over).has_value());
        EXPECT_FALSE(PlayWaveFile(huge, "null"));  // the tick goes on without a sound
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "atomsim: sound file " + over + " is larger than 16 MiB; not played\n" +
                  "atomsim: sound file " + huge + " is larger than 16 MiB; not played\n");
    std::filesystem::remove_all(folder);
}

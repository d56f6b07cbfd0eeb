// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Fields that the reader never finds keep their zero defaults. riffWave stays false when the first
// twelve bytes are not a RIFF/WAVE header. Samples are always read as 16-bit pairs, whatever bits
// says.
struct WaveFile {
    bool riffWave = false;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;
};

// Assembles the value little-endian by starting at the highest byte and shifting left; for
// example, bytes 0x22 0x56 at `at` give 0x5622. The caller must make sure that at + bytes lies
// inside b.
std::uint32_t Little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Reads the format and data chunks of a RIFF wave file; unknown chunks are skipped.
WaveFile ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    WaveFile w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    w.riffWave = true;
    // Each chunk is a 4-byte id, a 4-byte little-endian size and then its body; the walk stops at
    // the first chunk whose body would run past the end of the file.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::size_t size = Little(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) break;
        if (id == "fmt " && size >= 16) {
            w.format = Little(b, body, 2);
            w.channels = Little(b, body + 2, 2);
            w.rate = Little(b, body + 4, 4);
            w.bits = Little(b, body + 14, 2);
        } else if (id == "data") {
            // Only whole two-byte pairs are taken, so an odd trailing byte of the data chunk is
            // dropped.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(Little(b, body + i, 2)));
        }
        // An odd-sized chunk is followed by one pad byte; a 7-byte chunk therefore moves at by 8 +
        // 7 + 1 = 16.
        at = body + size + (size % 2);
    }
    return w;
}

// The tick waits for its sound, so every sound must stay short, and it must start and end
// near silence or the speaker clicks at every tick.
TEST(TickSoundsTest, AreShortClickFreeMono16BitPcm) {
    for (const char* name : {"Start.Wav", "Utalap.wav", "Mus.wav"}) {
        const WaveFile w = ReadWave(std::string(ATOM_ASSETS_DIR) + "/" + name);
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.riffWave);
        EXPECT_EQ(w.format, 1);  // PCM
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 22050u);
        EXPECT_EQ(w.bits, 16);
        ASSERT_FALSE(w.samples.empty());
        // 22050 * 4 / 10 = 8820 samples, which is 0.4 s of mono sound at 22050 Hz.
        EXPECT_LE(w.samples.size(), 22050u * 4 / 10);
        // 64 is a small fraction of the 16-bit range up to 32767, so both ends must be close to
        // silence.
        EXPECT_LT(std::abs(w.samples.front()), 64);
        EXPECT_LT(std::abs(w.samples.back()), 64);
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_sound.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <iostream>
#include <set>

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    // p[3] is cast to 32 bits before the shift; otherwise it would be an int, and shifting into
    // bit 31 could overflow. For example, bytes 10 27 00 00 (hex) give 0x2710, which is 10000.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    // For example, bytes 01 00 give 1, the PCM format tag.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// ALSA prints its errors to stderr by default; a console without a sound card stays quiet.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaOnce() {
    // A function-local static is set up only once, so the handler is installed on the first play
    // and the later calls do nothing.
    static const bool silenced = [] {
        snd_lib_error_set_handler(&SilentAlsaError);
        return true;
    }();
    (void)silenced;
}

}  // namespace

double WaveSound::Seconds() const {
    const int frameBytes = FrameBytes();
    if (frameBytes <= 0 || sampleRate <= 0) return 0;
    // Only whole frames count. For example, 88200 bytes of 16-bit stereo (4 bytes per frame) at
    // 44100 Hz is 22050 frames, which is 0.5 s.
    return static_cast<double>(data.size() / frameBytes) / sampleRate;
}

std::optional<WaveSound> ParseWave(const std::vector<std::uint8_t>& bytes) {
    // The header is 12 bytes: "RIFF", a 4-byte size that is not checked, and "WAVE". The chunks
    // start after it.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveSound sound;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Each chunk is an 8-byte header, a 4-byte id and a 4-byte little-endian size, followed by its
    // body.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t size = Le32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fmt body needs 16 bytes: format tag at 0, channels at 2, rate at 4, bits at 14.
            // The bytes at 8 and 12 are not read.
            if (size < 16 || available < 16) return std::nullopt;
            const std::uint8_t* f = bytes.data() + body;
            if (Le16(f) != 1) return std::nullopt;  // PCM only
            sound.channels = Le16(f + 2);
            sound.sampleRate = static_cast<int>(Le32(f + 4));
            sound.bitsPerSample = Le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk that comes before any fmt chunk is refused.
            if (!haveFormat) return std::nullopt;
            // The data length is clipped to the bytes actually present, so a truncated file still
            // gives what it holds.
            const std::size_t length = size < available ? size : available;
            sound.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                              bytes.begin() + static_cast<std::ptrdiff_t>(body + length));
            const bool supported = (sound.channels == 1 || sound.channels == 2) &&
                                   (sound.bitsPerSample == 8 || sound.bitsPerSample == 16) &&
                                   sound.sampleRate > 0 && sound.sampleRate <= 384000;
            if (!supported) return std::nullopt;
            // A trailing partial frame is dropped. For example, 1001 bytes of 16-bit mono become
            // 1000. FrameBytes is at least 1 here because of the check above.
            sound.data.resize(sound.data.size() - sound.data.size() % sound.FrameBytes());
            // Parsing stops at the first data chunk; any chunks after it are ignored.
            return sound;
        }
        // A chunk that claims more bytes than remain ends the walk, and the result is empty.
        if (size > available) break;
        // For example, a 7-byte chunk whose body starts at 20 is followed by the next chunk at 28.
        pos = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::optional<WaveSound> ReadWaveFile(const std::string& path) {
    // Opening a pipe would wait for a writer and freeze the tick; only plain files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // S_ISREG refuses directories, devices and FIFOs that opened without blocking.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxWaveFileBytes) {
        ::close(fd);
        // Each refused path is reported once per run, so a sound that comes back every tick prints
        // only one line.
        static std::set<std::string> reported;  // the same sound comes back every tick
        if (reported.insert(path).second)
            std::cerr << "atomsim: sound file " << path << " is larger than 16 MiB; not played\n";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t size = 0;
    while (size < bytes.size()) {  // a file that grew since fstat is read up to its old size
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        // A read interrupted by a signal is retried. A zero or an error ends the loop, and the
        // buffer is shrunk to what was read.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(size);
    return ParseWave(bytes);
}

bool PlayWaveFile(const std::string& path, const char* device) {
    const std::optional<WaveSound> sound = ReadWaveFile(path);
    return sound && PlayWave(*sound, device);
}

bool PlayWave(const WaveSound& sound, const char* device) {
    // An empty or malformed sound returns false before ALSA is touched at all.
    if (sound.data.empty() || sound.FrameBytes() <= 0 || sound.sampleRate <= 0) return false;
    SilenceAlsaOnce();
    snd_pcm_t* pcm = nullptr;
    // Opened without blocking, so a device held by another program is skipped instead of waited
    // for; the playing itself blocks until the sound has been heard.
    if (snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    // The device is switched back to blocking mode, so snd_pcm_writei waits for room instead of
    // failing when the buffer is full.
    if (snd_pcm_nonblock(pcm, 0) < 0) {
        snd_pcm_close(pcm);
        return false;
    }
    // 8-bit WAVE samples are unsigned and 16-bit ones are signed little-endian, which matches
    // these two ALSA formats.
    const snd_pcm_format_t format =
        sound.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    bool played = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED,
                                     static_cast<unsigned>(sound.channels),
                                     static_cast<unsigned>(sound.sampleRate), 1, 100000) >= 0;
    const std::size_t frameBytes = static_cast<std::size_t>(sound.FrameBytes());
    snd_pcm_uframes_t left = sound.data.size() / frameBytes;
    const std::uint8_t* next = sound.data.data();
    while (played && left > 0) {
        // snd_pcm_writei can take fewer frames than offered, so the loop moves on by what was
        // actually written.
        snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
        // snd_pcm_recover, told to stay silent, handles an underrun or suspend and returns 0 on
        // success, so the loop simply tries again.
        if (written < 0) written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
        if (written < 0) {
            played = false;
            break;
        }
        left -= static_cast<snd_pcm_uframes_t>(written);
        next += static_cast<std::size_t>(written) * frameBytes;
    }
    if (played) snd_pcm_drain(pcm);  // blocks until the last sample has been heard
    snd_pcm_close(pcm);
    return played;
}

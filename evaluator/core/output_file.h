// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the command-line modes write their output: a stream that remembers its first failed
// write, and files that appear under their name only once they are complete.
#include <QIODevice>
#include <functional>
#include <streambuf>
#include <string>
#include <vector>

namespace evalcore {

// Passes everything on to target and remembers why the first write that failed did so.
class CheckedStreamBuf : public std::streambuf {
  public:
    explicit CheckedStreamBuf(std::streambuf* target) : target_(target) {}
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    void NoteFailure();

    std::streambuf* target_;
    std::string error_;
};

// A stream buffer writing to a QIODevice in blocks of kBlockSize; a short write fails the
// stream. What is still buffered reaches the device on flush (sync), not on destruction.
class DeviceStreamBuf : public std::streambuf {
  public:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    explicit DeviceStreamBuf(QIODevice& device);

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    // Writes the buffered bytes; false when the device took fewer.
    bool Drain();

    QIODevice& device_;
    std::vector<char> buffer_;
};

// Writes path through write(device), which returns false when it could not write everything.
// A regular file (new or existing) is written under a temporary name in its folder and renamed
// to path only when every byte is stored, so a failure leaves neither an empty nor a half file;
// an existing path that is no regular file (a device such as /dev/full, a pipe) is written
// directly. Returns why the output could not be written, or an empty text on success.
std::string WriteOutputFile(const std::string& path,
                            const std::function<bool(QIODevice& device)>& write);

// True when both paths name the same existing file, also through another name or a link.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace evalcore

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace evalcore {

// Keeps only the first reason. Each caller clears errno before its call, so a set errno belongs to
// that failure; otherwise a fixed text is stored.
void CheckedStreamBuf::NoteFailure() {
    if (!error_.empty()) return;
    error_ = errno != 0 ? std::strerror(errno) : "write error";
}

CheckedStreamBuf::int_type CheckedStreamBuf::overflow(int_type c) {
    // An eof argument asks only for a flush, so it is passed off as success without writing.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    errno = 0;
    if (traits_type::eq_int_type(target_->sputc(traits_type::to_char_type(c)),
                                 traits_type::eof())) {
        NoteFailure();
        return traits_type::eof();
    }
    return c;
}

std::streamsize CheckedStreamBuf::xsputn(const char* text, std::streamsize count) {
    errno = 0;
    // A short count marks the failure, and the real count is returned so the stream sees the short
    // write too.
    const std::streamsize written = target_->sputn(text, count);
    if (written != count) NoteFailure();
    return written;
}

int CheckedStreamBuf::sync() {
    errno = 0;
    if (target_->pubsync() == 0) return 0;
    NoteFailure();
    return -1;
}

// The put area spans the whole buffer, so overflow runs only when all kBlockSize bytes are filled.
DeviceStreamBuf::DeviceStreamBuf(QIODevice& device) : device_(device), buffer_(kBlockSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// The put area is reset even after a failed write, so bytes the device did not take are dropped.
// With 100 bytes buffered and 60 written, it returns false and the buffer is empty.
bool DeviceStreamBuf::Drain() {
    const std::ptrdiff_t count = pptr() - pbase();
    const bool written = count == 0 || device_.write(pbase(), count) == count;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

DeviceStreamBuf::int_type DeviceStreamBuf::overflow(int_type c) {
    // Drains first to make room, then stores c as the first byte of the emptied buffer.
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int DeviceStreamBuf::sync() {
    return Drain() ? 0 : -1;
}

std::string WriteOutputFile(const std::string& path,
                            const std::function<bool(QIODevice& device)>& write) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        // Renaming over a device or a pipe would replace it with a file.
        QFile device(name);
        if (!device.open(QIODevice::WriteOnly)) return device.errorString().toStdString();
        const bool written = write(device) && device.flush();
        // An error the device records is reported even when write returned true.
        if (device.error() != QFileDevice::NoError) return device.errorString().toStdString();
        return written ? std::string() : "write error";
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    // commit() does not see a failure of the final flush of Qt's buffer (a full disk leaves an
    // empty file and success), so the buffer is flushed and checked first.
    const bool written = write(file) && file.flush();
    if (!written || file.error() != QFileDevice::NoError) {
        const std::string reason =
            file.error() != QFileDevice::NoError ? file.errorString().toStdString() : "write error";
        // Discards the temporary file so that path keeps its earlier contents.
        file.cancelWriting();
        return reason;
    }
    // commit() moves the temporary file to path; a failed rename is reported here.
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

bool IsSameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    // Both the result and the error code are checked, because a path that does not exist sets the
    // error.
    return std::filesystem::equivalent(first, second, error) && !error;
}

}  // namespace evalcore

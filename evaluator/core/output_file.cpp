// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace evalcore {

void CheckedStreamBuf::NoteFailure() {
    if (!error_.empty()) return;
    error_ = errno != 0 ? std::strerror(errno) : "write error";
}

CheckedStreamBuf::int_type CheckedStreamBuf::overflow(int_type c) {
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

DeviceStreamBuf::int_type DeviceStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return device_.write(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DeviceStreamBuf::xsputn(const char* text, std::streamsize count) {
    const qint64 written = device_.write(text, count);
    return written < 0 ? 0 : static_cast<std::streamsize>(written);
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
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

bool IsSameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    return std::filesystem::equivalent(first, second, error) && !error;
}

}  // namespace evalcore

// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_loader.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

namespace {

// Largest picture accepted; the dialogs' pictures are far smaller.
constexpr JDIMENSION kMaxSide = 16384;
constexpr unsigned long long kMaxPixels = 64ull * 1024 * 1024;

// libjpeg's default error handler exits the process; this one jumps back with the message.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void ExitWithJump(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Corrupt-data warnings (a truncated file, damaged entropy data) would leave a grey smear in the
// picture; they fail the decoding like errors. Trace messages are dropped.
extern "C" void FailOnWarning(j_common_ptr info, int level) {
    if (level < 0) ExitWithJump(info);
}

// Decodes into *image. Only plain C objects live in this frame, so the jump out of libjpeg
// skips no destructor; the image belongs to the caller. On failure message holds the reason.
bool DecodeInto(const unsigned char* data, unsigned long size, QImage* image,
                char (&message)[JMSG_LENGTH_MAX]) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ExitWithJump;
    errors.base.emit_message = FailOnWarning;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, sizeof message, "%s", errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide ||
        info.image_height > kMaxSide ||
        static_cast<unsigned long long>(info.image_width) * info.image_height > kMaxPixels) {
        std::snprintf(message, sizeof message, "unsupported size %u x %u", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    QImage::Format_RGB888);
    if (image->isNull() || info.output_components != 3) {
        std::snprintf(message, sizeof message, "out of memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

JpegDecodeResult DecodeJpeg(const QByteArray& bytes) {
    JpegDecodeResult result;
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("The JPEG picture is empty.");
        return result;
    }
    char message[JMSG_LENGTH_MAX] = {};
    QImage image;
    if (!DecodeInto(reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<unsigned long>(bytes.size()), &image, message)) {
        result.error = QStringLiteral("The JPEG picture cannot be decoded: %1")
                           .arg(QString::fromLocal8Bit(message));
        return result;
    }
    result.image = image;
    return result;
}

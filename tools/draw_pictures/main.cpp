// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the plant information dialogs and the resource list that
// embeds them. Usage: draw_pictures <output folder>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

#include "four_bit_bmp.h"
#include "primary_pictures.h"
#include "secondary_pictures.h"

namespace {

// Jpeg and Bmp24 go through Qt's own image writers. Bmp4 goes through writeFourBitBmp and is also
// drawn without antialiasing.
enum class Encoding { Jpeg, Bmp24, Bmp4 };

struct Picture {
    const char* file;
    QSize size;
    Encoding encoding;
    void (*draw)(QPainter&, QSize);
};

// Each file name is both the output file and its alias in pictures.qrc. The size is the canvas
// handed to draw, and verify checks the written file against it.
const Picture kPictures[] = {
    {"primary_vessel.jpg", {206, 300}, Encoding::Jpeg, pictures::drawVesselOnCrane},
    {"primary_vessel_section.jpg", {100, 480}, Encoding::Jpeg, pictures::drawVesselSection},
    {"primary_pump.bmp", {233, 349}, Encoding::Bmp24, pictures::drawInstalledPump},
    {"primary_pump_cutaway.jpg", {437, 886}, Encoding::Jpeg, pictures::drawPumpCutaway},
    {"primary_core.jpg", {1024, 768}, Encoding::Jpeg, pictures::drawOpenCore},
    {"primary_fuel.jpg", {209, 300}, Encoding::Jpeg, pictures::drawFuelAssembly},
    {"secondary_steam_generator.jpg", {430, 300}, Encoding::Jpeg, pictures::drawSteamGenerator},
    {"secondary_steam_generator_diagram.bmp",
     {316, 187},
     Encoding::Bmp4,
     pictures::drawSteamGeneratorDiagram},
    {"secondary_turbine.jpg", {444, 300}, Encoding::Jpeg, pictures::drawTurbineRotor},
    {"secondary_generator.jpg", {445, 300}, Encoding::Jpeg, pictures::drawOpenGenerator},
    {"secondary_turbine_hall.bmp", {540, 370}, Encoding::Bmp24, pictures::drawTurbineHall},
    {"secondary_machine_diagram.bmp", {340, 130}, Encoding::Bmp24, pictures::drawMachineDiagram},
};

QImage paint(const Picture& picture) {
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Antialiasing is off for Bmp4 because smoothed edges are blended colours, which the
    // nearest-palette mapping would snap to unrelated palette entries.
    p.setRenderHint(QPainter::Antialiasing, picture.encoding != Encoding::Bmp4);
    p.setRenderHint(QPainter::TextAntialiasing, picture.encoding != Encoding::Bmp4);
    picture.draw(p, picture.size);
    // Ends painting before the image is returned, so the painter no longer holds the image.
    p.end();
    return image;
}

bool save(const Picture& picture, const QImage& image, const QString& path) {
    switch (picture.encoding) {
        case Encoding::Jpeg:
            return image.save(path, "JPEG", 90);
        case Encoding::Bmp24:
            // Converts to a three-byte-per-pixel format so the BMP gets the 24-bit depth that
            // verify expects for Bmp24.
            return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
        case Encoding::Bmp4:
            return pictures::writeFourBitBmp(image, path);
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

// Reads the written file back and checks its size and colour depth.
bool verify(const Picture& picture, const QString& path) {
    // Decodes the file again to confirm that it can be read and that its dimensions match the
    // table entry.
    QImageReader reader(path);
    const QImage back = reader.read();
    if (back.isNull() || back.size() != picture.size) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Thirty bytes reach the bits-per-pixel field at offset 28: the 14-byte file header, then
    // header size, width and height (4 bytes each) and planes (2 bytes).
    const QByteArray head = file.read(30);
    // A JPEG stream starts with the bytes FF D8.
    if (picture.encoding == Encoding::Jpeg) return head.startsWith("\xff\xd8");
    const int bits = static_cast<unsigned char>(head[28]);
    return head.startsWith("BM") && bits == (picture.encoding == Encoding::Bmp4 ? 4 : 24);
}

// Lists every picture under the /pictures prefix with its own name as alias, so a program can load
// for example :/pictures/primary_core.jpg. The files are named relative to the folder that holds
// pictures.qrc.
bool writeResourceList(const QDir& folder) {
    QFile file(folder.filePath("pictures.qrc"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/pictures\">\n";
    for (const Picture& picture : kPictures)
        out << "    <file alias=\"" << picture.file << "\">" << picture.file << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    return out.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char** argv) {
    // QGuiApplication needs a platform plugin. The offscreen one lets the tool run with no
    // display, while a value the user has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before any drawing, since QFont and text rendering need a running QGuiApplication.
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means the folder or some output could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder itself, together with any missing parent folders.
    if (!folder.exists() && !folder.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    // A failed picture is reported and counted, and the loop goes on, so one bad picture does not
    // stop the others.
    for (const Picture& picture : kPictures) {
        const QString path = folder.filePath(picture.file);
        // Because of short-circuit evaluation, verify runs only after save has succeeded.
        if (!save(picture, paint(picture), path) || !verify(picture, path)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(path));
            ++failures;
        }
    }
    // The resource list is written even when some pictures failed, and its failure adds to the
    // same count.
    if (!writeResourceList(folder)) {
        std::fprintf(stderr, "cannot write pictures.qrc\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG decoding, resource pictures and the rich-text view.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "jpeg_loader.h"
#include "picture_loader.h"
#include "rich_text_document.h"

namespace {

// ATOM_TEST_DATA_DIR is pasted before "/info/" as adjacent string literals, so the fixture folder
// is fixed when the test is compiled.
const QString kDataDir = QStringLiteral(ATOM_TEST_DATA_DIR "/info/");

// If the file cannot be opened, the EXPECT records a failure naming the fixture but the test goes
// on, and readAll on the unopened file hands back empty bytes.
QByteArray ReadFixture(const QString& name) {
    QFile file(kDataDir + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The picture is red on its left half and blue on its right. Pixels at x 2 and 13 on row 4 sit
// well inside each half, away from the seam where lossy coding mixes the colours, and the 200 and
// 60 bounds leave room for that loss.
TEST(JpegLoader, DecodesAGoodPicture) {
    const JpegDecodeResult result = DecodeJpeg(ReadFixture("red_blue_16x8.jpg"));
    ASSERT_EQ(result.error, QString());
    ASSERT_EQ(result.image.size(), QSize(16, 8));
    const QColor left = result.image.pixelColor(2, 4);
    const QColor right = result.image.pixelColor(13, 4);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}

TEST(JpegLoader, RejectsBrokenDataWithAMessage) {
    const QByteArray good = ReadFixture("red_blue_16x8.jpg");
    // Each case pairs a trace name with bytes. "only the start marker" keeps the first two bytes
    // of the good file, and "header damaged" copies it and overwrites the 40 bytes from offset 2
    // with 0x7f.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated inside the picture data", ReadFixture("truncated.jpg")},
        {"only the start marker", good.left(2)},
        {"not a JPEG at all", QByteArray("BM this is no picture")},
        {"empty", QByteArray()},
        {"header damaged", QByteArray(good).replace(2, 40, QByteArray(40, '\x7f'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JpegDecodeResult result = DecodeJpeg(c.bytes);
        // A rejected input must give both a null image and a non-empty message, so neither alone
        // is enough to pass.
        EXPECT_TRUE(result.image.isNull());
        EXPECT_FALSE(result.error.isEmpty());
    }
}

// Both extensions are tried so that a missing ":/" resource yields a null picture whichever name
// it carries.
TEST(PictureLoader, MissingResourceGivesAnEmptyPicture) {
    EXPECT_TRUE(LoadPicture(QStringLiteral(":/pictures/no_such_picture.jpg")).isNull());
    EXPECT_TRUE(LoadPicture(QStringLiteral(":/pictures/no_such_picture.bmp")).isNull());
}

TEST(RichTextDocument, SampleShowsAccentsBoldAndParagraphs) {
    const QByteArray bytes = ReadFixture("sample.rtf");
    QTextDocument doc;
    // The view is built from the pointer and the size, so a zero byte in the fixture does not cut
    // the text short.
    FillTextDocumentFromFile(doc, std::string_view(bytes.constData(), bytes.size()));

    ASSERT_EQ(doc.blockCount(), 2);
    const QTextBlock title = doc.firstBlock();
    const QTextBlock item = title.next();
    EXPECT_EQ(title.text(), QStringLiteral("Az atomerőmű"));
    EXPECT_EQ(item.text(), QStringLiteral("\u2022\tNyomás: 12,3 MPa, hőmérséklet"));

    EXPECT_TRUE(title.blockFormat().alignment() & Qt::AlignHCenter);
    // 24 is what 360 twips give at 96 units per inch (360 / 1440 × 96).
    EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), 24.0);  // 360 twips
    // The negative first-line indent pulls the bullet back to the block's left edge while wrapped
    // lines stay at the margin.
    EXPECT_DOUBLE_EQ(item.blockFormat().textIndent(), -24.0);
    ASSERT_EQ(item.blockFormat().tabPositions().size(), 1);  // the bullet's tab reaches the indent
    EXPECT_DOUBLE_EQ(item.blockFormat().tabPositions()[0].position, 24.0);

    QTextCursor cursor(title);
    cursor.setPosition(title.position() + 3);  // inside "atomerőmű"
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 14.0);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{"Arial"});

    // Two characters past the start of "hőm" keeps the cursor inside the italic word rather than
    // at the edge of its run.
    const int italicAt = item.text().indexOf(QStringLiteral("hőm")) + 2;
    cursor.setPosition(item.position() + italicAt);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(cursor.charFormat().fontItalic());
    // Navy (0, 0, 128) has to come through the sample's colour table.
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 0, 128));
}

TEST(RichTextDocument, NonRtfBytesShowAsWindows1250PlainText) {
    QTextDocument doc;
    // Without the "{\rtf" signature at byte 0, the bytes are read as Windows-1250, so 0xE1 becomes
    // "á", CRLF becomes a newline, and the braces and backslash stay as literal text.
    FillTextDocumentFromFile(doc, "Gener\xe1tor\r\n{\\b nem form\xe1zott}\r\n");
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Generátor\n{\\b nem formázott}\n"));
}

TEST(RichTextDocument, LineBreakStaysInsideItsParagraph) {
    QTextDocument doc;
    // \line adds a line separator inside the current block, while \par starts a new block, which
    // is why "a", "b" and "c" make only two blocks.
    FillTextDocumentFromFile(doc, "{\\rtf1 a\\line b\\par c}");
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.firstBlock().text(), QString("a") + QChar(QChar::LineSeparator) + "b");
}

}  // namespace

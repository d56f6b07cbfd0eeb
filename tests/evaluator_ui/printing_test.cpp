// SPDX-License-Identifier: GPL-3.0-or-later
// Printouts from the frame: a PDF file chosen in the printer setup is never overwritten by a later
// printout, and the log prints on as many pages as it takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QTimer>
#include <fstream>
#include <memory>

#include "frame_test_support.h"
#include "log_window.h"
#include "main_window.h"

namespace {

QString TempPath(const char* name) {
    const QString path = QString::fromStdString(::testing::TempDir()) + name;
    QFile::remove(path);
    return path;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pages of a PDF that Qt wrote: one "/Type /Page" object each ("/Type /Pages" is the tree).
int PdfPageCount(const QByteArray& pdf) {
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page>>") +
                            pdf.count("/Type /Page "));
}

struct FileDialogAnswer {
    int asked = 0;
    QString proposed;  // the file the dialog offered
};

// Answers the next modal file dialog with path.
void AnswerNextFileDialog(const QString& path, const std::shared_ptr<FileDialogAnswer>& answer) {
    QTimer::singleShot(0, [path, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        ++answer->asked;
        if (!dialog->selectedFiles().isEmpty()) answer->proposed = dialog->selectedFiles()[0];
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

class PrintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = std::make_unique<TForm1>(boxes.Hooks());
        frame->resize(800, 600);
        frame->FormActivate();
        frame->show();
        ASSERT_TRUE(frame->LoadFile(evaluitest::Fixture("run.dat")));
        frame->QuantityClick(0);
    }
    // What the printer setup does when the operator prints to a file.
    void ChooseFileInTheSetup(const QString& path) {
        frame->Printer()->setOutputFormat(QPrinter::PdfFormat);
        frame->Printer()->setOutputFileName(path);
    }

    evaluitest::RecordedBoxes boxes;
    std::unique_ptr<TForm1> frame;
};

// The file chosen in the printer setup was written again by every later printout.
TEST_F(PrintingTest, FileChosenInTheSetupIsNotOverwrittenByTheNextPrintout) {
    const QString chosen = TempPath("setup.pdf");
    const QString second = TempPath("second.pdf");
    QFile::remove(QString::fromStdString(::testing::TempDir()) + "setup-2.pdf");
    ChooseFileInTheSetup(chosen);
    const auto answer = std::make_shared<FileDialogAnswer>();
    AnswerNextFileDialog(second, answer);
    frame->Nyomtat1Click();
    EXPECT_EQ(answer->asked, 0) << "the setup's file takes the first printout";
    const QByteArray first = Contents(chosen);
    ASSERT_TRUE(first.startsWith("%PDF"));
    QCoreApplication::processEvents();  // the unused answer goes by

    AnswerNextFileDialog(second, answer);
    frame->Nyomtat1Click();
    EXPECT_EQ(answer->asked, 1) << "a later printout asks for its file";
    EXPECT_EQ(answer->proposed, QString::fromStdString(::testing::TempDir()) + "setup-2.pdf");
    EXPECT_TRUE(Contents(second).startsWith("%PDF"));
    EXPECT_EQ(Contents(chosen), first) << "the first printout stays as it was";

    // The log window's printout goes through the same choice.
    const QString third = TempPath("third.pdf");
    AnswerNextFileDialog(third, answer);
    frame->LogWindow()->FormActivate();
    frame->LogWindow()->Nyomtats1Click();
    EXPECT_EQ(answer->asked, 2);
    EXPECT_TRUE(Contents(third).startsWith("%PDF"));
    EXPECT_EQ(Contents(chosen), first);
}

TEST_F(PrintingTest, LongLogPrintsOnSeveralPagesUpToItsScore) {
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Hosszú Napló"};
    for (int tick = 0; tick < 150; ++tick) {
        lines.push_back("&IDO& " + std::to_string(tick / 24) + " DDD " + std::to_string(tick % 24) +
                        " HHH");
        lines.push_back("&MSG&Üzenet " + std::to_string(tick) +
                        (tick % 10 == 0 ? std::string(300, 'x') : std::string()));
    }
    lines.push_back("&SCO& 42");
    const std::string path = ::testing::TempDir() + "long_log.dat";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
    }
    ASSERT_TRUE(frame->LoadFile(QString::fromStdString(path)));
    const QString pdf = TempPath("long_log.pdf");
    ChooseFileInTheSetup(pdf);
    frame->LogWindow()->FormActivate();
    frame->LogWindow()->Nyomtats1Click();
    const QByteArray printed = Contents(pdf);
    ASSERT_TRUE(printed.startsWith("%PDF"));
    EXPECT_GE(PdfPageCount(printed), 3) << "about 200 lines, some 70 a page";
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "primary_dlg.h"

#include <array>

#include "description_file.h"
#include "picture_loader.h"
#include "ui_info_primary.h"

namespace {
// The file at index i fills RichEdit(i), the box of sheet i.
constexpr std::array<const char*, 4> kFiles = {"ZAV_1.Rtf", "ZAV_2.Rtf", "ZAV_3.Rtf", "ZAV_4.Rtf"};
}

TPrimaryDlg::TPrimaryDlg(const InfoSettings& settings, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TPrimaryDlg>()), settings_(settings) {
    ui_->setupUi(this);
    ShowPicture(*ui_->Image1, QStringLiteral("primary_vessel.jpg"));
    ShowPicture(*ui_->Image2, QStringLiteral("primary_vessel_section.jpg"));
    // This picture is a BMP, so LoadPicture decodes it through QImage rather than DecodeJpeg.
    ShowPicture(*ui_->Image4, QStringLiteral("primary_pump.bmp"));
    ShowPicture(*ui_->Image3, QStringLiteral("primary_pump_cutaway.jpg"));
    ShowPicture(*ui_->Image5, QStringLiteral("primary_core.jpg"));
    ShowPicture(*ui_->Image8, QStringLiteral("primary_fuel.jpg"));
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The descriptions are read once here, not at each later opening of the dialog.
    FormCreate();
}

TPrimaryDlg::~TPrimaryDlg() = default;

QTabWidget* TPrimaryDlg::PageControl1() const {
    return ui_->PageControl1;
}

QTextEdit* TPrimaryDlg::RichEdit(int sheet) const {
    const std::array<QTextEdit*, 4> boxes = {ui_->RichEdit1, ui_->RichEdit2, ui_->RichEdit3,
                                             ui_->RichEdit4};
    // at() throws std::out_of_range for a sheet outside 0..3.
    return boxes.at(static_cast<std::size_t>(sheet));
}

void TPrimaryDlg::FormCreate() {
    setWindowTitle(CatalogueString(650));
    ui_->OKBtn->setText(CatalogueString(10));
    QTabWidget& pages = *ui_->PageControl1;
    // The four tabs get catalogue texts 651 to 654 in order.
    for (int i = 0; i < 4; ++i) pages.setTabText(i, CatalogueString(651 + i));
    // A file that cannot be read ends the loading; the later boxes keep their design text.
    for (int i = 0; i < 4; ++i) {
        // Any result other than Failed lets the loop go on to the next sheet.
        if (LoadDescription(*RichEdit(i), kFiles[i], settings_) == DescriptionLoad::Failed) return;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "description_dlg.h"

#include "description_file.h"
#include "ui_info_description.h"

TDescriptionDlg::TDescriptionDlg(const InfoSettings& settings, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TDescriptionDlg>()), settings_(settings) {
    ui_->setupUi(this);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TDescriptionDlg::~TDescriptionDlg() = default;

QTextEdit* TDescriptionDlg::RichEdit1() const {
    return ui_->RichEdit1;
}

void TDescriptionDlg::FormActivate() {
    setWindowTitle(CatalogueString(31));
    ui_->OKBtn->setText(CatalogueString(10));
    LoadDescription(*ui_->RichEdit1, "ZAV_0.rtf", settings_);
}

// Read at every opening, not at every focus change, so switching windows keeps the scroll place.
void TDescriptionDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

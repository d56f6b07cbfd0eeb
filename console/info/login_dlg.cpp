// SPDX-License-Identifier: GPL-3.0-or-later
#include "login_dlg.h"

#include <QEvent>

#include "info_settings.h"
#include "ui_info_login.h"

// ui_ must exist before setupUi fills it.
TLoginDlg::TLoginDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TLoginDlg>()) {
    ui_->setupUi(this);
    // OK goes through OKBtnClick rather than straight to accept, so an empty identifier cannot
    // close the dialog.
    connect(ui_->OKBtn, &QPushButton::clicked, this, &TLoginDlg::OKBtnClick);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TLoginDlg::~TLoginDlg() = default;

QString TLoginDlg::Identifier() const {
    return ui_->Edit1->text();
}
QLineEdit* TLoginDlg::Edit1() const {
    return ui_->Edit1;
}

void TLoginDlg::FormActivate() {
    // The texts are set at each show and activation, so catalogue changes between openings are
    // picked up.
    setWindowTitle(CatalogueString(12));
    ui_->Label1->setText(CatalogueString(13));
    ui_->OKBtn->setText(CatalogueString(1));
    ui_->CancelBtn->setText(CatalogueString(2));
}

// The texts are filled before the base class shows the dialog.
void TLoginDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TLoginDlg::changeEvent(QEvent* event) {
    // The texts are refreshed only when the dialog gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QDialog::changeEvent(event);
}

void TLoginDlg::OKBtnClick() {
    // Any character counts, a space included; the dialog stays open and focus returns to the
    // field.
    if (ui_->Edit1->text().isEmpty()) {
        ui_->Edit1->setFocus();
        return;
    }
    accept();
}

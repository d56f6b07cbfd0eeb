// SPDX-License-Identifier: GPL-3.0-or-later
#include "info_screens.h"

#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "about_dlg.h"
#include "catalogue.h"
#include "description_dlg.h"
#include "form_scale.h"
#include "form_scaler.h"
#include "login_dlg.h"
#include "primary_dlg.h"
#include "szekkor.h"
#include "text_scale.h"

namespace {

// Room left on the screen for a dialog's title bar and frame.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

}  // namespace

InfoScreens::InfoScreens(QWidget* parent, InfoSettings settings) : QObject(parent) {
    // Each dialog is given parent as its Qt parent; the QPointers notice if that parent deletes
    // them first.
    szekkor_ = new TSzekkor(settings, parent);
    description_ = new TDescriptionDlg(settings, parent);
    about_ = new TAboutDlg(parent);
    primary_ = new TPrimaryDlg(settings, parent);
    login_ = new TLoginDlg(parent);
    // The about box shows the data folder only when the data is not beside the program.
    if (!DataFolderBesideProgram()) about_->ShowDataFolder(QString::fromStdString(DataFolder()));
}

InfoScreens::~InfoScreens() {
    // Deletion runs in reverse order of creation. A dialog already deleted with its parent yields
    // a null pointer here, and deleting null does nothing.
    delete login_.data();
    delete primary_.data();
    delete about_.data();
    delete description_.data();
    delete szekkor_.data();
}

void InfoScreens::OpenSteamCycleAt(int page) {
    // The page is chosen before Open, so the dialog appears already on it.
    szekkor_->TabSet()->setCurrentIndex(page);
    Open(*szekkor_);
}

void InfoScreens::OpenPrimaryAt(int sheet) {
    primary_->PageControl1()->setCurrentIndex(sheet);
    Open(*primary_);
}

void InfoScreens::ShowAbout() {
    about_->OKBtn()->setVisible(true);
    Open(*about_);
}

void InfoScreens::ShowDescription() {
    Open(*description_);
}

bool InfoScreens::AskIdentity() {
    // Open returns the exec result, so only an OK close counts as accepted.
    return Open(*login_) == QDialog::Accepted;
}

std::string InfoScreens::Identity() const {
    return login_->Identifier().toStdString();
}

void InfoScreens::SetScale(double factor) {
    // Zero or negative factors are ignored and the previous scale stays.
    if (factor > 0.0) scale_ = factor;
}

int InfoScreens::Open(QDialog& dialog) {
    // operator[] creates an empty entry at the first opening of each dialog.
    std::unique_ptr<FormScaler>& scaler = scalers_[&dialog];
    // A scaler is made only at the first opening at a scale other than 1, so it notes the dialog's
    // design state. Once made, it is kept, and a later scale of 1 gives back the design through
    // Apply.
    if (scaler == nullptr && scale_ != 1.0) scaler = std::make_unique<FormScaler>(dialog);
    if (scaler != nullptr) {
        QSize screen;
        // The available screen area minus the frame allowance limits enlargement. Without a
        // screen, the size stays empty and DialogFactor returns the scale unchanged.
        if (const QScreen* shown = dialog.screen(); shown != nullptr)
            screen = shown->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
        const double factor = DialogFactor(scale_, scaler->DesignSize(), screen);
        scaler->Apply(factor);
        // The text boxes get the same limited factor as the dialog, so their contents match its
        // geometry.
        for (QTextEdit* box : dialog.findChildren<QTextEdit*>()) SetTextScale(*box, factor);
    }
    // exec blocks until the dialog closes and returns its result code.
    return dialog.exec();
}

TSzekkor& InfoScreens::Szekkor() const {
    return *szekkor_;
}
TDescriptionDlg& InfoScreens::Description() const {
    return *description_;
}
TAboutDlg& InfoScreens::About() const {
    return *about_;
}
TPrimaryDlg& InfoScreens::Primary() const {
    return *primary_;
}
TLoginDlg& InfoScreens::Login() const {
    return *login_;
}

#include "info_screens.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "about_dlg.h"
#include "description_dlg.h"
#include "login_dlg.h"
#include "primary_dlg.h"
#include "szekkor.h"

InfoScreens::InfoScreens(QWidget* parent, InfoSettings settings) : QObject(parent) {
    szekkor_ = new TSzekkor(settings, parent);
    description_ = new TDescriptionDlg(settings, parent);
    about_ = new TAboutDlg(parent);
    primary_ = new TPrimaryDlg(settings, parent);
    login_ = new TLoginDlg(parent);
}

InfoScreens::~InfoScreens() {
    delete login_.data();
    delete primary_.data();
    delete about_.data();
    delete description_.data();
    delete szekkor_.data();
}

void InfoScreens::OpenSteamCycleAt(int page) {
    szekkor_->TabSet()->setCurrentIndex(page);
    szekkor_->exec();
}

void InfoScreens::OpenPrimaryAt(int sheet) {
    primary_->PageControl1()->setCurrentIndex(sheet);
    primary_->exec();
}

void InfoScreens::ShowAbout() {
    about_->OKBtn()->setVisible(true);
    about_->exec();
}

void InfoScreens::ShowDescription() {
    description_->exec();
}

bool InfoScreens::AskIdentity() {
    return login_->exec() == QDialog::Accepted;
}

std::string InfoScreens::Identity() const {
    return login_->Identifier().toStdString();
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

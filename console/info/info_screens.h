// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owner of the information dialogs of the console. Creates them in program order (TSzekkor,
// TDescriptionDlg, TAboutDlg, TPrimaryDlg, TLoginDlg) and opens them modally.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "info_settings.h"

class FormScaler;
class QDialog;
class TAboutDlg;
class TDescriptionDlg;
class TLoginDlg;
class TPrimaryDlg;
class TSzekkor;

class InfoScreens : public QObject {
    Q_OBJECT
  public:
    // The dialogs become children of parent (usually the main window). Deleting InfoScreens first
    // deletes them too.
    explicit InfoScreens(QWidget* parent = nullptr, InfoSettings settings = {});
    ~InfoScreens() override;

    // Sets the tab index of TSzekkor's TabSet (the notebook follows), then shows it modally.
    void OpenSteamCycleAt(int page);
    // Makes the sheet (0..3) the active page of PageControl1, then shows TPrimaryDlg modally.
    void OpenPrimaryAt(int sheet);

    // Makes the about box's OK button visible and shows it modally.
    void ShowAbout();
    // Shows the description dialog modally (it reloads ZAV_0.rtf).
    void ShowDescription();
    // Shows the identity dialog modally; true when it closed with OK.
    bool AskIdentity();
    // Text of the identity dialog's Edit1 as typed, UTF-8 (also after a cancel).
    std::string Identity() const;

    // The scale the console is drawn at. Every dialog opens at it from the next opening on, but
    // never larger than its screen (DialogFactor); at 1 each dialog is as designed.
    void SetScale(double factor);
    double Scale() const { return scale_; }

    // The dialogs themselves, for the tests and for wiring; complete types are not needed here.
    TSzekkor& Szekkor() const;
    TDescriptionDlg& Description() const;
    TAboutDlg& About() const;
    TPrimaryDlg& Primary() const;
    TLoginDlg& Login() const;

  private:
    // Shows dialog modally at the present scale; returns its result.
    int Open(QDialog& dialog);

    double scale_ = 1.0;
    std::map<const QDialog*, std::unique_ptr<FormScaler>> scalers_;  // made at the first scaling
    QPointer<TSzekkor> szekkor_;
    QPointer<TDescriptionDlg> description_;
    QPointer<TAboutDlg> about_;
    QPointer<TPrimaryDlg> primary_;
    QPointer<TLoginDlg> login_;
};

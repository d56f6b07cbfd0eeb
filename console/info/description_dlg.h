// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// General description of the simulator (ZAV_0.rtf), read afresh at every opening.
#include <QDialog>
#include <memory>

#include "info_settings.h"

namespace Ui {
class TDescriptionDlg;
}
class QTextEdit;

class TDescriptionDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TDescriptionDlg(const InfoSettings& settings, QWidget* parent = nullptr);
    ~TDescriptionDlg() override;

    QTextEdit* RichEdit1() const;

    // Catalogue texts 31 and 10, then ZAV_0.rtf into RichEdit1 when it exists; at every activation.
    void FormActivate();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Ui::TDescriptionDlg> ui_;
    InfoSettings settings_;
};

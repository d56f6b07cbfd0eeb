// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Primary circuit information dialog: four sheets with pictures and a description each.
#include <QDialog>
#include <memory>

#include "info_settings.h"

namespace Ui {
class TPrimaryDlg;
}
class QTabWidget;
class QTextEdit;

class TPrimaryDlg : public QDialog {
    Q_OBJECT
  public:
    // Runs FormCreate: catalogue texts, pictures, then ZAV_1.Rtf … ZAV_4.Rtf.
    explicit TPrimaryDlg(const InfoSettings& settings, QWidget* parent = nullptr);
    ~TPrimaryDlg() override;

    QTabWidget* PageControl1() const;
    QTextEdit* RichEdit(int sheet) const;  // sheet 0..3

  private:
    void FormCreate();

    std::unique_ptr<Ui::TPrimaryDlg> ui_;
    InfoSettings settings_;
};

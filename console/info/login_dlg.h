// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Identity dialog: asks the student for an identifier before any run.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TLoginDlg;
}
class QLineEdit;

class TLoginDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TLoginDlg(QWidget* parent = nullptr);
    ~TLoginDlg() override;

    // The identifier exactly as typed (no trimming).
    QString Identifier() const;
    QLineEdit* Edit1() const;

    // Catalogue texts 12, 13, 1, 2; runs at every activation.
    void FormActivate();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private slots:
    void OKBtnClick();  // closes with OK only when Edit1 holds at least one character

  private:
    std::unique_ptr<Ui::TLoginDlg> ui_;
};

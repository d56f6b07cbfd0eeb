// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// About box: program title and credit lines centred in a white panel.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TAboutDlg;
}
class QLabel;
class QPushButton;

// Left offset that centres a text of textWidth in a panel of panelWidth: the difference halved
// (truncating toward zero), never less than 1.
int CentredLeft(int panelWidth, int textWidth);

class TAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutDlg(QWidget* parent = nullptr);
    ~TAboutDlg() override;

    QPushButton* OKBtn() const;
    QLabel* Label(int n) const;  // Label1 … Label5

    // Adds a line under the panel naming the folder run files go to (catalogue text 743, then
    // the folder, shortened in the middle when too long), for a program that cannot keep them
    // beside itself. The box grows by that line; called once, before the box is first shown.
    void ShowDataFolder(const QString& folder);
    QLabel* DataFolderLabel() const { return dataFolderLabel_; }

    // Catalogue texts 401, 402, 407, 1, then the centring; runs at every activation.
    void FormActivate();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::unique_ptr<Ui::TAboutDlg> ui_;
    QLabel* dataFolderLabel_ = nullptr;
    QString dataFolder_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Secondary/tertiary circuit and generator information dialog: a notebook of four pages turned by
// a tab strip along the bottom; tab and page are kept in step both ways.
#include <QDialog>
#include <memory>

#include "info_settings.h"

namespace Ui {
class TSzekkor;
}
class QStackedWidget;
class QTabBar;
class QTextEdit;

class TSzekkor : public QDialog {
    Q_OBJECT
  public:
    // Runs FormCreate: catalogue texts, pictures, ZAV_5.rtf … ZAV_8.rtf, then the tab texts.
    explicit TSzekkor(const InfoSettings& settings, QWidget* parent = nullptr);
    ~TSzekkor() override;

    QTabBar* TabSet() const;
    QStackedWidget* Notebook() const;
    QTextEdit* RichEdit(int page) const;  // page 0..3

  private slots:
    void TabSetClick(int index);
    void BitBtn1Click();

  private:
    void FormCreate();

    std::unique_ptr<Ui::TSzekkor> ui_;
    InfoSettings settings_;
};

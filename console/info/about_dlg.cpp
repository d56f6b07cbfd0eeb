// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_dlg.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include "info_settings.h"
#include "ui_info_about.h"

namespace {
// The pixel size of Label1's title font.
constexpr int kTitlePixels = 19;
// The catalogue number of the heading above the folder line.
constexpr int kTextDataFolder = 743;
constexpr int kDataFolderGap = 4;  // between the panel and the folder line
}  // namespace

int CentredLeft(int panelWidth, int textWidth) {
    const int left = (panelWidth - textWidth) / 2;
    // The difference is halved with truncation and clamped. For example, a panel of 301 and a text
    // of 120 give 90; a text of 310 would give -4, so it becomes 1.
    return left < 1 ? 1 : left;
}

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutDlg>()) {
    // The generated form must be set up before any ui_ widget is touched below.
    ui_->setupUi(this);
    // Label1's own font is copied and only its pixel size is changed.
    QFont title = ui_->Label1->font();
    title.setPixelSize(kTitlePixels);
    ui_->Label1->setFont(title);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutDlg::~TAboutDlg() = default;

QPushButton* TAboutDlg::OKBtn() const {
    return ui_->OKBtn;
}

// Any n outside 1 to 5 gives nullptr.
QLabel* TAboutDlg::Label(int n) const {
    switch (n) {
        case 1:
            return ui_->Label1;
        case 2:
            return ui_->Label2;
        case 3:
            return ui_->Label3;
        case 4:
            return ui_->Label4;
        case 5:
            return ui_->Label5;
        default:
            return nullptr;
    }
}

void TAboutDlg::FormActivate() {
    // The texts are set first because the placing below measures their widths.
    setWindowTitle(CatalogueString(401));
    ui_->Label1->setText(CatalogueString(402));
    ui_->Label2->setText(CatalogueString(407));
    ui_->Label3->setText(CatalogueString(873));
    ui_->Label4->setText(CatalogueString(874));
    ui_->Label5->setText(CatalogueString(875));
    ui_->OKBtn->setText(CatalogueString(1));

    // Each label is as wide as its text, like an auto-sized label.
    const int panelWidth = ui_->Panel1->width();
    // Only the left edge and the width change; the label keeps its y and height.
    auto place = [](QLabel& label, int left) {
        const int textWidth = QFontMetrics(label.font()).horizontalAdvance(label.text());
        label.setGeometry(left, label.y(), textWidth, label.height());
    };
    auto centre = [&](QLabel& label) {
        const int textWidth = QFontMetrics(label.font()).horizontalAdvance(label.text());
        place(label, CentredLeft(panelWidth, textWidth));
    };
    // Label1 is centred before Label2 is placed, because Label2 takes Label1's new left edge
    // instead of being centred.
    for (QLabel* label : {ui_->Label1, ui_->Label3, ui_->Label4, ui_->Label5}) centre(*label);
    place(*ui_->Label2, ui_->Label1->x());

    // This runs only after ShowDataFolder has made the label. The folder is elided again to the
    // label's width at each activation, and the tooltip keeps the full path.
    if (dataFolderLabel_ != nullptr) {
        const QString folder =
            QFontMetrics(dataFolderLabel_->font())
                .elidedText(dataFolder_, Qt::ElideMiddle, dataFolderLabel_->width());
        dataFolderLabel_->setText(CatalogueString(kTextDataFolder) + QLatin1Char('\n') + folder);
        dataFolderLabel_->setToolTip(dataFolder_);
    }
}

void TAboutDlg::ShowDataFolder(const QString& folder) {
    // A second call is ignored: the first folder stays and the box does not grow twice.
    if (dataFolderLabel_ != nullptr) return;
    dataFolder_ = folder;
    // The dialog is the parent, so it owns and deletes the label.
    dataFolderLabel_ = new QLabel(this);
    dataFolderLabel_->setObjectName(QStringLiteral("DataFolderLabel"));
    dataFolderLabel_->setTextFormat(Qt::PlainText);
    QPalette palette = dataFolderLabel_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);  // on the teal background
    dataFolderLabel_->setPalette(palette);
    // The height is two lines of the dialog's font, for the heading and the folder, plus 2 pixels.
    const int lines = 2 * QFontMetrics(font()).lineSpacing() + 2;
    const QRect panel = ui_->Panel1->geometry();
    dataFolderLabel_->setGeometry(panel.x(), panel.y() + panel.height() + kDataFolderGap,
                                  panel.width(), lines);
    // The OK button moves down and the fixed size grows by the same amount, so the button stays
    // below the new line.
    const int grow = lines + kDataFolderGap;
    ui_->OKBtn->move(ui_->OKBtn->x(), ui_->OKBtn->y() + grow);
    setFixedSize(width(), height() + grow);
}

void TAboutDlg::showEvent(QShowEvent* event) {
    // The texts and positions are redone before the base class shows the box.
    FormActivate();
    QDialog::showEvent(event);
}

void TAboutDlg::changeEvent(QEvent* event) {
    // Only a change that leaves the box active redoes the texts; losing activation does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QDialog::changeEvent(event);
}

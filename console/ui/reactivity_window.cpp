// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactivity_window.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "reactivity_texts.h"

namespace {

// A term that raises k, one that lowers it.
QColor BarColour(double length) {
    // Zero counts as lowering, but paintEvent draws no bar while the reach in pixels is zero, so
    // that colour never shows for an exact zero.
    return length > 0 ? QColor(0, 150, 0) : QColor(200, 0, 0);
}

}  // namespace

BalanceBar::BalanceBar(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BalanceBar::SetLength(double length) {
    // Lengths outside -1..1 are pinned to the ends, and an unchanged length skips the repaint.
    length = std::clamp(length, -1.0, 1.0);
    if (length == length_) return;
    length_ = length;
    update();
}

void BalanceBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int middle = width() / 2;
    // Truncation toward zero: at width 201 the middle is 100, and length 0.5 gives reach int(0.5 ×
    // 99) = 49, a bar from x 100 to 149; length -0.5 gives -49, from 51 to 100.
    const int reach = static_cast<int>(length_ * (middle - 1));
    // min and max keep the rectangle's left corner left of its right one for negative reaches.
    const QRect bar = QRect(QPoint(std::min(middle, middle + reach), 2),
                            QPoint(std::max(middle, middle + reach), height() - 3));
    if (reach != 0) painter.fillRect(bar, BarColour(length_));
    painter.setPen(palette().color(QPalette::WindowText));
    // The middle line is drawn after the fill so it stays visible over the bar.
    painter.drawLine(middle, 0, middle, height() - 1);
}

ReactivityWindow::ReactivityWindow(const PlantModel& model, QWidget* parent)
    // A tool window of the console, as the trend windows.
    : QWidget(parent, Qt::Tool), model_(model) {
    setObjectName(QStringLiteral("ReaktivitasMerleg"));
    setWindowTitle(QCatalogueText(console::texts::kReactivityBalance));
    auto* grid = new QGridLayout;
    // One row per term plus a last row for the sum; the sum goes one grid row lower, leaving row
    // rows - 1 free for the rule added below.
    const int rows = static_cast<int>(kReactivityTermCount) + 1;
    for (int row = 0; row < rows; ++row) {
        names_.push_back(new QLabel);
        bars_.push_back(new BalanceBar);
        values_.push_back(new QLabel);
        values_.back()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The sum stands apart from the terms.
        const int at = row == rows - 1 ? row + 1 : row;
        grid->addWidget(names_.back(), at, 0);
        grid->addWidget(bars_.back(), at, 1);
        grid->addWidget(values_.back(), at, 2);
    }
    // The last label and value are the sum's.
    QFont bold = names_.back()->font();
    bold.setBold(true);
    names_.back()->setFont(bold);
    values_.back()->setFont(bold);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    grid->addWidget(rule, rows - 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    scale_ = new QLabel;
    scale_->setAlignment(Qt::AlignCenter);
    auto* note = new QLabel(QCatalogueText(console::texts::kBalanceReference));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(scale_);
    layout->addWidget(note);
    resize(560, sizeHint().height());
    Redraw();
}

void ReactivityWindow::Redraw() {
    page_ = console::BuildReactivityPage(model_);
    // Bounded by both counts: surplus page rows are dropped and surplus widgets keep their old
    // text.
    for (std::size_t row = 0; row < page_.rows.size() && row < names_.size(); ++row) {
        const console::BalanceRow& shown = page_.rows[row];
        names_[row]->setText(QString::fromStdString(shown.name));
        values_[row]->setText(QString::fromStdString(shown.valueText));
        bars_[row]->SetLength(shown.length);
    }
    scale_->setText(QString::fromStdString(page_.scaleText));
}

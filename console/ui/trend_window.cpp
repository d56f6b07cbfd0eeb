// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "quantity_table.h"
#include "reactivity_texts.h"
#include "readout_table.h"
#include "trend_curves.h"
#include "trend_presets.h"
#include "trend_span.h"
#include "trend_texts.h"
#include "trend_title.h"
#include "window_geometry.h"

namespace {

// The span box's entries, in this order.
constexpr std::array<std::pair<console::TrendSpan, int>, 3> kSpanEntries = {
    {{console::TrendSpan::LastDay, console::texts::kSpanLastDay},
     {console::TrendSpan::LastTenDays, console::texts::kSpanLastTenDays},
     {console::TrendSpan::WholeRun, console::texts::kSpanWholeRun}}};

// The evaluator's quantity menus and the catalogue texts of their titles.
constexpr std::array<std::pair<chart::QuantityMenu, int>, 4> kGroups = {
    {{chart::QuantityMenu::Primary, 301},
     {chart::QuantityMenu::Secondary, 309},
     {chart::QuantityMenu::Tertiary, 349},
     {chart::QuantityMenu::Electric, 362}}};

// Index of the "RR" readout, worked out at compile time; the check box with this index is the one
// that gets the balance link beside it.
constexpr std::size_t kReactivity = runfile::ReadoutIndex("RR");

}  // namespace

TrendChartView::TrendChartView(QWidget* parent) : QWidget(parent) {
    // With tracking on, mouseMoveEvent arrives even with no button pressed, so the time cursor
    // follows the bare mouse.
    setMouseTracking(true);
    setMinimumSize(240, 160);
}

// The curves are rendered once into picture_ here, and paintEvent only copies that image. span_ is
// kept so that resizeEvent can render the same curves again over the same span.
void TrendChartView::Draw(std::vector<chart::ChartCurve> curves, chart::TimeSpan span) {
    span_ = span;
    chart_.Draw(picture_, size(), font(), std::move(curves), span_);
    update();
}

void TrendChartView::Forget() {
    // Replacing the chart with an empty one releases the curves it held. picture_ is not touched,
    // so the last picture stays on screen until Draw runs again.
    chart_ = chart::MultiCurveChart();
}

void TrendChartView::paintEvent(QPaintEvent*) {
    // Only the ready image is copied here, with the cursor drawn on top while hover_ holds a time;
    // moving the mouse never re-renders the curves.
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    if (hover_) chart_.DrawCursor(painter, *hover_);
}

void TrendChartView::resizeEvent(QResizeEvent*) {
    // Renders the chart's own curves again at the new size, so a resize needs nothing from the
    // history.
    chart_.Draw(picture_, size(), font(), chart_.Curves(), span_);
}

void TrendChartView::mouseMoveEvent(QMouseEvent* event) {
    // Stores what the chart's HoursAt gives for the mouse's x pixel, then repaints so the cursor
    // moves with the mouse.
    hover_ = chart_.HoursAt(static_cast<int>(event->position().x()));
    update();
}

void TrendChartView::leaveEvent(QEvent*) {
    // With hover_ empty, paintEvent draws no cursor once the mouse has left the view.
    hover_.reset();
    update();
}

TrendWindow::TrendWindow(const console::TrendHistory& history, TrendWindowState state,
                         QWidget* parent)
    // A tool window of the console: it stays above the panel, which a click on the panel
    // would otherwise raise over it.
    : QWidget(parent, Qt::Tool), history_(history), state_(std::move(state)) {
    // Qt deletes the window after it closes, so whoever keeps its pointer must drop it on Closed;
    // TrendWindows::Open does this.
    setAttribute(Qt::WA_DeleteOnClose);

    // The check boxes sit in one widget inside a scroll area, so a long list still fits on a short
    // screen.
    auto* choices = new QWidget;
    auto* choiceLayout = new QVBoxLayout(choices);
    // The groups and the order of the evaluator's quantity menus.
    for (const auto& [menu, captionKey] : kGroups) {
        auto* box = new QGroupBox(QCatalogueText(captionKey));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setSpacing(0);
        // Each group scans the whole quantity table and keeps only the entries of its own menu
        // that map to a trend readout. Quantities with no readout get no box.
        for (const chart::Quantity& quantity : chart::kQuantities) {
            const std::optional<std::size_t> readout = console::ReadoutOfTag(quantity.tag);
            if (quantity.menu != menu || !readout) continue;
            QCheckBox* check = AddBox(*readout, *boxLayout);
            if (*readout == kReactivity) {
                // The reactivity's link to its balance, beside its box.
                reactivityLink_ = new QPushButton(QCatalogueText(console::texts::kBalanceLink));
                reactivityLink_->setObjectName(QStringLiteral("ReactivityLink"));
                reactivityLink_->setFlat(true);
                reactivityLink_->setCursor(Qt::PointingHandCursor);
                // Stays hidden until SetReactivityLink supplies something for it to open. The
                // click handler also checks that openReactivity_ is set before calling it.
                reactivityLink_->hide();
                connect(reactivityLink_, &QPushButton::clicked, this, [this] {
                    if (openReactivity_) openReactivity_();
                });
                auto* row = new QHBoxLayout;
                row->setContentsMargins(0, 0, 0, 0);
                // AddBox has already put the box in the column. Here it is moved into a row with
                // the link, so the link sits just to the right of it.
                boxLayout->removeWidget(check);
                row->addWidget(check);
                row->addWidget(reactivityLink_);
                row->addStretch();
                boxLayout->addLayout(row);
            }
        }
        choiceLayout->addWidget(box);
    }
    auto* balanceBox = new QGroupBox(QCatalogueText(console::texts::kReactivityBalance));
    auto* balanceLayout = new QVBoxLayout(balanceBox);
    balanceLayout->setSpacing(0);
    // Balance terms are the kBalanceTrendCount trend quantities numbered from kFirstBalanceTrend;
    // each one gets its own box.
    for (std::size_t i = 0; i < console::kBalanceTrendCount; ++i)
        AddBox(console::kFirstBalanceTrend + i, *balanceLayout);
    choiceLayout->addWidget(balanceBox);
    choiceLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(choices);
    scroll->setWidgetResizable(true);
    // The list keeps its natural width plus 20 pixels and does not stretch, so only the chart
    // takes up extra width.
    scroll->setMinimumWidth(choices->sizeHint().width() + 20);
    scroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    spanBox_ = new QComboBox;
    for (const auto& [span, key] : kSpanEntries) spanBox_->addItem(QCatalogueText(key));
    connect(spanBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the box has no current entry, and the check keeps kSpanEntries from
        // being read out of range.
        if (index < 0 || index >= static_cast<int>(kSpanEntries.size())) return;
        state_.span = kSpanEntries[index].first;
        // The redraw is forced because the history's revision has not changed, so an unforced
        // Redraw would skip the new span.
        Redraw(true);
        emit Changed();
    });
    auto* spanRow = new QHBoxLayout;
    spanRow->addWidget(new QLabel(QCatalogueText(console::texts::kSpanLabel)));
    spanRow->addWidget(spanBox_);
    spanRow->addStretch();

    view_ = new TrendChartView;
    auto* right = new QVBoxLayout;
    right->addLayout(spanRow);
    right->addWidget(view_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(right, 1);

    // ShowChoice sets the boxes and the span box from the state with their signals blocked, so
    // building the window never emits Changed.
    ShowChoice();
    // An invalid rectangle means no place was kept, and the system places the window.
    if (state_.geometry.isValid()) {
        // A place kept on another screen, or larger than this one, is brought onto it.
        const QScreen* screen = QGuiApplication::screenAt(state_.geometry.center());
        // A kept centre that lies on no screen falls back to the primary screen. If there is no
        // screen at all, the kept rectangle is used unchanged.
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen != nullptr)
            state_.geometry = FittedGeometry(state_.geometry, screen->availableGeometry());
        setGeometry(state_.geometry);
    } else {
        resize(820, 440);
    }
    // The first draw is forced, although drawnRevision_ is still empty and would let it through
    // anyway.
    Redraw(true);
}

QCheckBox* TrendWindow::AddBox(std::size_t quantity, QLayout& layout) {
    // boxes_ is indexed by trend quantity, so quantity must be below kTrendQuantityCount. The
    // lambda captures the quantity, so each box reports its own.
    auto* check = new QCheckBox(QString::fromStdString(console::TrendQuantityName(quantity)));
    connect(check, &QCheckBox::toggled, this,
            [this, quantity](bool checked) { BoxToggled(quantity, checked); });
    layout.addWidget(check);
    boxes_[quantity] = check;
    return check;
}

void TrendWindow::SetReactivityLink(std::function<void()> open) {
    openReactivity_ = std::move(open);
    // The link is shown only while open holds a callable; an empty function hides it again.
    if (reactivityLink_ != nullptr) reactivityLink_->setVisible(bool(openReactivity_));
}

void TrendWindow::ShowChoice() {
    // Once kMostTrendQuantities readouts are chosen, the unchosen boxes are disabled and show a
    // tooltip. The chosen boxes stay enabled so they can still be unticked.
    const bool full = state_.readouts.size() >= console::kMostTrendQuantities;
    for (std::size_t readout = 0; readout < boxes_.size(); ++readout) {
        if (boxes_[readout] == nullptr) continue;
        const bool chosen = std::find(state_.readouts.begin(), state_.readouts.end(), readout) !=
                            state_.readouts.end();
        // Blocking signals stops setChecked from firing toggled, which would call BoxToggled again
        // from inside ShowChoice.
        const QSignalBlocker blocker(boxes_[readout]);
        boxes_[readout]->setChecked(chosen);
        boxes_[readout]->setEnabled(chosen || !full);
        boxes_[readout]->setToolTip(chosen || !full ? QString()
                                                    : QCatalogueText(console::texts::kAtMostFour));
    }
    setWindowTitle(QString::fromStdString(TrendWindowTitle(state_.readouts)));
    for (std::size_t i = 0; i < kSpanEntries.size(); ++i) {
        // The span box is moved to the entry whose span matches the state. A span with no entry
        // leaves the box as it was.
        if (kSpanEntries[i].first != state_.span) continue;
        const QSignalBlocker blocker(spanBox_);
        spanBox_->setCurrentIndex(static_cast<int>(i));
    }
}

void TrendWindow::BoxToggled(std::size_t readout, bool checked) {
    // The new list comes from ToggledTrendChoice, and ShowChoice then sets every box from that
    // result, not from the click, so the boxes always match state_.readouts.
    state_.readouts = console::ToggledTrendChoice(state_.readouts, readout, checked);
    ShowChoice();
    Redraw(true);
    emit Changed();
}

void TrendWindow::Redraw(bool force) {
    // An unforced call is skipped when the history's revision matches the one last drawn.
    // drawnRevision_ starts empty, so the first call always draws.
    if (!force && drawnRevision_ == history_.Revision()) return;
    drawnRevision_ = history_.Revision();
    const console::TrendRange range = console::ShownRange(history_, state_.span);
    view_->Forget();  // a long run's points are held once, not twice while they are taken
    view_->Draw(console::TrendCurves(history_, state_.readouts, range), console::ChartSpan(range));
}

TrendWindowState TrendWindow::State() const {
    TrendWindowState state = state_;
    // A visible window reports its live geometry. A hidden one, not yet shown or already closed,
    // reports the geometry it was given.
    state.geometry = isVisible() ? geometry() : state_.geometry;
    return state;
}

void TrendWindow::closeEvent(QCloseEvent* event) {
    // Closed is emitted before the close is accepted. Because of WA_DeleteOnClose, the widget is
    // deleted after this.
    emit Closed();
    event->accept();
}

void TrendWindow::moveEvent(QMoveEvent*) {
    // Moves and resizes made before the window is shown, such as the setGeometry in the
    // constructor, emit nothing.
    if (isVisible()) emit Changed();
}

void TrendWindow::resizeEvent(QResizeEvent*) {
    // Each visible resize counts as a change, so TrendWindows saves the new size soon after.
    if (isVisible()) emit Changed();
}

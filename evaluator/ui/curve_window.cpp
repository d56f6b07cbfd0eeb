// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

// Only a real change is stored and announced, so cursorsChanged reaches the windows only when
// something differs. SetHover, Pin and ClearPinned each edit a copy of the current cursors and
// pass it through here, so they share this check.
void CurveLink::SetCursors(const evalcore::CurveCursors& cursors) {
    if (cursors == cursors_) return;
    cursors_ = cursors;
    emit cursorsChanged();
}

// A nullopt (as leaveEvent passes) removes the hover cursor and leaves pinned ones as they are.
void CurveLink::SetHover(std::optional<double> hours) {
    evalcore::CurveCursors cursors = cursors_;
    cursors.hover = hours;
    SetCursors(cursors);
}

void CurveLink::Pin(double hours) {
    evalcore::CurveCursors cursors = cursors_;
    cursors.Pin(hours);
    SetCursors(cursors);
}

void CurveLink::ClearPinned() {
    evalcore::CurveCursors cursors = cursors_;
    cursors.ClearPinned();
    SetCursors(cursors);
}

// Each window connected to viewChanged rebuilds its picture through DrawCurve, so the check keeps
// an unchanged span from redrawing every window.
void CurveLink::SetSpan(std::optional<evalcore::TimeSpan> span) {
    if (span == span_) return;
    span_ = span;
    emit viewChanged();
}

// The shared pointers are compared, not the tables: passing the same run again emits nothing,
// while a different table with equal contents still redraws.
void CurveLink::SetComparison(std::shared_ptr<const evalcore::RunTable> otherRun) {
    if (otherRun == comparison_) return;
    comparison_ = std::move(otherRun);
    emit viewChanged();
}

// Without a given link the window makes its own CurveLink as a Qt child, so it goes with the
// window; a given link belongs to its caller.
TForm2::TForm2(const QFont* chartFont, QAction* sourceItem, CurveLink* link, QWidget* parent)
    : QWidget(parent),
      chartFont_(chartFont),
      sourceItem_(sourceItem),
      link_(link != nullptr ? link : new CurveLink(this)) {
    setObjectName(QStringLiteral("TForm2"));
    // Qt does not clear the background before paintEvent, which draws the stored picture from the
    // top left corner.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive without a button held, which the hover cursor needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    resize(evalcore::kCurveWindowSize);
    // A cursor change only repaints, because paintEvent draws the cursors over the stored picture,
    // while a view change rebuilds the picture itself.
    connect(link_, &CurveLink::cursorsChanged, this, qOverload<>(&QWidget::update));
    connect(link_, &CurveLink::viewChanged, this, &TForm2::DrawCurve);
}

// The QPointer is null when the action was deleted before the window, so no deleted action is
// touched.
TForm2::~TForm2() {
    if (sourceItem_) sourceItem_->setEnabled(true);
}

void TForm2::LoadCurve(std::shared_ptr<const evalcore::RunTable> loadedFile, std::string_view tag,
                       const std::string& title, double reference) {
    setWindowTitle(QString::fromStdString(title));
    chart_.LoadCurve(std::move(loadedFile), tag, title, reference);
}

// The link's span and comparison go into the chart before the picture is drawn; update then puts
// the new picture on screen.
void TForm2::DrawCurve() {
    chart_.SetTimeSpan(link_->Span());
    chart_.SetComparison(link_->Comparison());
    chart_.DrawCurve(picture_, size(), *chartFont_);
    update();
}

void TForm2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    chart_.DrawCursors(painter, link_->Cursors());
    // Using min and max lets the drag run leftwards as well as rightwards.
    if (dragFrom_) {
        const int from = chart_.XOfHours(*dragFrom_);
        const int to = chart_.XOfHours(dragTo_);
        painter.fillRect(QRect(QPoint(std::min(from, to), chart_.PlotTop()),
                               QPoint(std::max(from, to), chart_.PlotBottom())),
                         QColor(0, 0, 255, 40));
    }
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before LoadCurve gives a tag there is nothing to draw.
    if (!chart_.CurveTag().empty()) DrawCurve();
}

// Restoring the cursors from before the latest press undoes the pin that the double-click's first
// click made. A zoomed view is cleared through the link so every window redraws; otherwise only
// this one does.
void TForm2::mouseDoubleClickEvent(QMouseEvent*) {
    link_->SetCursors(cursorsBeforeClick_);
    if (link_->Span()) {
        link_->SetSpan(std::nullopt);  // every window draws the whole run again
    } else {
        DrawCurve();
    }
}

void TForm2::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    if (dragFrom_) {
        // The drag end is held inside the plot; if HoursAt still gives nothing, dragTo_ keeps its
        // last value.
        const int inside = std::clamp(x, chart_.PlotLeft(), chart_.PlotRight());
        dragTo_ = chart_.HoursAt(inside).value_or(dragTo_);
        update();
    }
    link_->SetHover(chart_.CursorHoursAt(x));
}

void TForm2::mousePressEvent(QMouseEvent* event) {
    // Saved for any button, before the left-button check, so that mouseDoubleClickEvent can always
    // restore it.
    cursorsBeforeClick_ = link_->Cursors();
    if (event->button() != Qt::LeftButton) return;
    const int x = event->position().toPoint().x();
    if (event->modifiers() & Qt::ShiftModifier) {
        // A press outside the plot leaves dragFrom_ empty and no drag starts.
        dragFrom_ = chart_.HoursAt(x);
        if (dragFrom_) dragTo_ = *dragFrom_;
        return;
    }
    if (const auto hours = chart_.CursorHoursAt(x)) link_->Pin(*hours);
}

void TForm2::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragFrom_) return;
    // std::exchange clears dragFrom_ as it reads it, so the next paint drops the blue band; when
    // DraggedSpan gives nothing, the span stays as it was.
    const auto span = evalcore::DraggedSpan(*std::exchange(dragFrom_, std::nullopt), dragTo_);
    update();
    if (span) link_->SetSpan(span);
}

void TForm2::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    link_->SetHover(std::nullopt);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        link_->ClearPinned();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::wheelEvent(QWheelEvent* event) {
    const auto at = chart_.HoursAt(event->position().toPoint().x());
    // 120 units make one notch, so one notch gives 1.0 step and a touchpad delta of 60 gives 0.5.
    const double steps = event->angleDelta().y() / 120.0;
    if (!at || steps == 0) return;
    // Zooms around the time under the pointer, starting from the span now shown and bounded by the
    // whole run.
    link_->SetSpan(evalcore::ZoomedSpan(chart_.ShownSpan(), chart_.WholeSpan(), *at, steps));
}

#include "curve_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

void CurveLink::SetCursors(const evalcore::CurveCursors& cursors) {
    if (cursors == cursors_) return;
    cursors_ = cursors;
    emit cursorsChanged();
}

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

TForm2::TForm2(const QFont* chartFont, QAction* sourceItem, CurveLink* link, QWidget* parent)
    : QWidget(parent),
      chartFont_(chartFont),
      sourceItem_(sourceItem),
      link_(link != nullptr ? link : new CurveLink(this)) {
    setObjectName(QStringLiteral("TForm2"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    resize(evalcore::kCurveWindowSize);
    connect(link_, &CurveLink::cursorsChanged, this, qOverload<>(&QWidget::update));
}

TForm2::~TForm2() {
    if (sourceItem_) sourceItem_->setEnabled(true);
}

void TForm2::LoadCurve(std::shared_ptr<const evalcore::RunTable> loadedFile, std::string_view tag,
                       const std::string& title, double reference) {
    setWindowTitle(QString::fromStdString(title));
    chart_.LoadCurve(std::move(loadedFile), tag, title, reference);
}

void TForm2::DrawCurve() {
    chart_.DrawCurve(picture_, size(), *chartFont_);
    update();
}

void TForm2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    chart_.DrawCursors(painter, link_->Cursors());
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!chart_.CurveTag().empty()) DrawCurve();
}

void TForm2::mouseDoubleClickEvent(QMouseEvent*) {
    link_->SetCursors(cursorsBeforeClick_);
    DrawCurve();
}

void TForm2::mouseMoveEvent(QMouseEvent* event) {
    link_->SetHover(chart_.CursorHoursAt(event->position().toPoint().x()));
}

void TForm2::mousePressEvent(QMouseEvent* event) {
    cursorsBeforeClick_ = link_->Cursors();
    if (event->button() != Qt::LeftButton) return;
    if (const auto hours = chart_.CursorHoursAt(event->position().toPoint().x()))
        link_->Pin(*hours);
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

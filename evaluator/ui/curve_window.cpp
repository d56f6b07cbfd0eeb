#include "curve_window.h"

#include <QPainter>

TForm2::TForm2(const QFont* chartFont, QAction* sourceItem, QWidget* parent)
    : QWidget(parent), chartFont_(chartFont), sourceItem_(sourceItem) {
    setObjectName(QStringLiteral("TForm2"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    resize(evalcore::kCurveWindowSize);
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
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!chart_.CurveTag().empty()) DrawCurve();
}

void TForm2::mouseDoubleClickEvent(QMouseEvent*) {
    DrawCurve();
}

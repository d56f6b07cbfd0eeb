// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_scaler.h"

#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QWidget>

#include "form_scale.h"

namespace {

// Children placed by the form itself: in the root or in a plain container without a layout.
// Anything else (pages of a stack, the insides of scroll areas, tab bars or spin boxes) is placed
// by its parent.
bool PlacedByForm(const QWidget& widget, const QWidget& root) {
    // Windows, unnamed widgets and widgets whose name starts with "qt_" are never noted, so only
    // named form widgets are scaled.
    if (widget.isWindow() || widget.objectName().isEmpty() ||
        widget.objectName().startsWith(QLatin1String("qt_")))
        return false;
    const QWidget* parent = widget.parentWidget();
    // A parent with a layout positions its children itself, so any geometry set here would be
    // overridden.
    if (parent == nullptr || parent->layout() != nullptr) return false;
    if (parent == &root) return true;
    // The metaObject is compared exactly, so subclasses such as QLabel (a QFrame) do not count as
    // plain containers.
    const QMetaObject* type = parent->metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject ||
           type == &QGroupBox::staticMetaObject;
}

QSize ScaledLimit(QSize design, double factor) {
    auto scale = [factor](int length) {
        // QWIDGETSIZE_MAX means no limit; it is kept as is, so an unbounded limit stays unbounded
        // at any factor.
        return length >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : ScaledPixels(length, factor);
    };
    return {scale(design.width()), scale(design.height())};
}

}  // namespace

QFont ScaledFont(const QFont& design, double factor) {
    QFont font = design;
    // Pixel-sized fonts go through ScaledPixels, so they keep at least 1 pixel. Point-sized fonts
    // are multiplied directly. A font with neither size set is returned unchanged.
    if (design.pixelSize() > 0) {
        font.setPixelSize(ScaledPixels(design.pixelSize(), factor));
    } else if (design.pointSizeF() > 0) {
        font.setPointSizeF(design.pointSizeF() * factor);
    }
    return font;
}

// The widget tree must already be built and at its design state, because everything is noted here
// once. findChildren searches recursively, so widgets inside nested plain containers are noted
// too.
FormScaler::FormScaler(QWidget& root)
    : root_(&root),
      designSize_(root.size()),
      designMinimum_(root.minimumSize()),
      designMaximum_(root.maximumSize()),
      rootOwnFont_(root.testAttribute(Qt::WA_SetFont)),
      rootFont_(root.font()),
      styleSheet_(root.styleSheet()) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!PlacedByForm(*widget, root)) continue;
        placed_.push_back(
            {widget, widget->geometry(), widget->testAttribute(Qt::WA_SetFont), widget->font()});
    }
}

void FormScaler::Apply(double factor, QPoint offset) {
    // A deleted root, or a call with the same factor and offset as the last one, does nothing.
    if (root_ == nullptr || (factor == factor_ && offset == offset_)) return;
    // Fonts and the style sheet are redone only when the factor changes; an offset-only change
    // just moves widgets.
    const bool fontsChange = factor != factor_;
    factor_ = factor;
    offset_ = offset;
    const bool design = factor == 1.0;

    if (fontsChange) {
        // The sheet is always rescaled from the design text, so rounding does not build up over
        // repeated factors. An empty design sheet is never touched.
        if (!styleSheet_.isEmpty()) root_->setStyleSheet(ScaledStyleSheet(styleSheet_, factor));
        // At any factor other than 1, even an inherited root font is set explicitly, scaled from
        // the font the root had when the scaler was made.
        if (design && !rootOwnFont_) {
            root_->setFont(QFont());  // inherits again, as designed
        } else {
            root_->setFont(ScaledFont(rootFont_, factor));
        }
    }
    // Only a window root gets limits and a size; a child root is sized by its own parent.
    if (root_->isWindow()) {
        root_->setMinimumSize(ScaledLimit(designMinimum_, factor));
        root_->setMaximumSize(ScaledLimit(designMaximum_, factor));
        // The resize comes after the new limits, so the old minimum or maximum cannot clip the new
        // size.
        root_->resize(ScaledLimit(designSize_, factor));
    }
    for (const Placed& item : placed_) {
        // The QPointer is null once the widget has been deleted; such entries are skipped but
        // kept.
        if (item.widget == nullptr) continue;
        QRect geometry = ScaledRect(item.geometry, factor);
        // Only the root's direct children move by the offset; deeper widgets are placed relative
        // to a container that has already moved.
        if (item.widget->parentWidget() == root_) geometry.translate(offset);
        item.widget->setGeometry(geometry);
        // Widgets without a font of their own inherit the already scaled root font.
        if (fontsChange && item.ownFont) item.widget->setFont(ScaledFont(item.font, factor));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_zoom.h"

#include <QByteArray>
#include <QCheckBox>
#include <QEvent>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <QtGlobal>

#include "form_scaler.h"

void LimitGlyphCache() {
    if (qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE") > kLargestCachedGlyph)
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", QByteArray::number(kLargestCachedGlyph));
}

FormScale PanelScale(ZoomMode mode, QSize design, QSize area) {
    if (mode == ZoomMode::Original) return {};
    FormScale scale = FitScale(design, area);
    // At its design size the panel stays where the form puts it, as it always has: a menu bar a
    // few pixels lower than designed must not move it.
    if (scale.factor == 1.0) scale.offset = QPoint();
    return scale;
}

PanelZoom::PanelZoom(QWidget& panel, ZoomMode mode)
    : QObject(&panel),
      panel_(panel),
      design_(panel.size()),
      scaler_(std::make_unique<FormScaler>(panel)),
      mode_(mode) {
    for (QToolButton* button : panel.findChildren<QToolButton*>())
        arrows_.push_back({button, button->iconSize()});
    panel.installEventFilter(this);
}

PanelZoom::~PanelZoom() = default;

void PanelZoom::SetMode(ZoomMode mode) {
    mode_ = mode;
    Update();
}

double PanelZoom::Factor() const {
    return scaler_->Factor();
}

bool PanelZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &panel_ && event->type() == QEvent::Resize) Update();
    return false;
}

void PanelZoom::Update() {
    const double before = scaler_->Factor();
    const FormScale scale = PanelScale(mode_, design_, panel_.size());
    scaler_->Apply(scale.factor, scale.offset);
    if (scale.factor == before) return;
    // The boxes' ticks are drawn by the style at its own size unless told otherwise.
    for (QCheckBox* box : panel_.findChildren<QCheckBox*>()) {
        if (scale.factor == 1.0) {
            box->setStyleSheet(QString());
            continue;
        }
        const int side =
            ScaledPixels(box->style()->pixelMetric(QStyle::PM_IndicatorWidth), scale.factor);
        box->setStyleSheet(
            QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
    }
    // The step arrows are drawn at the buttons' icon size, which the style does not scale.
    for (const auto& [button, design] : arrows_)
        if (button != nullptr)
            button->setIconSize({ScaledPixels(design.width(), scale.factor),
                                 ScaledPixels(design.height(), scale.factor)});
    emit Scaled(scale.factor);
}

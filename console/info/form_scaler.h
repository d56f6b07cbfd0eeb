// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a form built at its design size at another scale. The scaler notes the design state of a
// widget tree when it is made (the geometry of every freely placed widget, every font set on a
// widget, the root's style sheet and, for a window, its size limits); Apply() sets them all from
// those design values at a factor. Factor 1 at offset 0 gives back the design exactly.
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QWidget;

class FormScaler {
  public:
    explicit FormScaler(QWidget& root);

    // Scales every noted widget from its design values; offset moves the root's own children
    // (centring them in a root larger than the scaled form). A window root is resized too.
    void Apply(double factor, QPoint offset = {});

    double Factor() const { return factor_; }
    QSize DesignSize() const { return designSize_; }

  private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect geometry;
        bool ownFont = false;
        QFont font;
    };

    QPointer<QWidget> root_;
    QSize designSize_;
    QSize designMinimum_;
    QSize designMaximum_;
    bool rootOwnFont_ = false;
    QFont rootFont_;
    QString styleSheet_;
    std::vector<Placed> placed_;
    double factor_ = 1.0;
    QPoint offset_;
};

// The same font at factor: its pixel or point size scaled.
QFont ScaledFont(const QFont& design, double factor);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A trend window: up to four readouts or reactivity balance terms, chosen by check boxes grouped
// as the evaluator's quantity menus (and the balance as a group of its own), drawn over the chosen
// span of the run's history; the mouse over the picture shows a time cursor with the values. The
// window only draws: the choice rules are in trend_presets.h, the span in trend_span.h, the curves
// in trend_curves.h.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "multi_curve_chart.h"
#include "trend_history.h"
#include "trend_settings.h"

class QCheckBox;
class QComboBox;
class QLayout;
class QPushButton;

// The picture of a trend window and its hover cursor.
class TrendChartView : public QWidget {
    Q_OBJECT
  public:
    explicit TrendChartView(QWidget* parent = nullptr);
    // Draws curves over span at the view's size.
    void Draw(std::vector<chart::ChartCurve> curves, chart::TimeSpan span);
    // Lets go of the curves drawn last; the picture stays until the next Draw.
    void Forget();
    const chart::MultiCurveChart& Chart() const { return chart_; }
    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    chart::MultiCurveChart chart_;  // holds the curves it drew
    chart::TimeSpan span_;
    QImage picture_;
    std::optional<double> hover_;  // hours under the mouse
};

class TrendWindow : public QWidget {
    Q_OBJECT
  public:
    // A top-level window over history (which must outlive it) showing state.
    TrendWindow(const console::TrendHistory& history, TrendWindowState state,
                QWidget* parent = nullptr);

    // Draws the history again when it has changed since the last draw (or always with force).
    void Redraw(bool force = false);
    // Its readouts, span and, once shown, its place.
    TrendWindowState State() const;

    // Shows the link beside the reactivity's box, which calls open.
    void SetReactivityLink(std::function<void()> open);

    // What tests and the benchmark look at and press.
    QCheckBox* Box(std::size_t readout) const { return boxes_[readout]; }
    QComboBox* SpanBox() const { return spanBox_; }
    QPushButton* ReactivityLink() const { return reactivityLink_; }
    const TrendChartView& View() const { return *view_; }

  signals:
    void Changed();  // readouts, span or place changed
    void Closed();   // closed by the user

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QCheckBox* AddBox(std::size_t quantity, QLayout& layout);
    void BoxToggled(std::size_t readout, bool checked);
    void ShowChoice();

    const console::TrendHistory& history_;
    TrendWindowState state_;
    std::array<QCheckBox*, console::kTrendQuantityCount> boxes_{};
    QComboBox* spanBox_ = nullptr;
    QPushButton* reactivityLink_ = nullptr;  // beside the reactivity's box, hidden until set
    std::function<void()> openReactivity_;
    TrendChartView* view_ = nullptr;
    std::optional<std::uint64_t> drawnRevision_;
};

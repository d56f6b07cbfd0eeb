// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TForm2: a frameless MDI child showing one quantity's curve picture; CurveLink: what all curve
// windows of the frame share, so that they follow one another.
#include <QAction>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "curve_chart.h"
#include "curve_cursors.h"

// What every curve window shows alike: the cursors at the same simulated time, the span of time
// when zoomed in, and a second run to compare with.
class CurveLink : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    const evalcore::CurveCursors& Cursors() const { return cursors_; }
    void SetCursors(const evalcore::CurveCursors& cursors);
    void SetHover(std::optional<double> hours);
    void Pin(double hours);
    void ClearPinned();

    // nullopt: the whole run.
    const std::optional<evalcore::TimeSpan>& Span() const { return span_; }
    void SetSpan(std::optional<evalcore::TimeSpan> span);

    // A second run every window draws beside its own (nullptr: none).
    const std::shared_ptr<const evalcore::RunTable>& Comparison() const { return comparison_; }
    void SetComparison(std::shared_ptr<const evalcore::RunTable> otherRun);

  signals:
    void cursorsChanged();
    // The windows draw their pictures again.
    void viewChanged();

  private:
    evalcore::CurveCursors cursors_;
    std::optional<evalcore::TimeSpan> span_;
    std::shared_ptr<const evalcore::RunTable> comparison_;
};

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    // chartFont is the frame's shared font object (read at every redraw); sourceItem is enabled
    // again when the window goes away; link is shared with the frame's other curve windows (the
    // window links to itself alone without one).
    TForm2(const QFont* chartFont, QAction* sourceItem, CurveLink* link = nullptr,
           QWidget* parent = nullptr);
    ~TForm2() override;

    // Takes the curve from the loaded file (nullptr: nothing loaded) and the title.
    void LoadCurve(std::shared_ptr<const evalcore::RunTable> loadedFile, std::string_view tag,
                   const std::string& title, double reference);
    // Redraws the picture at the window's size from the points in memory, over the link's span
    // and with its second run.
    void DrawCurve();

    const QImage& Picture() const { return picture_; }
    const evalcore::CurveChart& Chart() const { return chart_; }
    CurveLink* Link() const { return link_; }
    QSize sizeHint() const override { return evalcore::kCurveWindowSize; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    const QFont* chartFont_;
    QPointer<QAction> sourceItem_;
    CurveLink* link_;
    evalcore::CurveChart chart_;
    QImage picture_;
    // The cursors before the latest click: a double-click's first click pins nothing.
    evalcore::CurveCursors cursorsBeforeClick_;
    // A span being dragged over with Shift and the left button: its start and where it is now.
    std::optional<double> dragFrom_;
    double dragTo_ = 0;
};

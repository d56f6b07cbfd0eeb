#pragma once
// TForm2: a frameless MDI child showing one quantity's curve picture.
#include <QAction>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <string>

#include "curve_chart.h"

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    // chartFont is the frame's shared font object (read at every redraw); sourceItem is enabled
    // again when the window goes away.
    TForm2(const QFont* chartFont, QAction* sourceItem, QWidget* parent = nullptr);
    ~TForm2() override;

    // Takes the curve from the loaded file (nullptr: nothing loaded) and the title.
    void LoadCurve(std::shared_ptr<const evalcore::RunTable> loadedFile, std::string_view tag,
                   const std::string& title, double reference);
    // Redraws the picture at the window's size from the points in memory.
    void DrawCurve();

    const QImage& Picture() const { return picture_; }
    const evalcore::CurveChart& Chart() const { return chart_; }
    QSize sizeHint() const override { return evalcore::kCurveWindowSize; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    const QFont* chartFont_;
    QPointer<QAction> sourceItem_;
    evalcore::CurveChart chart_;
    QImage picture_;
};

#pragma once
// The console's panel drawn at the size of its window: the central widget's controls scaled
// uniformly from their design geometry and fonts and centred on the blue background (Fit), or
// left as designed at the top left (Original, and Fit while the factor is 1). Follows every resize
// of the central widget.
#include <QObject>
#include <QSize>
#include <memory>

#include "form_scale.h"
#include "zoom_setting.h"

class FormScaler;
class QWidget;

// Before the application starts: text up to kLargestCachedGlyph pixels is drawn from Qt's glyph
// cache. Above 64 pixels (the default limit) Qt fills every glyph's outline at every redraw, which
// made a panel scaled for a 4K screen take twice as long to draw. Does nothing when the
// environment already sets QT_MAX_CACHED_GLYPH_SIZE.
inline constexpr int kLargestCachedGlyph = 128;
void CacheLargeGlyphs();

// The panel's scale in mode for a central widget of size area; design is its design size. Fit:
// FitScale, but at factor 1 at the top left like Original.
FormScale PanelScale(ZoomMode mode, QSize design, QSize area);

class PanelZoom : public QObject {
    Q_OBJECT
  public:
    // panel must still have its design size and layout: they are noted here.
    PanelZoom(QWidget& panel, ZoomMode mode);
    ~PanelZoom() override;

    void SetMode(ZoomMode mode);
    ZoomMode Mode() const { return mode_; }
    double Factor() const;

  signals:
    // After each change of the panel's factor.
    void Scaled(double factor);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Update();

    QWidget& panel_;
    QSize design_;
    std::unique_ptr<FormScaler> scaler_;
    ZoomMode mode_;
};

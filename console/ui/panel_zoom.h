// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's panel drawn at the size of its window: the central widget's controls scaled
// uniformly from their design geometry and fonts and centred on the blue background (Fit), or
// left as designed at the top left (Original, and Fit while the factor is 1). Follows every resize
// of the central widget.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QToolButton>
#include <memory>
#include <utility>
#include <vector>

#include "form_scale.h"
#include "zoom_setting.h"

class FormScaler;
class QWidget;

// Before the application starts: glyphs larger than Qt's FreeType engine caches (64 pixels, a
// limit of its own that no setting moves) must be drawn as outlines. A QT_MAX_CACHED_GLYPH_SIZE
// above it makes the raster engine ask that engine for bitmaps it never makes, and such text (the
// panel's headings from a window height of about 2 140 pixels on) is not drawn at all; so a
// larger value in the environment is brought down to the limit.
inline constexpr int kLargestCachedGlyph = 64;
void LimitGlyphCache();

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
    std::vector<std::pair<QPointer<QToolButton>, QSize>> arrows_;  // design icon sizes
    ZoomMode mode_;
};

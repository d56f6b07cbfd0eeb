#include "curve_chart.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "catalogue.h"
#include "quantity_table.h"
#include "run_file_format.h"
#include "trace_polylines.h"

namespace evalcore {

namespace {

// The curve of a second run to compare with: dark green.
const QColor kComparisonColour(0, 100, 0);

// Pixel coordinates far outside any picture are clamped so a wild value cannot overflow an int.
int ToPixel(double value) {
    if (!(value > -1e8)) return -100000000;
    if (value > 1e8) return 100000000;
    return static_cast<int>(value);
}

int TruncToPixel(double value) {
    return ToPixel(std::trunc(value));
}
int NearestPixel(double value) {
    return ToPixel(std::nearbyint(value));
}  // halves to even

QString General(double value) {
    return QString::fromStdString(runfile::FormatGeneral(value));
}

// Writes text with its top-left corner at (x, y).
void TextOut(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

// A lone point, which a polyline does not show: a small cross on it.
void DrawPointMark(QPainter& painter, QPoint at) {
    painter.drawLine(at.x() - 3, at.y(), at.x() + 3, at.y());
    painter.drawLine(at.x(), at.y() - 3, at.x(), at.y() + 3);
}

bool ShrinkByOnePoint(QFont& font) {
    if (font.pointSizeF() > 0) {
        if (font.pointSizeF() <= 1) return false;
        font.setPointSizeF(std::max(1.0, font.pointSizeF() - 1));
    } else {
        if (font.pixelSize() <= 1) return false;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return true;
}

}  // namespace

std::string TimeTickLabel(const TAxisScale& axis, int r) {
    return runfile::FormatGeneral((r * axis.Step + axis.Min) * axis.Factor);
}

std::string ValueTickLabel(const TAxisScale& axis, int r) {
    double v = (r * axis.Step + axis.Min) * axis.Factor;
    if (std::fabs(v) < 1e-15) v = 0;
    return runfile::FormatGeneral(v);
}

QFont SmallLabelFont() {
    static const QString kSmallFont = QStringLiteral("SmallFont");
    QFont font = QFontDatabase::families().contains(kSmallFont)
                     ? QFont(kSmallFont)
                     : QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    font.setPointSize(7);
    return font;
}

QFont FitLabelFont(QFont font, const QString& maxText, const QString& minText,
                   const QString& timeText, int bitmapHeight, QPaintDevice* device) {
    const int heightLimit = static_cast<int>(std::trunc(0.07 * bitmapHeight));
    bool havePrevious = false;
    int previousW1 = 0;
    while (true) {
        const QFontMetrics metrics(font, device);
        const int w1 = metrics.horizontalAdvance(maxText);
        const int w2 = metrics.horizontalAdvance(minText);
        const int h = metrics.size(0, timeText).height();
        if (std::max(w1, w2) <= 50 && h <= heightLimit) return font;
        const bool shrank = ShrinkByOnePoint(font);
        if ((havePrevious && w1 == previousW1) || !shrank) break;
        havePrevious = true;
        previousW1 = w1;
    }
    if (font.family() == QStringLiteral("SmallFont")) return font;
    return SmallLabelFont();
}

void CurveChart::LoadCurve(std::shared_ptr<const RunTable> loadedFile, std::string_view tag,
                           std::string title, double reference) {
    curveTag_ = std::string(tag);
    pinned_ = {};
    title_ = std::move(title);
    reference_ = reference;
    const int quantity = RunTable::QuantityIndex(tag);
    if (quantity >= 0) decimals_ = runfile::kValueTags[quantity].decimals;
    const Quantity* known = FindQuantityByTag(tag);
    unit_ = known ? QuantityUnit(*known) : std::string();
    const bool loaded = loadedFile != nullptr;
    run_ = CurveSeries(std::move(loadedFile), quantity);
    if (comparison_.Table() != nullptr) comparison_ = CurveSeries(comparison_.Shared(), quantity);
    if (!loaded) {
        ResetAxes();
        return;
    }
    SetLoadedRanges();
    ResetAxes();
}

void CurveChart::SetLoadedRanges() {
    timeMin_ = run_.Table()->TimeMin();
    timeMax_ = run_.Table()->TimeMax();
    valueMin_ = 1e33;
    valueMax_ = -1e33;
    for (const CurveSeries* series : {&run_, &comparison_}) {
        if (series->Table() != nullptr && series != &run_) {
            timeMin_ = std::min(timeMin_, series->Table()->TimeMin());
            timeMax_ = std::max(timeMax_, series->Table()->TimeMax());
        }
        for (int i = 0; i < series->Count(); ++i) {
            valueMax_ = std::max(valueMax_, series->Value(i));
            valueMin_ = std::min(valueMin_, series->Value(i));
        }
    }
    if (valueMin_ == valueMax_) valueMax_ = valueMin_ + 10;
    if (timeMax_ == timeMin_) timeMax_ = timeMin_ + 10;
    if (valueMax_ < reference_) valueMax_ = reference_;
}

void CurveChart::SetComparison(std::shared_ptr<const RunTable> otherRun) {
    if (otherRun.get() == comparison_.Table()) return;
    comparison_ = CurveSeries(std::move(otherRun), RunTable::QuantityIndex(curveTag_));
    if (run_.Table() == nullptr) return;
    SetLoadedRanges();
    ResetAxes();
}

int CurveChart::PointCount() const {
    return run_.Count();
}

double CurveChart::TimeAt(int point) const {
    return run_.Hours(point);
}

double CurveChart::ValueAt(int point) const {
    return run_.Value(point);
}

std::vector<double> CurveChart::Times() const {
    std::vector<double> times(PointCount());
    for (int i = 0; i < PointCount(); ++i) times[i] = TimeAt(i);
    return times;
}

const std::vector<double>& CurveChart::Values() const {
    static const std::vector<double> kNone;
    const int quantity = RunTable::QuantityIndex(curveTag_);
    return PointCount() == 0 ? kNone : run_.Table()->Values(quantity);
}

void CurveChart::SetTimeSpan(std::optional<TimeSpan> span) {
    if (span == span_) return;
    const bool wasZoomed = span_.has_value();
    span_ = span;
    if (wasZoomed && !span_) ResetAxes();
}

void CurveChart::ResetAxes() {
    timeAxis_ = TAxisScale{1.0 / 24, timeMin_, timeMax_, 0, 0};
    valueAxis_ = TAxisScale{1.0, valueMin_, valueMax_, 0, 0};
}

std::pair<double, double> CurveChart::ZoomAxes() {
    TAxisScale time{1.0 / 24, span_->from, span_->to, 0, 0};
    TAxisScale rounded = time;
    NiceScale(rounded);
    time.Step = rounded.Step;
    timeAxis_ = time;

    double lowest = 1e33, highest = -1e33;
    for (const CurveSeries* series : {&run_, &comparison_}) {
        for (int i = 0; i < series->Count(); ++i) {
            const double hours = series->Hours(i);
            if (hours < span_->from || hours > span_->to) continue;
            lowest = std::min(lowest, series->Value(i));
            highest = std::max(highest, series->Value(i));
        }
    }
    if (lowest > highest) {  // no point inside: the range of the whole run
        lowest = valueMin_;
        highest = valueMax_;
    }
    if (lowest == highest) highest = lowest + 10;
    valueAxis_ = TAxisScale{1.0, lowest, highest, 0, 0};
    NiceScale(valueAxis_);
    return {lowest, highest};
}

void CurveChart::DrawCurve(QImage& image, QSize size, const QFont& chartFont) {
    size = size.expandedTo(QSize(1, 1));
    if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
    bitmapWidth_ = size.width();
    bitmapHeight_ = size.height();
    image.fill(Qt::white);

    QPainter painter(&image);
    timeScale_ = 0;
    if (PointCount() <= 0) {
        painter.setPen(Qt::black);
        TextOut(painter, size.width() / 3, size.height() / 2,
                QString::fromStdString(CatalogueText(202)));
        return;
    }
    double labelMin = valueMin_, labelMax = valueMax_;
    if (span_) {
        std::tie(labelMin, labelMax) = ZoomAxes();
    } else {
        NiceScale(timeAxis_);
        NiceScale(valueAxis_);
    }
    DrawAxes(painter, chartFont, labelMin, labelMax);
    DrawTrace(painter);
}

void CurveChart::DrawAxes(QPainter& painter, const QFont& chartFont, double labelMin,
                          double labelMax) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setFont(chartFont);
    TextOut(painter, 0, 2, QString::fromStdString(title_));

    labelFont_ =
        FitLabelFont(chartFont, General(labelMax), General(labelMin),
                     General(span_ ? span_->from : timeMin_), bitmapHeight_, painter.device());
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();

    plotLeft_ = 50;
    plotRight_ = NearestPixel(0.95 * bitmapWidth_);
    plotBottom_ = NearestPixel(0.9 * bitmapHeight_);
    plotTop_ = 20;
    painter.drawLine(plotLeft_, plotBottom_, plotLeft_, plotTop_);
    painter.drawLine(plotLeft_, plotBottom_, plotRight_, plotBottom_);

    timeScale_ = (plotRight_ - plotLeft_) / (timeAxis_.Max - timeAxis_.Min);
    valueScale_ = (plotTop_ - plotBottom_) / (valueAxis_.Max - valueAxis_.Min);

    const auto timeTick = [&](int x, const std::string& text) {
        painter.drawLine(x, plotBottom_, x, plotBottom_ + 5);
        const QString label = QString::fromStdString(text);
        TextOut(painter, x - metrics.horizontalAdvance(label) / 2, plotBottom_ + 5, label);
    };
    if (span_) {
        // A zoomed axis ends where the span ends; its ticks are the round times inside.
        const double step = timeAxis_.Step;
        const double first = std::ceil(timeAxis_.Min / step - 1e-9);
        for (double k = first; k * step <= timeAxis_.Max + 1e-9 * step && k < first + 1000; ++k) {
            double days = k * step * timeAxis_.Factor;
            if (std::fabs(days) < 1e-15) days = 0;
            timeTick(NearestPixel((k * step - timeAxis_.Min) * timeScale_) + plotLeft_,
                     runfile::FormatGeneral(days));
        }
    } else if (timeAxis_.Count > 0) {
        for (int r = 0; r <= timeAxis_.Count; ++r) {
            timeTick(
                NearestPixel(double(r) * (plotRight_ - plotLeft_) / timeAxis_.Count) + plotLeft_,
                TimeTickLabel(timeAxis_, r));
        }
    }
    if (valueAxis_.Count > 0) {
        for (int r = 0; r <= valueAxis_.Count; ++r) {
            const int y =
                NearestPixel(double(r) * (plotTop_ - plotBottom_) / valueAxis_.Count) + plotBottom_;
            painter.drawLine(plotLeft_, y, plotLeft_ - 5, y);
            const QString label = QString::fromStdString(ValueTickLabel(valueAxis_, r));
            TextOut(painter, plotLeft_ - metrics.horizontalAdvance(label) - 5,
                    y - metrics.height() / 2, label);
        }
    }

    const QString unit = QString::fromStdString(CatalogueText(110));
    TextOut(painter, plotRight_ - metrics.horizontalAdvance(unit), plotBottom_ - metrics.height(),
            unit);
}

void CurveChart::DrawTrace(QPainter& painter) const {
    if (span_) {
        painter.setClipRect(QRect(QPoint(plotLeft_, plotTop_), QPoint(plotRight_, plotBottom_)));
    }
    const int referenceY = TruncToPixel((reference_ - valueAxis_.Min) * valueScale_) + plotBottom_;
    const int referenceEnd = TruncToPixel((timeAxis_.Max - timeAxis_.Min) * timeScale_) + plotLeft_;
    painter.setPen(QPen(Qt::red, 0, Qt::DotLine));
    painter.drawLine(plotLeft_ - 2, referenceY, referenceEnd, referenceY);

    if (comparison_.Count() > 0) DrawSeries(painter, comparison_, kComparisonColour);
    DrawSeries(painter, run_, Qt::blue);
    painter.setClipping(false);
    if (comparison_.Table() != nullptr) DrawLegend(painter);
}

void CurveChart::DrawSeries(QPainter& painter, const CurveSeries& series,
                            const QColor& colour) const {
    // Zoomed in, a point is drawn when a line to one of its neighbours crosses the span.
    const int count = series.Count();
    const auto crosses = [this](double a, double b) {
        return std::min(a, b) <= span_->to && std::max(a, b) >= span_->from;
    };
    const auto drawn = [&](int i) {
        if (!span_) return true;
        const double hours = series.Hours(i);
        return crosses(hours, hours) || (i > 0 && crosses(series.Hours(i - 1), hours)) ||
               (i + 1 < count && crosses(hours, series.Hours(i + 1)));
    };
    int drawnCount = count;
    if (span_) {
        drawnCount = 0;
        for (int i = 0; i < count; ++i) drawnCount += drawn(i);
    }
    TracePolylines trace(drawnCount > 2 * (plotRight_ - plotLeft_));
    for (int i = 0; i < count; ++i) {
        if (!drawn(i)) {
            trace.Break();
            continue;
        }
        trace.Add(TruncToPixel((series.Hours(i) - timeAxis_.Min) * timeScale_) + plotLeft_,
                  TruncToPixel((series.Value(i) - valueAxis_.Min) * valueScale_) + plotBottom_);
    }
    painter.setPen(QPen(colour, 0, Qt::SolidLine));
    for (const QPolygon& line : trace.Finish()) {
        painter.drawPolyline(line);
        if (line.size() == 1) DrawPointMark(painter, line.constFirst());
    }
}

void CurveChart::DrawLegend(QPainter& painter) const {
    // Two lines at the plot's top right: a stroke of each run's colour and its operator.
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();
    const std::pair<QColor, std::string> lines[] = {
        {Qt::blue, run_.Table()->OperatorName()},
        {kComparisonColour, comparison_.Table()->OperatorName()}};
    int width = 0;
    for (const auto& [colour, name] : lines) {
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(name)));
    }
    const int left = plotRight_ - width - 30;
    painter.fillRect(QRect(left - 2, plotTop_, width + 32, 2 * metrics.height() + 2),
                     QColor(255, 255, 255, 220));
    for (int i = 0; i < 2; ++i) {
        const int top = plotTop_ + 1 + i * metrics.height();
        painter.setPen(QPen(lines[i].first, 2));
        painter.drawLine(left, top + metrics.height() / 2, left + 20, top + metrics.height() / 2);
        painter.setPen(Qt::black);
        TextOut(painter, left + 26, top, QString::fromStdString(lines[i].second));
    }
}

std::optional<double> CurveChart::HoursAt(int x) const {
    if (!HasPlot() || x < plotLeft_ || x > plotRight_) return std::nullopt;
    return timeAxis_.Min + (x - plotLeft_) / timeScale_;
}

std::optional<double> CurveChart::CursorHoursAt(int x) const {
    const auto hours = HoursAt(x);
    if (!hours) return std::nullopt;
    return std::round(*hours);
}

int CurveChart::XOfHours(double hours) const {
    return TruncToPixel((hours - timeAxis_.Min) * timeScale_) + plotLeft_;
}

void CurveChart::DrawCursors(QPainter& painter, const CurveCursors& cursors) const {
    if (!HasPlot()) return;
    painter.save();
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();
    const auto shown = [this](const std::optional<double>& hours) {
        return hours && *hours >= timeAxis_.Min && *hours <= timeAxis_.Max;
    };
    // Lines of text on a white box with their top-left corner at (x, y), kept inside the plot.
    // Lines of text in their colours (black where none is given) on a white box.
    const auto textBox = [&](int x, int y, const std::vector<std::string>& lines, bool leftOfX,
                             const std::vector<QColor>& colours = {}) {
        int width = 0;
        for (const std::string& line : lines) {
            width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line)));
        }
        const QRect box(leftOfX ? x - width - 6 : x, y, width + 6,
                        metrics.height() * static_cast<int>(lines.size()) + 2);
        painter.fillRect(box, QColor(255, 255, 255, 220));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            painter.setPen(i < colours.size() ? colours[i] : QColor(Qt::black));
            TextOut(painter, box.left() + 3, box.top() + 1 + static_cast<int>(i) * metrics.height(),
                    QString::fromStdString(lines[i]));
        }
    };
    const auto line = [&](double hours, const QPen& pen, const std::string& name) {
        const int x = XOfHours(hours);
        painter.setPen(pen);
        painter.drawLine(x, plotTop_, x, plotBottom_);
        if (!name.empty())
            TextOut(painter, x + 2, plotTop_ - metrics.height(), QString::fromStdString(name));
    };
    if (shown(cursors.a)) line(*cursors.a, QPen(QColor(200, 100, 0), 0), CatalogueText(765));
    if (shown(cursors.b)) line(*cursors.b, QPen(QColor(160, 0, 160), 0), CatalogueText(766));
    if (shown(cursors.hover)) {
        line(*cursors.hover, QPen(Qt::darkGray, 0, Qt::DashLine), {});
        // The time, then the value of each run in the colour of its curve.
        std::vector<std::string> label = {ElapsedText(*cursors.hover)};
        std::vector<QColor> colours = {Qt::black};
        for (const auto& [series, colour] :
             {std::pair(&run_, QColor(Qt::blue)), std::pair(&comparison_, kComparisonColour)}) {
            if (const auto point = series->NearestPoint(*cursors.hover)) {
                label.push_back(ValueWithUnit(series->Value(*point), decimals_, unit_));
                colours.push_back(colour);
            }
        }
        const int x = XOfHours(*cursors.hover);
        textBox(x + 4, plotTop_ + 2, label, x > (plotLeft_ + plotRight_) / 2, colours);
    }
    // The figures between A and B take a pass over the points: they are worked out again only
    // when A or B move, not at every move of the mouse.
    if (pinned_.a != cursors.a || pinned_.b != cursors.b || pinned_.table != run_.Table()) {
        pinned_ = {cursors.a, cursors.b, run_.Table(),
                   PinnedCursorLines(cursors, run_, decimals_, unit_)};
    }
    const std::vector<std::string>& pinned = pinned_.lines;
    if (!pinned.empty()) {
        textBox(plotLeft_ + 4,
                plotBottom_ - 2 - metrics.height() * static_cast<int>(pinned.size()) - 2, pinned,
                false);
    }
    painter.restore();
}

}  // namespace evalcore

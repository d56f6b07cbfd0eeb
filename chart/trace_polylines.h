// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The polylines that draw a curve from the pixel positions of its points. A long curve keeps, of
// each run of consecutive points in one pixel column, only the first, the lowest, the highest and
// the last point: the lines then cover the same pixels as the full polyline, from at most four
// points a column, however many points the curve has.
#include <QPolygon>
#include <vector>

namespace chart {

class TracePolylines {
  public:
    // decimate: keep at most four points a pixel column; otherwise every point.
    explicit TracePolylines(bool decimate) : decimate_(decimate) {}

    void Add(int x, int y);
    // Ends the current polyline; the next point starts a new one.
    void Break();
    // The polylines in the order of their points, none of them empty.
    std::vector<QPolygon> Finish();

  private:
    struct Column {
        int x = 0;
        int first = 0, last = 0;
        int lowest = 0, highest = 0;
        int lowestAt = 0, highestAt = 0;  // position of the point within the column
        int count = 0;
    };
    void FlushColumn();
    void Emit(int x, int y);

    bool decimate_;
    Column column_;
    QPolygon current_;
    std::vector<QPolygon> lines_;
};

}  // namespace chart

// The evaluator's names for these, from before they were shared.
namespace evalcore {
using chart::TracePolylines;
}  // namespace evalcore

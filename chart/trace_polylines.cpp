// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_polylines.h"

namespace chart {

void TracePolylines::Add(int x, int y) {
    if (!decimate_) {
        current_ << QPoint(x, y);
        return;
    }
    Column& column = column_;
    // Another point in the running column only updates last and the extremes; count before the
    // increment is this point's position, so lowestAt and highestAt record which extreme came
    // first.
    if (column.count > 0 && column.x == x) {
        column.last = y;
        if (y < column.lowest) {
            column.lowest = y;
            column.lowestAt = column.count;
        }
        if (y > column.highest) {
            column.highest = y;
            column.highestAt = column.count;
        }
        ++column.count;
        return;
    }
    // A new x closes the previous column first, so its points reach current_ before this one.
    FlushColumn();
    column = Column{x, y, y, y, y, 0, 0, 1};
}

void TracePolylines::Emit(int x, int y) {
    const QPoint point(x, y);
    // Drops a point equal to the last one, so a column whose first point is also its lowest gives
    // fewer than four points.
    if (current_.isEmpty() || current_.constLast() != point) current_ << point;
}

void TracePolylines::FlushColumn() {
    Column& column = column_;
    if (column.count == 0) return;
    Emit(column.x, column.first);
    // The extremes go out in the order they occurred, so the line passes them in the same order as
    // the full polyline.
    if (column.lowestAt < column.highestAt) {
        Emit(column.x, column.lowest);
        Emit(column.x, column.highest);
    } else {
        Emit(column.x, column.highest);
        Emit(column.x, column.lowest);
    }
    Emit(column.x, column.last);
    column.count = 0;
}

void TracePolylines::Break() {
    FlushColumn();
    // After the move current_ is reset, so the next Add starts an empty polygon, and an empty one
    // is never pushed.
    if (!current_.isEmpty()) lines_.push_back(std::move(current_));
    current_ = QPolygon();
}

std::vector<QPolygon> TracePolylines::Finish() {
    // Flushes the last column and polyline; lines_ is then moved out.
    Break();
    return std::move(lines_);
}

}  // namespace chart

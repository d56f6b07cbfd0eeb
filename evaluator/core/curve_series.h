// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points of one quantity of one loaded run, and what can be read off them at a time: the
// nearest recorded point and the figures of a time span.
#include <memory>
#include <optional>

#include "run_table.h"

namespace evalcore {

struct SpanFigures {
    int count = 0;  // points inside the span; the figures below only when count > 0
    double minimum = 0;
    double maximum = 0;
    double mean = 0;
};

class CurveSeries {
  public:
    CurveSeries() = default;
    // quantity: column of the table; no table or -1 gives a series without points.
    CurveSeries(std::shared_ptr<const RunTable> table, int quantity);

    int Count() const { return quantity_ < 0 ? 0 : table_->PointCount(quantity_); }
    double Hours(int point) const { return table_->Hours(quantity_, point); }
    double Value(int point) const { return table_->Value(quantity_, point); }
    const RunTable* Table() const { return table_.get(); }
    const std::shared_ptr<const RunTable>& Shared() const { return table_; }
    // Lowest and highest hours of its points (0 and 0 without points).
    double FirstHours() const { return firstHours_; }
    double LastHours() const { return lastHours_; }

    // The point whose time is nearest to hours, the first of equally near ones; empty without
    // points and when hours lies outside FirstHours() .. LastHours().
    std::optional<int> NearestPoint(double hours) const;
    // Count, lowest, highest and mean value of the points from `from` to `to` hours, both
    // included (in either order).
    SpanFigures Figures(double from, double to) const;

  private:
    std::shared_ptr<const RunTable> table_;
    int quantity_ = -1;
    bool inTimeOrder_ = true;  // hours never fall from one point to the next
    double firstHours_ = 0, lastHours_ = 0;
};

}  // namespace evalcore

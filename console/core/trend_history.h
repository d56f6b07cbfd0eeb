#pragma once
// The trends of the run: one point a tick, the time and the 28 readouts exactly as the tick
// recorded them. A new run (Start) empties it, Continue goes on, a resumed session reads it back
// from the run file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "panel_model.h"
#include "plant_model.h"
#include "tick_output.h"

namespace console {

class TrendHistory {
  public:
    using TickValues = std::array<double, kReadoutCount>;

    void Clear();
    // A tick at hours since the run start. A time before the last point's starts a new run: the
    // points of the old one go.
    void Add(double hours, const TickValues& values);

    int Count() const { return static_cast<int>(hours_.size()); }
    const std::vector<double>& Hours() const { return hours_; }
    const std::vector<double>& Values(std::size_t readout) const { return values_[readout]; }
    // Changes with every change of any history, so a window can tell whether to redraw; a
    // history put in place of another has a revision of its own.
    std::uint64_t Revision() const { return revision_; }

  private:
    void Changed();

    std::uint64_t revision_ = 0;
    std::vector<double> hours_;
    std::array<std::vector<double>, kReadoutCount> values_;
};

// The point of a tick: the hours of its time line, and of each readout the number its value line
// records (recorded) or the model's own value (not recorded; an undefined value reads as the
// number the record would show).
struct TrendPoint {
    double hours = 0;
    TrendHistory::TickValues values{};
};
TrendPoint TickTrendPoint(const TickOutput& tick, const PlantModel& model, bool recorded);

// The trends of the last run in a run file (from its last Start): one point a tick record, a
// value line that is missing or holds no number giving NaN. Empty when the file cannot be read.
TrendHistory ReadTrendHistory(const std::string& runFilePath);

}  // namespace console

// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_scale.h"

#include <array>
#include <cmath>

namespace chart {

void NiceScale(TAxisScale& axis) {
    static constexpr std::array<double, 3> kMantissa = {1.0, 2.0, 5.0};
    const double lo = axis.Min * axis.Factor;
    const double hi = axis.Max * axis.Factor;

    int k = 0;
    double decade = 1.0;
    double n = (hi - lo) / (kMantissa[k] * decade);
    // A range so small or large that the decade under- or overflows cannot be scaled; the
    // iteration limit keeps such hand-edited input from hanging the window.
    for (int guard = 0; (n > 8 || n < 3) && guard < 10000; ++guard) {
        if (n > 8) {
            if (++k == static_cast<int>(kMantissa.size())) {
                k = 0;
                decade *= 10;
            }
        } else {
            if (--k < 0) {
                k = static_cast<int>(kMantissa.size()) - 1;
                decade /= 10;
            }
        }
        n = (hi - lo) / (kMantissa[k] * decade);
    }
    const double step = kMantissa[k] * decade;

    double low = std::trunc(lo / step) * step;
    if (lo < 0 && low > lo) low -= step;
    double high = std::trunc(hi / step) * step;
    if (high < hi) high += step;
    const double count = std::trunc((high - low) / step + 0.5);

    axis.Min = low / axis.Factor;
    axis.Max = high / axis.Factor;
    axis.Step = step / axis.Factor;
    axis.Count = std::isfinite(count) && count < 1e6 && count >= 0 ? static_cast<int>(count) : 0;
}

}  // namespace chart

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Root finding by bisection with a fixed number of halvings.
#include <algorithm>

// Bisection on lo..hi, 40 halvings; 0 when f(lo) and f(hi) have the same sign. f must have no
// side effects: each round probes the midpoint together with both points the following halving may
// probe, so two halvings wait for one evaluation instead of two. The points probed, and so the
// result, are those of halving one step at a time. Run as Start, then Round until Done; the form
// of f may change between rounds, as long as it gives the same values in the bracket left.
// Worth its length: with one halving per round, PlantStep (bench/plant_step_bench) took 2210 ns
// cold and 1910 ns at full power; with two, 1630 ns and 1500 ns (g++ 12 -O3, same machine).
class Bisection {
  public:
    template <typename F>
    void Start(F&& f, double lo, double hi) {
        lastProbe_ = hi;
        lo_ = lo;
        flo_ = f(lo);
        const double fhi = f(hi);
        const bool bracketed = flo_ * fhi <= 0;
        done_ = true;
        if (flo_ == 0) {
            x_ = lo;
        } else if (fhi == 0) {
            x_ = hi;
        } else if (!bracketed) {
            x_ = 0;
        } else {
            width_ = hi - lo;
            x_ = lo;
            halvingsLeft_ = 40;
            done_ = false;
        }
    }

    // Two halvings.
    template <typename F>
    void Round(F&& f) {
        width_ = width_ / 2;
        x_ = lo_ + width_;
        const double nextWidth = width_ / 2;
        const double nextIfLoStays = lo_ + nextWidth;
        const double nextIfLoMoves = x_ + nextWidth;
        const double fx = f(x_);
        const double fNextIfLoStays = f(nextIfLoStays);
        const double fNextIfLoMoves = f(nextIfLoMoves);
        halvingsLeft_ -= 2;
        done_ = halvingsLeft_ <= 0;
        if (fx == 0) return Finish();
        // Branch-free updates: the direction is as likely one way as the other, so a branch
        // would be mispredicted half the time.
        bool sameSign = fx * flo_ > 0;
        lo_ = sameSign ? x_ : lo_;
        flo_ = sameSign ? fx : flo_;

        width_ = nextWidth;
        x_ = sameSign ? nextIfLoMoves : nextIfLoStays;
        const double fNext = sameSign ? fNextIfLoMoves : fNextIfLoStays;
        if (fNext == 0) return Finish();
        sameSign = fNext * flo_ > 0;
        lo_ = sameSign ? x_ : lo_;
        flo_ = sameSign ? fNext : flo_;
        if (done_) Finish();
    }

    bool Done() const { return done_; }
    double Result() const { return x_; }
    // The last point the one-halving-at-a-time form evaluates: the result, or hi when it stops
    // before halving.
    double LastProbe() const { return lastProbe_; }
    // Every later probe lies between these two, give or take rounding.
    double BracketLow() const { return std::min(lo_, lo_ + width_); }
    double BracketHigh() const { return std::max(lo_, lo_ + width_); }

  private:
    void Finish() {
        done_ = true;
        lastProbe_ = x_;
    }

    double lo_ = 0, flo_ = 0, width_ = 0, x_ = 0, lastProbe_ = 0;
    int halvingsLeft_ = 0;
    bool done_ = true;
};

template <typename F>
double Bisect(F&& f, double lo, double hi) {
    Bisection bisection;
    bisection.Start(f, lo, hi);
    while (!bisection.Done()) bisection.Round(f);
    return bisection.Result();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steps performed one after another from inside the window's event loops; a step returning false
// is tried again a moment later.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <vector>

class Script {
  public:
    Script() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            while (next_ < steps_.size() && steps_[next_]()) ++next_;
            if (next_ == steps_.size()) timer_.stop();
        });
    }
    Script& Then(std::function<bool()> step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    Script& Do(std::function<void()> action) {
        return Then([action] {
            action();
            return true;
        });
    }
    void Start() { timer_.start(2); }
    bool Finished() const { return next_ == steps_.size(); }
    // Dispatches events until every step has been performed (a run goes on in the event loop
    // after the click that started it has returned); true then.
    bool Wait() {
        while (!Finished() && timer_.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return Finished();
    }

  private:
    QTimer timer_;
    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests of modal dialogs: open one, look at it while it shows, close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace infotest {

// Runs action (which opens a modal dialog) and calls inspect on the dialog once it shows, then
// closes it.
inline void WhileModal(const std::function<void()>& action,
                       const std::function<void(QWidget&)>& inspect) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        seen = true;
        inspect(*modal);
        modal->close();
    });
    action();
    EXPECT_TRUE(seen);
}

}  // namespace infotest

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Modal boxes of the evaluator. Texts are shown as plain text, never as markup, and go through
// replaceable hooks so tests can answer them without a real box.
#include <QString>
#include <functional>

class QWidget;

struct MessageBoxes {
    // OK box.
    std::function<void(QWidget* parent, const QString& text, const QString& caption)> inform;
    // Yes/no box; true for "Yes".
    std::function<bool(QWidget* parent, const QString& text, const QString& caption)> ask;

    // Real Qt message boxes.
    static MessageBoxes Standard();
};

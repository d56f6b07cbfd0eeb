// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions and hints of the main window that come from the message catalogue, applied at the
// window's first activation.
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

class QWidget;

// One control's catalogue numbers; 0 where the control keeps that text as designed.
struct FormText {
    std::string_view control;  // objectName; "Form1" is the window itself
    int caption = 0;
    int hint = 0;
};

// Every catalogue caption and hint of the main window, in the order they are set.
const std::vector<FormText>& MainWindowTexts();

// Sets each entry's caption, then its hint, from text(number). Menu items (actions and menus)
// are found among the window's children as well. Returns the names no control answers to.
std::vector<QString> ApplyTexts(QWidget& window, const std::vector<FormText>& texts,
                                const std::function<QString(int)>& text);

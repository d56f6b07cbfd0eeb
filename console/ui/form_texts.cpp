// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

// The table is built once, on the first call. A 0 caption or hint leaves that text as designed,
// for example Label20 gets only a hint. One catalogue number may serve several controls, such as
// 389 for every penalty label.
const std::vector<FormText>& MainWindowTexts() {
    static const std::vector<FormText> texts = {
        {"Form1", 200, 0},
        // Labels: caption / hint.
        {"Label1", 301, 0},
        {"Label2", 302, 502},
        {"Label3", 303, 503},
        {"Label4", 304, 504},
        {"Label5", 305, 505},
        {"Label6", 306, 506},
        {"Label7", 307, 507},
        {"Label8", 308, 508},
        {"Label9", 309, 0},
        {"Label10", 310, 510},
        {"Label12", 312, 512},
        {"Label20", 0, 520},
        {"Label23", 323, 523},
        {"Label28", 328, 528},
        {"Label29", 329, 529},
        {"Label30", 323, 530},
        {"Label34", 328, 534},
        {"Label35", 308, 535},
        {"Label36", 329, 536},
        {"Label37", 337, 537},
        {"Label39", 339, 539},
        {"Label40", 340, 540},
        {"Label41", 341, 0},
        {"Label49", 349, 0},
        {"Label50", 323, 550},
        {"Label51", 328, 551},
        {"Label52", 352, 552},
        {"Label53", 329, 553},
        {"Label54", 354, 0},
        {"Label55", 355, 557},
        {"Label56", 110, 0},
        {"Label57", 111, 557},
        {"Label62", 362, 0},
        {"Label63", 363, 563},
        {"Label64", 364, 564},
        {"Label66", 112, 0},
        {"Label71", 371, 571},
        {"Label72", 372, 571},
        {"Label91", 870, 0},
        // Penalty labels.
        {"Label67", 0, 389},
        {"Label68", 0, 389},
        {"Label74", 0, 389},
        {"Label75", 0, 389},
        {"Label76", 0, 389},
        {"Label77", 0, 389},
        {"Label82", 0, 389},
        {"Label83", 0, 389},
        {"Label84", 0, 389},
        {"Label85", 0, 389},
        {"Label86", 0, 389},
        {"Label87", 0, 389},
        {"Label88", 0, 389},
        {"Label89", 0, 389},
        // Readouts.
        {"Lbehom", 0, 572},
        {"LBoron", 0, 573},
        {"Lcontrol", 0, 574},
        {"LDeltaT", 0, 575},
        {"LETelj", 0, 576},
        {"LGen1", 0, 577},
        {"LGen2", 0, 577},
        {"LHatasfok", 0, 578},
        {"Lkiho", 0, 579},
        {"Lkihom", 0, 580},
        {"Losszenerg", 0, 581},
        {"LSbehom", 0, 582},
        {"LSGoz", 0, 583},
        {"LSGozt1", 0, 584},
        {"LSGozt2", 0, 584},
        {"LSKihom", 0, 585},
        {"LSKitelj", 0, 579},
        {"LTBehom", 0, 586},
        {"Lteljesit", 0, 587},
        {"LTKihom", 0, 588},
        {"LTKitelj", 0, 589},
        {"LTVizforg", 0, 590},
        {"Luran", 0, 591},
        {"Lvizforg", 0, 592},
        {"Lxenon", 0, 593},
        // Buttons and fine-step boxes.
        {"BitBtn7", 256, 0},
        {"BitBtn8", 254, 0},
        {"Button1", 42, 0},
        {"BitBtn1", 868, 0},
        {"BitBtn2", 869, 0},
        {"CheckBox5", 872, 871},
        {"CheckBox1", 0, 559},
        {"CheckBox2", 0, 559},
        {"CheckBox3", 0, 559},
        {"CheckBox4", 0, 559},
        // Menu.
        {"Folytasd1", 40, 0},
        {"N1", 49, 0},
        {"Knny1", 51, 0},
        {"Halad1", 52, 0},
        {"Profi1", 53, 0},
        {"Id1", 235, 0},
        {"Nvjegy1", 401, 0},
        {"Lers1", 406, 0},
        {"Vege1", 5, 501},
        {"Uj1", 9, 500},
        {"Stop1", 41, 560},
        {"Sg1", 4, 0},
    };
    return texts;
}

namespace {

// The window itself is checked first, then its children by kind: menus, actions, labels, buttons.
// The first kind with a child of that name gets the caption, and later kinds are not searched. A
// name held only by another widget type, such as a line edit, returns false.
bool SetCaption(QWidget& window, const QString& name, const QString& caption) {
    if (window.objectName() == name) {
        window.setWindowTitle(caption);
        return true;
    }
    if (auto* menu = window.findChild<QMenu*>(name)) {
        menu->setTitle(caption);
        return true;
    }
    if (auto* action = window.findChild<QAction*>(name)) {
        action->setText(caption);
        return true;
    }
    if (auto* label = window.findChild<QLabel*>(name)) {
        label->setText(caption);
        return true;
    }
    if (auto* button = window.findChild<QAbstractButton*>(name)) {
        button->setText(caption);
        return true;
    }
    return false;
}

// Unlike captions, a hint goes to any widget with the name. A menu's hint is set on its menu
// action. An action gets the hint both as tool tip and as status tip, so it also shows in the
// status bar.
bool SetHint(QWidget& window, const QString& name, const QString& hint) {
    if (window.objectName() == name) {
        window.setToolTip(hint);
        return true;
    }
    if (auto* menu = window.findChild<QMenu*>(name)) {
        menu->menuAction()->setToolTip(hint);
        return true;
    }
    if (auto* action = window.findChild<QAction*>(name)) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
        return true;
    }
    if (auto* widget = window.findChild<QWidget*>(name)) {
        widget->setToolTip(hint);
        return true;
    }
    return false;
}

}  // namespace

// The number is passed to text only when it is non-zero. An entry with both numbers 0 touches
// nothing and is never reported missing.
std::vector<QString> ApplyTexts(QWidget& window, const std::vector<FormText>& texts,
                                const std::function<QString(int)>& text) {
    std::vector<QString> missing;
    for (const FormText& entry : texts) {
        // The name is converted with an explicit length because a string_view need not end in a
        // null character.
        const QString name =
            QString::fromUtf8(entry.control.data(), static_cast<qsizetype>(entry.control.size()));
        bool found = true;
        // The setter is the left operand of &&, so SetHint still runs after a failed caption. Each
        // failing entry is reported once, even when both lookups fail.
        if (entry.caption != 0) found = SetCaption(window, name, text(entry.caption)) && found;
        if (entry.hint != 0) found = SetHint(window, name, text(entry.hint)) && found;
        if (!found) missing.push_back(name);
    }
    return missing;
}

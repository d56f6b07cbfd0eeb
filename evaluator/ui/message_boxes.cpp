// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QMessageBox>

// Builds both hooks as capture-less lambdas; each box is modal, so exec blocks until the operator
// closes it.
MessageBoxes MessageBoxes::Standard() {
    MessageBoxes boxes;
    boxes.inform = [](QWidget* parent, const QString& text, const QString& caption) {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
        // Plain text makes any markup characters in the catalogue text show literally instead of
        // being rendered.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    boxes.ask = [](QWidget* parent, const QString& text, const QString& caption) {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setTextFormat(Qt::PlainText);
        // Any result other than the Yes button, including closing the box, counts as false.
        return box.exec() == QMessageBox::Yes;
    };
    return boxes;
}

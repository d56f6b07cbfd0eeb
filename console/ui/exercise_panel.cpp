// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise_panel.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "console_texts.h"

namespace {

// The label is created without a parent and is owned by the grid's widget once added. Because the
// text format is plain, a "<" or "&" in an exercise text shows as written.
QLabel* NewLabel(const std::string& text, const QString& name) {
    auto* label = new QLabel(QString::fromStdString(text));
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // exercise texts are never markup
    label->setWordWrap(true);
    return label;
}

// The colour of a state: green met so far, red broken, the window's own while open.
QString StateStyle(console::ObjectiveProgress progress) {
    // Open gets an empty style sheet, so its label keeps the window's colours. Every label is
    // recreated on each Fill, so no earlier colour carries over.
    switch (progress) {
        case console::ObjectiveProgress::MetSoFar:
            return QStringLiteral("color: #006400;");
        case console::ObjectiveProgress::Broken:
            return QStringLiteral("color: #b00000; font-weight: bold;");
        case console::ObjectiveProgress::Open:
            break;
    }
    return {};
}

}  // namespace

// With the Qt::Tool flag and an owner, this is a tool window that belongs to the console. The
// stretch of 3 to 2 gives the sentence column more width than the state column. The final Fill
// draws an empty view: the headings, plus the no-malfunction row because the list is empty.
ExercisePanel::ExercisePanel(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("ExercisePanel"));
    auto* layout = new QVBoxLayout(this);
    title_ = NewLabel({}, QStringLiteral("exerciseTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    auto* rows = new QWidget;
    rows_ = new QGridLayout(rows);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setColumnStretch(0, 3);
    rows_->setColumnStretch(1, 2);
    layout->addWidget(rows);
    layout->addStretch();
    resize(560, 260);
    Fill();
}

void ExercisePanel::Show(const console::ExerciseView& view) {
    // This needs ExerciseView's equality to compare every visible field. A view equal to the one
    // drawn costs no work, which matters because DrawPanel calls Show after each tick.
    if (drawn_ && view == shown_) return;
    shown_ = view;
    Fill();
}

// The window title is the caption alone for an untitled exercise, and "caption: title" otherwise.
void ExercisePanel::Fill() {
    drawn_ = true;
    setWindowTitle(
        QCatalogueText(console::texts::kExerciseCaption) +
        (shown_.title.empty() ? QString() : ": " + QString::fromStdString(shown_.title)));
    title_->setText(QString::fromStdString(shown_.title));
    // Every layout item is taken out and deleted together with its widget, from the front until
    // takeAt returns null. Spacer items have no widget, and deleting a null pointer does nothing.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    // Headings span both columns. row counts the grid rows in order, so the malfunction section
    // starts below the last objective.
    rows_->addWidget(NewLabel(CatalogueText(console::texts::kObjectives), "objectivesHeading"),
                     row++, 0, 1, 2);
    for (std::size_t i = 0; i < shown_.objectives.size(); ++i) {
        const console::ExerciseViewObjective& o = shown_.objectives[i];
        // Object names are numbered from 0, for example objective0 and objectiveState0 for the
        // first objective.
        const QString number = QString::number(i);
        rows_->addWidget(NewLabel(o.sentence, "objective" + number), row, 0);
        QLabel* state = NewLabel(o.state, "objectiveState" + number);
        state->setStyleSheet(StateStyle(o.progress));
        // The progress is stored as an int property beside the colour, so style sheets or lookups
        // by name can read the state without parsing the colour.
        state->setProperty("progress", static_cast<int>(o.progress));
        rows_->addWidget(state, row++, 1);
    }
    rows_->addWidget(NewLabel(CatalogueText(console::texts::kMalfunctions), "malfunctionsHeading"),
                     row++, 0, 1, 2);
    // The no-malfunction row appears only when the list is empty. Otherwise each malfunction gets
    // a text cell and a since cell.
    if (shown_.malfunctions.empty())
        rows_->addWidget(NewLabel(CatalogueText(console::texts::kNoMalfunction), "noMalfunction"),
                         row++, 0, 1, 2);
    for (std::size_t i = 0; i < shown_.malfunctions.size(); ++i) {
        const QString number = QString::number(i);
        rows_->addWidget(NewLabel(shown_.malfunctions[i].text, "malfunction" + number), row, 0);
        rows_->addWidget(NewLabel(shown_.malfunctions[i].since, "malfunctionSince" + number), row++,
                         1);
    }
}

// The item is owned by the panel. Closing a tool window without WA_DeleteOnClose only hides it, so
// show() and raise() bring back the same panel.
QAction* ExercisePanel::CreateMenuItem(QMenuBar& menuBar, QAction* before) {
    auto* item = new QAction(QCatalogueText(console::texts::kExercisePanelMenu), this);
    item->setObjectName(QStringLiteral("GyakorlatCeljai1"));
    menuBar.insertAction(before, item);
    connect(item, &QAction::triggered, this, [this] {
        show();
        raise();
    });
    return item;
}

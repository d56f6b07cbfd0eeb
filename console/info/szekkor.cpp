// SPDX-License-Identifier: GPL-3.0-or-later
#include "szekkor.h"

#include <array>

#include "description_file.h"
#include "picture_loader.h"
#include "ui_info_szekkor.h"

namespace {
// Description files for the four rich-text boxes in page order; FormCreate loads entry i into
// RichEdit(i).
constexpr std::array<const char*, 4> kFiles = {"ZAV_5.rtf", "ZAV_6.rtf", "ZAV_7.rtf", "ZAV_8.rtf"};
// Catalogue numbers for the tab captions that replace the design captions once all four files have
// loaded; 601 and 602 also title the group boxes.
constexpr std::array<int, 4> kTabTexts = {601, 602, 606, 609};
}  // namespace

TSzekkor::TSzekkor(const InfoSettings& settings, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TSzekkor>()), settings_(settings) {
    ui_->setupUi(this);
    ShowPicture(*ui_->Image2, QStringLiteral("secondary_steam_generator.jpg"));
    ShowPicture(*ui_->Image5, QStringLiteral("secondary_steam_generator_diagram.bmp"));
    ShowPicture(*ui_->Image3, QStringLiteral("secondary_turbine.jpg"));
    ShowPicture(*ui_->Image4, QStringLiteral("secondary_generator.jpg"));
    ShowPicture(*ui_->Image1, QStringLiteral("secondary_turbine_hall.bmp"));
    ShowPicture(*ui_->Image6, QStringLiteral("secondary_machine_diagram.bmp"));

    // Tab and page follow each other whichever of them changes.
    connect(ui_->TabSet, &QTabBar::currentChanged, this, &TSzekkor::TabSetClick);
    // The range check drops -1 (no page) and any page that has no tab yet, which can happen before
    // the tabs are added below.
    connect(ui_->Notebook, &QStackedWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page < ui_->TabSet->count()) ui_->TabSet->setCurrentIndex(page);
    });
    // All four back buttons close the dialog through the same slot.
    for (QPushButton* back : {ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4}) {
        connect(back, &QPushButton::clicked, this, &TSzekkor::BitBtn1Click);
    }
    // Design tabs: the page captions.
    for (int page = 0; page < ui_->Notebook->count(); ++page) {
        // Adding the first tab to an empty bar makes it current, which through the connection
        // above turns the notebook to page 0.
        ui_->TabSet->addTab(ui_->Notebook->widget(page)->windowTitle());
    }
    // Runs after the connections, so the tabs rebuilt there still drive the notebook.
    FormCreate();
}

TSzekkor::~TSzekkor() = default;

QTabBar* TSzekkor::TabSet() const {
    return ui_->TabSet;
}
QStackedWidget* TSzekkor::Notebook() const {
    return ui_->Notebook;
}

QTextEdit* TSzekkor::RichEdit(int page) const {
    const std::array<QTextEdit*, 4> boxes = {ui_->RichEdit1, ui_->RichEdit2, ui_->RichEdit3,
                                             ui_->RichEdit4};
    // at() throws std::out_of_range for a page outside 0..3 instead of reading past the array.
    return boxes.at(static_cast<std::size_t>(page));
}

void TSzekkor::TabSetClick(int index) {
    // Ignores -1, which the tab bar reports when its last tab is removed, so the notebook keeps
    // its page while FormCreate rebuilds the tabs.
    if (index >= 0 && index < ui_->Notebook->count()) ui_->Notebook->setCurrentIndex(index);
}

void TSzekkor::BitBtn1Click() {
    close();
}

void TSzekkor::FormCreate() {
    setWindowTitle(CatalogueString(600));
    for (QPushButton* back : {ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4}) {
        back->setText(CatalogueString(10));
    }
    ui_->GroupBox1->setTitle(CatalogueString(601));
    ui_->GroupBox2->setTitle(CatalogueString(602));
    ui_->turbinak->setTitle(CatalogueString(610));
    ui_->Label1->setText(CatalogueString(603));
    ui_->Label2->setText(CatalogueString(604));
    ui_->Label7->setText(CatalogueString(607));
    ui_->Label8->setText(CatalogueString(608));
    ui_->Label3->setText(CatalogueString(602));
    ui_->Label4->setText(CatalogueString(602));
    ui_->Label5->setText(CatalogueString(605));
    ui_->Label6->setText(CatalogueString(606));

    // A file that cannot be read ends the creation: later boxes and the tab texts keep their
    // design state.
    for (int i = 0; i < 4; ++i) {
        if (LoadDescription(*RichEdit(i), kFiles[i], settings_) == DescriptionLoad::Failed) return;
    }
    QTabBar& tabs = *ui_->TabSet;
    while (tabs.count() > 0) tabs.removeTab(tabs.count() - 1);
    // The first tab added to the emptied bar becomes current and so turns the notebook back to
    // page 0.
    for (int text : kTabTexts) tabs.addTab(CatalogueString(text));
}

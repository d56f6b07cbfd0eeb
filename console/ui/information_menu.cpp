// SPDX-License-Identifier: GPL-3.0-or-later
#include "information_menu.h"

#include <QMenu>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "reactivity_texts.h"
#include "reactivity_window.h"

// Only a reference to model is kept, so the model must outlive this object. owner is both this
// object's QObject parent and the parent of every window it opens.
InformationMenu::InformationMenu(const PlantModel& model, QWidget* owner)
    : QObject(owner), model_(model), owner_(owner) {}

// The menu is owned by parent and the action by the menu. The slot's context is this object, so
// the connection ends when this object is deleted.
QMenu* InformationMenu::CreateMenu(QWidget* parent) {
    auto* menu = new QMenu(QCatalogueText(console::texts::kInformationMenu), parent);
    menu->setObjectName(QStringLiteral("Informacio1"));
    QAction* balance = menu->addAction(QCatalogueText(console::texts::kReactivityBalance));
    balance->setObjectName(QStringLiteral("ReaktivitasMerleg1"));
    connect(balance, &QAction::triggered, this, [this] { OpenReactivityBalance(); });
    return menu;
}

// WA_DeleteOnClose deletes the window when it is closed, and the QPointer then reads null. The
// next call therefore builds a fresh window. Redraw runs before show, so the window opens with the
// current state.
ReactivityWindow* InformationMenu::OpenReactivityBalance() {
    if (balance_ == nullptr) {
        balance_ = new ReactivityWindow(model_, owner_);
        balance_->setAttribute(Qt::WA_DeleteOnClose);
    }
    balance_->Redraw();
    balance_->show();
    balance_->raise();
    balance_->activateWindow();
    return balance_;
}

ReactivityWindow* InformationMenu::Balance() const {
    return balance_;
}

// A closed or hidden balance window is skipped. It redraws itself when it is opened again.
void InformationMenu::Redraw() {
    if (balance_ != nullptr && balance_->isVisible()) balance_->Redraw();
}

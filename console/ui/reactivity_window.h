// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Reaktivitás-mérleg" window: a bar per reactivity term and the sum, from the page the
// console core builds (reactivity_page.h); the window only draws it.
#include <QWidget>
#include <vector>

#include "plant_model.h"
#include "reactivity_page.h"

class QLabel;

// One bar drawn from a zero line in the middle: to the right for a positive length, to the
// left for a negative one; length -1..1 of the half width.
class BalanceBar : public QWidget {
    Q_OBJECT
  public:
    explicit BalanceBar(QWidget* parent = nullptr);
    void SetLength(double length);
    double Length() const { return length_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double length_ = 0;
};

class ReactivityWindow : public QWidget {
    Q_OBJECT
  public:
    // A tool window over model (which must outlive it).
    explicit ReactivityWindow(const PlantModel& model, QWidget* parent = nullptr);
    // Shows the balance of the model as it is now.
    void Redraw();

    // What tests look at.
    const console::ReactivityPage& Page() const { return page_; }
    const QLabel* NameLabel(int row) const { return names_[row]; }
    const QLabel* ValueLabel(int row) const { return values_[row]; }
    const BalanceBar* Bar(int row) const { return bars_[row]; }
    const QLabel* ScaleLabel() const { return scale_; }

  private:
    const PlantModel& model_;
    console::ReactivityPage page_;
    std::vector<QLabel*> names_;
    std::vector<QLabel*> values_;
    std::vector<BalanceBar*> bars_;
    QLabel* scale_ = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class grade table as a Qt item model: the window's table view shows it, sorts it by a
// column and asks it which run a row is.
#include <QAbstractTableModel>

#include "class_grades.h"

namespace evalcore {

class GradeTableModel : public QAbstractTableModel {
  public:
    explicit GradeTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetGrades(ClassGrades grades);
    const ClassGrades& Grades() const { return grades_; }
    const GradeRow& Row(int row) const { return grades_.rows.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Numbers by value, texts alphabetically; empty cells last in either order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    ClassGrades grades_;
};

}  // namespace evalcore

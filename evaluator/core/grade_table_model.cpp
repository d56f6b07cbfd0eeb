// SPDX-License-Identifier: GPL-3.0-or-later
#include "grade_table_model.h"

#include <algorithm>

namespace evalcore {

void GradeTableModel::SetGrades(ClassGrades grades) {
    // A full reset, so views drop every index they held into the old rows.
    beginResetModel();
    grades_ = std::move(grades);
    endResetModel();
}

int GradeTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: an item has no children.
    return parent.isValid() ? 0 : static_cast<int>(grades_.rows.size());
}

int GradeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGradeColumnCount;
}

QVariant GradeTableModel::data(const QModelIndex& index, int role) const {
    // Only the row is checked here; the column goes straight to GradeCellOf.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) {
        // The displayed text follows the Hungarian number format. Alignment below only needs to
        // know whether the cell is a number, so it uses the C locale.
        return QString::fromStdString(
            GradeCellOf(Row(index.row()), index.column(), NumberLocale::Hungarian).text);
    }
    if (role == Qt::TextAlignmentRole) {
        const bool number =
            GradeCellOf(Row(index.row()), index.column(), NumberLocale::C).number.has_value();
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant GradeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    return QString::fromStdString(GradeHeading(section));
}

void GradeTableModel::sort(int column, Qt::SortOrder order) {
    // An out-of-range column is ignored, and the layout signals are not emitted.
    if (column < 0 || column >= kGradeColumnCount) return;
    emit layoutAboutToBeChanged();
    const bool ascending = order == Qt::AscendingOrder;
    // A stable sort keeps the previous order among equal cells, so sorting by one column and then
    // another keeps the first order within ties.
    std::stable_sort(grades_.rows.begin(), grades_.rows.end(),
                     [column, ascending](const GradeRow& a, const GradeRow& b) {
                         const GradeCell left = GradeCellOf(a, column, NumberLocale::C);
                         const GradeCell right = GradeCellOf(b, column, NumberLocale::C);
                         // An empty cell goes after a non-empty one in both orders, because this
                         // test ignores ascending.
                         if (left.text.empty() != right.text.empty()) return right.text.empty();
                         if (left.number && right.number) {
                             return ascending ? *left.number < *right.number
                                              : *left.number > *right.number;
                         }
                         // If either cell is not a number, both are compared as C-locale text,
                         // byte by byte.
                         return ascending ? left.text < right.text : left.text > right.text;
                     });
    emit layoutChanged();
}

}  // namespace evalcore

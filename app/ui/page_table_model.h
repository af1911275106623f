// The base of the item models that show a page's rows (the picture list, the
// group's album list): they rebuild when the rows' number or order changed and
// otherwise only repaint.
#pragma once

#include <QAbstractTableModel>

namespace zarvenna {

class PageTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }

 protected:
  // `revision` changes whenever the page's rows were added, removed or moved.
  void RefreshRows(int rows, int revision, int columns) {
    if (revision != revision_ || rows != rows_) {
      beginResetModel();
      revision_ = revision;
      rows_ = rows;
      endResetModel();
    } else if (rows > 0) {
      emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
    }
  }

 private:
  int revision_ = -1;
  int rows_ = 0;
};

}  // namespace zarvenna

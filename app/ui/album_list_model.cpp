#include "app/ui/album_list_model.h"

namespace zarvenna {

AlbumListModel::AlbumListModel(GroupPage& page, QObject* parent)
    : QAbstractTableModel(parent), page_(page) {}

void AlbumListModel::Refresh() {
  const int rows = static_cast<int>(page_.Rows().size());
  if (page_.RowsRevision() != revision_ || rows != rows_) {
    beginResetModel();
    revision_ = page_.RowsRevision();
    rows_ = rows;
    endResetModel();
  } else if (rows > 0) {
    emit dataChanged(index(0, 0), index(rows - 1, kGroupColumnCount - 1));
  }
}

int AlbumListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int AlbumListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGroupColumnCount;
}

QVariant AlbumListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(page_.Rows().size())) return {};
  if (role == Qt::DisplayRole) {
    return QString::fromStdString(page_.Rows()[index.row()].cells[index.column()]);
  }
  if (role == Qt::TextAlignmentRole && kGroupColumns[index.column()].right_aligned) {
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant AlbumListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kGroupColumnCount) return {};
  if (role == Qt::DisplayRole) return QString(kGroupColumns[section].caption);
  return {};
}

}  // namespace zarvenna

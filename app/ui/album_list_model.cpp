/*
 * Serves the group page's rows to a view, reading the page on every call rather than keeping a
 * copy. Refresh must follow each change to the page so that the base model resets or repaints.
 */
#include "app/ui/album_list_model.h"

namespace zarvenna {

AlbumListModel::AlbumListModel(GroupPage& page, QObject* parent)
    : PageTableModel(parent), page_(page) {}

void AlbumListModel::Refresh() {
  // RefreshRows resets the model when the count or revision changed, and otherwise repaints every
  // cell.
  RefreshRows(static_cast<int>(page_.Rows().size()), page_.RowsRevision(), kGroupColumnCount);
}

int AlbumListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGroupColumnCount;
}

QVariant AlbumListModel::data(const QModelIndex& index, int role) const {
  // The row check covers a view asking for a row the page has already dropped, before Refresh has
  // run.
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

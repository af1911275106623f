/*
 * Presents the album page's rows to a view, reading them from the page on every call. Refresh
 * brings the view up to date through the shared base, which resets on a changed count or revision
 * and otherwise repaints. Besides the text, it reports the picture column's check state, a blue or
 * black text colour, and right alignment for the columns marked that way.
 */
#include "app/ui/picture_list_model.h"

#include <QBrush>

namespace zarvenna {

PictureListModel::PictureListModel(AlbumPage& page, QObject* parent)
    : PageTableModel(parent), page_(page) {}

void PictureListModel::Refresh() {
  RefreshRows(static_cast<int>(page_.Rows().size()), page_.RowsRevision(), kPictureColumnCount);
}

int PictureListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kPictureColumnCount;
}

QVariant PictureListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(page_.Rows().size())) return {};
  const PictureRow& row = page_.Rows()[index.row()];
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(row.cells[column]);
    case Qt::CheckStateRole:
      // Only the picture column reports a check state; the other columns return nothing, so no box
      // is drawn there.
      if (column == kColPicture) return row.checked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::ForegroundRole:
      // New and re-imported pictures show their caption in blue.
      if (column == kColPicture && row.refreshed) return QBrush(Qt::blue);
      // Every other cell is given black explicitly rather than left to the style.
      return QBrush(Qt::black);
    case Qt::TextAlignmentRole:
      if (kPictureColumns[column].right_aligned) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant PictureListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kPictureColumnCount) return {};
  if (role == Qt::DisplayRole) return QString(kPictureColumns[section].caption);
  // Right-aligned columns align their header the same way as their cells.
  if (role == Qt::TextAlignmentRole && kPictureColumns[section].right_aligned) {
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

Qt::ItemFlags PictureListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  // The check box is offered only in the picture column, matching what data reports for
  // CheckStateRole.
  if (index.column() == kColPicture) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

}  // namespace zarvenna

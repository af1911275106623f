// The picture list's item model: a view of the album page's rows. Reading
// only; check-box clicks are forwarded to the page through the view.
#pragma once

#include "app/album_page.h"
#include "app/ui/page_table_model.h"

namespace zarvenna {

class PictureListModel : public PageTableModel {
  Q_OBJECT
 public:
  PictureListModel(AlbumPage& page, QObject* parent);

  // Shows the page's rows: rebuilt when their number or order changed, else repainted.
  void Refresh();

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

 private:
  AlbumPage& page_;
};

}  // namespace zarvenna

// The group page's album list (lvAlbums) model: a view of the group page's rows.
#pragma once

#include "app/group_page.h"
#include "app/ui/page_table_model.h"

namespace zarvenna {

class AlbumListModel : public PageTableModel {
  Q_OBJECT
 public:
  AlbumListModel(GroupPage& page, QObject* parent);
  void Refresh();

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  GroupPage& page_;
};


}  // namespace zarvenna

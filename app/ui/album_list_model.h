// The group page's album list (lvAlbums) model: a view of the group page's rows.
#pragma once

#include <QAbstractTableModel>

#include "app/group_page.h"

namespace zarvenna {

class AlbumListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  AlbumListModel(GroupPage& page, QObject* parent);
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  GroupPage& page_;
  int revision_ = -1;
  int rows_ = 0;
};


}  // namespace zarvenna

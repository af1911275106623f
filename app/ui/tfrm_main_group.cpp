// The group page and the tab bar: controls and handlers.
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "app/ui/album_list_model.h"
#include "app/ui/album_list_view.h"
#include "app/ui/tfrm_main.h"

namespace zarvenna {

QWidget* TfrmMain::BuildGroupPage() {
  gbGroup_ = new QGroupBox;
  group_box_layout_ = new QVBoxLayout(gbGroup_);
  group_box_layout_->setContentsMargins(4, 4, 4, 4);
  group_box_layout_->setSpacing(2);
  lvAlbums_ = new AlbumListView;
  album_model_ = new AlbumListModel(state_.group_page(), this);
  lvAlbums_->setModel(album_model_);
  for (int column = 0; column < kGroupColumnCount; ++column) {
    // Column widths come from kGroupColumns, indexed 0 to kGroupColumnCount - 1, and are set after
    // setModel so the header already has those sections.
    lvAlbums_->header()->resizeSection(column, kGroupColumns[column].width);
  }
  group_box_layout_->addWidget(lvAlbums_, 1);

  // The menu is parented to the main window and captured by the lambda, so it outlives this call
  // and is reused for every right-click.
  auto* popup = new QMenu(this);
  popup->addAction("Open Album", this, &TfrmMain::itmOpenAlbumClick);
  popup->addAction("Add Album", this, &TfrmMain::itmAddAlbumClick);
  popup->addAction("Insert Album", this, &TfrmMain::itmInsertAlbumClick);
  popup->addAction("Remove Album", this, &TfrmMain::itmRemoveAlbumClick);
  popup->addAction("Refresh", this, &TfrmMain::itmRefreshClick);
  popup->addAction("Generate All Sites", this, &TfrmMain::imgGenerateAllSitesClick)
      ->setObjectName("imgGenerateAllSites");
  lvAlbums_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lvAlbums_, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& pos) { popup->popup(lvAlbums_->viewport()->mapToGlobal(pos)); });
  connect(lvAlbums_, &QAbstractItemView::doubleClicked, this, [this] { lvAlbumsDblClick(); });
  connect(lvAlbums_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { lvAlbumsSelectItem(current.isValid() ? current.row() : -1); });
  connect(lvAlbums_, &AlbumListView::albumDropped, this, &TfrmMain::lvAlbumsDragDrop);
  return gbGroup_;
}

// Like the other handlers here, this runs one engine command and then RefreshViews, so the list
// and the tabs show the new state.
void TfrmMain::itmNewGroupClick() {
  state_.NewGroup();
  RefreshViews();
}

void TfrmMain::itmOpenGroupClick() {
  state_.OpenGroupDialog();
  RefreshViews();
}

void TfrmMain::itmOpenAlbumClick() {
  state_.OpenGroupAlbum();
  RefreshViews();
}

void TfrmMain::lvAlbumsDblClick() { itmOpenAlbumClick(); }

void TfrmMain::itmAddAlbumClick() {
  state_.group_page().AddAlbum();
  RefreshViews();
}

void TfrmMain::itmInsertAlbumClick() {
  state_.group_page().InsertAlbum();
  RefreshViews();
}

void TfrmMain::itmRemoveAlbumClick() {
  state_.group_page().RemoveAlbum();
  RefreshViews();
}

void TfrmMain::itmRefreshClick() {
  state_.group_page().Refresh();
  RefreshViews();
}

void TfrmMain::lvAlbumsDragDrop(std::optional<int> row) {
  state_.group_page().DropAlbum(row);
  RefreshViews();
}

void TfrmMain::lvAlbumsSelectItem(int row) {
  // While syncing_ is set the change is dropped: the engine is not told and no refresh runs.
  if (syncing_) return;
  state_.group_page().SelectRow(row);
  RefreshViews();
}

void TfrmMain::pgcMainChange(int tab) {
  // A negative index, which QTabWidget reports when it has no current tab, is ignored; the cast
  // relies on tab indexes matching WorkspacePage's values in order.
  if (syncing_ || tab < 0) return;
  state_.ChangePage(static_cast<WorkspacePage>(tab));
  RefreshViews();
}

}  // namespace zarvenna

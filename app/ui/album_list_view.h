// The group page's album list (lvAlbums): whole-row selection; a row dragged
// within the list and dropped on another reorders the group.
#pragma once

#include <optional>

#include <QPoint>
#include <QTreeView>

namespace zarvenna {

class AlbumListView : public QTreeView {
  Q_OBJECT
 public:
  explicit AlbumListView(QWidget* parent = nullptr);

 signals:
  void albumDropped(std::optional<int> row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QPoint press_pos_;
  bool press_on_row_ = false;
};

}  // namespace zarvenna

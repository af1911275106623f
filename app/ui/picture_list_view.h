// The picture list (lvPics): a report view with a check box per row and
// whole-row selection. It turns the user's gestures into signals: a click on
// a check box, Shift+Up/Down, a drag inside the list and its drop, and files
// dropped from the file manager. While a drag of its own rows is held at the
// top or bottom edge the list scrolls by itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QTimer>
#include <QTreeView>

namespace zarvenna {

class PictureListView : public QTreeView {
  Q_OBJECT
 public:
  explicit PictureListView(QWidget* parent = nullptr);
  int TopRow() const;

 signals:
  void checkBoxClicked(int row, bool shift);
  // Shift+Up (up = true) or Shift+Down.
  void moveKeyPressed(bool up);
  // A drop on a row, or below the last row (none).
  void picturesDropped(std::optional<int> row);
  // The number of rows being dragged changes the drag cursor.
  void dragStarting();
  // Local files dropped from another program (a file manager), in its order.
  void filesDropped(const std::vector<std::string>& paths);

 public:
  // How many rows a drag carries (one when fewer than two are checked).
  void SetDragCount(int count) { drag_count_ = count; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool OnCheckBox(const QPoint& pos) const;
  bool IsOwnDrag(const QDropEvent* event) const;
  void ScrollTick();
  void StopScrolling();

  QPoint press_pos_;
  bool press_on_row_ = false;
  int drag_count_ = 1;
  QTimer scroll_timer_;
  int scroll_direction_ = 0;
};

}  // namespace zarvenna

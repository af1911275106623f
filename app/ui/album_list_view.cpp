/*
 * Sets up a tree view as a single-selection, whole-row list. It starts its own drag once a left
 * press on a row has moved the platform's drag distance. Only drops from itself are accepted. The
 * drop moves nothing: it emits albumDropped with the row under the pointer, or no row, and leaves
 * the reordering to the listener.
 */
#include "app/ui/album_list_view.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

namespace zarvenna {
namespace {
// The drag carries this format with empty data; whether it is accepted depends only on the source
// being this view.
constexpr char kDragFormat[] = "application/x-zarvenna-album";
}

AlbumListView::AlbumListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  header()->setStretchLastSection(true);
  header()->setMinimumSectionSize(50);
}

void AlbumListView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // A press beside the rows, or with another button, never arms a drag.
  press_on_row_ = event->button() == Qt::LeftButton && indexAt(pos).isValid();
  press_pos_ = pos;
  QTreeView::mousePressEvent(event);
}

void AlbumListView::mouseMoveEvent(QMouseEvent* event) {
  if (!press_on_row_ || !(event->buttons() & Qt::LeftButton) ||
      (event->position().toPoint() - press_pos_).manhattanLength() < QApplication::startDragDistance()) {
    return;
  }
  // Disarmed before exec, so further moves of the same press cannot start a second drag.
  press_on_row_ = false;
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(kDragFormat, QByteArray());
  drag->setMimeData(mime);
  drag->exec(Qt::MoveAction);
}

void AlbumListView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->source() == this) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void AlbumListView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->source() == this) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void AlbumListView::dropEvent(QDropEvent* event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  const QModelIndex target = indexAt(event->position().toPoint());
  // A drop below the last row or on empty space gives no row.
  emit albumDropped(target.isValid() ? std::optional<int>(target.row()) : std::nullopt);
}

}  // namespace zarvenna

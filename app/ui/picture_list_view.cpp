/*
 * Extends a tree view that handles mouse, keys and drops itself and reports them as signals,
 * leaving every change to the page to its listeners. A left press on a row arms a drag, which
 * mouseMoveEvent starts once the pointer has moved the drag distance. While the list's own drag
 * hovers, dragMoveEvent asks DragScrollDirection for a direction, and a timer scrolls on each tick
 * until the pointer leaves the edge, the drag leaves, or it drops. Local files dropped from
 * elsewhere are passed on as paths.
 */
#include "app/ui/picture_list_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include "app/drag_scroll.h"

namespace zarvenna {
namespace {

constexpr char kDragFormat[] = "application/x-zarvenna-pictures";

// Qt reports a drag's position only inside the list: the last few pixels
// count as "at the bottom".
constexpr int kBottomEdge = 6;

// The drag cursor: one sheet, or a small stack for several pictures.
QPixmap DragPixmap(int count) {
  QPixmap pixmap(28, 28);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // Any count below 2, including 0, gives one sheet; 2 or more give a stack of three.
  const int sheets = count < 2 ? 1 : 3;
  // Drawn back to front: the sheet at 10,10 (i = 2) first, so the one at 2,2 ends on top; 10 + 16
  // still fits in 28.
  for (int i = sheets - 1; i >= 0; --i) {
    const QRect sheet(2 + i * 4, 2 + i * 4, 16, 16);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawRect(sheet);
  }
  return pixmap;
}

// The local files of a drop (text/uri-list), in order; addresses that are not
// local files are left out.
std::vector<std::string> LocalFiles(const QMimeData* mime) {
  std::vector<std::string> files;
  if (mime == nullptr || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls()) {
    // Paths are handed on as UTF-8, the form the engine's strings hold.
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toUtf8().toStdString());
  }
  return files;
}

}  // namespace

PictureListView::PictureListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAcceptDrops(true);
  // The base view's own drag would start on its own; mouseMoveEvent starts it instead, with its
  // own format and cursor.
  setDragEnabled(false);  // the drag is started here, by hand
  setDropIndicatorShown(false);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(true);
  scroll_timer_.setInterval(kDragScrollIntervalMs);
  connect(&scroll_timer_, &QTimer::timeout, this, &PictureListView::ScrollTick);
}

int PictureListView::TopRow() const {
  // The row under viewport point (1,1) is the first visible one; 0 when nothing is there, as in an
  // empty list.
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

bool PictureListView::OnCheckBox(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || index.column() != 0) return false;
  const QRect cell = visualRect(index);
  // The check box sits at the left of the first cell.
  const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
  return pos.x() < cell.left() + box;
}

void PictureListView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // Reset on every press, so a press off the rows or on a check box never keeps an earlier arm.
  press_on_row_ = false;
  if (event->button() == Qt::LeftButton && OnCheckBox(pos)) {
    // The press is consumed before the base view sees it, so a check-box click neither changes the
    // selection nor arms a drag.
    emit checkBoxClicked(indexAt(pos).row(), event->modifiers() & Qt::ShiftModifier);
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton && indexAt(pos).isValid()) {
    press_on_row_ = true;
    press_pos_ = pos;
  }
  QTreeView::mousePressEvent(event);
}

void PictureListView::mouseMoveEvent(QMouseEvent* event) {
  if (!press_on_row_ || !(event->buttons() & Qt::LeftButton) ||
      (event->position().toPoint() - press_pos_).manhattanLength() < QApplication::startDragDistance()) {
    return;
  }
  press_on_row_ = false;
  // Emitted before the cursor is drawn, so a slot connected in the same thread can call
  // SetDragCount and the stack picture reflects it.
  emit dragStarting();
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(kDragFormat, QByteArray());
  drag->setMimeData(mime);
  drag->setPixmap(DragPixmap(drag_count_));
  drag->exec(Qt::MoveAction);
  // exec returns when the drag ends, wherever it dropped, so scrolling also stops for drops
  // outside the list.
  StopScrolling();
}

void PictureListView::mouseReleaseEvent(QMouseEvent* event) {
  // A release without a drag disarms, so a later move with the button down does not start one.
  press_on_row_ = false;
  QTreeView::mouseReleaseEvent(event);
}

void PictureListView::keyPressEvent(QKeyEvent* event) {
  if ((event->modifiers() & Qt::ShiftModifier) &&
      (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    // Shift+Up and Shift+Down become moveKeyPressed and are kept from the base view, so the
    // current row does not move with them.
    emit moveKeyPressed(event->key() == Qt::Key_Up);
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

bool PictureListView::IsOwnDrag(const QDropEvent* event) const {
  // Both the source and the private format must match; any other drag is treated only as a
  // possible file drop.
  return event->source() == this && event->mimeData()->hasFormat(kDragFormat);
}

void PictureListView::dragEnterEvent(QDragEnterEvent* event) {
  // Drags of the list's own rows, and files from a file manager.
  if (IsOwnDrag(event) || !LocalFiles(event->mimeData()).empty()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void PictureListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!IsOwnDrag(event)) {
    // A file drag is accepted without auto-scrolling; anything else is refused.
    if (LocalFiles(event->mimeData()).empty()) {
      event->ignore();
    } else {
      event->acceptProposedAction();
    }
    return;
  }
  event->acceptProposedAction();
  int y = event->position().toPoint().y();
  const int client_height = viewport()->height();
  // Example: in a 300-pixel viewport, y = 295 is at least 294, so it becomes 300 and counts as the
  // bottom.
  if (y >= client_height - kBottomEdge) y = client_height;
  // The first row's height stands for all rows, as uniform row heights are set; it is kept at
  // least 1.
  const int row_height = std::max(1, rowHeight(model() ? model()->index(0, 0) : QModelIndex()));
  scroll_direction_ = DragScrollDirection(y, row_height, client_height, TopRow(),
                                          model() ? model()->rowCount() : 0);
  // The timer is started only when idle, so steady moves at the edge do not restart its interval;
  // a direction of 0 stops it.
  if (scroll_direction_ == 0) {
    scroll_timer_.stop();
  } else if (!scroll_timer_.isActive()) {
    scroll_timer_.start();
  }
}

void PictureListView::dragLeaveEvent(QDragLeaveEvent* event) {
  StopScrolling();
  QTreeView::dragLeaveEvent(event);
}

void PictureListView::dropEvent(QDropEvent* event) {
  StopScrolling();
  if (!IsOwnDrag(event)) {
    const std::vector<std::string> files = LocalFiles(event->mimeData());
    if (files.empty()) {
      event->ignore();
      return;
    }
    event->acceptProposedAction();
    emit filesDropped(files);
    return;
  }
  event->acceptProposedAction();
  const QModelIndex target = indexAt(event->position().toPoint());
  emit picturesDropped(target.isValid() ? std::optional<int>(target.row()) : std::nullopt);
}

void PictureListView::ScrollTick() {
  const int before = verticalScrollBar()->value();
  // Moves by the direction times one single step; the scroll bar clamps the value at its ends.
  verticalScrollBar()->setValue(before + scroll_direction_ * verticalScrollBar()->singleStep());
  // Repaints only when the value really changed, not when it was already at an end.
  if (verticalScrollBar()->value() != before) viewport()->update();
}

void PictureListView::StopScrolling() {
  scroll_timer_.stop();
  scroll_direction_ = 0;
  viewport()->update();
}

}  // namespace zarvenna

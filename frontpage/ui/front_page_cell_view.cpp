/*
 * Draws one grid cell as a white, bordered frame holding a dark label above a clickable icon. Both
 * are placed from fixed rectangles and named after the cell, so drags can identify them.
 * FrontPageIcon reports presses and starts a move drag carrying its own object name once the left
 * button has travelled the platform's drag distance. It accepts a drop only when the drop filter,
 * set from outside, approves the dragged name against its own, and then emits that name. Show
 * refreshes the label, tooltip and picture and records the view's version, so the caller can tell
 * which cells are stale.
 */
#include "frontpage/ui/front_page_cell_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include "app/ui/qt_text.h"

namespace zarvenna {

FrontPageIcon::FrontPageIcon(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  setAcceptDrops(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

bool FrontPageIcon::AcceptsDrag(const QMimeData* mime) const {
  // Without a filter no drop is accepted, and a drag lacking this format, such as one from another
  // application, is refused.
  if (!mime || !mime->hasFormat(MimeType()) || !accepts_) return false;
  return accepts_(QString::fromUtf8(mime->data(MimeType())), objectName());
}

void FrontPageIcon::mousePressEvent(QMouseEvent* event) {
  // Only a left press arms a drag; the flag is cleared once a drag starts, so one press gives at
  // most one drag.
  dragging_possible_ = event->button() == Qt::LeftButton;
  press_ = event->position().toPoint();
  emit pressed(event->button());
  QLabel::mousePressEvent(event);
}

void FrontPageIcon::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_possible_ || !(event->buttons() & Qt::LeftButton) ||
      (event->position().toPoint() - press_).manhattanLength() < QApplication::startDragDistance()) {
    return;
  }
  dragging_possible_ = false;
  auto* mime = new QMimeData;
  mime->setData(MimeType(), objectName().toUtf8());
  auto* drag = new QDrag(this);
  // The drag takes ownership of the mime data, and the drag itself is parented to this icon.
  drag->setMimeData(mime);
  if (!pixmap().isNull()) drag->setPixmap(pixmap());
  drag->exec(Qt::MoveAction);
}

void FrontPageIcon::dragEnterEvent(QDragEnterEvent* event) {
  if (AcceptsDrag(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void FrontPageIcon::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrag(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void FrontPageIcon::dropEvent(QDropEvent* event) {
  if (!AcceptsDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Only the dragged icon's name travels with the signal; the target is this icon, which whoever
  // connected the signal already knows.
  emit dropped(QString::fromUtf8(event->mimeData()->data(MimeType())));
}

FrontPageCellView::FrontPageCellView(const CellView& view, QWidget* parent)
    : QFrame(parent), label_(new QLabel(this)), icon_(new FrontPageIcon(this)) {
  const CellRect panel = CellPanelRect(view.cell);
  setGeometry(panel.left, panel.top, panel.width, panel.height);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  label_->setObjectName(Q(LabelViewName(view.cell)));
  label_->setGeometry(kCellLabel.left, kCellLabel.top, kCellLabel.width, kCellLabel.height);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setAutoFillBackground(true);
  QPalette dark = label_->palette();
  // The label's background takes the frame palette's shadow colour, with white text on it.
  dark.setColor(QPalette::Window, palette().color(QPalette::Shadow));
  dark.setColor(QPalette::WindowText, Qt::white);
  label_->setPalette(dark);
  QFont font("Verdana");
  font.setPixelSize(9);
  label_->setFont(font);

  icon_->setObjectName(Q(IconViewName(view.cell)));
  icon_->setGeometry(kCellIcon.left, kCellIcon.top, kCellIcon.width, kCellIcon.height);
  Show(view);
}

void FrontPageCellView::Show(const CellView& view) {
  label_->setText(Q(view.label));
  icon_->setToolTip(Q(view.address));
  // Read afresh: an updated icon keeps its file name, which the pixmap cache
  // would answer with the old picture.
  const QPixmap picture = view.image_file.empty() ? QPixmap() : QPixmap::fromImage(QImage(Q(view.image_file)));
  // A missing or unreadable file gives a null picture, which clears the icon rather than leaving
  // the old one.
  if (picture.isNull()) {
    icon_->clear();
  } else {
    // Fits inside the icon rectangle keeping proportions: a 200×100 picture in an 80×80 rectangle
    // becomes 80×40.
    icon_->setPixmap(picture.scaled(kCellIcon.width, kCellIcon.height, Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation));
  }
  version_ = view.version;
}

}  // namespace zarvenna

// One cell of the Front Page tab's grid, drawn from its CellView: a white
// panel with a 1-pixel border, the label ("lbl_R_C") at its top and the icon
// ("img_R_C") below. The icon is where the mouse works: a press is told (the
// main window remembers the cell and sets up the icon menu), a drag with the
// left button carries the icon's name, and another icon tells of the drop.
#pragma once

#include <functional>

#include <QFrame>
#include <QLabel>
#include <QPoint>

#include "frontpage/front_page_grid.h"

class QMimeData;

namespace zarvenna {

class FrontPageIcon : public QLabel {
  Q_OBJECT
 public:
  explicit FrontPageIcon(QWidget* parent);
  // What a drag carries: the dragged icon's name as UTF-8.
  static QString MimeType() { return "application/x-zarvenna-front-page-icon"; }
  // Asked while a drag hovers: may `dragged` drop on this icon?
  using DropFilter = std::function<bool(const QString& dragged, const QString& target)>;
  void SetDropFilter(DropFilter filter) { accepts_ = std::move(filter); }
  // Whether the filter takes a drag carrying `mime`.
  bool AcceptsDrag(const QMimeData* mime) const;

 signals:
  void pressed(Qt::MouseButton button);
  void dropped(const QString& dragged);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  DropFilter accepts_;
  QPoint press_;
  bool dragging_possible_ = false;
};

class FrontPageCellView : public QFrame {
  Q_OBJECT
 public:
  FrontPageCellView(const CellView& view, QWidget* parent);
  // Shows the view's label, hint and picture.
  void Show(const CellView& view);
  int ShownVersion() const { return version_; }

  QLabel* Label() const { return label_; }
  FrontPageIcon* Icon() const { return icon_; }

 private:
  QLabel* label_;
  FrontPageIcon* icon_;
  int version_ = -1;
};

}  // namespace zarvenna

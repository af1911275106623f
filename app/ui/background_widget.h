// What the main window shows while nothing is open: a quiet picture drawn on
// the spot (a few photographs on a table), so nothing large ships with the program.
#pragma once

#include <QWidget>

namespace zarvenna {

class BackgroundWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BackgroundWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zarvenna

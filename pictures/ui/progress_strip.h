// The progress strip a worker shows while it runs: a 19-pixel bar at the
// bottom of its container with four panels (a Cancel button, the worker's
// message, "%d of %d" and a blue bar). The container's other content is
// shortened by the strip's height while it shows. Several strips may show at
// once, one per worker. GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pictures/thread_prog.h"

class QBoxLayout;
class QLabel;
class QPushButton;

namespace zarvenna {

inline constexpr int kProgressStripHeight = 19;

// The blue bar of the fourth panel.
class ProgressBarPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressBarPanel(QWidget* parent);
  void SetPercent(int percent);
  int Percent() const { return percent_; }
  // The filled width at the panel's current size.
  int FilledWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int percent_ = 0;
};

class TProgressStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TProgressStrip(QWidget* parent = nullptr);
  void ShowState(const ProgressState& state);

  QPushButton* CancelButton() const { return cancel_; }
  QString Message() const;
  QString Counter() const;
  const ProgressBarPanel* Bar() const { return bar_; }

 signals:
  void cancelClicked();

 private:
  QPushButton* cancel_;
  QLabel* message_;
  QLabel* counter_;
  ProgressBarPanel* bar_;
};

// The ProgressDisplay of a worker: puts a strip at the end of `layout` (the
// bottom of the container), which shortens the widgets above it, and removes
// it at the end.
class StripProgressDisplay final : public ProgressDisplay {
 public:
  StripProgressDisplay(QWidget* container, QBoxLayout* layout);
  ~StripProgressDisplay() override;
  void Setup(std::function<void()> cancel_click) override;
  void Show(const ProgressState& state) override;
  void TearDown() override;

 private:
  QPointer<QWidget> container_;
  QPointer<QBoxLayout> layout_;
  QPointer<TProgressStrip> strip_;
};

}  // namespace zarvenna

/*
 * Draws one worker's progress strip and plugs it into a container. StripProgressDisplay is the
 * adapter. Setup creates a TProgressStrip inside the container, appends it to the container's box
 * layout and routes the strip's cancelClicked signal to the given callback. Show forwards each
 * ProgressState to the strip, which sets the three texts and the bar's percent. TearDown hides the
 * strip, unlinks it from the layout and schedules its deletion. ProgressBarPanel paints a solid
 * blue rectangle whose width comes from ProgressFilledWidth. Show and TearDown do nothing when no
 * strip exists, and the destructor calls TearDown.
 */
#include "pictures/ui/progress_strip.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/ui/qt_text.h"

namespace zarvenna {
namespace {

// A panel with a lowered bevel holding one widget.
QFrame* Panel(QWidget* content, int width, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Sunken);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(content);
  content->setParent(frame);
  // A width of 0 leaves the panel free to stretch; the bar's panel is passed 0 and given stretch 1
  // in the strip's layout.
  if (width > 0) frame->setFixedWidth(width);
  return frame;
}

}  // namespace

ProgressBarPanel::ProgressBarPanel(QWidget* parent) : QWidget(parent) { setMinimumWidth(50); }

void ProgressBarPanel::SetPercent(int percent) {
  percent_ = percent;
  update();
}

int ProgressBarPanel::FilledWidth() const { return ProgressFilledWidth(percent_, width()); }

void ProgressBarPanel::paintEvent(QPaintEvent*) {
  const int filled = FilledWidth();
  // When nothing is filled (for example at 0 percent), no painter is created and the panel stays
  // unpainted.
  if (filled <= 0) return;
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, filled, height()), QColor(0, 0, 255));
}

TProgressStrip::TProgressStrip(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kProgressStripHeight);
  cancel_ = new QPushButton("Cancel");
  cancel_->setFlat(true);
  QFont font("Arial");
  font.setPointSize(8);
  cancel_->setFont(font);
  message_ = new QLabel;
  counter_ = new QLabel;
  counter_->setAlignment(Qt::AlignCenter);
  // The bar is created without a parent; Panel moves it into its frame.
  bar_ = new ProgressBarPanel(nullptr);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(Panel(cancel_, 50, this));
  layout->addWidget(Panel(message_, 150, this));
  layout->addWidget(Panel(counter_, 100, this));
  layout->addWidget(Panel(bar_, 0, this), 1);
  connect(cancel_, &QPushButton::clicked, this, &TProgressStrip::cancelClicked);
}

void TProgressStrip::ShowState(const ProgressState& state) {
  message_->setText(Q(state.message));
  counter_->setText(Q(state.counter));
  cancel_->setText(Q(state.cancel_caption));
  bar_->SetPercent(state.percent);
}

QString TProgressStrip::Message() const { return message_->text(); }
QString TProgressStrip::Counter() const { return counter_->text(); }

StripProgressDisplay::StripProgressDisplay(QWidget* container, QBoxLayout* layout)
    : container_(container), layout_(layout) {}

StripProgressDisplay::~StripProgressDisplay() { TearDown(); }

void StripProgressDisplay::Setup(std::function<void()> cancel_click) {
  // The QPointers read null once their objects are destroyed; in that case no strip is made, and
  // Show and TearDown stay no-ops.
  if (!container_ || !layout_) return;
  strip_ = new TProgressStrip(container_);
  // The lambda holds its own copy of cancel_click, so the callback lives as long as the
  // connection, which ends when the strip is deleted.
  QObject::connect(strip_, &TProgressStrip::cancelClicked, strip_, [cancel_click] { cancel_click(); });
  layout_->addWidget(strip_);
  strip_->show();
}

void StripProgressDisplay::Show(const ProgressState& state) {
  if (strip_) strip_->ShowState(state);
}

void StripProgressDisplay::TearDown() {
  if (!strip_) return;
  strip_->hide();
  if (layout_) layout_->removeWidget(strip_);
  // deleteLater leaves the actual destruction to the event loop, and clearing strip_ at once turns
  // later Show and TearDown calls into no-ops.
  strip_->deleteLater();
  strip_ = nullptr;
}

}  // namespace zarvenna

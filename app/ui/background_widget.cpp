/*
 * Paints the idle backdrop from code on each paint event: a diagonal brown gradient, three tilted
 * photographs and the program's name near the bottom. Each photograph is drawn in its own
 * translated and rotated coordinates centred on the origin, so one set of rectangles serves all
 * three.
 */
#include "app/ui/background_widget.h"

#include <QLinearGradient>
#include <QPainter>

namespace zarvenna {

BackgroundWidget::BackgroundWidget(QWidget* parent) : QWidget(parent) {}

void BackgroundWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient table(rect().topLeft(), rect().bottomRight());
  table.setColorAt(0, QColor(0x58, 0x49, 0x39));
  table.setColorAt(1, QColor(0x74, 0x68, 0x5A));
  painter.fillRect(rect(), table);

  // Three prints, turned a little, each with a white border and a landscape.
  const QPointF centre = rect().center();
  // Per print: rotation in degrees, the offset of its centre from the widget's centre, and its sky
  // and land colours.
  const struct {
    double angle, dx, dy;
    QColor sky, land;
  } prints[] = {
      {-12, -150, 10, QColor(0x8F, 0xB8, 0xD8), QColor(0x5E, 0x8C, 0x4A)},
      {8, 140, -10, QColor(0xE8, 0xB0, 0x70), QColor(0x6A, 0x55, 0x40)},
      {-2, 0, -30, QColor(0xA8, 0xC8, 0xE8), QColor(0x3E, 0x6E, 0x8E)},
  };
  for (const auto& print : prints) {
    // save and restore keep each print's translation and rotation from adding onto the next one.
    painter.save();
    painter.translate(centre.x() + print.dx, centre.y() + print.dy);
    painter.rotate(print.angle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the print's rectangle shifted 4 pixels right and down in translucent black,
    // drawn first so the white print covers most of it.
    painter.drawRect(QRectF(-96, -66, 200, 140));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(-100, -70, 200, 140));
    painter.setBrush(print.sky);
    painter.drawRect(QRectF(-90, -60, 180, 120));
    painter.setBrush(print.land);
    // The land's bottom edge at y = 60 meets the sky rectangle's bottom, so the hills rise from
    // the picture's lower edge.
    painter.drawPolygon(QPolygonF({QPointF(-90, 60), QPointF(-90, 10), QPointF(-30, -20),
                                   QPointF(20, 15), QPointF(60, -5), QPointF(90, 20), QPointF(90, 60)}));
    painter.setBrush(QColor(255, 240, 200));
    painter.drawEllipse(QPointF(50, -35), 12, 12);
    painter.restore();
  }
  painter.setPen(QColor(255, 255, 255, 200));
  QFont font = painter.font();
  font.setPointSize(22);
  font.setBold(true);
  painter.setFont(font);
  // The rectangle is lifted by 20 pixels at the bottom, so the bottom-aligned name sits 20 pixels
  // above the edge.
  painter.drawText(rect().adjusted(0, 0, 0, -20), Qt::AlignHCenter | Qt::AlignBottom, "Zarvenna");
}

}  // namespace zarvenna

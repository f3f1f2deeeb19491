/*
 * Draws a head-and-shoulders silhouette in one fill colour on a lighter background, framed by a
 * one-pixel border in the fill colour, at whatever size is asked.
 */
#include "ui/person/placeholder_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace dosewick {

QPixmap placeholderPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(QColor(232, 236, 240));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 160, 172));

    const qreal w = size.width();
    const qreal h = size.height();
    // The head's diameter scales with the shorter side, so it stays round for any width and
    // height.
    const qreal head = std::min(w, h) * 0.36;
    painter.drawEllipse(QRectF((w - head) / 2, h * 0.18, head, head));

    QPainterPath shoulders;
    const qreal top = h * 0.18 + head * 1.08;
    shoulders.moveTo(w * 0.12, h);
    shoulders.cubicTo(w * 0.12, top, w * 0.88, top, w * 0.88, h);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);

    painter.setPen(QColor(150, 160, 172));
    painter.setBrush(Qt::NoBrush);
    // Offsetting by half a pixel lands the one-pixel frame exactly on the edge pixels.
    painter.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return picture;
}

} // namespace dosewick

#include "ui/widgets/twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace dosewick {

Twips::Twips(const QWidget& widget)
{
    const double dpi = widget.logicalDpiY() > 0 ? widget.logicalDpiY() : 96.0;
    // The design's cells hold one line of an 8 point font; a taller system font widens the grid alike.
    const double designLineHeight = 8.0 * 96.0 / 72.0 * 1.4;
    const double fontGrowth = std::max(1.0, QFontMetrics(widget.font()).height() / (designLineHeight * dpi / 96.0));
    // A full date must fit the narrowest date cell (975 twips) with the box's own margins.
    const double dateWidth = QFontMetrics(widget.font()).horizontalAdvance(QStringLiteral("00/00/0000")) + 12.0;
    m_scale = std::max(dpi / 1440.0 * fontGrowth, dateWidth / 975.0);
}

} // namespace dosewick

namespace dosewick {

void fitFontToWidth(QWidget& widget, const QString& text, int width)
{
    QFont font = widget.font();
    if (font.pointSizeF() <= 0)
        return;
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    widget.setFont(font);
}

void fitFontToBox(QLabel& label)
{
    QFont font = label.font();
    if (font.pointSizeF() <= 0)
        return;
    const QRect box = label.contentsRect();
    const int flags = static_cast<int>(label.alignment()) | Qt::TextWordWrap;
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).boundingRect(box, flags, label.text()).height() > box.height())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label.setFont(font);
}

QFont designFont(const QString& family, const QString& fallback, double points, bool bold)
{
    QFont font = QApplication::font();
    font.setFamilies({family, fallback});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace dosewick

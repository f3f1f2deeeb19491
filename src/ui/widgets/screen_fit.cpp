#include "ui/widgets/screen_fit.h"

#include <QGridLayout>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace dosewick {
namespace {

int scaled(int value, double scale)
{
    return static_cast<int>(std::lround(value * scale));
}

QSize scaled(QSize size, double scale)
{
    return {scaled(size.width(), scale), scaled(size.height(), scale)};
}

QSize designSize(QWidget& window)
{
    if (QLayout* layout = window.layout()) {
        layout->activate();
        return window.sizeHint().expandedTo(window.minimumSizeHint());
    }
    return window.size();
}

void scaleLayouts(QWidget& window, double scale)
{
    for (QLayout* layout : window.findChildren<QLayout*>()) {
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(scaled(m.left(), scale), scaled(m.top(), scale), scaled(m.right(), scale),
                                   scaled(m.bottom(), scale));
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->setHorizontalSpacing(scaled(grid->horizontalSpacing(), scale));
            grid->setVerticalSpacing(scaled(grid->verticalSpacing(), scale));
        } else if (layout->spacing() > 0) {
            layout->setSpacing(scaled(layout->spacing(), scale));
        }
    }
}

// Text does not shrink in step with its font (glyphs snap to whole pixels), so fonts shrink a
// little more than places to keep every caption inside its box.
constexpr double fontMargin = 0.96;

void scaleWidgets(QWidget& window, double scale)
{
    std::vector<QWidget*> widgets{&window};
    for (QWidget* child : window.findChildren<QWidget*>())
        widgets.push_back(child);
    // Fonts are read before any is set, so that an inherited font shrinks once, not twice.
    std::vector<QFont> fonts;
    for (QWidget* widget : widgets)
        fonts.push_back(widget->font());
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        QWidget* widget = widgets[i];
        QFont font = fonts[i];
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale * fontMargin);
        else
            font.setPixelSize(std::max(1, scaled(font.pixelSize(), scale * fontMargin)));
        widget->setFont(font);

        const QSize minimum = widget->minimumSize();
        const QSize maximum = widget->maximumSize();
        if (maximum.width() < QWIDGETSIZE_MAX || maximum.height() < QWIDGETSIZE_MAX)
            widget->setMaximumSize(maximum.width() < QWIDGETSIZE_MAX ? scaled(maximum.width(), scale) : QWIDGETSIZE_MAX,
                                   maximum.height() < QWIDGETSIZE_MAX ? scaled(maximum.height(), scale)
                                                                      : QWIDGETSIZE_MAX);
        if (!minimum.isNull())
            widget->setMinimumSize(scaled(minimum, scale));
        // Widgets that a layout does not place keep their design places, scaled.
        if (widget != &window && !(widget->parentWidget() && widget->parentWidget()->layout())) {
            const QRect g = widget->geometry();
            widget->setGeometry(scaled(g.x(), scale), scaled(g.y(), scale), scaled(g.width(), scale),
                                scaled(g.height(), scale));
        }
    }
}

} // namespace

double screenFitScale(QSize size, QSize available)
{
    const QSize room = available - WindowFrameReserve;
    if (size.isEmpty() || room.isEmpty())
        return 1.0;
    return std::min({1.0, double(room.width()) / size.width(), double(room.height()) / size.height()});
}

double fitToScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return 1.0;
    const QSize available = screen->availableGeometry().size();
    double total = 1.0;
    // Text does not shrink quite in step with its font, so a second pass may take off the rest.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize size = designSize(window);
        const double scale = screenFitScale(size, available);
        if (scale >= 0.999)
            break;
        scaleWidgets(window, scale);
        scaleLayouts(window, scale);
        if (window.layout())
            window.adjustSize();
        else if (window.minimumSize() != window.maximumSize())
            window.resize(scaled(size, scale));
        total *= scale;
    }
    return total;
}

} // namespace dosewick

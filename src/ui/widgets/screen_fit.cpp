#include "ui/widgets/screen_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace dosewick {
namespace {

constexpr const char* scaleProperty = "screenFitScale";
constexpr const char* contentName = "screenFitContent";

int scaled(int value, double scale)
{
    return static_cast<int>(std::lround(value * scale));
}

QSize scaled(QSize size, double scale)
{
    return {scaled(size.width(), scale), scaled(size.height(), scale)};
}

int scaledLimit(int value, double scale)
{
    return value < QWIDGETSIZE_MAX ? scaled(value, scale) : QWIDGETSIZE_MAX;
}

QSize designSize(QWidget& window)
{
    if (QLayout* layout = window.layout()) {
        layout->activate();
        return window.sizeHint().expandedTo(window.minimumSizeHint());
    }
    return window.size();
}

// Text does not shrink in step with its font (glyphs snap to whole pixels), so fonts shrink a
// little more than places to keep every caption inside its box.
constexpr double fontMargin = 0.96;

// The window as designed, kept so that every scale is taken from the design, never from an
// earlier scale: shrinking twice would multiply the factors.
class Design
{
public:
    explicit Design(QWidget& window)
    {
        std::vector<QWidget*> widgets{&window};
        for (QWidget* child : window.findChildren<QWidget*>())
            widgets.push_back(child);
        for (QWidget* widget : widgets) {
            const bool placed = widget != &window && !(widget->parentWidget() && widget->parentWidget()->layout());
            m_widgets.push_back(
                {widget, widget->font(), widget->minimumSize(), widget->maximumSize(), widget->geometry(), placed});
        }
        for (QLayout* layout : window.findChildren<QLayout*>()) {
            const auto* grid = qobject_cast<QGridLayout*>(layout);
            m_layouts.push_back({layout, layout->contentsMargins(), grid ? grid->horizontalSpacing() : 0,
                                 grid ? grid->verticalSpacing() : 0, layout->spacing()});
        }
    }

    void apply(double scale) const
    {
        const double fontScale = scale < 0.999 ? scale * fontMargin : 1.0;
        for (const WidgetDesign& d : m_widgets) {
            QFont font = d.font;
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * fontScale);
            else
                font.setPixelSize(std::max(1, scaled(font.pixelSize(), fontScale)));
            d.widget->setFont(font);
            // The smaller minimum first: a fixed size can only shrink once its minimum allows it.
            if (!d.minimum.isNull())
                d.widget->setMinimumSize(scaled(d.minimum, scale));
            if (d.maximum.width() < QWIDGETSIZE_MAX || d.maximum.height() < QWIDGETSIZE_MAX)
                d.widget->setMaximumSize(scaledLimit(d.maximum.width(), scale), scaledLimit(d.maximum.height(), scale));
            // Widgets that a layout does not place keep their design places, scaled.
            if (d.placed)
                d.widget->setGeometry(scaled(d.geometry.x(), scale), scaled(d.geometry.y(), scale),
                                      scaled(d.geometry.width(), scale), scaled(d.geometry.height(), scale));
        }
        for (const LayoutDesign& d : m_layouts) {
            d.layout->setContentsMargins(scaled(d.margins.left(), scale), scaled(d.margins.top(), scale),
                                         scaled(d.margins.right(), scale), scaled(d.margins.bottom(), scale));
            if (auto* grid = qobject_cast<QGridLayout*>(d.layout.data())) {
                grid->setHorizontalSpacing(scaled(d.horizontal, scale));
                grid->setVerticalSpacing(scaled(d.vertical, scale));
            } else if (d.spacing > 0) {
                d.layout->setSpacing(scaled(d.spacing, scale));
            }
        }
    }

private:
    struct WidgetDesign
    {
        QPointer<QWidget> widget;
        QFont font;
        QSize minimum;
        QSize maximum;
        QRect geometry;
        bool placed;
    };
    struct LayoutDesign
    {
        QPointer<QLayout> layout;
        QMargins margins;
        int horizontal;
        int vertical;
        int spacing;
    };
    std::vector<WidgetDesign> m_widgets;
    std::vector<LayoutDesign> m_layouts;
};

bool showsText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return !button->text().isEmpty();
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

// Readability is judged on the smallest text the window shows, not on the window's own font: a
// window whose captions are set smaller than its font would shrink them below the readable size.
// A font given in pixels is read as the usual 9 points.
double smallestTextPoints(const QWidget& window)
{
    double smallest = 0;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if ((widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) || !showsText(*widget))
            continue;
        const double points = widget->font().pointSizeF();
        if (points > 0 && (smallest == 0 || points < smallest))
            smallest = points;
    }
    if (smallest > 0)
        return smallest;
    return window.font().pointSizeF() > 0 ? window.font().pointSizeF() : 9.0;
}

QScrollArea* scroller(QWidget& window)
{
    auto* content = window.findChild<QWidget*>(QLatin1String(contentName));
    return content ? qobject_cast<QScrollArea*>(content->parentWidget()->parentWidget()) : nullptr;
}

// Moves the children of `from` into `to`, its layout first: the layout takes its widgets along,
// while a widget moved on its own would leave the layout and the window would come back empty.
// Children shown before are shown at once, not only once the layout gets round to it.
void moveChildren(QWidget& from, QWidget& to, const QWidget* except)
{
    if (QLayout* layout = from.layout())
        to.setLayout(layout);
    for (QWidget* child : from.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == except || child->isWindow())
            continue;
        const QRect place = child->geometry();
        child->setParent(&to);
        child->setGeometry(place);
    }
    if (!to.isVisible())
        return; // they show with it
    for (QWidget* child : to.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            child->show();
}

// Gives the window back the children that an earlier fit put inside scroll bars, so that it can be
// measured and fitted afresh.
void unwrap(QWidget& window)
{
    QScrollArea* area = scroller(window);
    if (!area)
        return;
    QWidget* content = area->widget();
    delete window.layout();
    moveChildren(*content, window, nullptr);
    delete area;
}

// The whole window, at `contentSize`, inside scroll bars, the window as large as the room allows.
void wrap(QWidget& window, QSize contentSize, QSize room)
{
    auto* area = new QScrollArea(&window);
    area->setFrameShape(QFrame::NoFrame);
    // The keyboard goes to the window's own controls, as before; the view follows the focus.
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QLatin1String(contentName));
    moveChildren(window, *content, area);
    content->setMinimumSize(contentSize);
    content->setAutoFillBackground(window.autoFillBackground());
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);

    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const bool barBelow = contentSize.width() > room.width();
    const bool barBeside = contentSize.height() > room.height();
    const QSize size(std::min(room.width(), contentSize.width() + (barBeside ? bar : 0)),
                     std::min(room.height(), contentSize.height() + (barBelow ? bar : 0)));
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(size);
    if (window.isVisible())
        area->show();
}

} // namespace

double screenFitScale(QSize size, QSize available, QSize reserve)
{
    const QSize room = available - reserve;
    if (size.isEmpty() || room.isEmpty())
        return 1.0;
    return std::min({1.0, double(room.width()) / size.width(), double(room.height()) / size.height()});
}

ScreenFit screenFit(QSize size, QSize available, double points, QSize reserve)
{
    const double scale = screenFitScale(size, available, reserve);
    const double readable = points > 0 ? std::min(1.0, SmallestReadablePoints / points) : 1.0;
    if (scale >= readable)
        return {scale, false};
    return {readable, true};
}

double fitToScreen(QWidget& window)
{
    unwrap(window);
    window.setProperty(scaleProperty, 1.0);
    const QScreen* screen = window.screen();
    if (!screen)
        return 1.0;
    const QSize available = screen->availableGeometry().size();
    // Qt's sizes are scaled pixels, the frame's are the screen's own.
    const QSize reserve = (QSizeF(WindowFrameReserve) / screen->devicePixelRatio()).toSize();
    const QSize design = designSize(window);
    // Shrunk text is set a little smaller still (fontMargin): that is the size to judge.
    const double points = smallestTextPoints(window) * fontMargin;
    ScreenFit fit = screenFit(design, available, points, reserve);
    if (!fit.scrolls && fit.scale >= 0.999)
        return 1.0;

    const Design original(window);
    const auto layOut = [&](double scale) {
        original.apply(scale);
        if (window.layout())
            window.adjustSize();
        else if (window.minimumSize() != window.maximumSize())
            window.resize(scaled(design, scale));
    };
    layOut(fit.scale);
    // Text does not shrink quite in step with its font: what is still too large takes off the
    // rest, again from the design.
    const double readable = std::min(1.0, SmallestReadablePoints / points);
    for (int pass = 0; pass < 2 && !fit.scrolls; ++pass) {
        const double rest = screenFitScale(designSize(window), available, reserve);
        if (rest >= 0.999)
            break;
        fit.scale *= rest;
        if (fit.scale < readable)
            fit = {readable, true};
        layOut(fit.scale);
    }
    // A layout that will not shrink further (its captions need their room) scrolls rather than
    // leave the screen.
    if (!fit.scrolls && screenFitScale(designSize(window), available, reserve) < 0.999)
        fit.scrolls = true;
    if (fit.scrolls)
        wrap(window, designSize(window), available - reserve);
    window.setProperty(scaleProperty, fit.scale);
    return fit.scale;
}

double fittedScale(const QWidget& window)
{
    const QVariant scale = window.property(scaleProperty);
    return scale.isValid() && scale.toDouble() > 0 ? scale.toDouble() : 1.0;
}

QWidget& fittedContent(QWidget& window)
{
    QScrollArea* area = scroller(window);
    return area ? *area->widget() : window;
}

} // namespace dosewick

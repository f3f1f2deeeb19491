#include "ui/widgets/status_line.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <memory>

namespace dosewick {
namespace {

class StatusLineAccessible final : public QAccessibleWidget
{
public:
    explicit StatusLineAccessible(StatusLine& line) : QAccessibleWidget(&line, QAccessible::Notification) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Asked with the class names of a line's class chain; this one has no name of its own to Qt.
QAccessibleInterface* statusLineFactory(const QString&, QObject* object)
{
    auto* line = dynamic_cast<StatusLine*>(object);
    return line ? new StatusLineAccessible(*line) : nullptr;
}

bool focusIn(const QWidget& window)
{
    const QWidget* focus = QApplication::focusWidget();
    return window.isActiveWindow() && focus && focus->window() == &window;
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    static const bool installed = (QAccessible::installFactory(&statusLineFactory), true);
    Q_UNUSED(installed);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void StatusLine::tell(const QString& words)
{
    setText(words);
    if (words.isEmpty() || !QAccessible::isActive())
        return;
    if (focusIn(*window())) {
        announce();
        return;
    }
    // Told after the focus that comes back, which a reader speaks first and would cut short.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(qApp, &QApplication::focusChanged, this, [this, waiting](QWidget*, QWidget* now) {
        if (!now || now->window() != window())
            return;
        disconnect(*waiting);
        QTimer::singleShot(0, this, [this] { announce(); });
    });
}

void StatusLine::announce()
{
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace dosewick

#include "ui/widgets/reader_news.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace dosewick {
namespace {

const QString NewsLineName = QStringLiteral("readerNews");

QAccessibleInterface* newsFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->objectName() != NewsLineName)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Notification);
}

void tellIn(QWidget& window, const QString& news)
{
    static const bool installed = (QAccessible::installFactory(&newsFactory), true);
    Q_UNUSED(installed);
    auto* line = window.findChild<QWidget*>(NewsLineName, Qt::FindDirectChildrenOnly);
    if (!line) {
        line = new QWidget(&window);
        line->setObjectName(NewsLineName);
        line->setFixedSize(0, 0);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Gone once the focus moves on: news is heard once, where it happened.
        QObject::connect(qApp, &QApplication::focusChanged, line, [line] {
            line->setObjectName({});
            line->deleteLater();
        });
    }
    line->hide();
    line->setAccessibleName(news);
    line->show();
}

void tellNowOrLater(const QString& news);

// A window closing hands the focus back a moment later: the news waits for it, and comes after the
// reader has heard where the focus is.
void tellOnceFocused(const QString& news)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(qApp, &QApplication::focusChanged, qApp, [connection, news](QWidget*, QWidget* now) {
        if (!now)
            return;
        QObject::disconnect(*connection);
        QTimer::singleShot(0, qApp, [news] { tellNowOrLater(news); });
    });
}

void tellNowOrLater(const QString& news)
{
    QWidget* active = QApplication::activeWindow();
    const QWidget* focus = QApplication::focusWidget();
    if (active && active->isVisible() && focus && focus->window() == active)
        tellIn(*active, news);
    else
        tellOnceFocused(news);
}

} // namespace

void tellReaders(const QString& news)
{
    // Told once what is under way is over: a save may be the last thing a closing window does.
    QTimer::singleShot(0, qApp, [news] { tellNowOrLater(news); });
}

} // namespace dosewick

#include "ui/widgets/reader_news.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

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
    }
    line->hide();
    line->setAccessibleName(news);
    line->show();
}

} // namespace

void tellReaders(const QString& news)
{
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible() && QApplication::focusWidget()) {
        tellIn(*active, news);
        return;
    }
    // A window closing hands the focus back a moment later: the news waits for it, and comes after
    // the reader has heard where the focus is.
    auto* waiting = new QObject(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, waiting, [waiting, news](QWidget*, QWidget* now) {
        if (!now)
            return;
        waiting->deleteLater();
        QTimer::singleShot(0, now, [window = QPointer<QWidget>(now->window()), news] {
            if (window)
                tellIn(*window, news);
        });
    });
}

} // namespace dosewick

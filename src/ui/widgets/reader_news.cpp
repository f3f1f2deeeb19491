#include "ui/widgets/reader_news.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace dosewick {
namespace {

struct Told
{
    QString description; // the control's own
    QString news;
};

QHash<QWidget*, Told>& toldControls()
{
    static QHash<QWidget*, Told> told;
    return told;
}

// Once the focus is elsewhere, so that a reader, which hears only the control with the focus, does
// not hear the description come back.
void restoreWhenLeft(QWidget& control)
{
    QObject::connect(qApp, &QApplication::focusChanged, &control,
                     [guarded = QPointer<QWidget>(&control)](QWidget* old, QWidget*) {
                         if (!guarded || old != guarded)
                             return;
                         QTimer::singleShot(0, guarded, [guarded] {
                             const auto found = toldControls().constFind(guarded);
                             if (found == toldControls().constEnd() || guarded->hasFocus())
                                 return;
                             // A description composed anew meanwhile is the control's own already.
                             if (guarded->accessibleDescription() == found->news)
                                 guarded->setAccessibleDescription(found->description);
                             toldControls().remove(guarded);
                             QObject::disconnect(qApp, &QApplication::focusChanged, guarded, nullptr);
                         });
                     });
    QObject::connect(&control, &QObject::destroyed, [&control] { toldControls().remove(&control); });
}

void tell(QWidget& control, const QString& news)
{
    auto found = toldControls().find(&control);
    if (found == toldControls().end()) {
        found = toldControls().insert(&control, {control.accessibleDescription(), {}});
        restoreWhenLeft(control);
    } else if (control.accessibleDescription() != found->news) {
        found->description = control.accessibleDescription();
    }
    found->news = news;
    if (control.accessibleDescription() == news)
        control.setAccessibleDescription({}); // the same news again is heard again
    control.setAccessibleDescription(news);
}

} // namespace

void tellFocusedControl(const QString& news)
{
    QWidget* control = QApplication::focusWidget();
    if (control && control->isActiveWindow()) {
        tell(*control, news);
        return;
    }
    // A window closing hands the focus back a moment later: the news waits for it, and comes after
    // the reader has heard where the focus is.
    auto* waiting = new QObject(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, waiting, [waiting, news](QWidget*, QWidget* now) {
        if (!now)
            return;
        waiting->deleteLater();
        QTimer::singleShot(0, now, [now, news] {
            if (now->hasFocus())
                tell(*now, news);
        });
    });
}

} // namespace dosewick

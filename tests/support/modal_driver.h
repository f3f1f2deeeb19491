#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace dosewick {

// Runs `act` on the program's next modal window of type T once it is shown, as a user would act
// on it; the window's exec() returns when `act` closes it. The timer ends itself once it has
// acted; a test that expects no such window deletes it.
template <typename T> QPointer<QTimer> onNextModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start(10);
    return timer;
}

} // namespace dosewick

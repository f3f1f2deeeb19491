#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace dosewick {

// The program's modal window of type T that is up, as a user would find it; none while another
// window is on top.
template <typename T> T* openModal()
{
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// Runs `act` on the program's next modal window of type T once it is shown, as a user would act
// on it; the window's exec() returns when `act` closes it. The timer ends itself once it has
// acted; a test that expects no such window deletes it.
template <typename T> QPointer<QTimer> onNextModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (T* window = openModal<T>()) {
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start(10);
    return timer;
}

// As onNextModal, and closes whatever `act` leaves open, so a test never hangs on it.
template <typename T> void whenOpen(std::function<void(T&)> act)
{
    onNextModal<T>([act](T* window) {
        act(*window);
        if (window->isVisible())
            window->reject();
    });
}

// Runs `act` on every modal window of type T that comes up while the driver lives, once it has
// the focus. Whatever `act` leaves open is closed, so a test never hangs; opened() counts the
// windows, so one that never came, or a rule that asks twice, shows.
template <typename T> class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T&)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            T* window = openModal<T>();
            if (!window || !window->isActiveWindow())
                return;
            ++m_opened;
            m_act(*window);
            if (window->isVisible())
                window->reject();
        });
        m_timer.start(10);
    }
    int opened() const { return m_opened; }

private:
    QTimer m_timer;
    std::function<void(T&)> m_act;
    int m_opened = 0;
};

} // namespace dosewick

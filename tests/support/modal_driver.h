#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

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

// Whether every call queued so far was delivered: those run before one queued now.
inline bool queuedCallsDelivered(QObject& receiver)
{
    const auto delivered = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        &receiver, [delivered] { *delivered = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return *delivered; });
}

// What a ModalDriver does with a window `act` leaves open.
enum class LeftOpen {
    Close, // closed, so a test never hangs on it; a window opened again is acted on again
    Leave, // left to whoever plays it (a click queued by `act`); each window is acted on once
};

// Runs `act` on every modal window of type T that comes up while the driver lives, once it has
// the focus; opened() counts the windows, so one that never came, or a rule that asks twice, shows.
template <typename T> class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T&)> act, LeftOpen leftOpen = LeftOpen::Close) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, leftOpen] {
            T* window = openModal<T>();
            if (!window || !window->isActiveWindow() || m_played.contains(window))
                return;
            ++m_opened;
            if (leftOpen == LeftOpen::Leave)
                m_played << window;
            m_act(*window);
            if (leftOpen == LeftOpen::Close && window->isVisible())
                closeWindow(window);
        });
        m_timer.start(10);
    }
    int opened() const { return m_opened; }

private:
    static void closeWindow(QWidget* window)
    {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }

    QTimer m_timer;
    std::function<void(T&)> m_act;
    QList<QPointer<QWidget>> m_played;
    int m_opened = 0;
};

} // namespace dosewick

#pragma once

#include <QDialog>

namespace dosewick {

// frmmessage: told once, on the first use, that a settings window follows.
class MessageWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit MessageWindow(QWidget* parent = nullptr);
};

// Formeula: the licence agreement, opened from the start-up window.
class LicenceWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit LicenceWindow(QWidget* parent = nullptr);
};

} // namespace dosewick

#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;

namespace dosewick {

class Desktop;

// frmSplash: the first window. "Start" hands over to the main window (on the first use by way of
// the information and settings windows), "End" ends the program.
class SplashWindow final : public QDialog
{
    Q_OBJECT

public:
    struct Steps
    {
        // Fixes the data folder again and tells whether its name list exists.
        std::function<bool()> nameListExists;
        // Shows the settings window modally in add mode.
        std::function<void()> firstPerson;
        // Shows the main window modally; it ends the program itself.
        std::function<void()> mainWindow;
    };

    SplashWindow(Desktop& desktop, const QString& dataFolder, Steps steps, QWidget* parent = nullptr);

    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Desktop& m_desktop;
    Steps m_steps;
    QLabel* m_company = nullptr;
};

// "Windows" on Windows, the system's name elsewhere.
QString platformName();

} // namespace dosewick

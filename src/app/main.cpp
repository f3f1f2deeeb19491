#include "core/folders.h"
#include "core/program_state.h"
#include "platform/qt_desktop.h"
#include "platform/system_settings.h"
#include "ui/main/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dosewick"));
    QApplication::setApplicationVersion(QStringLiteral(DOSEWICK_VERSION));

    dosewick::QtDesktop desktop;
    dosewick::Folders folders(dosewick::userDataFolder());
    dosewick::ProgramState program;
    dosewick::MainWindow window(folders, program, desktop, dosewick::systemDatePattern());
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

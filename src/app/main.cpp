#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dosewick"));
    QApplication::setApplicationVersion(QStringLiteral(DOSEWICK_VERSION));

    // Placeholder until the windows exist: an empty main window.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dosewick"));
    window.resize(951, 586);
    window.show();
    return QApplication::exec();
}

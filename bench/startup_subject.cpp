// Started by bench_startup: shows either the main window with a loaded 20-row manifest or a bare
// window of the same size with 220 line edits, empty or holding the manifest's row fields, and
// exits once it has been painted, printing its peak memory in KiB.
#include "core/folders.h"
#include "core/program_state.h"
#include "platform/qt_desktop.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Quits after the first paint of the watched window has been delivered.
class PaintWatcher final : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void printPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    PaintWatcher watcher;
    if (args.value(1) == QLatin1String("main")) {
        dosewick::QtDesktop desktop;
        dosewick::Folders folders(args.value(2));
        dosewick::ProgramState program;
        dosewick::MainWindow window(folders, program, desktop, dosewick::DatePattern::DayFirst);
        window.selectEntry(1);
        window.installEventFilter(&watcher);
        window.show();
        QApplication::exec();
        printPeakMemory();
        return 0;
    }
    // "text FILE": the edits hold the manifest's 220 row fields, to tell the cost of laying out and
    // painting that text from the rest of the main window's.
    QStringList texts;
    if (args.value(1) == QLatin1String("text")) {
        QFile file(args.value(2));
        if (file.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
            for (const QString& line : lines.mid(1))
                texts += line.split(u',');
        }
    }
    QWidget window;
    window.resize(1200, 730);
    for (int i = 0; i < 220; ++i)
        (new QLineEdit(texts.value(i), &window))->setGeometry(10 + (i % 11) * 100, 40 + (i / 11) * 30, 95, 25);
    window.installEventFilter(&watcher);
    window.show();
    QApplication::exec();
    printPeakMemory();
    return 0;
}

// Inline help on pointer movement, opening the checklist, and a print job handed to the print
// system (a PDF file, which is what the CUPS engine hands over) against a bare window.
#include "bench_main.h"
#include "core/folders.h"
#include "core/program_state.h"
#include "platform/qt_desktop.h"
#include "quiet_desktop.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/tools/checklist_window.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/page_printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace dosewick;

namespace {

// The default printer is a PDF file in a temporary folder.
class FilePrinterDesktop final : public QuietDesktop
{
public:
    PrintResult print(const Printout& printout) override
    {
        const bool written = m_qt.writePdf(printout, m_dir.filePath(QStringLiteral("page.pdf"))).ok();
        return {written ? PrintResult::Outcome::Printed : PrintResult::Outcome::NotPrinted, {}};
    }
    Status writePdf(const Printout& printout, const QString& path) override { return m_qt.writePdf(printout, path); }

private:
    QtDesktop m_qt;
    QTemporaryDir m_dir;
};

struct Window
{
    QTemporaryDir dir;
    Folders folders{dir.path()};
    ProgramState program;
    FilePrinterDesktop desktop;
    std::unique_ptr<MainWindow> window;

    Window()
    {
        QByteArray manifest = " Medication Manifest for,Somebody,01/01/1940,R\r\n";
        for (int r = 0; r < 20; ++r)
            manifest += QStringLiteral("Medication %1,5mg,%2/02/2024,%3,1,1, , ,7,comment %1,2\r\n")
                            .arg(r)
                            .arg(1 + r, 2, 10, QLatin1Char('0'))
                            .arg(20 + 7 * r)
                            .toLatin1();
        QDir(dir.path()).mkdir(QStringLiteral("Somebody"));
        write(QStringLiteral("userlist.qdx"), "Somebody\r\n");
        write(QStringLiteral("Somebody/medics.qdx"), manifest);
        window = std::make_unique<MainWindow>(folders, program, desktop, DatePattern::DayFirst);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        window->selectEntry(1);
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

void pointerOverCell(benchmark::State& state)
{
    Window w;
    QWidget* cells[2] = {w.window->findChild<QWidget*>(cellObjectName(3, Column::qty)),
                         w.window->findChild<QWidget*>(cellObjectName(3, Column::am))};
    auto* line = w.window->findChild<QLabel*>(QStringLiteral("Label3"));
    int i = 0;
    for (auto _ : state) {
        QWidget* cell = cells[i++ % 2]; // another cell each time, so the line and the tooltip change
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(cell, &move);
        benchmark::DoNotOptimize(line->text().size());
    }
}
BENCHMARK(pointerOverCell)->Unit(benchmark::kMicrosecond);

void openChecklist(benchmark::State& state)
{
    Window w;
    QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    for (int r = 0; r < 20; ++r) {
        auto* other = w.window->findChild<QLineEdit*>(cellObjectName(r, Column::other));
        other->selectAll();
        QApplication::sendEvent(other, &one);
    }
    int opened = 0;
    for (auto _ : state) {
        // Checklist opens it modally; it is closed once shown and filled.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* checklist = QApplication::activeModalWidget()) {
                ++opened;
                checklist->close();
            }
        });
        w.window->openChecklist();
    }
    if (opened == 0)
        state.SkipWithError("no checklist opened");
}
BENCHMARK(openChecklist)->Unit(benchmark::kMillisecond);

void printManifest(benchmark::State& state)
{
    Window w;
    for (auto _ : state)
        w.window->printManifest();
}
BENCHMARK(printManifest)->Unit(benchmark::kMillisecond);

// The same size and print path: an empty window, 220 empty line edits, or 220 with a short text.
void printBareWindow(benchmark::State& state)
{
    Window w;
    QWidget bare;
    bare.setFixedSize(w.window->size());
    for (int i = 0; i < state.range(0); ++i)
        (new QLineEdit(state.range(1) ? QStringLiteral("Med %1").arg(i) : QString(), &bare))
            ->setGeometry(20 + (i % 11) * 60, 40 + (i / 11) * 22, 58, 20);
    bare.show();
    QApplication::processEvents();
    for (auto _ : state)
        printOrSavePdf(w.desktop, widgetPage(bare, PageOrientation::Landscape), QStringLiteral("bare"));
}
BENCHMARK(printBareWindow)->Args({0, 0})->Args({220, 0})->Args({220, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A full HD screen, so that the main window is printed at its design size, not fitted to
    // the offscreen platform's small default screen.
    if (qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) == QLatin1String("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DOSEWICK_SCREEN_FILE);
    QApplication app(argc, argv);
    return dosewick::bench::runBenchmarks(argc, argv);
}

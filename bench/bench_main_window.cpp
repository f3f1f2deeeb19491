// The main window's own work: selecting a person, one typed digit, building the window.
#include "core/folders.h"
#include "core/program_state.h"
#include "quiet_desktop.h"
#include "reorder_data.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dosewick;

namespace {

QString personName(int index)
{
    QString name = QStringLiteral("Person ");
    for (int i = 0; i < 4; ++i, index /= 26)
        name += QChar(u'a' + index % 26);
    return name;
}

QByteArray fullManifest(int variant, int rows = 20)
{
    QByteArray bytes = " Medication Manifest for,Somebody,01/01/1940,R\r\n";
    for (int r = 0; r < rows; ++r)
        bytes += QStringLiteral("Medication %1,5mg,%2/02/2024,%3,1,%4, , ,7,comment %1,%5\r\n")
                     .arg(r)
                     .arg(1 + r + variant, 2, 10, QLatin1Char('0'))
                     .arg(20 + 7 * r + variant)
                     .arg(r % 2 ? QStringLiteral("0.5") : QStringLiteral("1"))
                     .arg(r % 3 ? QString() : QStringLiteral("1"))
                     .toLatin1();
    return bytes;
}

// A data folder whose list holds `persons` names; the first two have full manifests.
struct DataFolder
{
    QTemporaryDir dir;

    explicit DataFolder(int persons, int rows = 20)
    {
        QByteArray list;
        for (int i = 0; i < persons; ++i)
            list += personName(i).toLatin1() + "\r\n";
        write(QStringLiteral("userlist.qdx"), list);
        for (int i = 0; i < 2; ++i) {
            QDir(dir.path()).mkdir(personName(i));
            write(personName(i) + QStringLiteral("/medics.qdx"), fullManifest(i, rows));
        }
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

struct Window
{
    Folders folders;
    ProgramState program;
    QuietDesktop desktop;
    MainWindow window;

    explicit Window(const DataFolder& data)
        : folders(data.dir.path()), window(folders, program, desktop, DatePattern::DayFirst)
    {
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
};

void selectPerson(benchmark::State& state)
{
    DataFolder data(static_cast<int>(state.range(0)));
    Window w(data);
    int entry = 1;
    for (auto _ : state) {
        w.window.selectEntry(entry);
        entry = entry == 1 ? 2 : 1; // every selection rewrites every cell
    }
}
BENCHMARK(selectPerson)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The repaint after a selection, against a repaint of the same window with nothing new.
void repaintAfterSelection(benchmark::State& state)
{
    DataFolder data(10);
    Window w(data);
    int entry = 1;
    for (auto _ : state) {
        state.PauseTiming();
        w.window.selectEntry(entry);
        entry = entry == 1 ? 2 : 1;
        state.ResumeTiming();
        w.window.repaint();
    }
}
BENCHMARK(repaintAfterSelection)->Unit(benchmark::kMillisecond);

void bareRepaint(benchmark::State& state)
{
    DataFolder data(10);
    Window w(data);
    w.window.selectEntry(1);
    for (auto _ : state)
        w.window.repaint();
}
BENCHMARK(bareRepaint)->Unit(benchmark::kMillisecond);

void typeAuditDigit(benchmark::State& state)
{
    DataFolder data(10);
    Window w(data);
    w.window.selectEntry(1);
    auto* cell = w.window.findChild<FilteredLineEdit*>(cellObjectName(5, Column::Date1));
    cell->setFocus();
    cell->end(false);
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    bool typeDigit = true; // a digit, then backspace: each key changes the date and recalculates
    for (auto _ : state) {
        QApplication::sendEvent(cell, typeDigit ? &digit : &backspace);
        typeDigit = !typeDigit;
    }
}
BENCHMARK(typeAuditDigit)->Unit(benchmark::kMicrosecond);

// A row inserted at the top of 19 rows: every row moves down, each Audit Date write may recalculate,
// and the cells follow.
void insertRowAtTop(benchmark::State& state)
{
    DataFolder data(10, 19);
    Window w(data);
    auto* medication = w.window.findChild<FilteredLineEdit*>(cellObjectName(0, Column::medname));
    auto* last = w.window.findChild<FilteredLineEdit*>(cellObjectName(MaxRowIndex, Column::medname));
    const QPoint centre = medication->rect().center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, medication->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    for (auto _ : state) {
        state.PauseTiming();
        // Reloaded: the question about the inserted row's change is answered No, not saved.
        w.desktop.answer = Answer::No;
        w.window.selectEntry(1);
        w.desktop.answer = Answer::Yes; // insert
        state.ResumeTiming();
        QApplication::sendEvent(medication, &doubleClick);
    }
    if (!medication->text().isEmpty() || last->text().isEmpty())
        state.SkipWithError("no row inserted");
}
BENCHMARK(insertRowAtTop)->Unit(benchmark::kMillisecond);

// The Quantity header's double-click over twenty rows, on (rolled forward and recalculated) and off.
void currentQuantityView(benchmark::State& state)
{
    const bool on = state.range(0) != 0;
    DataFolder data(10);
    Window w(data);
    w.window.selectEntry(1);
    auto* quantity = w.window.findChild<QLabel*>(QStringLiteral("Label1_2"));
    const QString off = quantity->text(); // the header says whether the view is on
    const QPoint centre = quantity->rect().center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, quantity->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    for (auto _ : state) {
        if ((quantity->text() != off) == on) {
            state.PauseTiming();
            QApplication::sendEvent(quantity, &doubleClick);
            state.ResumeTiming();
        }
        QApplication::sendEvent(quantity, &doubleClick);
    }
    if ((quantity->text() != off) != on)
        state.SkipWithError("the view did not switch");
}
BENCHMARK(currentQuantityView)->ArgName("on")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A return to the main window from another window: the window thread's busy time (process CPU)
// from the activation until nothing is left to do, the red count of every person included.
void returnToWindow(benchmark::State& state)
{
    DataFolder data(0);
    if (!bench::writeReorderData(data.dir.path(), static_cast<int>(state.range(0)), QDate::currentDate()))
        state.SkipWithError("cannot write the data folder");
    Window w(data);
    QWidget other;
    other.show();
    const auto untilIdle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    for (auto _ : state) {
        state.PauseTiming();
        other.activateWindow();
        untilIdle();
        if (w.window.isActiveWindow()) {
            state.SkipWithError("the other window did not take the focus");
            break;
        }
        state.ResumeTiming();
        w.window.activateWindow();
        untilIdle();
    }
    if (!w.window.isActiveWindow())
        state.SkipWithError("the main window was not activated");
}
BENCHMARK(returnToWindow)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void buildWindow(benchmark::State& state)
{
    DataFolder data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Folders folders(data.dir.path());
        ProgramState program;
        QuietDesktop desktop;
        MainWindow window(folders, program, desktop, DatePattern::DayFirst);
        benchmark::DoNotOptimize(window.findChild<QComboBox*>(QStringLiteral("Nameheader"))->count());
    }
}
BENCHMARK(buildWindow)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

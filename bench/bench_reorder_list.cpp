// The re-order list: building it (every manifest and details file read warm, calculated, grouped
// and sorted), the red count on a return to the main window, and the list written as a CSV file
// beside the same list written as a PDF file. The peak memory of each file is that of a child
// process running the program's command line on the same folder, one child per run.
#include "bench_main.h"
#include "core/red_count.h"
#include "core/reorder_list.h"
#include "core/reorder_list_text.h"
#include "core/whole_file.h"
#include "platform/memory.h"
#include "platform/qt_desktop.h"
#include "reorder_data.h"
#include "ui/reorder/reorder_pages.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

using namespace dosewick;

namespace {

// $XDG_DATA_HOME/Dosewick of `persons` persons, as the program finds it.
struct DataHome
{
    QTemporaryDir home;
    QString folder = home.filePath(QStringLiteral("Dosewick"));
    QDate today = QDate::currentDate();

    DataHome(benchmark::State& state)
    {
        if (!QDir(home.path()).mkdir(QStringLiteral("Dosewick")) ||
            !bench::writeReorderData(folder, static_cast<int>(state.range(0)), today))
            state.SkipWithError("cannot write the data folder");
    }
};

void buildList(benchmark::State& state)
{
    DataHome data(state);
    const ReorderOptions options{.today = data.today};
    for (auto _ : state) {
        const ReorderList list = buildReorderList(data.folder, options);
        benchmark::DoNotOptimize(list.groups.data());
    }
    state.counters["listed"] = buildReorderList(data.folder, options).entryCount();
}
BENCHMARK(buildList)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A return to the main window: the red count, nothing changed since the last one.
void recountOnReturn(benchmark::State& state)
{
    DataHome data(state);
    RedCounter counter;
    counter.count(data.folder, data.today, DatePattern::DayFirst);
    for (auto _ : state)
        benchmark::DoNotOptimize(counter.count(data.folder, data.today, DatePattern::DayFirst));
}
BENCHMARK(recountOnReturn)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Starts the command line in child processes and reports their time and peak memory. A child's peak
// (ru_maxrss) is never below the size of the process it was started from, so the children are
// started from a small process forked before the benchmarks grow this one.
class Launcher
{
public:
    void start()
    {
        if (pipe(m_request) != 0 || pipe(m_reply) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(m_request[1]); // so that the benchmark's end is the end of the requests
            serve();
        }
        close(m_request[0]);
        close(m_reply[1]);
    }

    struct Run
    {
        double milliseconds = -1; // from start to exit; -1 when it could not be run or failed
        double peakMiB = -1;
    };

    // The program run with `arguments` and XDG_DATA_HOME set to `dataHome`.
    Run run(const QByteArray& dataHome, const std::vector<QByteArray>& arguments) const
    {
        QByteArray request = dataHome + '\0';
        for (const QByteArray& argument : arguments)
            request += argument + '\0';
        request += '\0';
        Run result;
        if (m_pid <= 0 || write(m_request[1], request.constData(), request.size()) != request.size() ||
            read(m_reply[0], &result, sizeof result) != sizeof result)
            return {};
        return result;
    }

private:
    [[noreturn]] void serve() const
    {
        for (;;) {
            std::vector<std::string> fields;
            std::string field;
            char c = 0;
            while (read(m_request[0], &c, 1) == 1) {
                if (c != '\0') {
                    field += c;
                } else if (field.empty()) {
                    break;
                } else {
                    fields.push_back(std::exchange(field, {}));
                }
            }
            if (fields.size() < 2)
                _exit(0);
            setenv("XDG_DATA_HOME", fields[0].c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(DOSEWICK_PROGRAM)};
            for (std::size_t i = 1; i < fields.size(); ++i)
                argv.push_back(fields[i].data());
            argv.push_back(nullptr);
            Run result;
            pid_t child = 0;
            int status = 0;
            rusage usage{};
            timespec start{}, end{};
            clock_gettime(CLOCK_MONOTONIC, &start);
            if (posix_spawn(&child, DOSEWICK_PROGRAM, nullptr, nullptr, argv.data(), environ) == 0 &&
                wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                clock_gettime(CLOCK_MONOTONIC, &end);
                result.milliseconds = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
                result.peakMiB = usage.ru_maxrss / 1024.0; // KiB on Linux
            }
            if (write(m_reply[1], &result, sizeof result) != sizeof result)
                _exit(1);
        }
    }

    int m_request[2] = {-1, -1};
    int m_reply[2] = {-1, -1};
    pid_t m_pid = -1;
};

Launcher launcher;

enum class Format { Csv, Pdf };

// The list as a file from the data folder: read, calculated, drawn or formatted, written whole.
void listAsFile(benchmark::State& state, Format format)
{
    DataHome data(state);
    const ReorderOptions options{.today = data.today};
    const QString path = data.home.filePath(QStringLiteral("list"));
    qint64 bytes = 0;
    for (auto _ : state) {
        const ReorderList list = buildReorderList(data.folder, options);
        const QByteArray file = format == Format::Csv ? reorderListCsv(list) : pdfFileBytes(reorderListPrintout(list));
        if (!writeFileWhole(path, file).ok()) {
            state.SkipWithError("cannot write the file");
            break;
        }
        bytes = file.size();
    }
    state.counters["KiB"] = bytes / 1024.0;
    // The same as a command, from process start to exit, with its peak memory.
    const Launcher::Run command =
        launcher.run(data.home.path().toLocal8Bit(), {"--reorder-list", format == Format::Csv ? "--csv" : "--pdf",
                                                      data.home.filePath(QStringLiteral("child.out")).toLocal8Bit()});
    if (command.milliseconds < 0)
        state.SkipWithError("the command line failed");
    state.counters["commandMs"] = command.milliseconds;
    state.counters["peakMiB"] = command.peakMiB;
}
BENCHMARK_CAPTURE(listAsFile, csv, Format::Csv)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(listAsFile, pdf, Format::Pdf)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The pages are laid out with the fonts a desktop session has; no screen is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    launcher.start();
    keepFreedMemoryForReuse(); // as the program does
    QGuiApplication app(argc, argv);
    return dosewick::bench::runBenchmarks(argc, argv);
}

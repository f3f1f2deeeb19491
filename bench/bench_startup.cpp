// Start-up: process start until the main window with a loaded 20-row manifest is painted, against
// a bare window of the same size with 220 empty line edits, alternated in one run; and the same
// bare window with the manifest's texts in its edits. Alongside, the command line writing the
// re-order list of 200 persons to a CSV file, against the same bare window.
#include "reorder_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sample holds one child run: wall time in milliseconds and the number the child printed on
// standard output, which startup_subject fills with its peak resident size in KiB; only the memory
// of the main and bare runs is used.
struct Sample
{
    double milliseconds;
    double peakKiB;
};

// run starts the child with the given arguments and environment, by default startup_subject beside
// this binary, and times it from just before start to after exit, so process launch and teardown
// are counted.
Sample run(const QStringList& arguments, const QString& program = {},
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess child;
    // The default environment argument is read at each call, after main has set QT_QPA_PLATFORM,
    // so every child inherits the offscreen platform.
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(program.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/startup_subject")
                                  : program,
                arguments);
    // Waits at most 60 s; a child still running then is measured at about 60000 ms.
    child.waitForFinished(60000);
    // trimmed drops the trailing newline, so "48212\n" reads as 48212; output that is not a number
    // reads as 0.
    return {timer.nsecsElapsed() / 1e6, child.readAllStandardOutput().trimmed().toDouble()};
}

// Takes the values by copy so sorting leaves the caller's order alone; with the 15 runs used here
// it returns index 7, the eighth smallest; the vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A file that cannot be opened is left unwritten without notice.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    writeFile(data.filePath(QStringLiteral("userlist.qdx")), "Ann Smith\r\n");
    QDir(data.path()).mkdir(QStringLiteral("Ann Smith"));
    // Each of the 20 rows has 11 comma fields, 220 in all, one per line edit of the bare window;
    // row r gets day 1+r, so r = 0 gives 01/02/2024, r = 19 gives 20/02/2024, and quantities 20 +
    // 7r run from 20 to 153.
    QByteArray manifest = " Medication Manifest for,Ann Smith,01/01/1940,R\r\n";
    for (int r = 0; r < 20; ++r)
        manifest += QStringLiteral("Medication %1,5mg,%2/02/2024,%3,1,1, , ,7,comment,\r\n")
                        .arg(r)
                        .arg(1 + r, 2, 10, QLatin1Char('0'))
                        .arg(20 + 7 * r)
                        .toLatin1();
    writeFile(data.filePath(QStringLiteral("Ann Smith/medics.qdx")), manifest);

    // A separate home for the command line, whose Dosewick folder holds 200 persons dated from
    // today.
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("Dosewick"));
    dosewick::bench::writeReorderData(home.filePath(QStringLiteral("Dosewick")), 200, QDate::currentDate());
    QProcessEnvironment commandEnvironment = QProcessEnvironment::systemEnvironment();
    commandEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    // A day-first locale, matching the dd/MM/yyyy dates writeReorderData writes.
    commandEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
    const QStringList commandLine = {QStringLiteral("--reorder-list"), QStringLiteral("--csv"),
                                     home.filePath(QStringLiteral("list.csv"))};

    const int runs = 15;
    std::vector<double> mainTime, bareTime, textTime, mainMemory, bareMemory, commandTime;
    // The four kinds of run alternate within each pass, so drift during the whole run affects each
    // kind alike.
    for (int i = 0; i < runs; ++i) {
        const Sample main = run({QStringLiteral("main"), data.path()});
        const Sample bare = run({QStringLiteral("bare")});
        textTime.push_back(
            run({QStringLiteral("text"), data.filePath(QStringLiteral("Ann Smith/medics.qdx"))}).milliseconds);
        commandTime.push_back(run(commandLine, QStringLiteral(DOSEWICK_PROGRAM), commandEnvironment).milliseconds);
        mainTime.push_back(main.milliseconds);
        mainMemory.push_back(main.peakKiB);
        bareTime.push_back(bare.milliseconds);
        bareMemory.push_back(bare.peakKiB);
    }
    const double mt = median(mainTime), bt = median(bareTime);
    // Dividing KiB by 1024 gives MiB.
    const double mm = median(mainMemory) / 1024, bm = median(bareMemory) / 1024;
    std::printf("startup, median of %d runs each (offscreen)\n", runs);
    std::printf("  main window, 20-row manifest: %.1f ms, %.1f MiB peak\n", mt, mm);
    std::printf("  bare window, 220 line edits:  %.1f ms, %.1f MiB peak\n", bt, bm);
    // Ratios above 1 mean the main window costs more than the bare one; the targets are only
    // printed, not checked.
    std::printf("  ratio: time %.2fx (target <= 1.5), memory %.2fx (target <= 1.3)\n", mt / bt, mm / bm);
    const double tt = median(textTime);
    std::printf("  bare window, its edits holding the manifest's row fields: %.1f ms (%.2fx the empty one; "
                "the main window %.2fx this)\n",
                tt, tt / bt, mt / tt);
    // The command's time includes writing the CSV to the temporary home.
    const double ct = median(commandTime);
    std::printf("  command line, re-order list of 200 persons to CSV: %.1f ms, %.2fx the bare window "
                "(target <= 2)\n",
                ct, ct / bt);
    return 0;
}

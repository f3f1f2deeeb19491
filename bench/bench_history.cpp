// The history: the window opening over a long history, and the count check over a care home's year.
#include "core/folders.h"
#include "core/history.h"
#include "core/history_report.h"
#include "core/text_file.h"
#include "ui/main/history_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace dosewick {
namespace {

// In memory where there is such a place: the setup saves thousands of times.
QString fastTemporaryFolder()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable()
               ? QStringLiteral("/dev/shm/dosewick-bench-XXXXXX")
               : QDir::tempPath() + QStringLiteral("/dosewick-bench-XXXXXX");
}

// A manifest of twenty rows whose first row was counted `quantity` on `audit`.
QByteArray manifest(const QString& person, const QDate& audit, int quantity)
{
    QByteArray bytes = " Medication Manifest for," + person.toLatin1() + ",01/02/1940,R\r\n";
    bytes += "Aspirin,75mg," + audit.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ',' +
             QByteArray::number(quantity) + ",1,, , ,7,,\r\n";
    for (int r = 1; r < 20; ++r)
        bytes += "Medication " + QByteArray::number(r) + ",10mg,01/01/2026," + QByteArray::number(100 + r) +
                 ",1,1, , ,7,,\r\n";
    return bytes;
}

struct Saves
{
    QTemporaryDir dir{fastTemporaryFolder()};
    QString data = dir.filePath(QStringLiteral("data/"));
    QDateTime now{QDate(2026, 1, 1), QTime(9, 0), Qt::UTC};
    History history{data, dir.filePath(QStringLiteral("history")), [this] { return now; }};

    // `saves` saves of the person's manifest, `step` apart: a weekly recount that now and then
    // finds a tablet or two fewer than the doses leave.
    bool save(const QString& person, int saves, qint64 step)
    {
        QDir().mkpath(data + person);
        QDate audit(2026, 1, 1);
        int quantity = 200;
        bool ok = true;
        for (int i = 0; i < saves && ok; ++i) {
            ok = saveFileAtomically(data + person + QStringLiteral("/medics.qdx"), manifest(person, audit, quantity),
                                    &history)
                     .ok();
            now = now.addSecs(step);
            audit = audit.addDays(7);
            quantity = quantity > 20 ? quantity - 7 - (i % 5 == 0 ? 2 : 0) : 200;
        }
        return ok;
    }
};

// The window built over 1,000 versions, each described, the newest previewed, shown and painted.
void historyWindowOpen(benchmark::State& state)
{
    Saves saves;
    if (!saves.save(QStringLiteral("Ann Smith"), static_cast<int>(state.range(0)) + 1, 60)) {
        state.SkipWithError("cannot save");
        return;
    }
    const Folders folders(saves.data);
    for (auto _ : state) {
        HistoryWindow window({&saves.history, folders, QStringLiteral("Ann Smith"), DatePattern::DayFirst, {}});
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
    state.counters["versions"] = static_cast<double>(saves.history.versions(QStringLiteral("Ann Smith")).size());
}
BENCHMARK(historyWindowOpen)->ArgName("versions")->Arg(1000)->Unit(benchmark::kMillisecond);

// --counts over every person's kept year of weekly saves, as a care home runs it.
void countsOverAYear(benchmark::State& state)
{
    Saves saves;
    QByteArray names;
    const int persons = static_cast<int>(state.range(0));
    for (int p = 0; p < persons; ++p) {
        const QString person = QStringLiteral("Person %1").arg(QChar(u'A' + p % 26)) + QString(p / 26, u'a');
        names += person.toLatin1() + "\r\n";
        saves.now = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        if (!saves.save(person, 52, 7 * 24 * 3600)) {
            state.SkipWithError("cannot save");
            return;
        }
    }
    QFile list(saves.data + QStringLiteral("userlist.qdx"));
    if (!list.open(QIODevice::WriteOnly) || list.write(names) != names.size()) {
        state.SkipWithError("cannot write the name list");
        return;
    }
    list.close();
    std::size_t found = 0;
    for (auto _ : state) {
        const History history(saves.data, saves.dir.filePath(QStringLiteral("history"))); // listed afresh
        const CountReport report = countReport(history, saves.data, std::nullopt, DatePattern::DayFirst);
        benchmark::DoNotOptimize(countReportText(report, DatePattern::DayFirst));
        found = report.lines.size();
    }
    state.counters["differences"] = static_cast<double>(found);
}
BENCHMARK(countsOverAYear)->ArgName("persons")->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dosewick

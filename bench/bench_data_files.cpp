// Reading and writing the data files the main window touches on every selection and save.
#include "bench_main.h"
#include "core/file_stamp.h"
#include "core/history.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/text_file.h"
#include "manifest_saving.h"
#include "platform/memory.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>

using namespace dosewick;

namespace {

const ManifestHeader header{QStringLiteral(" Medication Manifest for"), QStringLiteral("Ann Example"),
                            QStringLiteral("01/02/1950"), QStringLiteral("X1")};

// `other` gives a second person's table, whose every text differs from the first's.
Manifest fullManifest(bool other = false)
{
    Manifest manifest;
    for (int r = 0; r <= MaxRowIndex; ++r) {
        manifest.setText(r, Column::medname,
                         QStringLiteral("%1 %2").arg(QLatin1StringView(other ? "Remedy" : "Medication")).arg(r));
        manifest.setText(r, Column::strength, other ? QStringLiteral("250mg") : QStringLiteral("500\u00b5g"));
        manifest.setText(r, Column::Date1, other ? QStringLiteral("09/12/2026") : QStringLiteral("01/02/2024"));
        manifest.setText(r, Column::qty, QString::number((other ? 300 : 20) + 7 * r));
        manifest.setText(r, Column::am, QStringLiteral("1"));
        manifest.setText(r, Column::pm, QStringLiteral("0.5"));
        manifest.setText(r, Column::other, QStringLiteral("1"));
        manifest.setText(r, Column::leadtime, QStringLiteral("7"));
        manifest.setText(r, Column::Text1, QStringLiteral("15/03/2024"));
        manifest.setText(r, Column::reorder, QStringLiteral("08/03/2024"));
        manifest.setText(r, Column::Comment, QStringLiteral("Take with food, not with milk").remove(u','));
    }
    return manifest;
}

// The file is read from disk each time as a person selection reads it (the page cache keeps it warm):
// its bytes, the stamp that a later save compares with the disk, the rows parsed and written into
// the table. The table holds the same file's rows already (a reload), or, with the argument 1,
// another person's, as in a switch between two persons whose every text differs.
void manifestRead(benchmark::State& state)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const bool switching = state.range(0) == 1;
    if (!writeManifestFile(Folders(first.path()), header, fullManifest()).ok() ||
        !writeManifestFile(Folders(second.path()), header, fullManifest(switching)).ok())
        state.SkipWithError("cannot write the manifest");
    const std::array<QString, 2> paths = {Folders(first.path()).workingFile(ManifestFileName),
                                          Folders(second.path()).workingFile(ManifestFileName)};
    Manifest manifest;
    FileStamp stamp;
    std::size_t next = 0;
    for (auto _ : state) {
        const ReadResult<QByteArray> bytes = readFileBytes(paths[next]);
        next = 1 - next;
        stamp = bytes.ok() ? FileStamp(bytes.value) : FileStamp();
        const ReadResult<ManifestFileFields> content = splitManifest(bytes.value);
        if (!content.ok()) {
            state.SkipWithError("cannot read the manifest");
            break;
        }
        applyManifestFields(content.value, manifest);
        benchmark::DoNotOptimize(manifest);
        benchmark::DoNotOptimize(stamp);
    }
}
BENCHMARK(manifestRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor for manifestRead: opening, reading and closing the same file, nothing more.
void rawManifestRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    if (!writeManifestFile(folders, header, fullManifest()).ok())
        state.SkipWithError("cannot write the manifest");
    const QString path = folders.workingFile(ManifestFileName);
    char buffer[4096];
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.read(buffer, sizeof buffer) <= 0) {
            state.SkipWithError("cannot read the manifest");
            break;
        }
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(rawManifestRead)->Unit(benchmark::kMicrosecond);

// A save, with or without the version it replaces kept first. The history's clock moves an hour a
// save, so that a version changes class on nearly every save and the thinning runs each time, as
// over weeks of saves; or a minute, as within a day, when no version changes class.
void manifestWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data/"));
    QDir().mkpath(data);
    const Manifest manifest = fullManifest();
    QDateTime now = QDateTime::currentDateTimeUtc();
    History history(data, dir.filePath(QStringLiteral("history")), [&now] { return now; });
    const Folders folders(data, state.range(0) ? &history : nullptr);
    for (auto _ : state) {
        now = now.addSecs(60 * state.range(1));
        if (!writeManifestFile(folders, header, manifest).ok()) {
            state.SkipWithError("cannot write the manifest");
            break;
        }
    }
    state.counters["versions"] = static_cast<double>(history.versions(ListsOwner).size());
}
BENCHMARK(manifestWrite)
    ->ArgNames({"keepingVersions", "minutesApart"})
    ->Args({0, 60})
    ->Args({1, 60})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void nameListRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    QByteArray list;
    for (int i = 0; i < 10000; ++i) {
        QByteArray name = "Person ";
        for (int n = i; n > 0 || name.size() == 7; n /= 26)
            name += static_cast<char>('a' + n % 26);
        list += name + "\r\n";
    }
    QFile file(folders.dataFile(NameListFileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size())
        state.SkipWithError("cannot write the name list");
    file.close();
    for (auto _ : state) {
        const ReadResult<QStringList> names = readNameList(folders);
        if (names.value.size() != 10000) {
            state.SkipWithError("names lost");
            break;
        }
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(nameListRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    dosewick::keepFreedMemoryForReuse(); // as the program does
    return dosewick::bench::runBenchmarks(argc, argv);
}

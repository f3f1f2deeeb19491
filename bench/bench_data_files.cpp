// Reading and writing the data files the main window touches on every selection and save.
#include "bench_main.h"
#include "core/file_stamp.h"
#include "core/history.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/text_file.h"
#include "platform/memory.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dosewick;

namespace {

const ManifestHeader header{QStringLiteral(" Medication Manifest for"), QStringLiteral("Ann Example"),
                            QStringLiteral("01/02/1950"), QStringLiteral("X1")};

Manifest fullManifest()
{
    Manifest manifest;
    for (int r = 0; r <= MaxRowIndex; ++r) {
        manifest.setText(r, Column::medname, QStringLiteral("Medication %1").arg(r));
        manifest.setText(r, Column::strength, QStringLiteral("500\u00b5g"));
        manifest.setText(r, Column::Date1, QStringLiteral("01/02/2024"));
        manifest.setText(r, Column::qty, QString::number(20 + 7 * r));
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
// the table.
void manifestRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    if (!writeManifestFile(folders, header, fullManifest()).ok())
        state.SkipWithError("cannot write the manifest");
    const QString path = folders.workingFile(ManifestFileName);
    Manifest manifest;
    FileStamp stamp;
    for (auto _ : state) {
        const ReadResult<QByteArray> bytes = readFileBytes(path);
        stamp = bytes.ok() ? FileStamp(bytes.value) : FileStamp();
        const ReadResult<ManifestFileContent> content = parseManifest(bytes.value);
        if (!content.ok()) {
            state.SkipWithError("cannot read the manifest");
            break;
        }
        applyManifestContent(content.value, manifest);
        benchmark::DoNotOptimize(manifest);
        benchmark::DoNotOptimize(stamp);
    }
}
BENCHMARK(manifestRead)->Unit(benchmark::kMicrosecond);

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
    const Folders folders(data);
    const Manifest manifest = fullManifest();
    QDateTime now = QDateTime::currentDateTimeUtc();
    History history(data, dir.filePath(QStringLiteral("history")), [&now] { return now; });
    installHistory(state.range(0) ? &history : nullptr);
    for (auto _ : state) {
        now = now.addSecs(60 * state.range(1));
        if (!writeManifestFile(folders, header, manifest).ok()) {
            state.SkipWithError("cannot write the manifest");
            break;
        }
    }
    installHistory(nullptr);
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

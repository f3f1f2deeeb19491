// Building the re-order list of every person: reading each manifest and details file, the
// calculation, grouping and sorting. The files are warm in the page cache after the first run.
#include "core/red_count.h"
#include "core/reorder_list.h"
#include "reorder_data.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dosewick;

namespace {

void buildList(benchmark::State& state)
{
    QTemporaryDir dir;
    const QDate today = QDate::currentDate();
    if (!bench::writeReorderData(dir.path(), static_cast<int>(state.range(0)), today))
        state.SkipWithError("cannot write the data folder");
    const ReorderOptions options{.today = today};
    for (auto _ : state) {
        const ReorderList list = buildReorderList(dir.path(), options);
        benchmark::DoNotOptimize(list.groups.data());
    }
    state.counters["listed"] = buildReorderList(dir.path(), options).entryCount();
}
BENCHMARK(buildList)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A return to the main window: the red count, nothing changed since the last one.
void recountOnReturn(benchmark::State& state)
{
    QTemporaryDir dir;
    const QDate today = QDate::currentDate();
    if (!bench::writeReorderData(dir.path(), static_cast<int>(state.range(0)), today))
        state.SkipWithError("cannot write the data folder");
    RedCounter counter;
    counter.count(dir.path(), today, DatePattern::DayFirst);
    for (auto _ : state)
        benchmark::DoNotOptimize(counter.count(dir.path(), today, DatePattern::DayFirst));
    state.counters["read"] = counter.manifestsRead();
}
BENCHMARK(recountOnReturn)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// The stock calculation and the two readings it is built on.
#include "bench_main.h"
#include "core/calculation.h"
#include "core/numeric_value.h"

#include <benchmark/benchmark.h>

using namespace dosewick;

namespace {

const QDate today(2024, 3, 1);

// Fills every row from 0 to MaxRowIndex inclusive, so the calculation runs over a full table
// rather than a partly empty one.
Manifest fullManifest()
{
    Manifest manifest;
    for (int r = 0; r <= MaxRowIndex; ++r) {
        manifest.setText(r, Column::medname, QStringLiteral("Medication %1").arg(r));
        manifest.setText(r, Column::strength, QStringLiteral("5mg"));
        manifest.setText(r, Column::Date1, dateText(QDate(2024, 2, 1 + r), DatePattern::DayFirst));
        // Each row gets a different quantity, for example row 3 gets 20 + 21 = 41, so no two rows
        // calculate alike.
        manifest.setText(r, Column::qty, QString::number(20 + 7 * r));
        manifest.setText(r, Column::am, QStringLiteral("1"));
        // Odd rows take half a tablet in the evening, giving the calculation fractional doses as
        // well as whole ones.
        manifest.setText(r, Column::pm, r % 2 ? QStringLiteral("0.5") : QStringLiteral("1"));
        // Only rows whose index divides by three (0, 3, 6, …) get an Other dose; the rest stay
        // empty.
        manifest.setText(r, Column::other, r % 3 ? QString() : QStringLiteral("1"));
        manifest.setText(r, Column::leadtime, QStringLiteral("7"));
    }
    return manifest;
}

void fullCalculation(benchmark::State& state)
{
    Manifest manifest = fullManifest();
    ManifestState flags;
    // Alternate between two days so every run rewrites the calculated texts and colours.
    bool odd = false;
    for (auto _ : state) {
        // The first pass uses 10 March 2024 (nine days after today), the next 1 March, and so on
        // alternately.
        Calculate(manifest, flags, odd ? today : today.addDays(9), DatePattern::DayFirst);
        odd = !odd;
        benchmark::DoNotOptimize(manifest);
    }
}
BENCHMARK(fullCalculation)->Unit(benchmark::kMicrosecond);

void numericValue(benchmark::State& state)
{
    // The inputs mix plain numbers with spaced, decimal, letter-trailed and empty text.
    const QString texts[] = {QStringLiteral("60"),    QStringLiteral("1 5"),   QStringLiteral("2.5"),
                             QStringLiteral("12abc"), QStringLiteral("-3e2x"), QString()};
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(NumericValue(text));
}
BENCHMARK(numericValue)->Unit(benchmark::kNanosecond);

void dateReading(benchmark::State& state)
{
    // The dates include 29/02/2023, which does not exist because 2023 is not a leap year, plus
    // short, two-digit-year, non-numeric and far-future forms.
    const QString texts[] = {QStringLiteral("01/03/2024"), QStringLiteral("29/02/2023"), QStringLiteral("1/2"),
                             QStringLiteral("01/02/24"),   QStringLiteral("ab/cd/efgh"), QStringLiteral("31/12/9999")};
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(readDate(text, DatePattern::DayFirst, 2024));
}
BENCHMARK(dateReading)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    return dosewick::bench::runBenchmarks(argc, argv);
}

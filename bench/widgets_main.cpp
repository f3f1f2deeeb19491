// The entry point of the benchmarks that build windows: an offscreen application around them.
#include "bench_main.h"
#include "platform/memory.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    dosewick::keepFreedMemoryForReuse(); // as the program does
    QApplication app(argc, argv);
    return dosewick::bench::runBenchmarks(argc, argv);
}

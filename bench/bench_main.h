#pragma once

// The end of every benchmark's main. A benchmark that could not be measured (SkipWithError: a folder
// that cannot be written, a window that never took the focus) makes the run exit with
// SkippedExitCode, which CTest shows as skipped rather than passed.

#include <benchmark/benchmark.h>
#include <vector>

namespace dosewick::bench {

inline constexpr int SkippedExitCode = 77;

// The display chosen on the command line (--benchmark_format), noting every run that was skipped.
class SkipNotingReporter final : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_skipped = m_skipped || run.error_occurred;
        m_display->ReportRuns(runs);
    }
    void Finalize() override { m_display->Finalize(); }
    bool skipped() const { return m_skipped; }

private:
    benchmark::BenchmarkReporter* m_display = benchmark::CreateDefaultDisplayReporter();
    bool m_skipped = false;
};

inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SkipNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.skipped() ? SkippedExitCode : 0;
}

} // namespace dosewick::bench

#pragma once

#include <QString>

namespace dosewick {

// What the print system says about a printer's queue and the job just sent to it, for a printer
// that may refuse a job without the print dialog ever knowing. Where the print system cannot be
// asked (built without CUPS, or a printer it does not know) nothing is known, and a job sent
// counts as taken.
class PrintQueue
{
public:
    enum class JobFate {
        Taken,   // done, or nothing can be known
        Waiting, // held in a stopped queue
        Delayed, // not done when the wait ended: the printer cannot be reached, or is busy
        Lost     // never taken, or aborted by the printer
    };
    struct JobReport
    {
        JobFate fate = JobFate::Taken;
        QString reason; // Delayed: what the print system says of the job or the printer; may be empty
    };

    // Notes the queue's state and its newest job, before printing.
    explicit PrintQueue(QString printer);

    // The queue takes no new jobs: printing would silently do nothing.
    [[nodiscard]] bool refusesJobs() const { return m_known && !m_accepting; }
    // What became of the job named `title` after it was sent. Waits JobWaitMs at most for it to end.
    [[nodiscard]] JobReport fateOf(const QString& title) const;

    // Long enough for a one-page job to reach a printer that is there; the window waits this long
    // at most.
    static constexpr int JobWaitMs = 8000;

private:
    QString m_printer;
    bool m_known = false;
    bool m_accepting = true;
    int m_newestJob = 0;
};

} // namespace dosewick

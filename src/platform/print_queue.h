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
    enum class JobFate { Taken, Waiting, Lost };

    // Notes the queue's state and its newest job, before printing.
    explicit PrintQueue(const QString& printer);

    // The queue takes no new jobs: printing would silently do nothing.
    bool refusesJobs() const { return m_known && !m_accepting; }
    // After the job named `title` was sent: taken, waiting in a stopped queue, or never taken /
    // aborted by the printer. Waits a few seconds at most for the job to end.
    JobFate fateOf(const QString& title) const;

private:
    QString m_printer;
    bool m_known = false;
    bool m_accepting = true;
    int m_newestJob = 0;
};

} // namespace dosewick

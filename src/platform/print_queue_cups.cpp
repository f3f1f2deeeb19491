#include "platform/print_queue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cups/cups.h>
#include <optional>

namespace dosewick {
namespace {

// Long enough for a one-page job to reach a printer that is there; the window waits this long
// at most.
constexpr qint64 JobWaitMs = 8000;
constexpr int PollMs = 200;

struct QueueState
{
    bool accepting = true;
    bool stopped = false;
};

std::optional<QueueState> queueState(const QByteArray& printer)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.constData(), nullptr);
    if (!dest)
        return std::nullopt;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    QueueState result;
    result.accepting = !accepting || qstrcmp(accepting, "false") != 0;
    result.stopped = state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED;
    cupsFreeDests(1, dest);
    return result;
}

struct Job
{
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// The newest of our own jobs on the queue after `after`, titled `title` (any title when empty).
std::optional<Job> newestJob(const QByteArray& printer, int after, const QString& title)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.constData(), 1, CUPS_WHICHJOBS_ALL);
    std::optional<Job> found;
    for (int i = 0; i < count; ++i) {
        const cups_job_t& job = jobs[i];
        if (job.id > after && (!found || job.id > found->id) &&
            (title.isNull() || QString::fromUtf8(job.title) == title))
            found = Job{job.id, job.state};
    }
    cupsFreeJobs(count, jobs);
    return found;
}

// Lets the window repaint while it waits, but takes no clicks or keys.
void pause()
{
    QEventLoop loop;
    QTimer::singleShot(PollMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QByteArray queueName(const QString& printer)
{
    // An instance ("queue/instance") prints on its queue.
    return printer.section(u'/', 0, 0).toUtf8();
}

} // namespace

PrintQueue::PrintQueue(const QString& printer) : m_printer(printer)
{
    const QByteArray name = queueName(printer);
    const std::optional<QueueState> state = queueState(name);
    if (!state)
        return;
    m_known = true;
    m_accepting = state->accepting;
    const std::optional<Job> newest = newestJob(name, 0, {});
    m_newestJob = newest ? newest->id : 0;
}

PrintQueue::JobFate PrintQueue::fateOf(const QString& title) const
{
    if (!m_known)
        return JobFate::Taken;
    const QByteArray name = queueName(m_printer);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const std::optional<Job> job = newestJob(name, m_newestJob, title);
        // The job is handed over before the print call returns: none there means none taken.
        if (!job)
            return JobFate::Lost;
        switch (job->state) {
        case IPP_JSTATE_COMPLETED:
            return JobFate::Taken;
        case IPP_JSTATE_ABORTED:
        case IPP_JSTATE_CANCELED:
            return JobFate::Lost;
        case IPP_JSTATE_STOPPED:
            return JobFate::Waiting;
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD: {
            const std::optional<QueueState> state = queueState(name);
            if (state && state->stopped)
                return JobFate::Waiting;
            break;
        }
        case IPP_JSTATE_PROCESSING:
            break;
        }
        if (timer.elapsed() >= JobWaitMs)
            return JobFate::Taken; // still on its way: the printer has it
        pause();
    }
}

} // namespace dosewick

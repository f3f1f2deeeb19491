#include "platform/print_queue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <array>
#include <cups/cups.h>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace dosewick {
namespace {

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

// The text values of `names` in the answer to `request` (sent to the scheduler), in that order.
QStringList askScheduler(ipp_t* request, std::initializer_list<const char*> names)
{
    std::vector<const char*> requested(names);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(requested.size()), nullptr,
                  requested.data());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QStringList values;
    for (const char* name : names) {
        QStringList texts;
        ipp_attribute_t* attribute = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr;
        for (int i = 0; attribute && i < ippGetCount(attribute); ++i)
            if (const char* text = ippGetString(attribute, i, nullptr); text && qstrcmp(text, "none") != 0)
                texts << QString::fromUtf8(text).trimmed();
        texts.removeAll(QString());
        values << texts.join(QStringLiteral(", "));
    }
    ippDelete(response);
    return values;
}

// A request of `operation` on the scheduler's `resource` ("/printers/NAME", "/jobs/ID").
ipp_t* requestFor(ipp_op_t operation, const char* uriName, const QByteArray& resource)
{
    std::array<char, HTTP_MAX_URI> uri{};
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr, "localhost",
                     ippPort(), "%s", resource.constData());
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.data());
    return request;
}

// Why a job has not ended, in the print system's words: what the printer said while it had the
// job, or else what the printer says now (its message, or else its state's reasons); empty when
// it says nothing.
QString delayReason(const QByteArray& printer, int job)
{
    const QStringList ofJob =
        askScheduler(requestFor(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", "/jobs/" + QByteArray::number(job)),
                     {"job-printer-state-message"});
    if (!ofJob.value(0).isEmpty())
        return ofJob.value(0);
    const QStringList ofPrinter =
        askScheduler(requestFor(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", "/printers/" + printer),
                     {"printer-state-message", "printer-state-reasons"});
    return ofPrinter.value(0).isEmpty() ? ofPrinter.value(1) : ofPrinter.value(0);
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

PrintQueue::PrintQueue(QString printer) : m_printer(std::move(printer))
{
    const QByteArray name = queueName(m_printer);
    const std::optional<QueueState> state = queueState(name);
    if (!state)
        return;
    m_known = true;
    m_accepting = state->accepting;
    const std::optional<Job> newest = newestJob(name, 0, {});
    m_newestJob = newest ? newest->id : 0;
}

PrintQueue::JobReport PrintQueue::fateOf(const QString& title) const
{
    if (!m_known)
        return {};
    const QByteArray name = queueName(m_printer);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const std::optional<Job> job = newestJob(name, m_newestJob, title);
        // The job is handed over before the print call returns: none there means none taken.
        if (!job)
            return {JobFate::Lost};
        switch (job->state) {
        case IPP_JSTATE_COMPLETED:
            return {JobFate::Taken};
        case IPP_JSTATE_ABORTED:
        case IPP_JSTATE_CANCELED:
            return {JobFate::Lost};
        case IPP_JSTATE_STOPPED:
            return {JobFate::Waiting};
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD: {
            const std::optional<QueueState> state = queueState(name);
            if (state && state->stopped)
                return {JobFate::Waiting};
            break;
        }
        case IPP_JSTATE_PROCESSING:
            break;
        }
        // Still on its way: a printer that is off, unplugged or unreachable keeps it for ever.
        if (timer.elapsed() >= JobWaitMs)
            return {JobFate::Delayed, delayReason(name, job->id)};
        pause();
    }
}

} // namespace dosewick

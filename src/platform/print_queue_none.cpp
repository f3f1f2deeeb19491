#include "platform/print_queue.h"

namespace dosewick {

// Built without CUPS: nothing can be asked, so what the print dialog says stands.
PrintQueue::PrintQueue(const QString& printer) : m_printer(printer) {}

PrintQueue::JobReport PrintQueue::fateOf(const QString&) const
{
    return {};
}

} // namespace dosewick

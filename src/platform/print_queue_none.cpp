#include "platform/print_queue.h"

#include <utility>

namespace dosewick {

// Built without CUPS: nothing can be asked, so what the print dialog says stands.
PrintQueue::PrintQueue(QString printer) : m_printer(std::move(printer)) {}

PrintQueue::JobReport PrintQueue::fateOf(const QString&) const
{
    return {};
}

} // namespace dosewick

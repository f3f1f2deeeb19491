/*
 * Warns through the desktop why the replaced version was not kept, and says nothing when there is
 * no history or no cause to tell.
 */
#include "ui/widgets/kept_version.h"

#include "core/history.h"
#include "platform/desktop.h"

namespace dosewick {

void tellVersionNotKept(Desktop& desktop, History* history)
{
    const QString cause = history ? history->causeToTell() : QString();
    if (cause.isEmpty())
        return;
    desktop.show({KeptVersionTexts::NotKept.arg(cause), {}, Buttons::Ok, Answer::Ok, MessageIcon::Warning});
}

} // namespace dosewick

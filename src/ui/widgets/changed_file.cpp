#include "ui/widgets/changed_file.h"

#include "core/file_stamp.h"
#include "platform/desktop.h"

namespace dosewick {

bool mayReplaceChangedFile(Desktop& desktop, const FileStamp& stamp, const QString& path)
{
    const std::optional<QDateTime> changed = stamp.changedOnDisk(path);
    if (!changed)
        return true;
    desktop.beep();
    return desktop.show(
               {changedOnDiskQuestion(path, *changed), {}, Buttons::YesNo, Answer::No, MessageIcon::Warning}) ==
           Answer::Yes;
}

} // namespace dosewick

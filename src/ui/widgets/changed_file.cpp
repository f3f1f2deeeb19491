/*
 * Asks before saves that could lose something: mayReplaceChangedFile and mayReEncode beep and
 * return false only when the user declines a Yes/No warning whose default is No, and
 * warnIfWrittenAsUtf8 shows its OK warning once per path and content hash in a run.
 */
#include "ui/widgets/changed_file.h"

#include "core/file_stamp.h"
#include "platform/desktop.h"

#include <QSet>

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

void warnIfWrittenAsUtf8(Desktop& desktop, const FileStamp& stamp, const QString& path)
{
    if (!stamp.heldUtf8())
        return;
    // Every window that reads the file would say it again; once is enough until it changes.
    static QSet<QString> told;
    // The path with the stamp's hash, so a file read again with other bytes is warned about again.
    const QString key = path + u'\n' + QString::number(stamp.hash());
    if (told.contains(key))
        return;
    told.insert(key);
    desktop.show({writtenAsUtf8Warning(path), {}, Buttons::Ok, Answer::Ok, MessageIcon::Warning});
}

bool mayReEncode(Desktop& desktop, const FileStamp& stamp, const QString& path, QByteArrayView bytes)
{
    if (!stamp.reEncodedBy(bytes))
        return true;
    desktop.beep();
    return desktop.show({reEncodeQuestion(path), {}, Buttons::YesNo, Answer::No, MessageIcon::Warning}) == Answer::Yes;
}

} // namespace dosewick

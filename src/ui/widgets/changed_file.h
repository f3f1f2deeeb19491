#pragma once

#include <QByteArrayView>
#include <QString>

namespace dosewick {

class Desktop;
class FileStamp;

// Before a save replaces `path`: when another program changed the file since `stamp`, beeps and
// asks whether to replace it. False when the user says No; nothing may be written then.
bool mayReplaceChangedFile(Desktop& desktop, const FileStamp& stamp, const QString& path);

// After a window read `path` into `stamp`: a file that another program saved as UTF-8 is named in
// a warning, once a run while it holds the same bytes.
void warnIfWrittenAsUtf8(Desktop& desktop, const FileStamp& stamp, const QString& path);
// Before a save writes `bytes` over `path`, last read or written as `stamp`: when that would turn
// the file's UTF-8 text into Windows-1252, beeps and asks. False when the user says No; nothing
// may be written then.
bool mayReEncode(Desktop& desktop, const FileStamp& stamp, const QString& path, QByteArrayView bytes);

} // namespace dosewick

#pragma once

#include <QString>

namespace dosewick {

class Desktop;
class FileStamp;

// Before a save replaces `path`: when another program changed the file since `stamp`, beeps and
// asks whether to replace it. False when the user says No; nothing may be written then.
bool mayReplaceChangedFile(Desktop& desktop, const FileStamp& stamp, const QString& path);

} // namespace dosewick

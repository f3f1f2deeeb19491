#pragma once

#include "core/text_file.h"

#include <QByteArrayView>
#include <QString>

namespace dosewick {

// Writes an exported file (PDF, CSV) whole or not at all: the bytes go to a temporary file in the
// same folder, readable by the user only, and replace the target only once they are all on disk.
// A replaced file keeps its mode; a new one is private to the user. On any failure the target is
// left byte for byte as it was, no temporary file remains, and the error names the file and the
// system's reason. A target that exists but is not an ordinary file is refused.
Status writeFileWhole(const QString& path, QByteArrayView bytes);

} // namespace dosewick

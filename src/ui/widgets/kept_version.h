#pragma once

#include <QString>

namespace dosewick {

class Desktop;
class History;

namespace KeptVersionTexts {
inline const QString NotKept = QStringLiteral(
    "The earlier version was not kept: %1. Your saves go on, but cannot be undone until this is mended.");
} // namespace KeptVersionTexts

// After a save that went on: when the version it replaced could not be kept, says where and why
// with a warning, once a run for each cause, whichever window saved through `history`.
void tellVersionNotKept(Desktop& desktop, History* history);

} // namespace dosewick

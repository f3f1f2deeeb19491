#pragma once

#include <QByteArray>
#include <QString>

namespace dosewick::testing {

// Each check feeds arbitrary bytes to one reader. A reader may refuse the bytes with an error;
// what it accepts must come back unchanged after writing it and reading it again. Returns what
// went wrong, or an empty string. Shared by the mutation test and the libFuzzer targets.
QString checkManifestReader(const QByteArray& bytes, bool* accepted = nullptr);
QString checkNameListReader(const QByteArray& bytes, bool* accepted = nullptr);
QString checkDetailsReader(const QByteArray& bytes, bool* accepted = nullptr);
QString checkWebSiteListReader(const QByteArray& bytes, bool* accepted = nullptr);
QString checkNotepadReader(const QByteArray& bytes, bool* accepted = nullptr);

} // namespace dosewick::testing

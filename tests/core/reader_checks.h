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
// A kept version as the history reads it: what a save changed, in every file's terms, and the
// count check, against a plain manifest both ways.
QString checkHistoryReader(const QByteArray& bytes, bool* accepted = nullptr);

} // namespace dosewick::testing

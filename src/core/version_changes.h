#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dosewick {

// A data file by what it holds, in the words the history shows: "medication", "details",
// "notes", "web sites", "names"; the file name for any other.
QString fileInWords(const QString& fileName);

// What a save of the data file `fileName` changed, in words, from the bytes it replaced to the
// bytes it wrote: one line per changed row, field or kind of line, as
// "row 3 Aspirin: Quantity 28 → 56, Audit Date 01/12/2026 → 13/12/2026" or
// "notes: 2 lines added". Rows are numbered from 1, as the user counts them.
QStringList describeChanges(const QString& fileName, const QByteArray& before, const QByteArray& after);

} // namespace dosewick

#pragma once

#include "core/folders.h"
#include "core/manifest.h"
#include "core/text_file.h"

#include <algorithm>
#include <array>

namespace dosewick {

inline const QString ManifestFileName = QStringLiteral("medics.qdx");

// The first field of a manifest the program starts; one read from a file is written back as read.
inline const QString ManifestTitle = QStringLiteral(" Medication Manifest for");

// The four fields of the file's first line, above the table.
struct ManifestHeader
{
    QString title;
    QString name;
    QString dateOfBirth;
    QString reference;

    bool operator==(const ManifestHeader&) const = default;
};

// The columns in the file (ColumnFacts' fileField), in screen order.
inline constexpr auto ManifestFileColumnsOnScreen =
    columnsWhere<[](Column column) { return columnFact(column).fileField != NotInFile; }>();

// A row line holds a field for each of them, in the file's order, which is not the screen order.
inline constexpr int FieldsPerRowLine = static_cast<int>(ManifestFileColumnsOnScreen.size());

// The column of each field of a row line.
inline constexpr std::array<Column, FieldsPerRowLine> ManifestFileColumns = [] {
    std::array<Column, FieldsPerRowLine> columns{};
    columns.fill(Column::Count);
    for (int c = 0; c < ColumnCount; ++c)
        if (const int field = ColumnFacts[static_cast<std::size_t>(c)].fileField; field != NotInFile)
            columns.at(static_cast<std::size_t>(field)) = static_cast<Column>(c);
    return columns;
}();
static_assert(std::none_of(ManifestFileColumns.begin(), ManifestFileColumns.end(),
                           [](Column column) { return column == Column::Count; }),
              "every field of a row line belongs to one column");

// One more row than the table: a 21st row line is read but never shown.
inline constexpr int LoadBufferRows = RowCount + 1;
using ManifestBufferRow = std::array<QString, FieldsPerRowLine>;

// The field of a row line that holds `column`'s text (empty for a column not in the file).
inline QString bufferField(const ManifestBufferRow& row, Column column)
{
    const int field = columnFact(column).fileField;
    return field == NotInFile ? QString() : row[static_cast<std::size_t>(field)];
}

struct ManifestFileContent
{
    ManifestHeader header;
    std::array<ManifestBufferRow, LoadBufferRows> buffer; // fields in file order

    bool operator==(const ManifestFileContent&) const = default;
};

// The same fields as views of the file's bytes, not yet decoded, so that a load decodes only what
// differs from what the table holds. The bytes must outlive it.
using ManifestFieldBytes = std::array<QByteArrayView, FieldsPerRowLine>;
struct ManifestFileFields
{
    ManifestHeader header;
    std::array<ManifestFieldBytes, LoadBufferRows> buffer;
};

// Reads the bytes of a manifest file. A file ending inside the header, a line of more fields than
// FieldsPerRowLine or more than 21 row lines is an error; after such a row error the value still holds
// the header, and no row.
ReadResult<ManifestFileContent> parseManifest(QByteArrayView bytes);
ReadResult<ManifestFileFields> splitManifest(QByteArrayView bytes);
ReadResult<ManifestFileContent> readManifestFile(const Folders& folders);

// The header line and one line per row in use, in row order. Fails for a value holding a comma,
// a line break or a character the code page cannot hold, since the file could not keep it.
ReadResult<QByteArray> formatManifest(const ManifestHeader& header, const Manifest& manifest);

// Writes buffer rows 0 to MaxRowIndex into the table in the order an Audit Date listener must
// see: per row Medication, Strength, Audit Date, Quantity, AM, PM, Last Date, Re-order By, its
// background back to standard, Lead Days, Comment, Other.
void applyManifestContent(const ManifestFileContent& content, Manifest& manifest);
void applyManifestFields(const ManifestFileFields& fields, Manifest& manifest);

} // namespace dosewick

#pragma once

#include "core/folders.h"
#include "core/manifest.h"
#include "core/text_file.h"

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

// A row line holds eleven fields in this order, which is not the screen order.
inline constexpr int FieldsPerRowLine = 11;
inline constexpr std::array<Column, FieldsPerRowLine> ManifestFileColumns = {
    Column::medname, Column::strength, Column::Date1,    Column::qty,     Column::am,   Column::pm,
    Column::Text1,   Column::reorder,  Column::leadtime, Column::Comment, Column::other};

// One more row than the table: a 21st row line is read but never shown.
inline constexpr int LoadBufferRows = RowCount + 1;
using ManifestBufferRow = std::array<QString, FieldsPerRowLine>;

// The field of a row line that holds `column`'s text (Label4 has none: empty).
inline QString bufferField(const ManifestBufferRow& row, Column column)
{
    for (std::size_t i = 0; i < ManifestFileColumns.size(); ++i)
        if (ManifestFileColumns[i] == column)
            return row[i];
    return {};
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

// Reads the bytes of a manifest file. A file ending inside the header, a line of more than eleven
// fields or more than 21 row lines is an error; after such a row error the value still holds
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

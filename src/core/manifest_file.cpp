#include "core/manifest_file.h"

namespace dosewick {

namespace {

constexpr int HeaderFieldCount = 4;

} // namespace

ReadResult<ManifestFileContent> parseManifest(const QByteArray& bytes)
{
    using Result = ReadResult<ManifestFileContent>;
    Result result;
    FieldStream stream(splitLines(decodeText(bytes)));

    // The header is read field by field, so it may run over into the next line or leave the
    // rest of its line to the rows.
    std::array<QString*, HeaderFieldCount> header = {&result.value.header.title, &result.value.header.name,
                                                     &result.value.header.dateOfBirth, &result.value.header.reference};
    for (QString* field : header) {
        if (stream.atEnd())
            return Result::failure(QStringLiteral("The file ends inside its first line"));
        *field = stream.nextField();
    }

    // A failure after the header still tells whose file it was; the rows are never given.
    const auto rowFailure = [&result](QString message) {
        return Result{ManifestFileContent{result.value.header, {}}, std::move(message)};
    };
    int row = -1;
    while (!stream.atEnd()) {
        const QString line = stream.nextLine();
        ++row;
        if (row >= LoadBufferRows)
            return rowFailure(QStringLiteral("The file has more than %1 row lines").arg(LoadBufferRows));
        const QStringList fields = line.split(u',');
        if (fields.size() > FieldsPerRowLine)
            return rowFailure(QStringLiteral("Row line %1 has more than %2 fields").arg(row + 1).arg(FieldsPerRowLine));
        for (qsizetype f = 0; f < fields.size(); ++f)
            result.value.buffer[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)] = fields.at(f);
    }
    return result;
}

ReadResult<ManifestFileContent> readManifestFile(const Folders& folders)
{
    const ReadResult<QByteArray> bytes = readFileBytes(folders.workingFile(ManifestFileName));
    if (!bytes.ok())
        return ReadResult<ManifestFileContent>::failure(bytes.error);
    return parseManifest(bytes.value);
}

ReadResult<QByteArray> formatManifest(const ManifestHeader& header, const Manifest& manifest)
{
    using Result = ReadResult<QByteArray>;
    const std::array<std::pair<const QString*, const char*>, HeaderFieldCount> headerFields = {
        {{&header.title, "The title"},
         {&header.name, "The name"},
         {&header.dateOfBirth, "The date of birth"},
         {&header.reference, "The reference"}}};
    QStringList values;
    for (const auto& [value, what] : headerFields) {
        if (const QString error = checkFieldValue(*value, QString::fromLatin1(what)); !error.isEmpty())
            return Result::failure(error);
        values.append(*value);
    }
    QString text = values.join(u',') + LineEnd;

    for (int r = 0; r <= MaxRowIndex; ++r) {
        if (!manifest.rowInUse(r))
            continue;
        values.clear();
        for (const Column column : ManifestFileColumns) {
            const QString& value = manifest.text(r, column);
            if (!isPlainFieldValue(value))
                return Result::failure(checkFieldValue(
                    value, QStringLiteral("Row %1 (%2)").arg(r + 1).arg(manifest.text(r, Column::medname))));
            values.append(value);
        }
        text += values.join(u',') + LineEnd;
    }

    std::optional<QByteArray> bytes = encodeText(text);
    if (!bytes)
        return Result::failure(QStringLiteral("The manifest holds a character that the Windows-1252 code page "
                                              "cannot hold"));
    return {std::move(*bytes), {}};
}

Status writeManifestFile(const Folders& folders, const ManifestHeader& header, const Manifest& manifest)
{
    const ReadResult<QByteArray> bytes = formatManifest(header, manifest);
    if (!bytes.ok())
        return Status::failure(bytes.error);
    return saveFileAtomically(folders.workingFile(ManifestFileName), bytes.value);
}

void applyManifestContent(const ManifestFileContent& content, Manifest& manifest)
{
    for (int r = 0; r <= MaxRowIndex; ++r) {
        const ManifestBufferRow& fields = content.buffer[static_cast<std::size_t>(r)];
        for (std::size_t f = 0; f < ManifestFileColumns.size(); ++f) {
            manifest.setText(r, ManifestFileColumns[f], fields[f]);
            if (ManifestFileColumns[f] == Column::reorder)
                manifest.setReorderBackground(r, ReorderBackground::Standard);
        }
    }
}

} // namespace dosewick

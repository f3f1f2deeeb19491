#include "core/manifest_file.h"

namespace dosewick {

namespace {

constexpr int HeaderFieldCount = 4;

} // namespace

ReadResult<ManifestFileFields> splitManifest(QByteArrayView bytes)
{
    // Every path returns this one object, so the large result is built in place, never moved.
    ReadResult<ManifestFileFields> result;
    // Failing inside the header gives nothing; after it, the header still tells whose file it was,
    // but the rows are never given.
    const auto fail = [&result](QString error, bool keepHeader) {
        const ManifestHeader header = keepHeader ? result.value.header : ManifestHeader{};
        result.value = {header, {}};
        result.error = std::move(error);
    };
    FieldStream stream(bytes);

    // The header is read field by field, so it may run over into the next line or leave the
    // rest of its line to the rows.
    std::array<QString*, HeaderFieldCount> header = {&result.value.header.title, &result.value.header.name,
                                                     &result.value.header.dateOfBirth, &result.value.header.reference};
    for (QString* field : header) {
        if (stream.atEnd()) {
            fail(QStringLiteral("The file ends inside its first line"), false);
            return result;
        }
        *field = stream.nextField();
    }

    int row = -1;
    while (!stream.atEnd()) {
        const QByteArrayView line = stream.nextLineBytes();
        ++row;
        if (row >= LoadBufferRows) {
            fail(QStringLiteral("The file has more than %1 row lines").arg(LoadBufferRows), true);
            return result;
        }
        ManifestFieldBytes& fields = result.value.buffer[static_cast<std::size_t>(row)];
        std::size_t f = 0;
        // Fields are a few bytes long: a plain scan finds the commas sooner than a search call.
        for (const char *begin = line.data(), *p = begin, *last = begin + line.size();; begin = ++p) {
            if (f == fields.size()) {
                fail(QStringLiteral("Row line %1 has more than %2 fields").arg(row + 1).arg(FieldsPerRowLine), true);
                return result;
            }
            while (p != last && *p != ',')
                ++p;
            fields[f++] = QByteArrayView(begin, p - begin);
            if (p == last)
                break;
        }
    }
    return result;
}

ReadResult<ManifestFileContent> parseManifest(QByteArrayView bytes)
{
    const ReadResult<ManifestFileFields> split = splitManifest(bytes);
    ReadResult<ManifestFileContent> result;
    result.value.header = split.value.header;
    result.error = split.error;
    for (std::size_t r = 0; r < split.value.buffer.size(); ++r) {
        const ManifestFieldBytes& fields = split.value.buffer[r];
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].isEmpty())
                continue;
            // A value that stands in the row above (the day of a count, a dose, a strength) shares
            // that row's text rather than being decoded into one of its own.
            if (r > 0 && fields[f] == split.value.buffer[r - 1][f])
                result.value.buffer[r][f] = result.value.buffer[r - 1][f];
            else
                result.value.buffer[r][f] = decodeText(fields[f]);
        }
    }
    return result;
}

ReadResult<ManifestFileContent> readManifestFile(const Folders& folders)
{
    FileBuffer bytes;
    const Status status = readFileInto(folders.workingFile(ManifestFileName), bytes);
    if (!status.ok())
        return ReadResult<ManifestFileContent>::failure(status.error);
    return parseManifest(QByteArrayView(bytes.data(), bytes.size()));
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
    return saveFileAtomically(folders.workingFile(ManifestFileName), bytes.value, folders.history());
}

namespace {

void setField(Manifest& manifest, int row, Column column, const QString& text)
{
    manifest.setText(row, column, text);
}

// A field the table holds already is not decoded at all.
void setField(Manifest& manifest, int row, Column column, QByteArrayView bytes)
{
    if (!decodesTo(bytes, manifest.text(row, column)))
        manifest.setText(row, column, decodeText(bytes));
}

template <typename Buffer> void applyRows(const Buffer& buffer, Manifest& manifest)
{
    for (int r = 0; r <= MaxRowIndex; ++r) {
        const auto& fields = buffer[static_cast<std::size_t>(r)];
        for (std::size_t f = 0; f < ManifestFileColumns.size(); ++f) {
            setField(manifest, r, ManifestFileColumns[f], fields[f]);
            if (ManifestFileColumns[f] == Column::reorder)
                manifest.setReorderBackground(r, ReorderBackground::Standard);
        }
    }
}

} // namespace

void applyManifestContent(const ManifestFileContent& content, Manifest& manifest)
{
    applyRows(content.buffer, manifest);
}

void applyManifestFields(const ManifestFileFields& fields, Manifest& manifest)
{
    applyRows(fields.buffer, manifest);
}

} // namespace dosewick

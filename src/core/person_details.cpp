/*
 * Converts a person's details between PersonDetails and the settings file in the working folder.
 * The three arrays of member pointers fix the field order once, and both parseDetails and
 * formatDetails walk them, so reading and writing stay in step. The picture number sits between
 * the person group and the surgery group. Reading goes through readIfPresent, which gives no value
 * rather than an error for a missing file. Writing formats everything first and saves atomically
 * only when every value can be kept.
 */
#include "core/person_details.h"

#include <QFileInfo>
#include <array>

namespace dosewick {

namespace {

using Field = QString PersonDetails::*;

// The order inside each array is the order in the file; changing it changes both reading and
// writing.
constexpr std::array<Field, 4> PersonFields = {&PersonDetails::fullName, &PersonDetails::dateOfBirth,
                                               &PersonDetails::reference, &PersonDetails::postCode};
constexpr std::array<Field, 6> SurgeryFields = {&PersonDetails::doctorName,      &PersonDetails::surgeryName,
                                                &PersonDetails::surgeryPostCode, &PersonDetails::surgeryTelephone,
                                                &PersonDetails::surgeryEmail,    &PersonDetails::surgeryWebSite};
constexpr std::array<Field, 5> PharmacyFields = {&PersonDetails::pharmacyName, &PersonDetails::pharmacyPostCode,
                                                 &PersonDetails::pharmacyTelephone, &PersonDetails::pharmacyEmail,
                                                 &PersonDetails::pharmacyWebSite};

// The writer's picture number; every reader skips it.
const QString PictureNumber = QStringLiteral("0");

// The stamp is cleared first, so a missing file or a failed read leaves an empty stamp rather than
// a stale one.
template <typename T>
ReadResult<std::optional<T>> readIfPresent(const Folders& folders, T (*parse)(const QByteArray&),
                                           FileStamp* stamp = nullptr)
{
    const QString path = folders.workingFile(DetailsFileName);
    if (stamp)
        *stamp = FileStamp();
    // A missing file is a success with no value, which callers can tell apart from a read that
    // failed.
    if (!QFileInfo::exists(path))
        return {};
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    if (!bytes.ok())
        return ReadResult<std::optional<T>>::failure(bytes.error);
    if (stamp)
        *stamp = FileStamp(bytes.value);
    return {parse(bytes.value), {}};
}

} // namespace

PersonDetails parseDetails(const QByteArray& bytes)
{
    PersonDetails details;
    FieldStream stream(bytes);
    // The whole first line is dropped, whatever it holds, before the field stream begins.
    stream.nextLine();
    for (const Field field : PersonFields)
        details.*field = stream.nextField();
    // formatDetails writes "0" here; the value is read and thrown away.
    stream.nextField(); // the picture number
    for (const Field field : SurgeryFields)
        details.*field = stream.nextField();
    for (const Field field : PharmacyFields)
        details.*field = stream.nextField();
    return details;
}

ReadResult<std::optional<PersonDetails>> readDetails(const Folders& folders)
{
    return readIfPresent(folders, &parseDetails);
}

BirthAndReference parseBirthAndReference(const QByteArray& bytes)
{
    FieldStream stream(bytes);
    // Here the first line is taken as one field. In a file written by formatDetails that line is
    // empty, so the second field is the name and the third and fourth are the date of birth and
    // the reference.
    stream.nextField(); // the empty first line
    stream.nextField(); // the name
    BirthAndReference result;
    result.dateOfBirth = stream.nextField();
    result.reference = stream.nextField();
    return result;
}

ReadResult<std::optional<BirthAndReference>> readBirthAndReference(const Folders& folders, FileStamp* stamp)
{
    return readIfPresent(folders, &parseBirthAndReference, stamp);
}

ReadResult<QByteArray> formatDetails(const PersonDetails& details)
{
    using Result = ReadResult<QByteArray>;
    // Starting with a line end is what makes the first line of the file empty.
    QString text = LineEnd;
    QString error;
    const auto appendLine = [&](const auto& fields) {
        QStringList values;
        for (const Field field : fields) {
            const QString& value = details.*field;
            // Only the first unusable value's message is kept. Every value is still collected, but
            // the text is discarded once an error is set.
            if (error.isEmpty() && !isPlainFieldValue(value))
                error = checkFieldValue(value, QStringLiteral("A detail"));
            values.append(value);
        }
        // The fields of a group share one line, separated by commas. Example: "Ann", "1/2/80", ""
        // and "AB1" give "Ann,1/2/80,,AB1" followed by CR LF.
        text += values.join(u',') + LineEnd;
    };
    appendLine(PersonFields);
    text += PictureNumber + LineEnd;
    appendLine(SurgeryFields);
    appendLine(PharmacyFields);
    // The check comes after all lines are built, so a bad value in any group means nothing is
    // encoded or written.
    if (!error.isEmpty())
        return Result::failure(error);

    std::optional<QByteArray> bytes = encodeText(text);
    if (!bytes)
        return Result::failure(QStringLiteral("The details hold a character that the Windows-1252 code page "
                                              "cannot hold"));
    return {std::move(*bytes), {}};
}

Status writeDetails(const Folders& folders, const PersonDetails& details)
{
    const ReadResult<QByteArray> bytes = formatDetails(details);
    if (!bytes.ok())
        return Status::failure(bytes.error);
    return saveFileAtomically(folders.workingFile(DetailsFileName), bytes.value, folders.history());
}

} // namespace dosewick

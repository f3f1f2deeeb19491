#pragma once

#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/text_file.h"

#include <optional>

namespace dosewick {

inline const QString DetailsFileName = QStringLiteral("settings.qdx");
// Pictures put there by hand that the program only shows: the person's, in the person's folder,
// and the one shown while a person is added, in the data folder.
inline const QString PhotoFileName = QStringLiteral("medic_photo.jpg");
inline const QString PlaceholderPictureFileName = QStringLiteral("whoami.jpg");

struct PersonDetails
{
    QString fullName;
    QString dateOfBirth;
    QString reference;
    QString postCode;
    QString doctorName;
    QString surgeryName;
    QString surgeryPostCode;
    QString surgeryTelephone;
    QString surgeryEmail;
    QString surgeryWebSite;
    QString pharmacyName;
    QString pharmacyPostCode;
    QString pharmacyTelephone;
    QString pharmacyEmail;
    QString pharmacyWebSite;

    bool operator==(const PersonDetails&) const = default;
};

// The details in the settings window's order: line 1 is skipped whole, then the fields follow as
// one stream; fields missing at the end are empty.
PersonDetails parseDetails(const QByteArray& bytes);
// The details in the working folder; no value when the file does not exist.
ReadResult<std::optional<PersonDetails>> readDetails(const Folders& folders);

// What the main window shows beside the table: the third and fourth fields of the stream.
struct BirthAndReference
{
    QString dateOfBirth;
    QString reference;

    bool operator==(const BirthAndReference&) const = default;
};
BirthAndReference parseBirthAndReference(const QByteArray& bytes);
// `stamp`, when given, gets what the file held (nothing when there is none).
ReadResult<std::optional<BirthAndReference>> readBirthAndReference(const Folders& folders, FileStamp* stamp = nullptr);

// Five lines: empty; name, date of birth, reference, post code; the picture number 0; the six
// doctor and surgery values; the five pharmacy values. Fails for a value the file cannot keep.
ReadResult<QByteArray> formatDetails(const PersonDetails& details);
Status writeDetails(const Folders& folders, const PersonDetails& details);

} // namespace dosewick

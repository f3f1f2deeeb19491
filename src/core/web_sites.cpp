/*
 * Keeps the web site list as a fixed array of eleven caption and address pairs, and reads the
 * contact address file. Reading fills the array from a field stream and can record a FileStamp of
 * the bytes read. Writing formats only pairs in use and refuses the whole list on a value that
 * fails the field check or the Windows-1252 encoding. It then saves through saveFileAtomically()
 * with the history folder.
 */
#include "core/web_sites.h"

#include <QFileInfo>

namespace dosewick {

WebSiteList defaultWebSites()
{
    const QString host = QStringLiteral("http://www.nhs.uk");
    WebSiteList list;
    list[0] = {QStringLiteral("Medicine/Drug Checker"), host + QStringLiteral("/medicine-guides/pages/default.aspx")};
    list[1] = {QStringLiteral("Sympton Checker"), host + QStringLiteral("/symptom-checker")};
    list[2] = {QStringLiteral("Care and Support"),
               host + QStringLiteral("/Conditions/social-care-and-support-guide/Pages/what-is-social-care.aspx")};
    list[3] = {QStringLiteral("Healthy Living"), host + QStringLiteral("/livewell/Pages/Livewellhub.aspx")};
    list[4] = {QStringLiteral("Search for Services e.g. Dentist"), host + QStringLiteral("/service-search")};
    return list;
}

void parseWebSiteList(const QByteArray& bytes, WebSiteList& list)
{
    // Starting at 1 leaves position 0 as it was when the stream yields no pair, while the other
    // ten positions are always emptied.
    for (std::size_t i = 1; i < list.size(); ++i)
        list[i] = {};
    FieldStream stream(bytes);
    // Each pair takes two fields; reading stops at the end of the stream or after eleven pairs.
    for (std::size_t i = 0; i < list.size() && !stream.atEnd(); ++i) {
        list[i].caption = stream.nextField();
        list[i].address = stream.nextField();
    }
}

ReadResult<bool> readWebSiteList(const Folders& folders, WebSiteList& list, FileStamp* stamp)
{
    // Cleared first, so a missing or unreadable file leaves an empty stamp.
    if (stamp)
        *stamp = FileStamp();
    const QString path = folders.workingFile(WebSiteListFileName);
    if (!QFileInfo::exists(path))
        return {false, {}};
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    if (!bytes.ok())
        return ReadResult<bool>::failure(bytes.error);
    if (stamp)
        *stamp = FileStamp(bytes.value);
    parseWebSiteList(bytes.value, list);
    return {true, {}};
}

ReadResult<QByteArray> formatWebSiteList(std::span<const WebSite> pairs)
{
    using Result = ReadResult<QByteArray>;
    QString text;
    for (const WebSite& site : pairs) {
        // Pairs without a caption are skipped before any check, so their address is never looked
        // at.
        if (!site.inUse())
            continue;
        for (const QString* value : {&site.caption, &site.address}) {
            if (!isPlainFieldValue(*value))
                return Result::failure(
                    checkFieldValue(*value, QStringLiteral("The web site \"%1\"").arg(site.caption)));
        }
        text += site.caption + u',' + site.address + LineEnd;
    }
    std::optional<QByteArray> bytes = encodeText(text);
    if (!bytes)
        return Result::failure(QStringLiteral("The web site list holds a character that the Windows-1252 code "
                                              "page cannot hold"));
    return {std::move(*bytes), {}};
}

Status writeWebSiteList(const Folders& folders, std::span<const WebSite> pairs)
{
    const ReadResult<QByteArray> bytes = formatWebSiteList(pairs);
    if (!bytes.ok())
        return Status::failure(bytes.error);
    return saveFileAtomically(folders.workingFile(WebSiteListFileName), bytes.value, folders.history());
}

std::optional<QString> parseContactAddress(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    const QStringList lines = decodeLines(bytes);
    // A non-empty file that decodes to no lines still gives a value, an empty string, unlike an
    // empty file.
    return lines.isEmpty() ? QString() : lines.first();
}

std::optional<QString> readContactAddress(const Folders& folders, FileStamp* stamp)
{
    const ReadResult<QByteArray> bytes = readFileBytes(folders.workingFile(ContactFileName));
    if (stamp)
        *stamp = bytes.ok() ? FileStamp(bytes.value) : FileStamp();
    if (!bytes.ok())
        return std::nullopt;
    return parseContactAddress(bytes.value);
}

} // namespace dosewick

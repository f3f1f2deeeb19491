#pragma once

#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/text_file.h"

#include <array>
#include <optional>
#include <span>

namespace dosewick {

inline const QString WebSiteListFileName = QStringLiteral("websites.qdx");
inline const QString ContactFileName = QStringLiteral("sitefile.qdx");

struct WebSite
{
    QString caption;
    QString address;

    [[nodiscard]] bool inUse() const { return !caption.isEmpty(); }
    bool operator==(const WebSite&) const = default;
};

inline constexpr int WebSiteCount = 11;
using WebSiteList = std::array<WebSite, WebSiteCount>;

// The list offered until a list file is read: five health service pages, then empty positions.
WebSiteList defaultWebSites();

// Empties positions 1 to 10 (position 0 stays unless the file holds an entry) and fills the list
// from position 0 with caption and address pairs taken from the field stream, regardless of
// lines. Entries after the eleventh are ignored.
void parseWebSiteList(const QByteArray& bytes, WebSiteList& list);
// The list file of the working folder. Returns whether it existed; without it the list stays.
// `stamp`, when given, records what the file held, for a later save to compare with.
ReadResult<bool> readWebSiteList(const Folders& folders, WebSiteList& list, FileStamp* stamp = nullptr);

// One line per pair in use, caption "," address; pairs without a caption are dropped. No pair in
// use gives an empty file.
ReadResult<QByteArray> formatWebSiteList(std::span<const WebSite> pairs);
Status writeWebSiteList(const Folders& folders, std::span<const WebSite> pairs);

// The first line of a contact file, whole; no value for an empty file. The program never writes it.
std::optional<QString> parseContactAddress(const QByteArray& bytes);
// No value when the file is missing, empty or unreadable: the built-in address stays. `stamp`, when
// given, records what the file held.
std::optional<QString> readContactAddress(const Folders& folders, FileStamp* stamp = nullptr);

} // namespace dosewick

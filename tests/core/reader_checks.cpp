/*
 * Drives each file reader with arbitrary bytes and holds it to a round trip: whatever it accepts
 * is formatted again, read back and compared with what it first gave. The manifest check goes
 * furthest: it compares its field-by-field load over three starting tables with the full decode,
 * and it requires a second save to repeat the first byte for byte. The name list is held to a
 * line-by-line decoding, and the notes to the input bytes wherever no lone line feed appears. The
 * history check compares the input with a fixed plain manifest in both directions. Checks whose
 * reader returns no error set the flag to true whatever the bytes.
 */
#include "reader_checks.h"

#include "core/count_check.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/notepad_file.h"
#include "core/person_details.h"
#include "core/text_file.h"
#include "core/version_changes.h"
#include "core/web_sites.h"

#include <cmath>

namespace dosewick::testing {

namespace {

// The flag is optional. A null pointer, the header's default, is left alone, so callers such as
// the fuzz entry need not pass one.
void set(bool* flag, bool value)
{
    if (flag)
        *flag = value;
}

// The rows a save keeps, in file order: those in use, closed up.
QStringList rowsInUse(const Manifest& manifest)
{
    QStringList rows;
    // Every index up to MaxRowIndex is visited and unused rows are skipped. Two tables whose used
    // rows differ only in position therefore compare equal, as they would after a save closes the
    // gaps.
    for (int r = 0; r <= MaxRowIndex; ++r) {
        if (!manifest.rowInUse(r))
            continue;
        QStringList fields;
        // Only the columns the file holds are joined, one string per row, so columns outside the
        // file play no part in the comparison.
        for (const Column column : ManifestFileColumns)
            fields.append(manifest.text(r, column));
        rows.append(fields.join(u'|'));
    }
    return rows;
}

} // namespace

QString checkManifestReader(const QByteArray& bytes, bool* accepted)
{
    const ReadResult<ManifestFileContent> first = parseManifest(bytes);
    set(accepted, first.ok());
    // A refusal passes as long as it gives a reason; only an empty error message counts as a
    // failure.
    if (!first.ok())
        return first.error.isEmpty() ? QStringLiteral("refused without a reason") : QString();

    Manifest manifest;
    applyManifestContent(first.value, manifest);
    // A load decodes only the fields that differ from the table; over any table it must leave
    // what the full decode gives.
    const ReadResult<ManifestFileFields> split = splitManifest(bytes);
    if (!split.ok() || split.value.header != first.value.header)
        return QStringLiteral("the load's reading differs from the full one");
    Manifest empty;
    Manifest other;
    for (int r = 0; r <= MaxRowIndex; ++r)
        for (const Column column : ManifestFileColumns)
            other.setText(r, column, QStringLiteral("\u20ac"));
    // Each split load is applied to an empty table and to one with text in every file column.
    // `other` is listed twice, so the second load lands on the first load's own result and must
    // change nothing further.
    for (Manifest* table : {&empty, &other, &other}) {
        applyManifestFields(split.value, *table);
        if (table->rows() != manifest.rows())
            return QStringLiteral("the load gives other rows than the full decode");
    }
    const ReadResult<QByteArray> written = formatManifest(first.value.header, manifest);
    if (!written.ok())
        return QStringLiteral("accepted but not writable: ") + written.error;
    const ReadResult<ManifestFileContent> second = parseManifest(written.value);
    if (!second.ok())
        return QStringLiteral("written file refused: ") + second.error;
    // The header and the used rows must survive the write and reread. The reloaded table is then
    // saved again and must give exactly the first written bytes.
    if (second.value.header != first.value.header)
        return QStringLiteral("header changed");
    Manifest reloaded;
    applyManifestContent(second.value, reloaded);
    if (rowsInUse(reloaded) != rowsInUse(manifest))
        return QStringLiteral("rows changed");
    if (formatManifest(second.value.header, reloaded).value != written.value)
        return QStringLiteral("second save differs");
    return {};
}

QString checkNameListReader(const QByteArray& bytes, bool* accepted)
{
    // splitNameList returns no error, so the bytes are always counted as accepted.
    const NameListLines split = splitNameList(bytes);
    set(accepted, true);
    // The fast reader judges bytes; the names must be those of the lines decoded one by one, and
    // every other line that is not blank must be named apart, in order.
    QStringList names = decodeLines(bytes);
    // removeIf keeps order, so `names` holds the usable lines and `others` the remaining non-blank
    // ones, each in file order, to be compared list for list with the fast reader's two lists.
    names.removeIf([](const QString& line) { return !isUsablePersonName(line); });
    QStringList others = decodeLines(bytes);
    others.removeIf([](const QString& line) { return isUsablePersonName(line) || line.trimmed().isEmpty(); });
    if (split.names != names)
        return QStringLiteral("the names differ from the usable lines");
    if (split.unusable != others)
        return QStringLiteral("the other lines are not all named");
    // An empty optional means the names could not be formatted.
    const std::optional<QByteArray> written = formatNameList(split.names);
    if (!written)
        return QStringLiteral("names not writable");
    if (parseNameList(*written) != split.names)
        return QStringLiteral("names changed");
    return {};
}

QString checkDetailsReader(const QByteArray& bytes, bool* accepted)
{
    const PersonDetails details = parseDetails(bytes);
    // Its result is discarded: the call only runs the date-of-birth and reference reader over the
    // raw bytes, and its answer is checked on the written file below.
    parseBirthAndReference(bytes);
    set(accepted, true);
    const ReadResult<QByteArray> written = formatDetails(details);
    if (!written.ok())
        return QStringLiteral("details not writable: ") + written.error;
    if (parseDetails(written.value) != details)
        return QStringLiteral("details changed");
    // The narrow reader must agree with the date of birth and reference that the full parse found.
    if (parseBirthAndReference(written.value) != BirthAndReference{details.dateOfBirth, details.reference})
        return QStringLiteral("date of birth or reference changed");
    return {};
}

QString checkWebSiteListReader(const QByteArray& bytes, bool* accepted)
{
    WebSiteList list;
    parseWebSiteList(bytes, list);
    // As in the details check, the contact address reader only runs over the raw bytes here, its
    // result unused.
    parseContactAddress(bytes);
    set(accepted, true);
    const ReadResult<QByteArray> written = formatWebSiteList(list);
    if (!written.ok())
        return QStringLiteral("list not writable: ") + written.error;
    // The expected list packs the sites in use to the front, in their order, and leaves the
    // remaining entries default, because the written file is expected to hold only the sites in
    // use.
    WebSiteList expected;
    std::size_t next = 0;
    for (const WebSite& site : list) {
        if (site.inUse())
            expected[next++] = site;
    }
    WebSiteList reread;
    parseWebSiteList(written.value, reread);
    if (reread != expected)
        return QStringLiteral("list changed");
    return {};
}

QString checkNotepadReader(const QByteArray& bytes, bool* accepted)
{
    const QString text = parseNotepad(bytes);
    set(accepted, true);
    const ReadResult<QByteArray> written = formatNotepad(text);
    if (!written.ok())
        return QStringLiteral("notes not writable: ") + written.error;
    // A last line without its line end gains one; nothing else changes.
    const bool endless = !text.isEmpty() && !text.endsWith(u'\n');
    if (parseNotepad(written.value) != (endless ? text + u'\n' : text))
        return QStringLiteral("notes changed");
    // Only a line feed without its carriage return is written back differently, as CR LF.
    bool loneLineFeed = false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        loneLineFeed = loneLineFeed || (bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r'));
    if (!loneLineFeed && written.value != (endless ? bytes + "\r\n" : bytes))
        return QStringLiteral("notes not given back byte for byte");
    return {};
}

QString checkHistoryReader(const QByteArray& bytes, bool* accepted)
{
    const QByteArray plain = " Medication Manifest for,Ann,,\r\nAspirin,75mg,01/12/2026,28,1,1, , ,7,,\r\n";
    set(accepted, parseManifest(bytes).ok());
    // Each listed file name is tried in both directions against `plain`, and an empty description
    // either way is a failure.
    for (const char* file : {"medics.qdx", "settings.qdx", "notepad.txt", "userlist.qdx", "websites.qdx"}) {
        const QString name = QString::fromLatin1(file);
        if (describeChanges(name, plain, bytes).isEmpty() || describeChanges(name, bytes, plain).isEmpty())
            return QStringLiteral("a save of %1 said nothing of what it changed").arg(name);
    }
    // The input stands as the middle of three versions, between two copies of `plain`. Each
    // difference must have finite numbers and a text.
    for (const CountDifference& difference : countDifferences({plain, bytes, plain}, DatePattern::DayFirst)) {
        if (!std::isfinite(difference.expected) || !std::isfinite(difference.counted))
            return QStringLiteral("a count difference that is not a number");
        if (countDifferenceText(difference, DatePattern::DayFirst).isEmpty())
            return QStringLiteral("a count difference without words");
    }
    return {};
}

} // namespace dosewick::testing

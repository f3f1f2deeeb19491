#include "core/count_check.h"

#include "core/daily_dose.h"
#include "core/manifest_file.h"
#include "core/numeric_value.h"
#include "core/text_file.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace dosewick {
namespace {

// A number the user wrote: digits with at most one point, blanks around; anything else is not
// read as a count.
std::optional<double> quantityOf(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    const double value = NumericValue(text);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> doseOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return quantityOf(text);
}

struct RowState
{
    QDate date;
    double quantity = 0;
    double dailyDose = 0;
};

// The readable rows of one state by Medication and Strength; a row that cannot be read is absent.
std::optional<std::map<std::pair<QString, QString>, RowState>> rowsOf(const QByteArray& bytes, DatePattern pattern)
{
    std::map<std::pair<QString, QString>, RowState> rows;
    const ReadResult<ManifestFileContent> content = parseManifest(bytes);
    if (!content.ok())
        return std::nullopt;
    for (int r = 0; r < RowCount; ++r) {
        const ManifestBufferRow& row = content.value.buffer[static_cast<std::size_t>(r)];
        const QString medication = bufferField(row, Column::medname).trimmed();
        if (medication.isEmpty())
            continue;
        // A date without its year would move with the clock: only written years are judged, so the
        // year passed for a missing one is never used.
        const QString date = bufferField(row, Column::Date1);
        const std::optional<QDate> audit =
            date.count(u'/') == 2 ? readDate(date, pattern, 2000) : std::optional<QDate>();
        const std::optional<double> quantity = quantityOf(bufferField(row, Column::qty));
        // A part that cannot be read leaves the row out, as a blank one counts as 0.
        const std::optional<double> dose =
            readDose([&](Column column) { return bufferField(row, column); }, doseOf).total();
        if (!audit || !quantity || !dose)
            continue;
        rows[{medication, bufferField(row, Column::strength).trimmed()}] = RowState{*audit, *quantity, *dose};
    }
    return rows;
}

} // namespace

QString countNumber(double value)
{
    // Whole and half tablets read as typed; anything finer to two places.
    return QString::number(std::round(value * 100) / 100, 'g', 12);
}

QString countDifferenceText(const CountDifference& d, DatePattern pattern)
{
    QString text = QStringLiteral("Counted %1 on %2; expected %3 from the count of %4 on %5")
                       .arg(countNumber(d.counted), dateText(d.countedOn, pattern), countNumber(d.expected),
                            countNumber(d.previous), dateText(d.previousOn, pattern));
    if (d.added > 0)
        text += QStringLiteral(" and %1 added since").arg(countNumber(d.added));
    else if (d.added < 0)
        text += QStringLiteral(" and %1 taken away since").arg(countNumber(-d.added));
    text += QStringLiteral(" at %1 a day").arg(countNumber(d.dailyDose));
    return text + QStringLiteral(": ") + countDifferenceGap(d);
}

QString countDifferenceGap(const CountDifference& d)
{
    const double gap = d.difference();
    return QStringLiteral("%1 %2 than the doses account for")
        .arg(countNumber(std::abs(gap)), gap < 0 ? QStringLiteral("fewer") : QStringLiteral("more"));
}

bool CountDifference::differs() const
{
    const double gap = std::abs(difference());
    // One day's dose is the smallest difference worth a word.
    return gap >= std::max(dailyDose, 1e-9) - 1e-9 && gap > 1e-9;
}

std::vector<CountDifference> countDifferences(const std::vector<QByteArray>& states, DatePattern pattern)
{
    std::vector<CountDifference> found =
        checkCounts(std::vector<std::optional<QByteArray>>(states.begin(), states.end()), pattern).judged;
    std::erase_if(found, [](const CountDifference& d) { return !d.differs(); });
    return found;
}

CountCheck checkCounts(const std::vector<std::optional<QByteArray>>& states, DatePattern pattern)
{
    std::vector<SavedManifest> plain;
    plain.reserve(states.size());
    for (const std::optional<QByteArray>& bytes : states)
        plain.push_back({bytes, {}, {}});
    return checkCounts(plain, pattern);
}

CountCheck checkCounts(const std::vector<SavedManifest>& states, DatePattern pattern)
{
    using Key = std::pair<QString, QString>;
    struct Count
    {
        QDate date;
        double quantity = 0;
        double added = 0;
        std::optional<std::size_t> judgement; // this count's place in check.judged, while a correction can reach it
    };
    std::map<Key, Count> counts;                           // each row's last count, and what was added since
    std::map<std::pair<Key, QDate>, std::size_t> judgedOn; // each row's one judgement of an audit date
    CountCheck check;
    std::map<Key, RowState> before;
    const QByteArray* beforeBytes = nullptr;
    bool gap = false; // a state that could not be read lies between `before` and the one in hand
    for (std::size_t i = 0; i < states.size(); ++i) {
        const SavedManifest& state = states[i];
        if (!state.bytes) {
            gap = true;
            continue;
        }
        // Bytes that equal the state before were written by a save that changed nothing.
        std::map<Key, double> dialog;
        if (!beforeBytes || *beforeBytes != *state.bytes)
            for (const DialogChange& change : state.dialog)
                dialog[{change.medication.trimmed(), change.strength.trimmed()}] += change.added;
        std::optional<std::map<Key, RowState>> read = rowsOf(*state.bytes, pattern);
        if (!read) {
            // Bytes that are no manifest: as unread as a file that could not be opened.
            check.unparsed.push_back(i);
            gap = true;
            continue;
        }
        std::map<Key, RowState> now = std::move(*read);
        for (const auto& [key, row] : now) {
            const auto old = before.find(key);
            if (old == before.end()) {
                counts[key] = {row.date, row.quantity, 0, {}};
                continue;
            }
            const RowState& was = old->second;
            Count& count = counts[key];
            if (count.date != was.date) // the count in hand is not the one the last state holds
                count = {was.date, was.quantity, 0, {}};
            const auto found = dialog.find(key);
            const double delivered = found == dialog.end() ? 0 : found->second;
            if (gap && row.date != was.date) {
                // Recounted in this save or in the one that cannot be read: nothing to start from.
                check.unjudged.push_back({.medication = key.first,
                                          .strength = key.second,
                                          .countedOn = row.date,
                                          .counted = row.quantity,
                                          .version = static_cast<int>(i)});
                count = {row.date, row.quantity, 0, {}};
                continue;
            }
            if (row.date == was.date) {
                const double change = row.quantity - was.quantity;
                const bool countDay = state.savedOn.isValid() && state.savedOn == row.date;
                const double correction = countDay ? change - delivered : 0;
                count.added += change - correction;
                count.quantity += correction;
                if (correction != 0 && count.judgement) {
                    CountDifference& judged = check.judged[*count.judgement];
                    judged.counted = count.quantity;
                    judged.version = static_cast<int>(i);
                }
                continue;
            }
            // An earlier date starts afresh (a restore, a date put right); a row taken as needed is
            // never judged.
            if (row.date < was.date || !(was.dailyDose > 0)) {
                count = {row.date, row.quantity, 0, {}};
                continue;
            }
            const double expected =
                was.quantity + delivered - was.dailyDose * static_cast<double>(was.date.daysTo(row.date));
            const CountDifference judged{key.first,
                                         key.second,
                                         row.date,
                                         row.quantity,
                                         count.date,
                                         count.quantity,
                                         count.added + delivered,
                                         was.dailyDose,
                                         expected,
                                         static_cast<int>(i)};
            const auto [place, first] = judgedOn.try_emplace({key, row.date}, check.judged.size());
            if (first)
                check.judged.push_back(judged);
            else
                check.judged[place->second] = judged;
            count = {row.date, row.quantity, 0, place->second};
        }
        before = std::move(now);
        beforeBytes = &*state.bytes;
        gap = false;
    }
    std::stable_sort(check.judged.begin(), check.judged.end(),
                     [](const CountDifference& a, const CountDifference& b) { return a.version < b.version; });
    return check;
}

} // namespace dosewick

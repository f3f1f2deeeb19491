#include "core/manifest_changes.h"

#include "core/version_changes.h"

#include <array>

namespace dosewick::manifestchanges {

namespace {

const QString Arrow = QStringLiteral(" \u2192 ");

} // namespace

QString shown(const QString& value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("empty") : value;
}

QString fieldChange(const QString& caption, const QString& before, const QString& after)
{
    return caption + u' ' + shown(before) + Arrow + shown(after);
}

QString rowKey(const QString& medication, const QString& strength)
{
    return medication.trimmed().toCaseFolded() + u'\n' + strength.trimmed().toCaseFolded();
}

QString medicationWords(const QString& medication, const QString& strength)
{
    const QString name = medication.trimmed();
    return strength.trimmed().isEmpty() ? name : name + u' ' + strength.trimmed();
}

namespace {

// A blank and an empty field read the same.
bool differs(const QString& a, const QString& b)
{
    return a != b && !(a.trimmed().isEmpty() && b.trimmed().isEmpty());
}

QString medicationOf(const ManifestBufferRow& row)
{
    return medicationWords(bufferField(row, Column::medname), bufferField(row, Column::strength));
}

bool present(const ManifestBufferRow& row)
{
    return !QStringView(bufferField(row, Column::medname)).trimmed().isEmpty();
}

// Whether two rows hold the same Medication and Strength, as rowKey() tells them apart, without
// making the keys.
bool sameMedication(const ManifestBufferRow& a, const ManifestBufferRow& b)
{
    for (const Column column : {Column::medname, Column::strength}) {
        const QString x = bufferField(a, column);
        const QString y = bufferField(b, column);
        if (QStringView(x).trimmed().compare(QStringView(y).trimmed(), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString keyOf(const ManifestBufferRow& row)
{
    return rowKey(bufferField(row, Column::medname), bufferField(row, Column::strength));
}

// The rows that keep their order among the matched ones: the longest run of `after` rows that
// rises, the earliest such run where there are several. The others were moved.
std::vector<bool> keptInOrder(const std::vector<int>& after)
{
    const std::size_t n = after.size();
    std::vector<int> length(n, 1);
    std::vector<int> previous(n, -1);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (after[j] < after[i] && length[j] + 1 > length[i]) {
                length[i] = length[j] + 1;
                previous[i] = static_cast<int>(j);
            }
    std::vector<bool> kept(n, false);
    int at = -1;
    for (std::size_t i = 0; i < n; ++i)
        if (at < 0 || length[i] > length[static_cast<std::size_t>(at)])
            at = static_cast<int>(i);
    for (; at >= 0; at = previous[static_cast<std::size_t>(at)])
        kept[static_cast<std::size_t>(at)] = true;
    return kept;
}

// "Quantity 28 → 56, Comment empty → with food"; empty where only the way the row is written differs.
QString changedFields(const ManifestBufferRow& old, const ManifestBufferRow& now)
{
    // The fields the user writes, in the screen's order; the recalculated ones follow from them.
    QStringList fields;
    bool recalculated = false;
    for (int c = 0; c < ColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        const QString was = bufferField(old, column);
        const QString is = bufferField(now, column);
        if (!differs(was, is))
            continue;
        if (columnFact(column).kind == ColumnKind::Typed)
            fields << fieldChange(columnCaption(column), was, is);
        else
            recalculated = true;
    }
    if (fields.isEmpty() && recalculated)
        fields << QStringLiteral("dates recalculated");
    return fields.join(QStringLiteral(", "));
}

} // namespace

std::vector<RowChange> manifestChanges(const ManifestFileContent& before, const ManifestFileContent& after)
{
    std::vector<RowChange> changes;
    if (before.header.dateOfBirth != after.header.dateOfBirth)
        changes.push_back(
            {fieldChange(QStringLiteral("Date of Birth"), before.header.dateOfBirth, after.header.dateOfBirth), {}});
    if (before.header.reference != after.header.reference)
        changes.push_back(
            {fieldChange(QStringLiteral("Reference"), before.header.reference, after.header.reference), {}});
    // Told once for each row: a long history compares thousands of pairs of states.
    std::array<bool, RowCount> wasThere{};
    std::array<bool, RowCount> isThere{};
    for (std::size_t r = 0; r < RowCount; ++r) {
        wasThere[r] = present(before.buffer[r]);
        isThere[r] = present(after.buffer[r]);
    }
    // Each row of `after` with the row of `before` it matches, -1 for none; and which of `before` matched.
    std::array<int, RowCount> matchOf;
    matchOf.fill(-1);
    std::array<bool, RowCount> matched{};
    for (int a = 0; a < RowCount; ++a) {
        if (!isThere[static_cast<std::size_t>(a)])
            continue;
        for (int b = 0; b < RowCount; ++b) {
            if (!matched[static_cast<std::size_t>(b)] && wasThere[static_cast<std::size_t>(b)] &&
                sameMedication(before.buffer[static_cast<std::size_t>(b)], after.buffer[static_cast<std::size_t>(a)])) {
                matched[static_cast<std::size_t>(b)] = true;
                matchOf[static_cast<std::size_t>(a)] = b;
                break;
            }
        }
    }
    for (int b = 0; b < RowCount; ++b) {
        const ManifestBufferRow& old = before.buffer[static_cast<std::size_t>(b)];
        if (wasThere[static_cast<std::size_t>(b)] && !matched[static_cast<std::size_t>(b)])
            changes.push_back({QStringLiteral("removed ") + medicationOf(old), keyOf(old)});
    }
    // Matched rows in the order they had before: where they stand now tells which were moved.
    std::vector<int> afterRows;
    for (int b = 0; b < RowCount; ++b)
        for (int a = 0; a < RowCount; ++a)
            if (matchOf[static_cast<std::size_t>(a)] == b)
                afterRows.push_back(a);
    const std::vector<bool> inOrder = keptInOrder(afterRows);
    std::array<bool, RowCount> moved{};
    for (std::size_t i = 0; i < afterRows.size(); ++i)
        moved[static_cast<std::size_t>(afterRows[i])] = !inOrder[i];

    for (int a = 0; a < RowCount; ++a) {
        const ManifestBufferRow& now = after.buffer[static_cast<std::size_t>(a)];
        const int b = matchOf[static_cast<std::size_t>(a)];
        if (!isThere[static_cast<std::size_t>(a)]) {
            // A row without a medication before and after, its other fields typed or cleared.
            const ManifestBufferRow& old = before.buffer[static_cast<std::size_t>(a)];
            if (!wasThere[static_cast<std::size_t>(a)] && old != now)
                if (const QString fields = changedFields(old, now); !fields.isEmpty())
                    changes.push_back({QStringLiteral("row %1: ").arg(a + 1) + fields, {}});
            continue;
        }
        if (b < 0) {
            changes.push_back({QStringLiteral("added %1 (row %2)").arg(medicationOf(now)).arg(a + 1), keyOf(now)});
            continue;
        }
        const ManifestBufferRow& old = before.buffer[static_cast<std::size_t>(b)];
        if (moved[static_cast<std::size_t>(a)])
            changes.push_back(
                {QStringLiteral("%1 moved from row %2 to row %3").arg(medicationOf(now)).arg(b + 1).arg(a + 1),
                 keyOf(now)});
        if (old == now)
            continue;
        if (const QString fields = changedFields(old, now); !fields.isEmpty())
            changes.push_back(
                {QStringLiteral("row %1 %2: ").arg(a + 1).arg(bufferField(now, Column::medname).trimmed()) + fields,
                 keyOf(now)});
    }
    return changes;
}

} // namespace dosewick::manifestchanges

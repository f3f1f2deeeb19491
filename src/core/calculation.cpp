#include "core/calculation.h"

#include "core/daily_dose.h"
#include "core/numeric_value.h"

#include <array>
#include <charconv>
#include <cmath>

namespace dosewick {
namespace {

double numberIn(const ManifestRow& row, Column column)
{
    return NumericValue(row.text(column));
}

// An Audit Date that cannot be read (a hand-edited file) counts as no audit date.
std::optional<DayCount> auditDay(const ManifestRow& row, DatePattern pattern, int currentYear)
{
    const QString& text = row.text(Column::Date1);
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<QDate> date = readDate(text, pattern, currentYear);
    if (!date)
        return std::nullopt;
    return toDayCount(*date);
}

void datesAndReorderColour(Manifest& manifest, int r, DayCount today, DatePattern pattern, int currentYear)
{
    const ManifestRow& row = manifest.row(r);
    if (!row.inUse())
        return;
    const std::optional<DayCount> audit = auditDay(row, pattern, currentYear);
    if (!audit)
        return;

    double use = calculatedDailyDose(row);
    if (use < 0)
        use = 1;
    // No daily use: the stock never runs down, so the last day stays the audit day.
    const DayCount lastDay = use != 0 ? *audit + numberIn(row, Column::qty) / use : *audit;
    manifest.setText(r, Column::Text1, dateText(lastDay, pattern));

    if (row.text(Column::leadtime).isEmpty())
        manifest.setText(r, Column::leadtime, QStringLiteral("7"));
    // Lead Days is read one way everywhere, so a re-order value formed from it can never lie
    // before last day - lead days - 1: only the two tests below decide the colour.
    const double lead = numberIn(row, Column::leadtime);
    const DayCount reorder = lastDay - lead - 1;
    manifest.setText(r, Column::reorder, dateText(reorder, pattern));

    // Red up to lead days from today, amber for the week after, green from then on; compared
    // unrounded, so half a day past the red limit is already amber.
    ReorderBackground background = ReorderBackground::Green;
    if (reorder <= today + lead)
        background = ReorderBackground::Red;
    else if (reorder < today + (lead + 7))
        background = ReorderBackground::Amber;
    manifest.setReorderBackground(r, background);
    manifest.setReorderBold(r, true);
    if (background == ReorderBackground::Amber)
        manifest.setReorderTextColour(r, ReorderTextColour::Black);
}

void remainingQuantity(Manifest& manifest, int r, DayCount today, DatePattern pattern, int currentYear)
{
    // Rows not in use get a remaining quantity too, as long as they carry an audit date.
    const ManifestRow& row = manifest.row(r);
    const std::optional<DayCount> audit = auditDay(row, pattern, currentYear);
    if (!audit)
        return;
    const double remaining = numberIn(row, Column::qty) - calculatedDailyDose(row) * (today - *audit);
    manifest.setText(r, Column::Label4, remainingQuantityText(remaining));
    manifest.setRemainingBackground(r, RemainingBackground::ButtonFace);
}

void remainingColour(Manifest& manifest, int r)
{
    const ManifestRow& row = manifest.row(r);
    if (!row.inUse())
        return;
    manifest.setRemainingBackground(r, RemainingBackground::ButtonFace);
    if (row.text(Column::Label4).isEmpty())
        return;
    const double remaining = numberIn(row, Column::Label4);
    const double lead = numberIn(row, Column::leadtime);
    if (lead >= remaining)
        manifest.setRemainingBackground(r, RemainingBackground::Red);
    else if (lead + 7 > remaining)
        manifest.setRemainingBackground(r, RemainingBackground::Yellow);
}

} // namespace

void Calculate(Manifest& manifest, ManifestState& state, QDate today, DatePattern pattern)
{
    if (!state.CalculationEnabled)
        return;
    state.TodayDate = today;
    const DayCount todayCount = toDayCount(today);
    const int currentYear = today.year();
    CalculatedRows& seen = state.calculated;
    const bool sameDay = seen.manifest == &manifest && seen.day == today && seen.pattern == pattern;
    std::array<bool, RowCount> due{};
    for (int r = 0; r <= MaxRowIndex; ++r)
        due[static_cast<std::size_t>(r)] =
            !sameDay || manifest.rowChanges(r) != seen.rowChanges[static_cast<std::size_t>(r)];
    const auto eachDueRow = [&due](auto step) {
        for (int r = 0; r <= MaxRowIndex; ++r)
            if (due[static_cast<std::size_t>(r)])
                step(r);
    };
    eachDueRow([&](int r) { datesAndReorderColour(manifest, r, todayCount, pattern, currentYear); });
    eachDueRow([&](int r) { remainingQuantity(manifest, r, todayCount, pattern, currentYear); });
    eachDueRow([&](int r) { remainingColour(manifest, r); });
    seen.manifest = &manifest;
    seen.day = today;
    seen.pattern = pattern;
    for (int r = 0; r <= MaxRowIndex; ++r)
        seen.rowChanges[static_cast<std::size_t>(r)] = manifest.rowChanges(r);
}

QString remainingQuantityText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral(" 0"); // also for -0
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::general, 15);
    QString text;
    text.reserve(static_cast<qsizetype>(result.ptr - buffer.data()) + 1);
    text += value < 0 ? u'-' : u' ';
    const char* p = buffer.data();
    if (p[0] == '0' && p + 1 < result.ptr && p[1] == '.')
        ++p; // .5, not 0.5
    for (; p != result.ptr; ++p)
        text += QChar(static_cast<char16_t>(*p == 'e' ? 'E' : *p));
    return text;
}

} // namespace dosewick

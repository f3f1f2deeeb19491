/*
 * Rolls every row's quantity forward to today for display, and restores the counted values
 * afterwards. switchOn saves each row's Audit Date and Quantity text in m_kept before it rewrites
 * anything. switchOff writes them back. rowMoved and rowEmptied keep m_kept lined up with row
 * inserts and deletes while the view is on.
 */
#include "core/current_quantity.h"

#include "core/calculation.h"
#include "core/daily_dose.h"
#include "core/numeric_value.h"

namespace dosewick {

void CurrentQuantityView::switchOn(Manifest& manifest, ManifestState& state, QDate today, DatePattern pattern)
{
    // Every row is kept, even one without a readable date, so that switchOff restores the whole
    // table.
    for (int r = 0; r <= MaxRowIndex; ++r)
        m_kept[static_cast<std::size_t>(r)] = {manifest.text(r, Column::Date1), manifest.text(r, Column::qty)};
    m_on = true;
    state.TodayDate = today;
    const QString todayText = dateText(today, pattern);
    for (int r = 0; r <= MaxRowIndex; ++r) {
        const std::optional<QDate> audit = readDate(manifest.text(r, Column::Date1), pattern, today.year());
        if (!audit)
            continue;
        // Worked example: an audit on 09/12 with today 13/12 gives 4 days, and a dose of 1 turns a
        // quantity of 28 into 24. An audit date after today gives negative days, so the dose is
        // added back.
        const auto days = static_cast<double>(audit->daysTo(today));
        const double dose = calculatedDailyDose(manifest.row(r));
        const double current = NumericValue(manifest.text(r, Column::qty)) - dose * days;
        // The number form of the Rem. Qty column: a blank before a value of zero or more.
        manifest.setText(r, Column::qty, remainingQuantityText(current));
        manifest.setText(r, Column::Date1, todayText);
    }
}

void CurrentQuantityView::switchOff(Manifest& manifest, ManifestState& state)
{
    if (!m_on)
        return;
    // Turning the calculation off stops the restored Audit Date from recalculating the quantity
    // that is written next to it.
    state.CalculationEnabled = false;
    for (int r = 0; r <= MaxRowIndex; ++r) {
        const Kept& kept = m_kept[static_cast<std::size_t>(r)];
        manifest.setText(r, Column::Date1, kept.auditDate);
        manifest.setText(r, Column::qty, kept.quantity);
    }
    state.CalculationEnabled = true;
    m_on = false;
}

void CurrentQuantityView::rowMoved(int from, int to)
{
    if (m_on)
        m_kept[static_cast<std::size_t>(to)] = m_kept[static_cast<std::size_t>(from)];
}

void CurrentQuantityView::rowEmptied(int row)
{
    if (m_on)
        m_kept[static_cast<std::size_t>(row)] = {};
}

void CurrentQuantityView::forget()
{
    m_kept = {};
    m_on = false;
}

} // namespace dosewick

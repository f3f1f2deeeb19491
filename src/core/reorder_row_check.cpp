/*
 * Checks one manifest row before the re-order list calculates it, and returns the first reason it
 * cannot or an empty string. The Audit Date is checked first, for being blank and then for reading
 * under the given pattern and year; then five number columns are checked in a fixed order.
 */
#include "core/reorder_row_check.h"

#include "core/numeric_value.h"
#include "core/reorder_texts.h"

#include <cmath>

namespace dosewick {
namespace {

// A cell that holds something, but no number the calculation could use: it would read as 0.
bool unreadableNumber(const QString& text)
{
    QString bare = text;
    bare.remove(u' ').remove(u'\t').remove(u'\n');
    if (bare.isEmpty())
        return false;
    if (!std::isfinite(NumericValue(bare)))
        return true;
    // After an optional sign and an optional dot, an ASCII digit must follow: "+.5" passes, while
    // "-." and ".x" fail.
    qsizetype i = bare.startsWith(u'+') || bare.startsWith(u'-') ? 1 : 0;
    if (i < bare.size() && bare.at(i) == u'.')
        ++i;
    return i >= bare.size() || !bare.at(i).isDigit() || bare.at(i).unicode() > 0x7f;
}

} // namespace

QString rowProblem(const ManifestRow& row, DatePattern pattern, int year)
{
    const QString& audit = row.text(Column::Date1);
    if (audit.trimmed().isEmpty())
        return ReorderTexts::NoAuditDate;
    if (!readDate(audit, pattern, year))
        return ReorderTexts::AuditDateNotADate.arg(audit, datePatternText(pattern));
    for (const Column column : {Column::qty, Column::am, Column::pm, Column::other, Column::leadtime})
        if (unreadableNumber(row.text(column)))
            return ReorderTexts::NotANumber.arg(columnFact(column).caption.toString(), row.text(column));
    return {};
}

} // namespace dosewick

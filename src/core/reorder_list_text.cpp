/*
 * Turns a built ReorderList into its shown forms: table cells per ReorderColumn, plain text per
 * pharmacy and a CSV file. reorderEntryCells and reorderTotalCells give the cells that
 * reorderGroupText and reorderListCsv both build on, and the headings follow the same column
 * order. Problem lines carry only person, medication and strength as cells, with their problem
 * text as the note.
 */
#include "core/reorder_list_text.h"

#include "core/reorder_texts.h"

#include <cmath>

namespace dosewick {
namespace {

QString number(double value)
{
    // Fifteen significant digits in %g: 0.1 + 0.2 shows as 0.3, and 46.0 shows as "46".
    return QString::number(value, 'g', 15);
}

QString note(const ReorderEntry& entry)
{
    // A problem text stands alone; otherwise NotYetSaved comes before the count note, joined by ";
    // ".
    if (entry.isProblem())
        return entry.problem;
    QStringList notes;
    if (entry.unsaved)
        notes << ReorderTexts::NotYetSaved;
    if (!entry.countNote.isEmpty())
        notes << entry.countNote;
    return notes.join(QStringLiteral("; "));
}

} // namespace

bool isNumberColumn(int column)
{
    // To Order and every column after Last Date (Days Left, Rem. Qty, Daily Dose).
    return column == ReorderColumn::ToOrder || column > ReorderColumn::LastDate;
}

QStringList reorderColumnHeadings()
{
    using namespace ReorderTexts;
    return {Person, Medication, Strength, ToOrder, ReorderBy, UrgencyHeading, LastDate, DaysLeft, RemQty, DailyDose};
}

QString personDetailsText(const ReorderEntry& entry)
{
    QStringList parts;
    if (!entry.dateOfBirth.isEmpty())
        parts.append(ReorderTexts::Born + entry.dateOfBirth);
    if (!entry.reference.isEmpty())
        parts.append(ReorderTexts::Reference + entry.reference);
    if (!entry.surgery.isEmpty())
        parts.append(ReorderTexts::Surgery + entry.surgery);
    return parts.join(QStringLiteral(", "));
}

QString urgencyText(const ReorderEntry& entry)
{
    // As needed is checked first; out of stock since a date is said only for a red entry with a
    // Last Date.
    if (entry.asNeeded())
        return ReorderTexts::AsNeeded;
    if (entry.outOfStock() && entry.urgency == Urgency::Red && !entry.lastDate.isEmpty())
        return ReorderTexts::OutOfStockSince.arg(entry.lastDate);
    return ReorderTexts::urgencyWords(entry.urgency);
}

QString dailyDoseText(double dose)
{
    const double weekly = dose * 7;
    const double whole = std::round(weekly);
    // A dose taken every day reads as it is; only one taken less often than daily reads by the week.
    if (std::isfinite(dose) && dose != std::round(dose) && whole >= 1 && std::abs(weekly - whole) <= 0.01)
        return ReorderTexts::AWeek.arg(number(whole));
    return number(dose);
}

QStringList reorderEntryCells(const ReorderEntry& entry)
{
    // Problem lines are padded with empty cells so that every row has ReorderColumn::Count cells.
    if (entry.isProblem())
        return QStringList{entry.person, entry.medication, entry.strength} +
               QStringList(ReorderColumn::Count - 3, QString());
    return {entry.person,    entry.medication,
            entry.strength,  entry.asNeeded() ? QString() : number(entry.toOrder),
            entry.reorderBy, urgencyText(entry),
            entry.lastDate,  entry.daysLeft ? QString::number(*entry.daysLeft) : QString(),
            entry.remaining, dailyDoseText(entry.dailyDose)};
}

QStringList reorderTotalCells(const MedicationTotal& total)
{
    // Padded like a problem line, to ReorderColumn::Count cells.
    return QStringList{ReorderTexts::Total, total.medication, total.strength, number(total.toOrder)} +
           QStringList(ReorderColumn::Count - 4, QString());
}

QString pharmacyLine(const PharmacyGroup& group)
{
    if (!group.hasPharmacy())
        return ReorderTexts::NoPharmacy;
    QStringList parts = {group.name};
    if (!group.telephone.isEmpty())
        parts.append(ReorderTexts::Telephone + group.telephone);
    if (!group.email.isEmpty())
        parts.append(group.email);
    return parts.join(QStringLiteral(", "));
}

QString reorderListHeading(const ReorderList& list, DatePattern pattern)
{
    return QStringLiteral("%1 of %2, enough to last until %3")
        .arg(ReorderTexts::Title, dateText(list.today, pattern), dateText(list.until, pattern));
}

QString reorderGroupText(const PharmacyGroup& group)
{
    const QStringList headings = reorderColumnHeadings();
    QString text = pharmacyLine(group) + u'\n';
    for (const ReorderEntry& entry : group.entries) {
        const QString details = personDetailsText(entry);
        text += QStringLiteral("- ") + entry.person +
                (details.isEmpty() ? QString() : QStringLiteral(" (") + details + u')') + QStringLiteral(": ");
        if (entry.isProblem()) {
            text += entry.problem + u'\n';
            continue;
        }
        const QStringList cells = reorderEntryCells(entry);
        const auto part = [&](int column) { return headings.at(column) + u' ' + cells.at(column); };
        // To Order first: it is what the pharmacy is asked for; then Re-order By to Daily Dose.
        QStringList parts = {entry.asNeeded() ? cells.at(ReorderColumn::Urgency)
                                              : part(ReorderColumn::ToOrder) + QStringLiteral(", ") +
                                                    part(ReorderColumn::ReorderBy) + QStringLiteral(" (") +
                                                    cells.at(ReorderColumn::Urgency) + u')'};
        // Empty cells from Last Date to Daily Dose are left out rather than shown as a heading
        // with nothing after it.
        for (int c = ReorderColumn::LastDate; c <= ReorderColumn::DailyDose; ++c)
            if (!cells.at(c).isEmpty())
                parts.append(part(c));
        if (entry.unsaved)
            parts.append(ReorderTexts::NotYetSaved);
        if (!entry.countNote.isEmpty())
            parts.append(entry.countNote);
        text += QStringList{entry.medication, entry.strength}.join(u' ').trimmed() + QStringLiteral(": ") +
                parts.join(QStringLiteral(", ")) + u'\n';
    }
    // Totals follow the group's entries, each as "= Total <medication strength>: To Order <n>,
    // <persons>".
    for (const MedicationTotal& total : group.totals)
        text += QStringLiteral("= %1 %2: %3 %4, %5\n")
                    .arg(ReorderTexts::Total, QStringList{total.medication, total.strength}.join(u' ').trimmed(),
                         ReorderTexts::ToOrder, number(total.toOrder),
                         ReorderTexts::TotalFor.arg(total.persons.join(QStringLiteral(", "))));
    return text;
}

QString reorderListText(const ReorderList& list, DatePattern pattern)
{
    // The error replaces everything, heading included.
    if (!list.error.isEmpty())
        return list.error + u'\n';
    QString text = reorderListHeading(list, pattern) + u'\n';
    if (list.groups.empty())
        text += u'\n' + ReorderTexts::NothingToOrder + u'\n';
    for (const PharmacyGroup& group : list.groups)
        text += u'\n' + reorderGroupText(group);
    return text;
}

QString csvTextField(const QString& value)
{
    // A spreadsheet runs a cell that starts like this as a formula.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The apostrophe is added before quoting, so it sits inside any quotes.
    if (!value.isEmpty() && formulaStarts.contains(value.front()))
        return csvField(u'\'' + value);
    return csvField(value);
}

QString csvField(const QString& value)
{
    // Quoted only when a comma, quote, CR or LF is present; inner quotes are doubled, so a"b
    // becomes "a""b".
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray reorderListCsv(const ReorderList& list)
{
    // The pharmacy's three columns, the person, the person's three details, then the rest.
    constexpr int first = 3;
    const auto line = [](const QStringList& fields, const std::vector<bool>& numbers) {
        QStringList quoted;
        for (std::size_t i = 0; i < static_cast<std::size_t>(fields.size()); ++i)
            quoted.append(i < numbers.size() && numbers[i] ? csvField(fields.at(static_cast<qsizetype>(i)))
                                                           : csvTextField(fields.at(static_cast<qsizetype>(i))));
        return quoted.join(u',') + QStringLiteral("\r\n");
    };
    // Pharmacy, Telephone, Email, Person, then the person's details, then the other columns.
    const auto row = [&](const QStringList& pharmacy, const QStringList& cells, const QStringList& details,
                         const QString& note) {
        // Fields land as 3 pharmacy, the person, 3 details, the other 9 cells, then note, list
        // date and until: 19 in all, matching numbers.
        QStringList fields = pharmacy + cells.mid(0, 1) + details + cells.mid(1);
        fields << note << dateText(list.today, list.pattern) << dateText(list.until, list.pattern);
        return fields;
    };
    // Cell c of ReorderColumn lands at first + 3 + c; the person's slot is skipped, because that
    // index holds the Surgery detail.
    std::vector<bool> numbers(first + 3 + ReorderColumn::Count + 3, false);
    for (int c = 0; c < ReorderColumn::Count; ++c)
        if (const int at = first + 3 + c; c != ReorderColumn::Person)
            numbers[static_cast<std::size_t>(at)] = isNumberColumn(c);

    const QStringList headings = reorderColumnHeadings();
    QString text = line(
        QStringList{QStringLiteral("Pharmacy"), QStringLiteral("Telephone"), QStringLiteral("Email"), headings.first(),
                    QStringLiteral("Date of Birth"), QStringLiteral("Reference"), QStringLiteral("Surgery")} +
            headings.mid(1) + QStringList{QStringLiteral("Note"), QStringLiteral("List Date"), QStringLiteral("Until")},
        {});
    for (const PharmacyGroup& group : list.groups) {
        // The unnamed group is written with the NoPharmacy text as its name.
        const QStringList pharmacy{group.hasPharmacy() ? group.name : ReorderTexts::NoPharmacy, group.telephone,
                                   group.email};
        for (const ReorderEntry& entry : group.entries)
            text += line(row(pharmacy, reorderEntryCells(entry), {entry.dateOfBirth, entry.reference, entry.surgery},
                             note(entry)),
                         numbers);
        for (const MedicationTotal& total : group.totals)
            text += line(row(pharmacy, reorderTotalCells(total), {QString(), QString(), QString()},
                             ReorderTexts::TotalFor.arg(total.persons.join(QStringLiteral(", ")))),
                         numbers);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace dosewick

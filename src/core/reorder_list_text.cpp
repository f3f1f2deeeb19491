#include "core/reorder_list_text.h"

#include "core/reorder_texts.h"

namespace dosewick {
namespace {

QString number(double value)
{
    return QString::number(value, 'g', 15);
}

QString note(const ReorderEntry& entry)
{
    return entry.isProblem() ? entry.problem : entry.unsaved ? ReorderTexts::NotYetSaved : QString();
}

QString htmlColour(Urgency urgency)
{
    const RgbColour colour = urgencyColour(urgency);
    return QString::asprintf("#%02x%02x%02x", colour.red, colour.green, colour.blue);
}

} // namespace

QStringList reorderColumnHeadings()
{
    using namespace ReorderTexts;
    return {Person, Medication, Strength, ReorderBy, UrgencyHeading, LastDate, DaysLeft, RemQty, DailyDose, ToOrder};
}

QStringList reorderEntryCells(const ReorderEntry& entry)
{
    if (entry.isProblem())
        return QStringList{entry.person, entry.medication, entry.strength} +
               QStringList(ReorderColumn::Count - 3, QString());
    return {entry.person,
            entry.medication,
            entry.strength,
            entry.reorderBy,
            ReorderTexts::urgencyWords(entry.urgency),
            entry.lastDate,
            entry.daysLeft ? QString::number(*entry.daysLeft) : QString(),
            entry.remaining,
            number(entry.dailyDose),
            number(entry.toOrder)};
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
        text += QStringLiteral("- ") + entry.person + QStringLiteral(": ");
        if (entry.isProblem()) {
            text += entry.problem + u'\n';
            continue;
        }
        const QStringList cells = reorderEntryCells(entry);
        const auto part = [&](int column) { return headings.at(column) + u' ' + cells.at(column); };
        // To Order first: it is what the pharmacy is asked for; then Re-order By to Daily Dose.
        QStringList parts = {part(ReorderColumn::ToOrder), part(ReorderColumn::ReorderBy) + QStringLiteral(" (") +
                                                               cells.at(ReorderColumn::Urgency) + u')'};
        for (int c = ReorderColumn::LastDate; c <= ReorderColumn::DailyDose; ++c)
            if (!cells.at(c).isEmpty())
                parts.append(part(c));
        if (entry.unsaved)
            parts.append(ReorderTexts::NotYetSaved);
        text += QStringList{entry.medication, entry.strength}.join(u' ').trimmed() + QStringLiteral(": ") +
                parts.join(QStringLiteral(", ")) + u'\n';
    }
    return text;
}

QString reorderListText(const ReorderList& list, DatePattern pattern)
{
    if (!list.error.isEmpty())
        return list.error + u'\n';
    QString text = reorderListHeading(list, pattern) + u'\n';
    if (list.groups.empty())
        text += u'\n' + ReorderTexts::NothingToOrder + u'\n';
    for (const PharmacyGroup& group : list.groups)
        text += u'\n' + reorderGroupText(group);
    return text;
}

QString csvField(const QString& value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray reorderListCsv(const ReorderList& list)
{
    const auto line = [](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(csvField(field));
        return quoted.join(u',') + QStringLiteral("\r\n");
    };
    QStringList headings = {QStringLiteral("Pharmacy"), QStringLiteral("Telephone"), QStringLiteral("Email")};
    headings += reorderColumnHeadings();
    headings.append(QStringLiteral("Note"));
    QString text = line(headings);
    for (const PharmacyGroup& group : list.groups) {
        const QString name = group.hasPharmacy() ? group.name : ReorderTexts::NoPharmacy;
        for (const ReorderEntry& entry : group.entries)
            text += line(QStringList{name, group.telephone, group.email} + reorderEntryCells(entry) +
                         QStringList{note(entry)});
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString reorderListHtml(const ReorderList& list, DatePattern pattern)
{
    const QString heading = reorderListHeading(list, pattern).toHtmlEscaped();
    QString html = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: 11pt\">");
    if (!list.error.isEmpty() || list.groups.empty())
        return html +
               QStringLiteral("<h2>%1</h2><p>%2</p></body></html>")
                   .arg(heading, (list.error.isEmpty() ? ReorderTexts::NothingToOrder : list.error).toHtmlEscaped());

    QString headRow;
    for (const QString& title : reorderColumnHeadings())
        headRow +=
            QStringLiteral("<th align=\"left\" style=\"white-space: nowrap\">%1</th>").arg(title.toHtmlEscaped());
    bool first = true;
    for (const PharmacyGroup& group : list.groups) {
        // Each pharmacy starts a page of its own, so that its pages can be handed over alone.
        html += QStringLiteral("<div%1><h2>%2</h2><h3>%3</h3>")
                    .arg(first ? QString() : QStringLiteral(" style=\"page-break-before: always\""), heading,
                         pharmacyLine(group).toHtmlEscaped());
        first = false;
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead>"
                               "<tr>%1</tr></thead>")
                    .arg(headRow);
        for (const ReorderEntry& entry : group.entries) {
            html += QStringLiteral("<tr>");
            if (entry.isProblem()) {
                html +=
                    QStringLiteral("<td style=\"white-space: nowrap\">%1</td><td colspan=\"%2\"><b>%3</b></td></tr>")
                        .arg(entry.person.toHtmlEscaped())
                        .arg(ReorderColumn::Count - 1)
                        .arg(entry.problem.toHtmlEscaped());
                continue;
            }
            const QStringList cells = reorderEntryCells(entry);
            for (int c = 0; c < cells.size(); ++c) {
                QString cell = cells.at(c).toHtmlEscaped();
                if (c == ReorderColumn::Person && entry.unsaved)
                    cell += QStringLiteral("<br><i>%1</i>").arg(ReorderTexts::NotYetSaved);
                const bool coloured = c == ReorderColumn::ReorderBy || c == ReorderColumn::Urgency;
                html += coloured ? QStringLiteral("<td bgcolor=\"%1\" style=\"white-space: nowrap\"><b>%2</b></td>")
                                       .arg(htmlColour(entry.urgency), cell)
                                 : QStringLiteral("<td style=\"white-space: nowrap\">%1</td>").arg(cell);
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table></div>");
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace dosewick

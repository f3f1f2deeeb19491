/*
 * Decides the main table's editing rules: which typed characters each column takes, where an arrow
 * key moves the focus, and what leaving a cell or changing an Audit Date brings about. Each
 * function gets the column, the row and the shared state and returns a verdict or a target that
 * the caller carries out. Character checks run in order: the person check for the name column,
 * then the code page, then the column's own filter.
 */
#include "ui/main/cell_rules.h"

#include "core/text_file.h"
#include "ui/main/main_texts.h"

namespace dosewick {
namespace {

// Backspace comes as a typed character.
constexpr char16_t Backspace = u'\b';

// A refusal marks no change; a message, when given, is shown after the beep.
CharVerdict refuse(QString message = {})
{
    return {false, false, std::move(message)};
}
CharVerdict take(bool marksChange)
{
    return {true, marksChange, {}};
}

CharVerdict commaFilter(QChar ch)
{
    return ch == u',' ? refuse() : take(true);
}

// Characters from `from` to '9' are taken and mark a change; backspace passes without marking one.
CharVerdict rangeFilter(QChar ch, char16_t from)
{
    const char16_t code = ch.unicode();
    if (code == Backspace)
        return take(false);
    return code >= from && code <= u'9' ? take(true) : refuse();
}

} // namespace

CharVerdict judgeCellChar(Column column, QChar ch, bool personSelected)
{
    // Refused with its message before any other check, so even a backspace in the name column
    // needs a person.
    if (column == Column::medname && !personSelected)
        return refuse(MainTexts::SelectOrAddName);
    if (!fitsCodePage(ch))
        return refuse();
    switch (column) {
    case Column::am:
        return rangeFilter(ch, u'.');
    case Column::Date1:
    case Column::Text1:
    case Column::reorder:
        return rangeFilter(ch, u'/');
    case Column::other:
    case Column::leadtime:
        // A comma here would split the field when the file is read back.
        return commaFilter(ch);
    // Label4 is the calculated Remaining column: nothing typed there is taken.
    case Column::Label4:
        return refuse();
    default:
        return commaFilter(ch);
    }
}

CharVerdict judgeNameChar(QChar ch)
{
    return fitsCodePage(ch) ? commaFilter(ch) : refuse();
}

std::optional<CellPosition> arrowTarget(CellPosition from, ArrowKey key)
{
    const int column = static_cast<int>(from.column);
    switch (key) {
    case ArrowKey::Up:
        if (from.row == 0)
            return std::nullopt;
        return CellPosition{from.row - 1, from.column};
    case ArrowKey::Down:
        if (from.row == MaxRowIndex)
            return std::nullopt;
        return CellPosition{from.row + 1, from.column};
    case ArrowKey::Right:
        // Right wraps within the row: from the last editable column it goes to column 0.
        return CellPosition{from.row, static_cast<Column>((column + 1) % EditableColumnCount)};
    case ArrowKey::Left:
        // Left stops at the first column without wrapping, and the key stays in the cell.
        if (from.column == Column::medname)
            return std::nullopt;
        return CellPosition{from.row, static_cast<Column>(column - 1)};
    }
    // Reached only by a value outside the four enumerators.
    return std::nullopt;
}

LeaveVerdict judgeLeave(Column column, const ManifestRow& row, DatePattern pattern, int currentYear,
                        bool windowActivated)
{
    const QString& text = row.text(column);
    const QString patternText = datePatternText(pattern);
    switch (column) {
    case Column::am:
    case Column::pm:
    case Column::other:
    case Column::leadtime:
        // Dose and lead-time columns ask for a recalculation only when windowActivated is set.
        return {.recalculate = windowActivated};
    case Column::qty:
        // A quantity alone is not enough: the row also needs an AM or a PM dose.
        return {.recalculate = windowActivated && (!row.text(Column::am).isEmpty() || !row.text(Column::pm).isEmpty())};
    case Column::Date1:
        // An empty Audit Date passes; an invalid one keeps the focus and the text until it is
        // mended.
        if (text.isEmpty() || isValidDate(text, pattern, currentYear))
            return {};
        return {.keepFocus = true, .message = MainTexts::EnterValidDate + patternText};
    case Column::Text1:
        // Last Date also lets a single space pass; an invalid one is cleared, and the message says
        // it is calculated anyway.
        if (text.isEmpty() || text == QLatin1String(" ") || isValidDate(text, pattern, currentYear))
            return {};
        return {.clearText = true,
                .message = MainTexts::LastDateNotInFormat + patternText + MainTexts::CalculatedAnyway};
    case Column::reorder:
        // An invalid Re-Order date is cleared as well, with its own message.
        if (text.isEmpty() || isValidDate(text, pattern, currentYear))
            return {};
        return {.clearText = true,
                .message = MainTexts::ReorderNotInFormat + patternText + MainTexts::CalculatedAnyway};
    default:
        return {};
    }
}

bool auditDateChangeRecalculates(const ManifestRow& row, bool windowActivated)
{
    // A new Audit Date counts only when the row already has a quantity.
    return windowActivated && !row.text(Column::qty).isEmpty();
}

} // namespace dosewick

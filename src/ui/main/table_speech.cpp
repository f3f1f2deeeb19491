/*
 * Turns what each table row shows into the names and key hints that screen readers announce for
 * its cells. cellSpeech builds one cell's text from a RowFacts, and TableSpeech gathers those
 * facts from the Manifest and pushes them onto every editable cell and the row's remaining label
 * through speakRow. speakRow runs for every row at construction, on each model change, when the
 * count notes or the current-quantity flag change, and after a calculation. It also runs for a row
 * when the user leaves a cell they typed in. Re-order and remaining figures are given only for
 * rows whose calculation key matches one recorded by calculated().
 */
#include "ui/main/table_speech.h"

#include "core/count_check.h"
#include "ui/main/column_views.h"
#include "ui/main/main_texts.h"
#include "ui/main/manifest_grid.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/reader_news.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>

namespace dosewick {
namespace {

namespace Reader = MainTexts::Reader;

// Maps a Re-order By background to its spoken colour word; Standard has no colour to tell and
// gives an empty text, which joined() then drops.
QString urgency(ReorderBackground background)
{
    switch (background) {
    case ReorderBackground::Red:
        return ReaderTexts::Red;
    case ReorderBackground::Amber:
        return ReaderTexts::Amber;
    case ReorderBackground::Green:
        return ReaderTexts::Green;
    case ReorderBackground::Standard:
        break;
    }
    return {};
}

// As above for Rem. Qty: ButtonFace, the plain background, says nothing.
QString urgency(RemainingBackground background)
{
    switch (background) {
    case RemainingBackground::Red:
        return ReaderTexts::Red;
    case RemainingBackground::Yellow:
        return ReaderTexts::Yellow;
    case RemainingBackground::ButtonFace:
        break;
    }
    return {};
}

// The non-empty parts, one after the other.
QString joined(const QStringList& parts)
{
    // Empty parts are dropped before joining, so a missing fact leaves no stray separator: {"a",
    // "", "b"} gives "a, b".
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(QStringLiteral(", "));
}

QString reorderFact(const RowFacts& facts)
{
    // Without a re-order date there is nothing to say, not even the colour: an empty text, which
    // is dropped again when joined into a name.
    return facts.reorderBy.isEmpty()
               ? QString()
               : joined({Reader::ReorderBy.arg(facts.reorderBy), urgency(facts.reorderBackground)});
}

QString remainingFact(const RowFacts& facts)
{
    // As reorderFact, for the remaining quantity and its colour.
    return facts.remaining.isEmpty()
               ? QString()
               : joined({ReaderTexts::Remaining.arg(facts.remaining), urgency(facts.remainingBackground)});
}

// Every cell's description ends with the shared help-and-person keys; the medication, first date
// and quantity columns put their own double-click keys in front.
QString keysOf(Column column)
{
    switch (column) {
    case Column::medname:
        return Reader::InsertOrDeleteKeys + u' ' + Reader::HelpAndPersonKeys;
    case Column::Date1:
        return Reader::TodaysDateKeys + u' ' + Reader::HelpAndPersonKeys;
    case Column::qty:
        return Reader::AddSubtractKeys + u' ' + Reader::HelpAndPersonKeys;
    case Column::Label4: // off the Tab path: no keys
        return {};
    default:
        return Reader::HelpAndPersonKeys;
    }
}

} // namespace

// The name has the form Whose(column, owner). The owner is the medication once the row has one,
// otherwise the one-based row number, so row 0 is heard as row 1. An empty row gets only this,
// with no facts.
CellSpeech cellSpeech(Column column, int row, const RowFacts& facts, bool currentQuantities)
{
    const bool holdsMedication = !facts.medication.isEmpty();
    const QString rowNumber = Reader::RowNumber.arg(row + 1);
    const QString whose = holdsMedication ? facts.medication : rowNumber;
    QString columnName = *columnView(column).readerName;
    // While today's quantities fill the Quantity cells, the column takes that name, and the qty
    // case below then adds no remaining quantity or count note.
    if (column == Column::qty && currentQuantities)
        columnName = ReaderTexts::QuantityToday;
    QString name = Reader::Whose.arg(columnName, whose);
    if (holdsMedication) {
        switch (column) {
        case Column::medname: // its text is the medication: the row's number instead, then its facts
            name = Reader::Whose.arg(columnName, rowNumber);
            // Strength, re-order, remaining and count note are joined in that order; with none of
            // them the name stays just column and row number.
            if (const QString said =
                    joined({facts.strength, reorderFact(facts), remainingFact(facts), facts.countNote});
                !said.isEmpty())
                name += QStringLiteral(": ") + said;
            break;
        // Only the urgency colour is added to the name; an uncoloured cell adds nothing.
        case Column::reorder:
            name = joined({name, urgency(facts.reorderBackground)});
            break;
        case Column::qty:
            if (!currentQuantities)
                name = joined({name, remainingFact(facts), facts.countNote});
            break;
        // Label4 is the Rem. Qty label. Its name carries the remaining figure and its colour after
        // a colon, and only once a calculated figure is known.
        case Column::Label4:
            if (!facts.remaining.isEmpty())
                name += QStringLiteral(": ") + joined({facts.remaining, urgency(facts.remainingBackground)});
            break;
        default:
            break;
        }
    }
    return {name, keysOf(column)};
}

// Every editable cell of every row is wired here. The event filter catches leaving a cell. A
// textEdited while the cell has focus marks it as the cell being typed in, so speakRow leaves its
// name alone until FocusOut. Each row is named once here, so no cell starts unnamed.
TableSpeech::TableSpeech(Manifest& manifest, ManifestGrid& grid, QObject* parent)
    : QObject(parent), m_manifest(manifest), m_grid(grid)
{
    for (int row = 0; row <= MaxRowIndex; ++row) {
        for (int c = 0; c < EditableColumnCount; ++c) {
            FilteredLineEdit* cell = grid.cell({row, static_cast<Column>(c)});
            cell->installEventFilter(this);
            connect(cell, &QLineEdit::textEdited, this, [this, cell] {
                if (cell->hasFocus())
                    m_typedIn = cell;
            });
        }
        speakRow(row);
    }
    // Listening to the model, not the cells: the quantity dialog, the current-quantity view, a
    // restore and the calculation all change rows through it.
    manifest.addViewListener([this](int row, Manifest::RowChange change) {
        // A change with no flags set needs no new names.
        if (change.any())
            speakRow(row);
    });
}

void TableSpeech::setCountNotes(const CountNotes& notes)
{
    // The notes are rebuilt from scratch, so a medication that no longer differs loses its note.
    // Each note is kept as countDifferenceGap gives it, under the (medication, strength) pair that
    // facts() looks up.
    m_notes.clear();
    for (const auto& [key, difference] : notes)
        m_notes.emplace(key, countDifferenceGap(difference));
    for (int row = 0; row <= MaxRowIndex; ++row)
        speakRow(row);
}

void TableSpeech::calculated()
{
    // Each row's key is recorded as the calculation left it before any row is spoken, so every row
    // counts as calculated afterwards. Keys, not row indices, are kept, so a row that moves still
    // matches.
    m_calculatedRows.clear();
    for (int row = 0; row <= MaxRowIndex; ++row)
        m_calculatedRows.insert(calculationKey(row));
    for (int row = 0; row <= MaxRowIndex; ++row)
        speakRow(row);
}

// What the calculation reads of a row and what it writes there.
QString TableSpeech::calculationKey(int row) const
{
    // Each column's text is followed by the unit separator, so neighbouring texts cannot run
    // together into the same key: "ab"+"c" and "a"+"bc" give different keys.
    QString key;
    for (const Column column : {Column::Date1, Column::qty, Column::am, Column::pm, Column::other, Column::leadtime,
                                Column::Text1, Column::reorder, Column::Label4})
        key += m_manifest.text(row, column) + u'\x1f';
    return key;
}

void TableSpeech::setCurrentQuantities(bool current)
{
    // All rows are renamed, since every Quantity cell's name and facts depend on this flag.
    m_current = current;
    for (int row = 0; row <= MaxRowIndex; ++row)
        speakRow(row);
}

bool TableSpeech::eventFilter(QObject* watched, QEvent* event)
{
    // Only leaving the cell that was being typed in matters: its name was held back while typing
    // and is brought up to date now. Returning false lets the cell still handle the event.
    if (event->type() == QEvent::FocusOut && watched == m_typedIn) {
        m_typedIn = nullptr;
        if (const std::optional<CellPosition> cell = m_grid.positionOf(qobject_cast<QWidget*>(watched)))
            speakRow(cell->row);
    }
    return false;
}

RowFacts TableSpeech::facts(int row) const
{
    const ManifestRow& shown = m_manifest.row(row);
    // A row without a medication stops here, with every other fact empty and the backgrounds at
    // their defaults, so cellSpeech says nothing of stock.
    RowFacts facts{.medication = shown.text(Column::medname).trimmed()};
    if (facts.medication.isEmpty())
        return facts;
    facts.strength = shown.text(Column::strength).trimmed();
    // The count note is looked up by the trimmed medication and strength.
    if (const auto note = m_notes.find({facts.medication, facts.strength}); note != m_notes.end())
        facts.countNote = note->second;
    // Until the row again matches a key recorded by calculated(), its shown re-order and remaining
    // figures are left unsaid. An edit to any column in the key changes it.
    if (!m_calculatedRows.contains(calculationKey(row)))
        return facts;
    facts.reorderBy = shown.text(Column::reorder).trimmed();
    facts.reorderBackground = shown.appearance.reorderBackground;
    facts.remaining = shown.text(Column::Label4).trimmed();
    facts.remainingBackground = shown.appearance.remainingBackground;
    return facts;
}

void TableSpeech::speakRow(int row)
{
    // The facts are gathered once and shared by every cell of the row.
    const RowFacts said = facts(row);
    for (int c = 0; c < EditableColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        FilteredLineEdit& cell = *m_grid.cell({row, column});
        const CellSpeech speech = cellSpeech(column, row, said, m_current);
        // The typed-in cell is skipped until it loses focus. A name that is already right is not
        // set again, so a focused cell is not told the same news twice.
        if (&cell != m_typedIn && cell.accessibleName() != speech.name) {
            setReaderName(cell, speech.name);
            // Qt 6.4 tells the new name without its words. Told here while the focus stays in the cell;
            // a dialog or menu closing gives the focus back, and the cell is heard anew then.
            if (cell.hasFocus() && QApplication::activePopupWidget() == nullptr &&
                QApplication::activeModalWidget() == nullptr)
                tellReaders(speech.name);
        }
        // keysOf depends only on the column, so setting this for the typed-in cell too never
        // changes what is heard while typing.
        setDescriptionPart(cell, DescriptionPart::Keys, speech.description);
    }
    // The row's remaining label takes the name the Label4 column gives, with no typed-in check and
    // no news.
    setReaderName(*m_grid.remainingLabel(row), cellSpeech(Column::Label4, row, said, m_current).name);
}

} // namespace dosewick

/*
 * Holds the table's rows and tells listeners about each change. Every setter compares the new
 * value with the current one and returns without notifying when they are equal. notify counts the
 * change for the row and calls the plain listeners at once. It then either calls the view
 * listeners or, while views are held, merges the change into a per-row record. releaseViews later
 * delivers that record with one call per changed row and view listener.
 */
#include "core/manifest.h"

#include <utility>

namespace dosewick {

Manifest::Manifest()
{
    // A fresh table holds a single blank in every Last Date and Comment cell.
    for (ManifestRow& r : m_rows) {
        r.texts[static_cast<std::size_t>(Column::Text1)] = QStringLiteral(" ");
        r.texts[static_cast<std::size_t>(Column::Comment)] = QStringLiteral(" ");
    }
}

void Manifest::notify(int row, Column column, Change change)
{
    // The row's change count goes up on every change that gets through, whether or not the views
    // are held.
    ++m_rowChanges[static_cast<std::size_t>(row)];
    for (const Listener& listener : m_listeners)
        listener(row, column, change);
    RowChange changed;
    if (change == Change::Text)
        changed.texts = std::uint16_t(1U << static_cast<unsigned>(column));
    else
        changed.appearance = true;
    if (m_viewsHeld > 0) {
        RowChange& held = m_held[static_cast<std::size_t>(row)];
        // Several changes to one row while views are held merge into a single record, so the views
        // later hear of that row only once.
        held.texts |= changed.texts;
        held.appearance = held.appearance || changed.appearance;
        return;
    }
    for (const ViewListener& listener : m_viewListeners)
        listener(row, changed);
}

void Manifest::releaseViews()
{
    // The held records are taken out and emptied before any listener runs, so a change made during
    // the release does not land in the records being replayed.
    const auto held = std::exchange(m_held, {});
    for (int row = 0; row <= MaxRowIndex; ++row)
        if (const RowChange& changed = held[static_cast<std::size_t>(row)]; changed.any())
            for (const ViewListener& listener : m_viewListeners)
                listener(row, changed);
}

void Manifest::setText(int row, Column column, const QString& text)
{
    QString& cell = mutableRow(row).texts[static_cast<std::size_t>(column)];
    if (cell == text)
        return;
    cell = text;
    notify(row, column, Change::Text);
}

template <typename T> void Manifest::setAppearance(int row, T RowAppearance::*member, T value, Column column)
{
    T& current = mutableRow(row).appearance.*member;
    if (current == value)
        return;
    current = value;
    notify(row, column, Change::Appearance);
}

void Manifest::setReorderBackground(int row, ReorderBackground background)
{
    setAppearance(row, &RowAppearance::reorderBackground, background, Column::reorder);
}

void Manifest::setReorderBold(int row, bool bold)
{
    setAppearance(row, &RowAppearance::reorderBold, bold, Column::reorder);
}

void Manifest::setReorderTextColour(int row, ReorderTextColour colour)
{
    setAppearance(row, &RowAppearance::reorderText, colour, Column::reorder);
}

void Manifest::setRemainingBackground(int row, RemainingBackground background)
{
    setAppearance(row, &RowAppearance::remainingBackground, background, Column::Label4);
}

void Manifest::emptyRow(int row)
{
    for (const Column column : EarlyRowColumns)
        setText(row, column, QString());
    setReorderBackground(row, ReorderBackground::Standard);
    for (const Column column : LaterRowColumns)
        setText(row, column, QString());
}

void emptyTable(Manifest& manifest, ManifestState& state)
{
    // Calculation is switched off while every row is emptied and switched back on afterwards. It
    // is left true on return, whatever its value was before.
    state.CalculationEnabled = false;
    for (int row = 0; row <= MaxRowIndex; ++row)
        manifest.emptyRow(row);
    state.CalculationEnabled = true;
}

} // namespace dosewick

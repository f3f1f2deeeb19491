#include "ui/main/table_reader_names.h"

#include "core/manifest.h"
#include "ui/main/column_views.h"
#include "ui/main/manifest_grid.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/reader_names.h"

#include <QLabel>
#include <QStringList>

namespace dosewick {
namespace {

QString cellName(Column column, int row)
{
    return QStringLiteral("%1, %2 %3").arg(*columnView(column).readerName, ReaderTexts::Row).arg(row + 1);
}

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

QString withUrgency(const QString& name, const QString& urgency)
{
    return urgency.isEmpty() ? name : name + QStringLiteral(", ") + urgency;
}

void nameCalculatedCells(const Manifest& manifest, ManifestGrid& grid, int row)
{
    const RowAppearance& appearance = manifest.appearance(row);
    const QString reorderUrgency = urgency(appearance.reorderBackground);
    setReaderName(*grid.cell({row, Column::reorder}), withUrgency(cellName(Column::reorder, row), reorderUrgency));
    // A label has no value of its own for a reader: the quantity is part of its name.
    const QString quantity = manifest.text(row, Column::Label4).trimmed();
    QString remaining = cellName(Column::Label4, row);
    if (!quantity.isEmpty())
        remaining += QStringLiteral(": ") + quantity;
    setReaderName(*grid.remainingLabel(row), withUrgency(remaining, urgency(appearance.remainingBackground)));

    // The labels are off the Tab path: what they say is heard on the row's cells instead, first of
    // all that they are told. The Re-order By cell's name tells its urgency already.
    const QString left =
        quantity.isEmpty() ? QString()
                           : withUrgency(ReaderTexts::Remaining.arg(quantity), urgency(appearance.remainingBackground));
    QStringList summary;
    if (!reorderUrgency.isEmpty())
        summary << ReaderTexts::ReorderUrgency.arg(reorderUrgency);
    if (!left.isEmpty())
        summary << left;
    const QString heard = summary.join(QStringLiteral(". "));
    setDescriptionPart(*grid.cell({row, Column::medname}), DescriptionPart::Urgency, heard);
    setDescriptionPart(*grid.cell({row, Column::qty}), DescriptionPart::Urgency, heard);
    setDescriptionPart(*grid.cell({row, Column::reorder}), DescriptionPart::Urgency, left);
}

} // namespace

void nameQuantityCells(ManifestGrid& grid, bool current)
{
    for (int row = 0; row <= MaxRowIndex; ++row) {
        FilteredLineEdit& cell = *grid.cell({row, Column::qty});
        setReaderName(
            cell, current ? QStringLiteral("%1, %2 %3").arg(ReaderTexts::QuantityToday, ReaderTexts::Row).arg(row + 1)
                          : cellName(Column::qty, row));
        if (cell.hasFocus())
            announceFocusLater(cell);
    }
}

void nameTableForReaders(Manifest& manifest, ManifestGrid& grid)
{
    for (int row = 0; row <= MaxRowIndex; ++row) {
        for (int c = 0; c < EditableColumnCount; ++c)
            setReaderName(*grid.cell({row, static_cast<Column>(c)}), cellName(static_cast<Column>(c), row));
        nameCalculatedCells(manifest, grid, row);
    }
    manifest.addViewListener([&manifest, &grid](int row, Manifest::RowChange change) {
        if (change.appearance || change.text(Column::Label4))
            nameCalculatedCells(manifest, grid, row);
    });
}

} // namespace dosewick

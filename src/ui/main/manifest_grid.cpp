/*
 * Shows a Manifest as a grid of edit cells, Rem. Qty labels and header labels, and keeps both in
 * step. The constructor builds every widget, then palettes shared by all rows, then lays them out
 * in twips. Typing in a cell writes into the Manifest, and a listener registered on the Manifest
 * copies changed text and colours back into the widgets, touching only what differs from what they
 * already show. Each cell asks the GridHandler to judge typed characters and reports refusals,
 * marked changes and leaving, while arrow keys, double clicks and context menus are handled here
 * or passed on as signals.
 */
#include "ui/main/manifest_grid.h"

#include "ui/main/column_views.h"
#include "ui/main/main_texts.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace dosewick {
namespace {

namespace HeaderLabel = MainTexts::HeaderLabel;

// Sizes in twips, turned into pixels by Twips in layoutCells; a cell is 15 twips taller than the
// row pitch, so neighbouring rows overlap by that much, and row 3, for example, starts at 840 + 3
// × 360 = 1920.
constexpr int rowTop = 840;
constexpr int rowPitch = 360;
constexpr int cellHeight = 375;
// Only the medication column uses this taller height.
constexpr int medicationHeight = 420;
constexpr int headerTop = 450;
constexpr int headerHeight = 375;

// Standard falls through to the palette's Base, the background of an unmarked edit.
QColor reorderColour(ReorderBackground background)
{
    switch (background) {
    case ReorderBackground::Green:
        return toQColor(Colours::Green);
    case ReorderBackground::Red:
        return toQColor(Colours::Red);
    case ReorderBackground::Amber:
        return toQColor(Colours::Amber);
    case ReorderBackground::Standard:
        break;
    }
    return QApplication::palette().color(QPalette::Base);
}

// ButtonFace falls through to the palette's Button colour.
QColor remainingColour(RemainingBackground background)
{
    switch (background) {
    case RemainingBackground::Red:
        return toQColor(Colours::Red);
    case RemainingBackground::Yellow:
        return toQColor(Colours::Yellow);
    case RemainingBackground::ButtonFace:
        break;
    }
    return QApplication::palette().color(QPalette::Button);
}

// Leaves the palette untouched when the role already has the colour, so repeated calls, such as
// painting the headers on each activation, set no palette for nothing.
void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    if (palette.color(role) == colour)
        return;
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

QString cellObjectName(int row, Column column)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(columnView(column).name)).arg(row);
}

ManifestGrid::ManifestGrid(Manifest& manifest, GridHandler& handler, QWidget* parent)
    : QWidget(parent), m_manifest(manifest), m_handler(handler)
{
    // Headers are stored by each view's label index, not by their order in ColumnViews; the event
    // filter lets eventFilter catch double clicks on them.
    for (const ColumnView& view : ColumnViews) {
        auto* header = new QLabel(*view.heading, this);
        header->setObjectName(QStringLiteral("Label1_%1").arg(view.label));
        header->setAutoFillBackground(true);
        header->installEventFilter(this);
        m_headers.at(static_cast<std::size_t>(view.label)) = header;
    }
    // Rem. Qty keeps its own colours: the active-border face with the desktop colour as text.
    setRole(header(HeaderLabel::Remaining), QPalette::Window, QApplication::palette().color(QPalette::Button));
    setRole(header(HeaderLabel::Remaining), QPalette::WindowText, QApplication::palette().color(QPalette::Highlight));

    // Created row after row, so the tab order runs row 0's cells left to right, then row 1's...
    for (int row = 0; row <= MaxRowIndex; ++row) {
        for (int c = 0; c < EditableColumnCount; ++c)
            buildCell(row, static_cast<Column>(c));
        auto* label = new QLabel(this);
        label->setObjectName(cellObjectName(row, Column::Label4));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setIndent(4);
        label->setAutoFillBackground(true);
        QFont font = label->font();
        font.setBold(true);
        // pointSizeF is -1 for a font sized in pixels; such a label only turns bold and keeps its
        // size.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 1.1);
        label->setFont(font);
        m_remaining[static_cast<std::size_t>(row)] = label;
    }
    // Must follow the first row's creation, since it copies the palettes of row 0's reorder cell
    // and Rem. Qty label.
    buildPalettes();
    for (int row = 0; row <= MaxRowIndex; ++row) {
        // The standard colours of a calculated cell, where a style's own differ from them.
        QWidget* reorder = cell({row, Column::reorder});
        // m_shown starts value-initialised, so each enum in it is zero and names palette index
        // zero; these lines make the widgets show exactly that, because mirrorAppearance changes
        // only what differs from m_shown.
        if (reorder->palette() != m_palettes.reorder[0][0])
            reorder->setPalette(m_palettes.reorder[0][0]);
        if (remainingLabel(row)->palette() != m_palettes.remaining[0])
            remainingLabel(row)->setPalette(m_palettes.remaining[0]);
        mirrorAppearance(row);
    }
    // Runs over every column, Rem. Qty included, mirroring each one whose text changed, then the
    // colours when the row's appearance changed.
    m_manifest.addViewListener([this](int row, Manifest::RowChange change) {
        for (int c = 0; c < ColumnCount; ++c)
            if (change.text(static_cast<Column>(c)))
                mirrorText(row, static_cast<Column>(c));
        if (change.appearance)
            mirrorAppearance(row);
    });
    layoutCells();
}

void ManifestGrid::buildCell(int row, Column column)
{
    auto* cell = new FilteredLineEdit(this);
    cell->setObjectName(cellObjectName(row, column));
    cell->setAlignment(columnView(column).alignment | Qt::AlignVCenter);
    cell->setText(m_manifest.text(row, column));
    const CellPosition position{row, column};
    // The position is captured per cell, so the handler knows which cell a typed character is
    // meant for.
    cell->setJudge([this, position](QChar ch) { return m_handler.judgeChar(position, ch); });
    cell->setKeyHook([this, position](int key) { return arrowKey(position, key); });
    connect(cell, &FilteredLineEdit::charRefused, this, [this](const CharVerdict& v) { m_handler.charRefused(v); });
    connect(cell, &FilteredLineEdit::changeMarked, this, [this] { m_handler.changeMarked(); });
    connect(cell, &FilteredLineEdit::doubleClicked, this, [this, position] { Q_EMIT cellDoubleClicked(position); });
    cell->setMenuActions([this, position] { return m_cellMenu ? m_cellMenu(position) : std::vector<FieldAction>{}; });
    // Skipped while returnFocus moves the focus, so a cell the focus only passes through runs no
    // leaving rule.
    connect(cell, &FilteredLineEdit::left, this, [this, position] {
        if (!m_returningFocus)
            m_handler.cellLeft(position);
    });
    // The typed text goes into the Manifest inside a ViewUpdates scope; the listener's mirrorText
    // then finds the cell already showing it and leaves it alone.
    connect(cell, &QLineEdit::textChanged, this, [this, position](const QString& text) {
        const Manifest::ViewUpdates once(m_manifest);
        m_manifest.setText(position.row, position.column, text);
    });
    m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = cell;
}

// Every colour a calculated cell can take, as palettes shared by all rows, so that a change of
// colour is a palette handed over rather than one built.
void ManifestGrid::buildPalettes()
{
    // Every reorder palette starts from row 0's cell palette, so only the two roles set below
    // differ between them.
    const QPalette reorder = cell({0, Column::reorder})->palette();
    for (const ReorderBackground background :
         {ReorderBackground::Standard, ReorderBackground::Green, ReorderBackground::Red, ReorderBackground::Amber})
        for (const ReorderTextColour text : {ReorderTextColour::Standard, ReorderTextColour::Black}) {
            QPalette& palette =
                m_palettes.reorder[static_cast<std::size_t>(background)][static_cast<std::size_t>(text)];
            palette = reorder;
            palette.setColor(QPalette::Base, reorderColour(background));
            // Black text is forced for that style; otherwise the application's own text colour is
            // used.
            palette.setColor(QPalette::Text, text == ReorderTextColour::Black
                                                 ? QColor(Qt::black)
                                                 : QApplication::palette().color(QPalette::Text));
        }
    const QPalette remaining = remainingLabel(0)->palette();
    for (const RemainingBackground background :
         {RemainingBackground::ButtonFace, RemainingBackground::Red, RemainingBackground::Yellow}) {
        QPalette& palette = m_palettes.remaining[static_cast<std::size_t>(background)];
        palette = remaining;
        palette.setColor(QPalette::Window, remainingColour(background));
    }
}

void ManifestGrid::layoutCells()
{
    // Converts twips to pixels for this widget.
    const Twips twips(*this);
    for (const ColumnView& view : ColumnViews) {
        QLabel* label = header(view.label);
        label->setGeometry(twips.rect(view.left, headerTop, view.width, headerHeight));
        // Captions sit against each other, so each must fit its own column.
        fitFontToWidth(*label, label->text() + u' ', label->width());
    }
    for (int row = 0; row <= MaxRowIndex; ++row) {
        const int top = rowTop + rowPitch * row;
        for (int c = 0; c < EditableColumnCount; ++c) {
            const auto column = static_cast<Column>(c);
            // The Rem. Qty label below keeps the plain cell height even in this column's rows.
            const int height = column == Column::medname ? medicationHeight : cellHeight;
            cell({row, column})
                ->setGeometry(twips.rect(columnView(column).left, top, columnView(column).width, height));
        }
        const ColumnView& rem = columnView(Column::Label4);
        remainingLabel(row)->setGeometry(twips.rect(rem.left, top, rem.width, cellHeight));
    }
    // As wide a margin on the right as on the left.
    setMinimumSize(twips(ColumnsRight + ColumnViews.front().left),
                   twips(rowTop + rowPitch * MaxRowIndex + medicationHeight));
}

FilteredLineEdit* ManifestGrid::cell(CellPosition position) const
{
    return m_cells[static_cast<std::size_t>(position.row)][static_cast<std::size_t>(position.column)];
}

std::optional<CellPosition> ManifestGrid::positionOf(const QWidget* widget) const
{
    // A linear search over every edit cell; a header, a Rem. Qty label or any other widget gives
    // none.
    for (int row = 0; row <= MaxRowIndex; ++row)
        for (int c = 0; c < EditableColumnCount; ++c)
            if (m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] == widget)
                return CellPosition{row, static_cast<Column>(c)};
    return std::nullopt;
}

QWidget* ManifestGrid::lastCell() const
{
    // The bottom row's last editable column.
    return cell({MaxRowIndex, static_cast<Column>(EditableColumnCount - 1)});
}

void ManifestGrid::paintHeaders()
{
    // The headings of the calculated labels keep their own colours.
    for (int c = 0; c < EditableColumnCount; ++c) {
        // Only the headings of editable columns are painted here, each found through its column's
        // label index.
        QLabel* heading = header(columnView(static_cast<Column>(c)).label);
        setRole(heading, QPalette::Window, Qt::black);
        setRole(heading, QPalette::WindowText, Qt::white);
    }
}

void ManifestGrid::showQuantityHeaderAsCurrent(bool current)
{
    QLabel* quantity = header(HeaderLabel::Quantity);
    // Off, the heading goes back to the column's own caption.
    quantity->setText(current ? MainTexts::CurrentCaption : *columnView(Column::qty).heading);
    setRole(quantity, QPalette::Window, current ? toQColor(Colours::Green) : QColor(Qt::black));
    // White on pure green can hardly be read.
    setRole(quantity, QPalette::WindowText, current ? QColor(Qt::black) : QColor(Qt::white));
}

void ManifestGrid::returnFocus(CellPosition position)
{
    // The flag is up only while setFocus moves the focus, so any left signal raised during that
    // move is ignored.
    m_returningFocus = true;
    cell(position)->setFocus(Qt::OtherFocusReason);
    m_returningFocus = false;
    // What is typed next replaces the text that must be mended.
    cell(position)->selectAll();
}

// Returns true only when the focus moved, telling the cell the key is used; any other key, or an
// arrow for which arrowTarget finds no cell, returns false so the cell handles the key itself.
bool ManifestGrid::arrowKey(CellPosition from, int key)
{
    std::optional<CellPosition> target;
    switch (key) {
    case Qt::Key_Left:
        target = arrowTarget(from, ArrowKey::Left);
        break;
    case Qt::Key_Up:
        target = arrowTarget(from, ArrowKey::Up);
        break;
    case Qt::Key_Right:
        target = arrowTarget(from, ArrowKey::Right);
        break;
    case Qt::Key_Down:
        target = arrowTarget(from, ArrowKey::Down);
        break;
    default:
        return false;
    }
    if (!target)
        return false;
    cell(*target)->setFocus(Qt::OtherFocusReason);
    return true;
}

void ManifestGrid::mirrorText(int row, Column column)
{
    const QString& text = m_manifest.text(row, column);
    // Rem. Qty is shown by a label, not an edit cell.
    if (column == Column::Label4) {
        if (remainingLabel(row)->text() != text)
            remainingLabel(row)->setText(text);
        return;
    }
    FilteredLineEdit* edit = cell({row, column});
    // Comparing first keeps a cell being typed in from having its text set again, which would put
    // the cursor at the end.
    if (edit->text() != text)
        edit->setText(text);
}

void ManifestGrid::mirrorAppearance(int row)
{
    const RowAppearance& wanted = m_manifest.appearance(row);
    RowAppearance& shown = m_shown[static_cast<std::size_t>(row)];
    FilteredLineEdit* reorder = cell({row, Column::reorder});
    // The shared palette is picked by background, then text colour, as buildPalettes filled them.
    if (wanted.reorderBackground != shown.reorderBackground || wanted.reorderText != shown.reorderText)
        reorder->setPalette(m_palettes.reorder[static_cast<std::size_t>(wanted.reorderBackground)]
                                              [static_cast<std::size_t>(wanted.reorderText)]);
    if (wanted.reorderBold != shown.reorderBold) {
        QFont font = reorder->font();
        font.setBold(wanted.reorderBold);
        reorder->setFont(font);
    }
    if (wanted.remainingBackground != shown.remainingBackground)
        remainingLabel(row)->setPalette(m_palettes.remaining[static_cast<std::size_t>(wanted.remainingBackground)]);
    // Recorded so the next call changes only what differs again.
    shown = wanted;
}

bool ManifestGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a header emits its label index and is consumed; every other event, and any
    // double click elsewhere, takes the usual path.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < ColumnCount; ++i)
            if (watched == m_headers[static_cast<std::size_t>(i)]) {
                Q_EMIT headerDoubleClicked(i);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

} // namespace dosewick

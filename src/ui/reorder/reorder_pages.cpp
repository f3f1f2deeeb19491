/*
 * Lays out the re-order list as a paper table and draws it page by page on a printer or PDF
 * device. Pages builds one Row per entry and per total of each pharmacy group. measure sets each
 * row's height from its cells' wrapped text at their column widths. draw first splits the rows
 * into pages below a repeated header, then paints each page: heading, pharmacy line, the
 * column-heading row, the table, and "page N of M". Text goes into the shared PageText, which
 * keeps layouts across pages; finishPage flushes what is queued once per page. drawReorderList
 * sets the paper layout before Pages reads the printable area.
 */
#include "ui/reorder/reorder_pages.h"

#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "ui/reorder/page_text.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <array>
#include <optional>
#include <vector>

namespace dosewick {
namespace {

// Shares of the table's width, by ReorderColumn; the texts that grow (names, strengths, the
// urgency in words) get the room, and wrap where they need more.
constexpr std::array<double, ReorderColumn::Count> columnShare = {3.6, 2.0, 1.5, 0.8, 1.1, 1.8, 1.1, 0.7, 0.9, 1.0};

// One table cell on paper: its text, an optional fill colour, alignment, weight, and the columns
// it covers.
struct Cell
{
    QString text;
    std::optional<QColor> background;
    bool right = false;
    bool bold = false;
    int column = 0; // the first column it covers, set when its row is measured
    int span = 1;
};

// One row of the table: its cells from the first column on. A line that stands instead of a
// medication, and a total's persons, span the columns they need.
struct Row
{
    std::vector<Cell> cells;
    double height = 0;

    // True when `edge` lies strictly inside a cell. For example, a cell at column 1 with span 9
    // crosses edges 2 to 9, but not 1 or 10.
    [[nodiscard]] bool crosses(int edge) const
    {
        return std::any_of(cells.begin(), cells.end(),
                           [&](const Cell& c) { return c.column < edge && edge < c.column + c.span; });
    }
};

// One printed page: the group it belongs to, whether it continues that group from an earlier page,
// and pointers into that group's rows.
struct Page
{
    std::size_t group = 0;
    bool continued = false;
    std::vector<const Row*> rows;
};

class Pages
{
public:
    // The padding is 0.8 mm in device pixels; at 600 dpi that is 600 × 0.8 / 25.4 ≈ 18.9 pixels.
    Pages(QPagedPaintDevice& device, const ReorderList& list)
        : m_device(device), m_list(list), m_text(device, device.logicalDpiX() * 0.8 / 25.4)
    {
        // The printable rectangle, in device pixels, fixes the page's width and height for every
        // later measure.
        const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
        m_width = area.width();
        m_height = area.height();
        m_body = font(8.5, false);
        m_boldBody = font(8.5, true);
        m_heading = font(13, true);
        m_groupFont = font(10.5, true);
        double left = 0;
        double total = 0;
        // The shares add up to 14.5. On a 2000-pixel page, the first column is 2000 × 3.6 / 14.5 ≈
        // 496.6 pixels wide.
        for (const double share : columnShare)
            total += share;
        for (int c = 0; c < ReorderColumn::Count; ++c) {
            m_columnLeft[static_cast<std::size_t>(c)] = left;
            left += m_width * columnShare[static_cast<std::size_t>(c)] / total;
        }
        // The last edge is set to the exact width, so that summing floating-point widths cannot
        // leave a gap at the right.
        m_columnLeft[ReorderColumn::Count] = m_width;
    }

    bool draw();

private:
    QFont font(double points, bool bold) const
    {
        QFont f(QStringLiteral("sans-serif"), 1, bold ? QFont::Bold : QFont::Normal);
        f.setPointSizeF(points);
        // Ligatures would turn "fi" into one glyph that a search of the PDF cannot find; Latin
        // text needs no other shaping.
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }
    QRectF cellBox(const Cell& cell, double top, double height) const
    {
        const auto edge = [&](int column) { return m_columnLeft[static_cast<std::size_t>(column)]; };
        // A cell's box runs from its first column's left edge to the left edge of the column after
        // its span. m_columnLeft has Count + 1 entries, so a span that reaches the last column
        // ends at m_width.
        return {edge(cell.column), top, edge(cell.column + cell.span) - edge(cell.column), height};
    }
    const QFont& cellFont(const Cell& cell) const { return cell.bold ? m_boldBody : m_body; }
    // Pages methods are const, but measuring and drawing fill PageText's cache and page batch,
    // which is why m_text is mutable.
    double textHeight(const QString& text, const QFont& font, double width) const
    {
        return m_text.height(text, font, width);
    }
    void drawText(const QRectF& box, const QString& text, const QFont& font, bool right) const
    {
        m_text.add(box, text, font, right);
    }
    // The table's rows from `top` down: the coloured cells, the texts, then the grid in one stroke,
    // which keeps a page's drawing commands (and the PDF) small.
    void drawTable(QPainter& painter, const std::vector<const Row*>& rows, double top) const;

    Row headingRow() const;
    Row entryRow(const ReorderEntry& entry) const;
    Row totalRow(const MedicationTotal& total) const;
    void measure(Row& row) const;
    double headerHeight(const QString& groupLine) const;

    QPagedPaintDevice& m_device;
    const ReorderList& m_list;
    double m_width = 0;
    double m_height = 0;
    QFont m_body, m_boldBody, m_heading, m_groupFont;
    std::array<double, ReorderColumn::Count + 1> m_columnLeft{};
    mutable PageText m_text;
};

Row Pages::headingRow() const
{
    Row row;
    for (const QString& heading : reorderColumnHeadings())
        row.cells.push_back({.text = heading, .background = QColor(230, 230, 230), .bold = true});
    measure(row);
    return row;
}

Row Pages::entryRow(const ReorderEntry& entry) const
{
    Row row;
    QString person = entry.person;
    // The line separators force breaks inside the person's cell, so the details and the
    // not-yet-saved note each start a line of their own.
    if (const QString details = personDetailsText(entry); !details.isEmpty())
        person += QChar::LineSeparator + details;
    if (entry.unsaved)
        person += QChar::LineSeparator + ReorderTexts::NotYetSaved;
    // A problem line keeps the person's cell, and one bold cell covers all the other Count - 1
    // columns.
    if (entry.isProblem()) {
        row.cells = {{.text = person}, {.text = entry.problem, .bold = true, .span = ReorderColumn::Count - 1}};
        measure(row);
        return row;
    }
    const QStringList cells = reorderEntryCells(entry);
    // A tint of the window's colour: black text stays readable on it, in grey too, and the printer
    // spends little ink on it.
    const RgbColour colour = urgencyColour(entry.urgency);
    // Keeps 45 % of each channel's distance from white. For example, channel 0 becomes 255 - 255 ×
    // 45 / 100 = 141 in integers, and 200 becomes 255 - 24 = 231.
    const auto tint = [](int channel) { return 255 - (255 - channel) * 45 / 100; };
    const QColor paperColour(tint(colour.red), tint(colour.green), tint(colour.blue));
    for (int c = 0; c < cells.size(); ++c) {
        Cell cell{.text = c == ReorderColumn::Person ? person : cells.at(c), .right = isNumberColumn(c)};
        if (c == ReorderColumn::Medication && !entry.countNote.isEmpty())
            cell.text += QChar::LineSeparator + entry.countNote;
        // Only the re-order-by and urgency cells are coloured, and as-needed medications get no
        // colour.
        if ((c == ReorderColumn::ReorderBy || c == ReorderColumn::Urgency) && !entry.asNeeded())
            cell.background = paperColour;
        row.cells.push_back(cell);
    }
    measure(row);
    return row;
}

// A total: its medication and quantity in their columns, the persons it sums across the rest.
Row Pages::totalRow(const MedicationTotal& total) const
{
    Row row;
    const QStringList cells = reorderTotalCells(total);
    // The cells before the Urgency column are filled one by one; after them a single cell spans
    // Count - Urgency columns.
    for (int c = 0; c < ReorderColumn::Urgency; ++c)
        row.cells.push_back({.text = cells.at(c), .right = isNumberColumn(c), .bold = true});
    row.cells.push_back({.text = ReorderTexts::TotalFor.arg(total.persons.join(QStringLiteral(", "))),
                         .bold = true,
                         .span = ReorderColumn::Count - ReorderColumn::Urgency});
    measure(row);
    return row;
}

// Columns are given out as a running sum of spans, so the cells' spans together must not go past
// Count. The row's height is its tallest cell's wrapped text at that cell's own box width; the
// box's top and height are not used here.
void Pages::measure(Row& row) const
{
    row.height = 0;
    int column = 0;
    for (Cell& cell : row.cells) {
        cell.column = column;
        column += cell.span;
        row.height =
            std::max(row.height, m_text.height(cell.text, cellFont(cell), cellBox(cell, 0, 0).width(), cell.right));
    }
}

double Pages::headerHeight(const QString& groupLine) const
{
    // The space above the table: the list's heading plus the pharmacy line, each wrapped to the
    // full width.
    return textHeight(reorderListHeading(m_list, m_list.pattern), m_heading, m_width) +
           textHeight(groupLine, m_groupFont, m_width);
}

void Pages::drawTable(QPainter& painter, const std::vector<const Row*>& rows, double top) const
{
    double y = top;
    for (const Row* row : rows) {
        for (const Cell& cell : row->cells) {
            const QRectF box = cellBox(cell, y, row->height);
            if (cell.background)
                painter.fillRect(box, *cell.background);
            drawText(box, cell.text, cellFont(cell), cell.right);
        }
        y += row->height;
    }
    // One horizontal line along the table's top, then one at the bottom of each row.
    QList<QLineF> grid{QLineF(0, top, m_width, top)};
    y = top;
    for (const Row* row : rows) {
        y += row->height;
        grid.append(QLineF(0, y, m_width, y));
    }
    // Each column's edge, broken only where a cell spans across it.
    for (int edge = 0; edge <= ReorderColumn::Count; ++edge) {
        const double x = m_columnLeft[static_cast<std::size_t>(edge)];
        double from = top;
        y = top;
        for (const Row* row : rows) {
            // At a spanned edge the current segment ends at the row's top and a new one starts
            // below the row. A problem row thus breaks edges 2 to Count - 1 only for its own
            // height.
            if (row->crosses(edge)) {
                if (y > from)
                    grid.append(QLineF(x, from, x, y));
                from = y + row->height;
            }
            y += row->height;
        }
        if (y > from)
            grid.append(QLineF(x, from, x, y));
    }
    // A pen of width 0 is a cosmetic pen, the thinnest line the device draws.
    painter.setPen(QPen(QColor(120, 120, 120), 0));
    painter.drawLines(grid);
}

bool Pages::draw()
{
    const Row headings = headingRow();
    // The footer is as tall as one line of the body font.
    const double footer = textHeight(QStringLiteral("page 1 of 1"), m_body, m_width);
    // Each group's rows are all built before any page points at them, and the outer vector is
    // sized up front, so the Row pointers kept in pages stay valid.
    std::vector<std::vector<Row>> rows(m_list.groups.size());
    std::vector<Page> pages;
    for (std::size_t g = 0; g < m_list.groups.size(); ++g) {
        const PharmacyGroup& group = m_list.groups[g];
        for (const ReorderEntry& entry : group.entries)
            rows[g].push_back(entryRow(entry));
        for (const MedicationTotal& total : group.totals)
            rows[g].push_back(totalRow(total));
        // A pharmacy starts on a page of its own, so that its pages can be handed over alone.
        const double top = headerHeight(pharmacyLine(group)) + headings.height;
        // Every group starts a page of its own, even a group with no rows, which then gets only
        // the headings.
        pages.push_back({g, false, {}});
        double y = top;
        for (const Row& row : rows[g]) {
            // A new page is started only when the current one already holds a row. A row taller
            // than the page therefore still goes on a page alone rather than forcing endless new
            // pages.
            if (!pages.back().rows.empty() && y + row.height > m_height - footer) {
                pages.push_back({g, true, {}});
                y = top;
            }
            pages.back().rows.push_back(&row);
            y += row.height;
        }
    }

    QPainter painter;
    // If the device cannot be painted on, false is returned and nothing is drawn.
    if (!painter.begin(&m_device))
        return false;
    const QString heading = reorderListHeading(m_list, m_list.pattern);
    // Queues the right-aligned page number in the footer, then draws everything queued for the
    // page in black, in one go.
    const auto finishPage = [&](std::size_t page, std::size_t count) {
        drawText(QRectF(0, m_height - footer, m_width, footer),
                 QStringLiteral("page %1 of %2").arg(page + 1).arg(count), m_body, true);
        painter.setPen(Qt::black);
        m_text.draw(painter);
    };
    // This happens only when the list has no groups: one page with the heading and either the
    // list's error or the nothing-to-order text.
    if (pages.empty()) {
        drawText(QRectF(0, 0, m_width, m_height), heading, m_heading, false);
        const double top = textHeight(heading, m_heading, m_width);
        drawText(QRectF(0, top, m_width, m_height - top),
                 m_list.error.isEmpty() ? ReorderTexts::NothingToOrder : m_list.error, m_groupFont, false);
        finishPage(0, 1);
        return painter.end();
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The device is already on its first page, so new pages are asked for only from the second
        // page on.
        if (p > 0 && !m_device.newPage())
            return false;
        const Page& page = pages[p];
        QString groupLine = pharmacyLine(m_list.groups[page.group]);
        if (page.continued)
            groupLine += QStringLiteral(" (continued)");
        double y = 0;
        drawText(QRectF(0, y, m_width, m_height), heading, m_heading, false);
        y += textHeight(heading, m_heading, m_width);
        drawText(QRectF(0, y, m_width, m_height), groupLine, m_groupFont, false);
        y += textHeight(groupLine, m_groupFont, m_width);
        // Each page's table begins with the column-heading row.
        std::vector<const Row*> table{&headings};
        table.insert(table.end(), page.rows.begin(), page.rows.end());
        drawTable(painter, table, y);
        finishPage(p, pages.size());
    }
    return painter.end();
}

} // namespace

QPageLayout reorderPageLayout(const QLocale& locale)
{
    // Letter for US units, A4 otherwise.
    const QPageSize size(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
    return {size, QPageLayout::Landscape, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter};
}

bool drawReorderList(QPagedPaintDevice& device, const ReorderList& list)
{
    // The layout must be set before Pages is built, because its constructor reads the printable
    // area.
    device.setPageLayout(reorderPageLayout());
    return Pages(device, list).draw();
}

Printout reorderListPrintout(const ReorderList& list)
{
    // A copy of the list: the window may be rebuilt before the pages are drawn.
    return Printout::ofPages([list](QPagedPaintDevice& device) { return drawReorderList(device, list); },
                             reorderListHeading(list, list.pattern));
}

} // namespace dosewick

#include "ui/reorder/reorder_pages.h"

#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <array>
#include <optional>
#include <vector>

namespace dosewick {
namespace {

// Shares of the table's width, by ReorderColumn; the texts that grow (names, strengths, the
// urgency in words) get the room, and wrap where they need more.
constexpr std::array<double, ReorderColumn::Count> columnShare = {2.5, 2.4, 1.3, 0.9, 1.1, 1.9, 1.1, 0.8, 1.0, 1.1};

struct Cell
{
    QString text;
    std::optional<QColor> background;
    bool right = false;
};

// One row of the table: its cells by column; a line that stands instead of a medication has the
// person and one cell spanning the rest.
struct Row
{
    std::vector<Cell> cells;
    bool spanning = false;
    bool bold = false;
    double height = 0;
};

struct Page
{
    std::size_t group = 0;
    bool continued = false;
    std::vector<const Row*> rows;
};

class Pages
{
public:
    Pages(QPagedPaintDevice& device, const ReorderList& list) : m_device(device), m_list(list)
    {
        const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
        m_width = area.width();
        m_height = area.height();
        m_padding = device.logicalDpiX() * 0.8 / 25.4;
        m_body = font(8.5, false);
        m_boldBody = font(8.5, true);
        m_heading = font(13, true);
        m_groupFont = font(10.5, true);
        double left = 0;
        double total = 0;
        for (const double share : columnShare)
            total += share;
        for (int c = 0; c < ReorderColumn::Count; ++c) {
            m_columnLeft[static_cast<std::size_t>(c)] = left;
            left += m_width * columnShare[static_cast<std::size_t>(c)] / total;
        }
        m_columnLeft[ReorderColumn::Count] = m_width;
    }

    bool draw();

private:
    QFont font(double points, bool bold) const
    {
        QFont f(QStringLiteral("sans-serif"), 1, bold ? QFont::Bold : QFont::Normal);
        f.setPointSizeF(points);
        // Ligatures would turn "fi" into one glyph that a search of the PDF cannot find.
        f.setLetterSpacing(QFont::PercentageSpacing, 100.001);
        return f;
    }
    double columnWidth(int first, int last) const
    {
        return m_columnLeft[static_cast<std::size_t>(last) + 1] - m_columnLeft[static_cast<std::size_t>(first)];
    }
    // Lays `text` out in `width`, broken at word boundaries or anywhere a word is too long.
    double layOut(QTextLayout& layout, double width, bool right) const;
    double textHeight(const QString& text, const QFont& font, double width) const
    {
        QTextLayout layout(text, font, &m_device);
        return layOut(layout, width - 2 * m_padding, false) + 2 * m_padding;
    }
    void drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, bool right) const;
    void drawRow(QPainter& painter, const Row& row, double top) const;

    Row headingRow() const;
    Row entryRow(const ReorderEntry& entry) const;
    Row totalRow(const MedicationTotal& total) const;
    void measure(Row& row) const;
    double headerHeight(const QString& groupLine) const;

    QPagedPaintDevice& m_device;
    const ReorderList& m_list;
    double m_width = 0;
    double m_height = 0;
    double m_padding = 0;
    QFont m_body, m_boldBody, m_heading, m_groupFont;
    std::array<double, ReorderColumn::Count + 1> m_columnLeft{};
};

double Pages::layOut(QTextLayout& layout, double width, bool right) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition({0, y});
        y += line.height();
    }
    layout.endLayout();
    return y;
}

void Pages::drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, bool right) const
{
    QTextLayout layout(text, font, &m_device);
    layOut(layout, box.width() - 2 * m_padding, right);
    layout.draw(&painter, box.topLeft() + QPointF(m_padding, m_padding));
}

Row Pages::headingRow() const
{
    Row row;
    for (const QString& heading : reorderColumnHeadings())
        row.cells.push_back({heading, QColor(230, 230, 230), false});
    row.bold = true;
    measure(row);
    return row;
}

Row Pages::entryRow(const ReorderEntry& entry) const
{
    Row row;
    QString person = entry.person;
    if (const QString details = personDetailsText(entry); !details.isEmpty())
        person += QChar::LineSeparator + details;
    if (entry.unsaved)
        person += QChar::LineSeparator + ReorderTexts::NotYetSaved;
    if (entry.isProblem()) {
        row.cells = {{person, {}, false}, {entry.problem, {}, false}};
        row.spanning = true;
        measure(row);
        return row;
    }
    const QStringList cells = reorderEntryCells(entry);
    const RgbColour colour = urgencyColour(entry.urgency);
    for (int c = 0; c < cells.size(); ++c) {
        Cell cell{c == ReorderColumn::Person ? person : cells.at(c), {}, isNumberColumn(c)};
        if ((c == ReorderColumn::ReorderBy || c == ReorderColumn::Urgency) && !entry.asNeeded())
            cell.background = QColor(colour.red, colour.green, colour.blue);
        row.cells.push_back(cell);
    }
    measure(row);
    return row;
}

Row Pages::totalRow(const MedicationTotal& total) const
{
    Row row;
    const QStringList cells = reorderTotalCells(total);
    for (int c = 0; c < cells.size(); ++c)
        row.cells.push_back({cells.at(c), {}, isNumberColumn(c)});
    row.cells[ReorderColumn::Urgency].text = ReorderTexts::TotalFor.arg(total.persons.join(QStringLiteral(", ")));
    row.bold = true;
    measure(row);
    return row;
}

void Pages::measure(Row& row) const
{
    const QFont& font = row.bold ? m_boldBody : m_body;
    row.height = 0;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const int last = row.spanning && c == 1 ? ReorderColumn::Count - 1 : static_cast<int>(c);
        row.height = std::max(row.height, textHeight(row.cells[c].text, font, columnWidth(static_cast<int>(c), last)));
    }
}

double Pages::headerHeight(const QString& groupLine) const
{
    return textHeight(reorderListHeading(m_list, m_list.pattern), m_heading, m_width) +
           textHeight(groupLine, m_groupFont, m_width);
}

void Pages::drawRow(QPainter& painter, const Row& row, double top) const
{
    const QFont& font = row.bold ? m_boldBody : m_body;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const int first = static_cast<int>(c);
        const int last = row.spanning && c == 1 ? ReorderColumn::Count - 1 : first;
        const QRectF box(m_columnLeft[c], top, columnWidth(first, last), row.height);
        if (row.cells[c].background)
            painter.fillRect(box, *row.cells[c].background);
        painter.setPen(QPen(QColor(120, 120, 120), 0));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        drawText(painter, box, row.cells[c].text, row.spanning && c == 1 ? m_boldBody : font, row.cells[c].right);
    }
}

bool Pages::draw()
{
    const Row headings = headingRow();
    const double footer = textHeight(QStringLiteral("page 1 of 1"), m_body, m_width);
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
        pages.push_back({g, false, {}});
        double y = top;
        for (const Row& row : rows[g]) {
            if (!pages.back().rows.empty() && y + row.height > m_height - footer) {
                pages.push_back({g, true, {}});
                y = top;
            }
            pages.back().rows.push_back(&row);
            y += row.height;
        }
    }

    QPainter painter;
    if (!painter.begin(&m_device))
        return false;
    painter.setPen(Qt::black);
    const QString heading = reorderListHeading(m_list, m_list.pattern);
    const auto drawFooter = [&](std::size_t page, std::size_t count) {
        drawText(painter, QRectF(0, m_height - footer, m_width, footer),
                 QStringLiteral("page %1 of %2").arg(page + 1).arg(count), m_body, true);
    };
    if (pages.empty()) {
        drawText(painter, QRectF(0, 0, m_width, m_height), heading, m_heading, false);
        const double top = textHeight(heading, m_heading, m_width);
        drawText(painter, QRectF(0, top, m_width, m_height - top),
                 m_list.error.isEmpty() ? ReorderTexts::NothingToOrder : m_list.error, m_groupFont, false);
        drawFooter(0, 1);
        return painter.end();
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !m_device.newPage())
            return false;
        const Page& page = pages[p];
        QString groupLine = pharmacyLine(m_list.groups[page.group]);
        if (page.continued)
            groupLine += QStringLiteral(" (continued)");
        double y = 0;
        drawText(painter, QRectF(0, y, m_width, m_height), heading, m_heading, false);
        y += textHeight(heading, m_heading, m_width);
        drawText(painter, QRectF(0, y, m_width, m_height), groupLine, m_groupFont, false);
        y += textHeight(groupLine, m_groupFont, m_width);
        drawRow(painter, headings, y);
        y += headings.height;
        for (const Row* row : page.rows) {
            drawRow(painter, *row, y);
            y += row->height;
        }
        drawFooter(p, pages.size());
    }
    return painter.end();
}

} // namespace

QPageLayout reorderPageLayout(const QLocale& locale)
{
    const QPageSize size(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
    return {size, QPageLayout::Landscape, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter};
}

bool drawReorderList(QPagedPaintDevice& device, const ReorderList& list)
{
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

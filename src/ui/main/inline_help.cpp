/*
 * Shows a help sentence on a label as the pointer moves over the main window, and sets tooltips
 * while a checkbox is ticked. The constructor registers each cell, Rem. Qty label, heading and
 * button in a hash from control to its help, and installs itself as the event filter of each. The
 * window and the grid get the filter as well, but have no entry in the hash, so movement over them
 * counts as background. The font of the help line is fitted to the longest registered sentence.
 * show() serves F1 from the same hash.
 */
#include "ui/main/inline_help.h"

#include "ui/main/column_views.h"
#include "ui/main/help_texts.h"
#include "ui/main/manifest_grid.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>

namespace dosewick {

InlineHelp::InlineHelp(QWidget& window, ManifestGrid& grid, QLabel& line, QCheckBox& tick,
                       const std::array<QPushButton*, MainTexts::MainButton::Count>& buttons,
                       QPushButton& knowledgeBase)
    : QObject(&window), m_window(window), m_grid(grid), m_line(line), m_tick(tick)
{
    // Rows 0 through MaxRowIndex inclusive. Each cell is registered with Described::No, so its
    // accessible description keeps only the keys.
    for (int row = 0; row <= MaxRowIndex; ++row) {
        for (int c = 0; c < EditableColumnCount; ++c) {
            const HelpTexts::HelpPair& help = *columnView(static_cast<Column>(c)).help;
            add(grid.cell({row, static_cast<Column>(c)}), help.line, help.tip, true, Described::No);
        }
        // Each Rem. Qty label reuses the help of the Label4 column.
        const HelpTexts::HelpPair& remaining = *columnView(Column::Label4).help;
        add(grid.remainingLabel(row), remaining.line, remaining.tip, true);
    }
    for (const ColumnView& view : ColumnViews)
        if (view.headingHelp)
            add(grid.header(view.label), view.headingHelp->line, view.headingHelp->tip, true);
    // Button i takes HelpTexts::Buttons[i], with hasTip false, so the filter never touches these
    // buttons' tooltips.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        add(buttons[i], HelpTexts::Buttons[i], {}, false);
    add(&knowledgeBase, HelpTexts::KnowledgeBase, {}, false);

    // Pointer movement over the background empties the line; over any other control it changes nothing.
    for (QWidget* background : {&window, static_cast<QWidget*>(&grid)}) {
        background->setMouseTracking(true);
        background->installEventFilter(this);
    }

    m_tick.setChecked(true);
    m_tick.setToolTip(HelpTexts::InlineHelpTip);
    m_line.setAutoFillBackground(true);
    QPalette red = m_line.palette();
    red.setColor(QPalette::Window, QColor(255, 128, 128));
    m_line.setPalette(red);
    m_line.setFont(designFont(QStringLiteral("MS Sans Serif"), QStringLiteral("sans-serif"), 9.75, true));
    // The longest text decides the font, so that no help sentence is ever cut off.
    QSet<QString> lines;
    for (const Help& help : std::as_const(m_help))
        lines.insert(help.line);
    QString longest;
    int widest = 0;
    for (const QString& line : std::as_const(lines))
        if (const int width = m_line.fontMetrics().horizontalAdvance(line); width > widest) {
            widest = width;
            longest = line;
        }
    // The trailing space leaves a margin. The fit uses the label's width at construction time.
    fitFontToWidth(m_line, longest + u' ', m_line.width());
}

void InlineHelp::add(QWidget* control, const QString& line, const QString& tip, bool hasTip, Described described)
{
    const Help help{HelpTexts::displayedHelp(line), HelpTexts::displayedHelp(tip), hasTip};
    // A control registered twice keeps only its last help.
    m_help.insert(control, help);
    if (described == Described::Yes)
        setDescriptionPart(*control, DescriptionPart::Help, help.line);
    // Mouse tracking lets a MouseMove arrive without a button pressed.
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

QString InlineHelp::show(const QWidget* control)
{
    const auto found = m_help.constFind(control);
    // For an unregistered control, an empty string is returned and the line is left as it was.
    if (found == m_help.constEnd())
        return {};
    m_line.setText(found->line);
    return found->line;
}

bool InlineHelp::overBackground(const QPoint& globalPosition) const
{
    // childAt returns the deepest child. A null result is the bare window; the grid itself means
    // its own background, not a cell.
    const QWidget* under = m_window.childAt(m_window.mapFromGlobal(globalPosition));
    return under == nullptr || under == &m_grid;
}

bool InlineHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Returns false on every path, so each watched control still receives all of its events.
    if (event->type() != QEvent::MouseMove)
        return false;
    const auto found = m_help.constFind(watched);
    if (found != m_help.constEnd()) {
        m_line.setText(found->line);
        // The tooltip is set again on each move, so unticking the box clears it only when the
        // pointer next moves over that control.
        if (found->hasTip)
            static_cast<QWidget*>(watched)->setToolTip(m_tick.isChecked() ? found->tip : QString());
    } else if (overBackground(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
        m_line.clear();
    }
    return false;
}

} // namespace dosewick

/*
 * Keeps the button's caption showing how many medications are red, and opens the re-order list
 * window when the button is clicked. refreshCount asks the RedCounter for a count from the data
 * folder, today's date, the date pattern and any unsaved table. When the count is above zero, the
 * caption, tooltip and reader help switch to bold red texts that carry the number. fitCaption then
 * shrinks the font until the caption fits, and it runs again on every resize. openList runs the
 * window modally and counts again once it closes.
 */
#include "ui/reorder/reorder_list_button.h"

#include "platform/desktop.h"
#include "ui/reorder/reorder_window_texts.h"
#include "ui/widgets/reader_names.h"

#include <QApplication>
#include <QFontMetrics>
#include <utility>

namespace dosewick {

ReorderListButton::ReorderListButton(const Folders& folders, Desktop& desktop, DatePattern pattern,
                                     std::function<std::optional<ShownManifest>()> unsavedTable, QWidget* parent)
    : QPushButton(ReorderWindowTexts::ButtonCaption, parent), m_folders(folders), m_desktop(desktop),
      m_pattern(pattern), m_unsavedTable(std::move(unsavedTable))
{
    setObjectName(QStringLiteral("reorderList"));
    setAccessibleName(QStringLiteral("Re-order List"));
    setToolTip(ReorderWindowTexts::ButtonTip);
    setAutoDefault(false);
    // The lambda ignores the clicked signal's checked argument and just opens the list.
    connect(this, &QPushButton::clicked, this, [this] { openList(); });
}

ReorderListButton::~ReorderListButton() = default;

void ReorderListButton::refreshCount()
{
    const std::optional<ShownManifest> unsaved = m_unsavedTable ? m_unsavedTable() : std::nullopt;
    // The counter is a member, so it lasts from one count to the next rather than starting afresh
    // each time.
    m_redCount = m_counter.count(m_folders.dataFolder(), m_desktop.today(), m_pattern, unsaved);
    // The window's font, which is smaller where the window was fitted to a small screen.
    QFont font = parentWidget() ? parentWidget()->font() : QApplication::font(this);
    font.setBold(m_redCount > 0);
    setFont(font);
    // The palette is taken fresh from the application, so the red text colour does not linger once
    // the count drops to zero.
    QPalette colours = QApplication::palette(this);
    if (m_redCount > 0)
        colours.setColor(QPalette::ButtonText, QColor(176, 0, 0));
    setPalette(colours);
    if (m_redCount > 0) {
        setText(ReorderWindowTexts::ButtonCaptionCount.arg(m_redCount));
        setToolTip(ReorderWindowTexts::ButtonTipCount.arg(m_redCount));
        // Screen readers get the same help text as the tooltip.
        setDescriptionPart(*this, DescriptionPart::Help, ReorderWindowTexts::ButtonTipCount.arg(m_redCount));
    } else {
        setText(ReorderWindowTexts::ButtonCaption);
        setToolTip(ReorderWindowTexts::ButtonTip);
        setDescriptionPart(*this, DescriptionPart::Help, ReorderWindowTexts::ButtonTip);
    }
    fitCaption();
}

void ReorderListButton::openList()
{
    ReorderWindow window({m_folders.dataFolder(), m_desktop, m_pattern, m_unsavedTable, m_folders.history()},
                         this->window());
    window.exec();
    // exec returns only after the window closes, so the count is redone after whatever the user
    // did in it.
    refreshCount();
}

void ReorderListButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    fitCaption();
}

// Both lines must fit the button of the design's gap; the font shrinks in quarter points until
// they do, but never below 6 points.
void ReorderListButton::fitCaption()
{
    QFont font = this->font();
    // A font sized in pixels reports a point size of -1, and a button that has not been laid out
    // has no width, so there is nothing to fit yet.
    if (font.pointSizeF() <= 0 || width() <= 0)
        return;
    const QStringList lines = text().split(u'\n');
    const auto fits = [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > width() - 6)
                return false;
        return metrics.lineSpacing() * lines.size() <= height() - 2;
    };
    // For example, a 9-point caption that first fits at 8.5 points is tried at 9, then 8.75, then
    // 8.5.
    while (font.pointSizeF() > 6.0 && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    setFont(font);
}

} // namespace dosewick

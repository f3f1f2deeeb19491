/*
 * Builds a fixed-size dialog that shows a checklist in three dose-time columns, where each line is
 * an entry label beside a dose label, all placed in twips from the design constants. The
 * constructor builds the checklist from the manifest and has build() create every label and both
 * buttons for the checklist's line count. It then writes the name line and lets fill() set each
 * slot's texts and reader names, and fits the window to the screen last. Labels are kept by slot
 * in m_entries and m_doses, which entryLabel and doseLabel read with a range check. print() hides
 * the buttons while the window is taken as one portrait page.
 */
#include "ui/tools/checklist_window.h"

#include "platform/desktop.h"
#include "ui/tools/checklist_texts.h"
#include "ui/widgets/page_printing.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace dosewick {
namespace {

// Design measures in twips; Twips turns them into pixels for this window.
constexpr int clientWidth = 12045;
constexpr int clientHeight = 5715;
constexpr int firstLineTop = 1200;
constexpr int linePitch = 240;
constexpr int lineHeight = 255;
// Indexed by DoseTime column, like doseLeft, headingLeft and headingWidth.
constexpr std::array<int, DoseTimeCount> entryLeft = {360, 4320, 8040};
constexpr int entryWidth = 2415;
constexpr std::array<int, DoseTimeCount> doseLeft = {2760, 6720, 10440};
constexpr int doseWidth = 615;
constexpr std::array<int, DoseTimeCount> headingLeft = {1800, 5880, 8280};
constexpr std::array<int, DoseTimeCount> headingWidth = {1500, 1500, 3000};
constexpr int buttonTop = 5280;

// The window owns the label as its Qt parent, and the object name is what findChild and the slot
// names rely on.
QLabel* addLabel(QWidget& window, const QString& name, const QString& text, const QRect& place, const QFont& font)
{
    auto* label = new QLabel(text, &window);
    label->setObjectName(name);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

} // namespace

ChecklistWindow::ChecklistWindow(const ChecklistSource& source, Desktop& desktop, DatePattern pattern, QWidget* parent)
    : QDialog(parent), m_desktop(desktop), m_person(source.name)
{
    setObjectName(QStringLiteral("frmchecklist"));
    setWindowTitle(ChecklistTexts::Caption);
    // build() must run before the name line and fill(), because both look up or write labels that
    // it creates for exactly lineCount() lines.
    const Checklist checklist = buildChecklist(source.manifest);
    build(checklist.lineCount());

    // The order matches namex_0 to namex_2 created in build(): name, date of birth, today.
    const std::array<QString, 3> nameLine = {source.name, source.dateOfBirth, dateText(desktop.today(), pattern)};
    const std::array<QString, 3> spoken = {ReaderTexts::Name, ChecklistTexts::Captions[0], ChecklistTexts::Captions[1]};
    for (int i = 0; i < 3; ++i) {
        auto* label = findChild<QLabel*>(QStringLiteral("namex_%1").arg(i));
        label->setText(nameLine[i]);
        // A reader hears the spoken caption, ": " and the trimmed text, for example the DOB
        // caption followed by the date of birth.
        setReaderName(*label, spoken[i] + QStringLiteral(": ") + nameLine[i].trimmed());
    }
    // The name and the day are labels the focus never reaches: the window says them to a reader.
    setAccessibleName(ChecklistTexts::ReaderTitle.arg(nameLine[0].trimmed(), nameLine[2].trimmed()));
    fill(checklist);
    // Runs last, so it sees the window's final size after any growth for long columns.
    fitToScreen(*this);
}

void ChecklistWindow::build(int lines)
{
    const Twips twips(*this);
    const QString family = QStringLiteral("MS Sans Serif");
    const QString fallback = QStringLiteral("sans-serif");
    // Each font asks for the design family and falls back to a generic sans-serif face, at the
    // design's point size and weight.
    const QFont regular = designFont(family, fallback, 8.25, false);
    const QFont caption = designFont(family, fallback, 9.75, true);
    const QFont heading = designFont(family, fallback, 18, true);

    // Name, date of birth and today sit on one row, with the DOB and Today captions at 3000 and
    // 5400 between them.
    const std::array<int, 3> nameLeft = {240, 3600, 6120};
    const std::array<int, 3> nameWidth = {2415, 1215, 1215};
    for (int i = 0; i < 3; ++i)
        addLabel(*this, QStringLiteral("namex_%1").arg(i), {}, twips.rect(nameLeft[i], 120, nameWidth[i], 300),
                 regular);
    const std::array<int, 2> captionLeft = {3000, 5400};
    for (int i = 0; i < 2; ++i)
        addLabel(*this, QStringLiteral("Label2_%1").arg(i), ChecklistTexts::Captions[i],
                 twips.rect(captionLeft[i], 120, 600, 300), caption);
    for (int c = 0; c < DoseTimeCount; ++c) {
        QLabel* label = addLabel(*this, QStringLiteral("Label1_%1").arg(c), ChecklistTexts::Headings[c],
                                 twips.rect(headingLeft[c], 720, headingWidth[c], 480), heading);
        // The heading font is shrunk until its text plus one space fits the label's width.
        fitFontToWidth(*label, label->text() + u' ', label->width());
    }

    // One slot per column and line, so both vectors hold columns × lines entries, all null until
    // the loop below fills each slot that checklistSlot yields.
    const int slots = DoseTimeCount * lines;
    m_entries.assign(static_cast<std::size_t>(slots), nullptr);
    m_doses.assign(static_cast<std::size_t>(slots), nullptr);
    for (int c = 0; c < DoseTimeCount; ++c)
        for (int line = 0; line < lines; ++line) {
            const int slot = checklistSlot(static_cast<DoseTime>(c), line);
            const int top = firstLineTop + linePitch * line;
            m_entries[static_cast<std::size_t>(slot)] =
                addLabel(*this, QStringLiteral("ammeds_%1").arg(slot), {},
                         twips.rect(entryLeft[c], top, entryWidth, lineHeight), regular);
            m_doses[static_cast<std::size_t>(slot)] =
                addLabel(*this, QStringLiteral("qty_%1").arg(slot), {},
                         twips.rect(doseLeft[c], top, doseWidth, lineHeight), regular);
        }

    // A column longer than the design's sixteen lines pushes the buttons and the window's foot down.
    const int grown = linePitch * (lines - ChecklistDesignLines);
    // The Print and Close buttons, in the order of Buttons and of m_buttons.
    const std::array<int, 2> buttonLeft = {4200, 6960};
    const std::array<int, 2> buttonWidth = {735, 1095};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(ChecklistTexts::Buttons[i], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setFont(caption);
        button->setAutoDefault(false);
        // With 20 lines, grown is 240·4 = 960 twips, so the buttons move from 5280 to 6240; with
        // fewer lines than the design, grown is negative and they move up.
        const QRect place = twips.rect(buttonLeft[i], buttonTop + grown, buttonWidth[i], 375);
        // The design's widths are for its own font; a wider stand-in font gets a wider button.
        button->setGeometry(place.adjusted(0, 0, std::max(0, button->sizeHint().width() - place.width()), 0));
        // Kept so that print() can hide them while the page is taken.
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &ChecklistWindow::print);
    connect(m_buttons[1], &QPushButton::clicked, this, &QDialog::accept);
    // The window grows or shrinks by the same amount as the buttons, so they stay the same
    // distance from its foot.
    setFixedSize(twips(clientWidth), twips(clientHeight + grown));
}

void ChecklistWindow::fill(const Checklist& checklist)
{
    for (int c = 0; c < DoseTimeCount; ++c) {
        // A column can be shorter than the line count; labels past its end keep their empty text.
        const auto& column = checklist.column(static_cast<DoseTime>(c));
        for (std::size_t line = 0; line < column.size(); ++line) {
            const int slot = checklistSlot(static_cast<DoseTime>(c), static_cast<int>(line));
            // Slots come from the same checklistSlot and line counts that build() used, so these
            // lookups fall within the vectors.
            QLabel* entry = entryLabel(slot);
            QLabel* dose = doseLabel(slot);
            entry->setText(column[line].text);
            dose->setText(column[line].dose);
            const QString place =
                QStringLiteral("%1, %2 %3").arg(ChecklistTexts::Headings[c], ReaderTexts::Line).arg(line + 1);
            setReaderName(*entry, place + QStringLiteral(": ") + entry->text());
            setReaderName(*dose, place + u' ' + ReaderTexts::Dose + QStringLiteral(": ") + dose->text());
            // A long name is shown smaller rather than cut off, on the screen and on paper.
            fitFontToWidth(*entry, entry->text(), entry->width());
            fitFontToWidth(*dose, dose->text(), dose->width());
        }
    }
}

// A negative slot or one past the vector's end gives null rather than reading outside it.
QLabel* ChecklistWindow::entryLabel(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(m_entries.size()) ? m_entries[static_cast<std::size_t>(slot)] : nullptr;
}

QLabel* ChecklistWindow::doseLabel(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(m_doses.size()) ? m_doses[static_cast<std::size_t>(slot)] : nullptr;
}

void ChecklistWindow::print()
{
    // The guard holds for the rest of the call, so the buttons stay hidden while the page is
    // printed or saved.
    const HiddenForPage forPage(m_buttons);
    // The file name stem is built from the person, "checklist" and today's date.
    printOrSavePdf(m_desktop, widgetPage(*this, PageOrientation::Portrait),
                   pageFileStem(m_person, QStringLiteral("checklist"), m_desktop.today()));
}

} // namespace dosewick

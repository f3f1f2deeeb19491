/*
 * Builds the settings dialog's controls and gives its boxes their key handling. buildSettingsForm
 * creates every field with addField, then places captions and group headers on a grid with
 * addCaption and addGroup. It adds the help line and the buttons, and finally sets the tab order
 * and the reader names. Every control is parented to the window. SettingsForm::fields() returns
 * the boxes in tab order. The help texts passed in must follow that same order, since each is
 * paired with the field at its index.
 */
#include "ui/person/settings_form.h"

#include "ui/person/settings_texts.h"
#include "ui/widgets/reader_names.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace dosewick {

SettingsField::SettingsField(bool judgeControlKeys, QWidget* parent)
    : FilteredLineEdit(parent), m_judgeControlKeys(judgeControlKeys)
{
    setMouseTracking(true); // the help line follows the pointer
}

void SettingsField::keyPressEvent(QKeyEvent* event)
{
    // A key counts as a control key when its text starts below the blank, as for Ctrl+A or Enter.
    // Keys with no text, such as the arrows, are not control keys here and go through the filter.
    const QString text = event->text();
    const bool controlKey = !text.isEmpty() && text.front() < QChar::Space;
    // Unless this box judges control keys, they go straight to QLineEdit, so copy, select all and
    // Enter keep working. Paste is the exception and always goes through FilteredLineEdit, which
    // judges the pasted text.
    if (!m_judgeControlKeys && controlKey && !event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call): past the filter on purpose
        return;
    }
    FilteredLineEdit::keyPressEvent(event);
}

std::array<SettingsField*, SettingsFieldCount> SettingsForm::fields() const
{
    // The four personal boxes come first, the surgery boxes from index 4 and the pharmacy boxes
    // after them: 4 + 6 + 5 = 15 places, matching SettingsFieldCount.
    std::array<SettingsField*, SettingsFieldCount> all{name, birth, reference, postCode};
    std::copy(surgery.begin(), surgery.end(), all.begin() + 4);
    std::copy(pharmacy.begin(), pharmacy.end(), all.begin() + 4 + SurgeryFieldCount);
    return all;
}

namespace {

constexpr int Left = 1;  // caption column; the field is one to the right
constexpr int Right = 3; // right-hand caption column

SettingsField* addField(QDialog& window, const QString& name, const QString& tip)
{
    // Only the name box refuses control keys as the design has it; in the others they just edit.
    auto* field = new SettingsField(name == QLatin1String("Text1"), &window);
    field->setObjectName(name);
    field->setToolTip(tip);
    // Wide enough for about 26 average characters in whatever font the box has.
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 26);
    return field;
}

QLabel* addCaption(SettingsForm& form, QDialog& window, QGridLayout& grid, int index, int row, int column)
{
    // Captions are numbered 0..14 across all groups, with the same index as the field they label
    // in fields(); the reader names at the end rely on this.
    auto* caption = new QLabel(SettingsTexts::FieldCaptions[index], &window);
    caption->setObjectName(QStringLiteral("Label2_%1").arg(index));
    grid.addWidget(caption, row, column);
    form.captions[static_cast<std::size_t>(index)] = caption;
    return caption;
}

QLabel* addGroup(QDialog& window, QGridLayout& grid, int index, int row, int rows)
{
    // A group header spans `rows` grid rows in column 0, in bold on its own background. A label
    // only paints its palette's Window colour with autoFillBackground on.
    auto* group = new QLabel(SettingsTexts::GroupCaptions[index], &window);
    group->setObjectName(QStringLiteral("Label1_%1").arg(index));
    group->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    group->setMargin(4);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    QPalette cyan = group->palette();
    cyan.setColor(QPalette::Window, QColor(192, 255, 255));
    cyan.setColor(QPalette::WindowText, Qt::black);
    group->setPalette(cyan);
    group->setAutoFillBackground(true);
    grid.addWidget(group, row, 0, rows, 1);
    return group;
}

} // namespace

SettingsForm buildSettingsForm(QDialog& window, const std::array<QString, SettingsFieldCount>& helpTexts)
{
    SettingsForm form;
    auto* outer = new QVBoxLayout(&window);
    // SetFixedSize holds the window at its layout's size hint, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    outer->addLayout(grid);

    form.name = addField(window, QStringLiteral("Text1"), SettingsTexts::NameTip);
    form.birth = addField(window, QStringLiteral("Text2"), SettingsTexts::BirthTip);
    form.reference = addField(window, QStringLiteral("Text3"), SettingsTexts::ReferenceTip);
    form.postCode = addField(window, QStringLiteral("Text4"), SettingsTexts::PostCodeTip);
    for (int i = 0; i < SurgeryFieldCount; ++i)
        form.surgery[static_cast<std::size_t>(i)] =
            addField(window, QStringLiteral("Text5_%1").arg(i), SettingsTexts::SurgeryTips[i]);
    for (int i = 0; i < PharmacyFieldCount; ++i)
        form.pharmacy[static_cast<std::size_t>(i)] =
            addField(window, QStringLiteral("Text6_%1").arg(i), SettingsTexts::PharmacyTips[i]);

    // Personal: rows 0-3, the picture beside them, the note below.
    form.groups[0] = addGroup(window, *grid, 0, 0, 4);
    const std::array<SettingsField*, 4> personal{form.name, form.birth, form.reference, form.postCode};
    for (int row = 0; row < 4; ++row) {
        addCaption(form, window, *grid, row, row, Left);
        grid->addWidget(personal[static_cast<std::size_t>(row)], row, Left + 1);
    }
    form.picture = new QLabel(&window);
    form.picture->setObjectName(QStringLiteral("Image1"));
    form.picture->setAlignment(Qt::AlignCenter);
    // The picture is as tall as the four personal rows and their three gaps, and three quarters as
    // wide: rows of 24 pixels with 6-pixel spacing give 4*24 + 3*6 = 114 high and 114*3/4 = 85
    // wide.
    const int pictureHeight = 4 * form.name->sizeHint().height() + 3 * grid->verticalSpacing();
    form.picture->setFixedSize(pictureHeight * 3 / 4, pictureHeight);
    // Columns Right and Right+1 over rows 0-3, aligned to the top right.
    grid->addWidget(form.picture, 0, Right, 4, 2, Qt::AlignRight | Qt::AlignTop);
    form.note = new QLabel(SettingsTexts::Note, &window);
    form.note->setObjectName(QStringLiteral("Label3"));
    // The note starts at the caption column and spans four columns.
    grid->addWidget(form.note, 4, Left, 1, 4);

    // GP: rows 5-8.
    form.groups[1] = addGroup(window, *grid, 1, 5, 4);
    for (int i = 0; i < 3; ++i) {
        addCaption(form, window, *grid, 4 + i, 5 + i, Left);
        grid->addWidget(form.surgery[static_cast<std::size_t>(i)], 5 + i, Left + 1);
    }
    for (int i = 0; i < 2; ++i) {
        // Telephone and Email sit in the right-hand pair of columns beside Doctor and Surgery, so
        // captions 7-8 go with surgery boxes 3-4.
        addCaption(form, window, *grid, 7 + i, 5 + i, Right);
        grid->addWidget(form.surgery[static_cast<std::size_t>(i) + 3], 5 + i, Right + 1);
    }
    addCaption(form, window, *grid, 9, 8, Left);
    // The web site box spans three columns, across to the right-hand field column.
    grid->addWidget(form.surgery[SurgeryField::WebSite], 8, Left + 1, 1, 3);

    // Chemist: rows 9-11.
    form.groups[2] = addGroup(window, *grid, 2, 9, 3);
    // On rows 9 and 10, Name and Post Code (captions 10-11) go on the left and Telephone and Email
    // (captions 12-13) on the right.
    for (int i = 0; i < 2; ++i) {
        addCaption(form, window, *grid, 10 + i, 9 + i, Left);
        grid->addWidget(form.pharmacy[static_cast<std::size_t>(i)], 9 + i, Left + 1);
        addCaption(form, window, *grid, 12 + i, 9 + i, Right);
        grid->addWidget(form.pharmacy[static_cast<std::size_t>(i) + 2], 9 + i, Right + 1);
    }
    addCaption(form, window, *grid, 14, 11, Left);
    grid->addWidget(form.pharmacy[PharmacyField::WebSite], 11, Left + 1, 1, 3);

    // The help line is as wide as its longest text, so that changing it never resizes the window.
    form.help = new QLabel(&window);
    form.help->setObjectName(QStringLiteral("Label4"));
    form.help->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    int widest = 0;
    for (const QString& text : helpTexts)
        widest = std::max(widest, form.help->fontMetrics().horizontalAdvance(text));
    // The widest help text plus the frame on both sides and some room.
    form.help->setMinimumWidth(widest + 2 * form.help->frameWidth() + 12);
    form.help->setFixedHeight(form.help->fontMetrics().height() + 2 * form.help->frameWidth() + 6);
    // Ignored horizontally, so the label's size hint never widens it; the minimum width above is
    // what sizes it.
    form.help->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    outer->addWidget(form.help);

    auto* buttonRow = new QHBoxLayout;
    outer->addLayout(buttonRow);
    // The array index is the SettingsButton value (Save 0, Cancel 1, Delete 2). On screen the
    // order is Save, Delete, Cancel, with the larger stretch before Delete.
    const auto addButton = [&](int index) {
        auto* button = new QPushButton(SettingsTexts::ButtonCaptions[index], &window);
        button->setObjectName(QStringLiteral("Command1_%1").arg(index));
        // Enter in a box must not press a button: the design has no default button.
        button->setAutoDefault(false);
        button->setMinimumWidth(button->fontMetrics().averageCharWidth() * 12);
        form.buttons[static_cast<std::size_t>(index)] = button;
        buttonRow->addWidget(button);
    };
    addButton(0);
    buttonRow->addStretch(3);
    addButton(2);
    buttonRow->addStretch(1);
    addButton(1);

    // Chains the fields in fields() order. previous ends as the last pharmacy box, from which Tab
    // goes on to Save, Delete and Cancel, their order on screen.
    QWidget* previous = nullptr;
    for (QWidget* next : form.fields()) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    using namespace SettingsTexts::SettingsButton;
    QWidget::setTabOrder(previous, form.buttons[Save]);
    QWidget::setTabOrder(form.buttons[Save], form.buttons[Delete]);
    QWidget::setTabOrder(form.buttons[Delete], form.buttons[Cancel]);

    // Captions repeat between the groups, so a box is named with its group outside the first.
    const auto fields = form.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Indexes 0-3 are Personal, 4-9 GP and 10-14 Chemist. Field 11, for example, is named
        // "Chemist, " followed by its caption as readerNameFromCaption gives it.
        const int group = i < 4 ? 0 : i < 4 + SurgeryFieldCount ? 1 : 2;
        const QString caption = readerNameFromCaption(form.captions[i]->text());
        setReaderName(*fields[i],
                      group == 0 ? caption : SettingsTexts::GroupCaptions[group] + QStringLiteral(", ") + caption,
                      helpTexts[i]);
    }
    setReaderName(*form.help, ReaderTexts::HelpLine);
    setReaderName(*form.picture, ReaderTexts::Picture);
    return form;
}

} // namespace dosewick

/*
 * Builds the add/subtract dialog for one row's quantity: the medication name in bold, the existing
 * quantity, an Add or Subtract choice, an amount box and a New Total box. A change of the choice,
 * the amount or the total runs recompute, which rewrites the total from adjustedTotal and, when it
 * changes away from the focus, says it to screen readers. OK keeps the total only when both boxes
 * hold text, and the caller reads it through newTotal. The dialog is fitted to the screen first,
 * then placed from the main window's frame and kept inside the screen's available area.
 */
#include "ui/dialogs/quantity_dialog.h"

#include "core/quantity_total.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/widgets/reader_line_edit.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/reader_news.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace dosewick {
namespace {

// Client size and box height in twips, turned into pixels through Twips.
constexpr int clientWidth = 3960;
constexpr int clientHeight = 3060;
constexpr int boxHeight = 315;

} // namespace

QuantityDialog::QuantityDialog(const QString& medication, const QString& existingQuantity, QWidget& mainWindow)
    : QDialog(&mainWindow)
{
    setObjectName(QStringLiteral("frmaddsub"));
    setWindowTitle(QuantityTexts::Caption);
    build(medication, existingQuantity);
    // Fitting comes before placing, so placeBy clamps with the size the dialog will really have.
    fitToScreen(*this);
    placeBy(mainWindow);
}

void QuantityDialog::build(const QString& medication, const QString& existingQuantity)
{
    const Twips twips(*this);
    const auto label = [&](int index, const QString& text, QRect place) {
        auto* caption = new QLabel(text, this);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(index));
        caption->setGeometry(place);
        fitFontToWidth(*caption, text, place.width());
        return caption;
    };
    QLabel* name = label(0, medication, twips.rect(360, 240, 3360, boxHeight));
    // Made bold after its first fit, then fitted again, since the bold font is wider.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    fitFontToWidth(*name, medication, name->width());
    label(3, QuantityTexts::ExistingQuantity, twips.rect(360, 600, 1290, boxHeight));
    // A label, not a box: recompute reads the existing quantity from its text as shown.
    m_existing = label(1, existingQuantity, twips.rect(1680, 600, 1935, boxHeight));

    m_add = new QRadioButton(QuantityTexts::Add, this);
    m_add->setObjectName(QStringLiteral("Option1_0"));
    m_add->setGeometry(twips.rect(360, 1080, 1335, boxHeight));
    // Add starts checked; both radio buttons share this parent, so Qt's auto-exclusive default
    // keeps only one checked.
    m_add->setChecked(true);
    auto* subtract = new QRadioButton(QuantityTexts::Subtract, this);
    subtract->setObjectName(QStringLiteral("Option1_1"));
    subtract->setGeometry(twips.rect(2280, 1080, 1335, boxHeight));

    const auto box = [&](int index, int top) {
        auto* edit = new ReaderLineEdit(this);
        edit->setObjectName(QStringLiteral("Text1_%1").arg(index));
        edit->setGeometry(twips.rect(1560, top, 2055, boxHeight));
        return edit;
    };
    label(4, QuantityTexts::NewQuantity, twips.rect(360, 1560, 1170, boxHeight));
    m_amount = box(0, 1560);
    label(2, QuantityTexts::NewTotal, twips.rect(360, 1920, 1170, boxHeight));
    m_total = box(1, 1920);
    setReaderName(*m_amount, QuantityTexts::NewQuantity);
    setReaderName(*m_total, QuantityTexts::NewTotal);
    // The labels above are never focused: the dialog and the box that takes the focus say what they
    // are about.
    QStringList about;
    // A blank name is left out of the description; "Aspirin" with "20" gives "Aspirin. Existing
    // Quantity 20", and an empty quantity gives just "Existing Quantity".
    if (!medication.trimmed().isEmpty())
        about << medication.trimmed();
    about << (QuantityTexts::ExistingQuantity + u' ' + existingQuantity.trimmed()).trimmed();
    setAccessibleDescription(about.join(QStringLiteral(". ")));
    // The amount box takes the focus first, so its notes carry what the unfocused labels say.
    setDescriptionPart(*m_amount, DescriptionPart::Notes, accessibleDescription());

    // Created in the tab order: Add, Subtract, New Quantity, New Total, OK, Cancel.
    auto* ok = new QPushButton(QuantityTexts::Ok, this);
    ok->setObjectName(QStringLiteral("Command1_0"));
    ok->setGeometry(twips.rect(2400, 2400, 1215, 375));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QuantityTexts::Cancel, this);
    cancel->setObjectName(QStringLiteral("Command1_1"));
    cancel->setGeometry(twips.rect(480, 2400, 1215, 375));
    setFixedSize(twips(clientWidth), twips(clientHeight));

    // Clicked or moved to with the arrow keys: either way "Add" changes its state.
    connect(m_add, &QRadioButton::toggled, this, &QuantityDialog::recompute);
    // Each keystroke in the amount box recomputes the total at once.
    connect(m_amount, &QLineEdit::textChanged, this, &QuantityDialog::recompute);
    // What is typed into New Total gives way to the computed total at once.
    connect(m_total, &QLineEdit::textChanged, this, &QuantityDialog::recompute);
    connect(ok, &QPushButton::clicked, this, &QuantityDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_amount->setFocus(Qt::OtherFocusReason);
}

void QuantityDialog::placeBy(const QWidget& mainWindow)
{
    const QRect frame = mainWindow.frameGeometry();
    // Example: a frame at left 100 with width 800, top 50 and height 600 gives (500, 250) for the
    // dialog's top-left corner.
    QPoint place(frame.left() + frame.width() / 2, frame.top() + frame.height() / 3);
    // The whole dialog stays on the screen, even beside a main window at the screen's edge.
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The larger of the frame size and the client size, taken in each direction, is what must
        // fit.
        const QSize outer = frameGeometry().size().expandedTo(size());
        place.setX(
            std::clamp(place.x(), available.left(), std::max(available.left(), available.right() - outer.width())));
        place.setY(
            std::clamp(place.y(), available.top(), std::max(available.top(), available.bottom() - outer.height())));
    }
    move(place);
}

void QuantityDialog::recompute()
{
    // Writing m_total fires its textChanged, which calls recompute again; the flag turns that
    // nested call into a return.
    if (m_writingTotal)
        return;
    m_writingTotal = true;
    const QString total = adjustedTotal(m_existing->text(), m_amount->text(), m_add->isChecked());
    // Compared before writing, so an unchanged total is not announced.
    const bool changed = total != m_total->text();
    m_total->setText(total);
    m_writingTotal = false;
    // The total changes under the box or the choice the focus is on: a reader is told it at once.
    if (changed && !total.isEmpty() && isActiveWindow() && !m_total->hasFocus())
        tellReaders(QuantityTexts::NewTotal + u' ' + total);
}

void QuantityDialog::ok()
{
    // With either box empty the dialog still accepts, but newTotal stays unset, so the caller
    // writes nothing.
    if (!m_amount->text().isEmpty() && !m_total->text().isEmpty())
        m_newTotal = m_total->text();
    accept();
}

} // namespace dosewick

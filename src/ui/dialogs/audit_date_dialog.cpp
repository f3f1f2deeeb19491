/*
 * Builds the Audit Date dialog: a date box that starts at today's text and refuses what the
 * manifest cannot keep, two row boxes that start at 1 and 20, and OK and Cancel, all placed in
 * twips. OK clamps both row texts and writes them back, passes them through rowIndexOf, and stores
 * them with the typed date as the fill the caller reads once the dialog closes. Cancel only
 * rejects, so no fill is set. Refused characters beep through the Desktop given to the
 * constructor.
 */
#include "ui/dialogs/audit_date_dialog.h"

#include "core/audit_date_fill.h"
#include "platform/desktop.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/twips.h"

#include <QLabel>
#include <QPushButton>

namespace dosewick {
namespace {

// Sizes are in twips and become pixels through the Twips of this dialog.
constexpr int clientWidth = 3840;
constexpr int clientHeight = 2940;
constexpr int boxHeight = 315;

} // namespace

AuditDateDialog::AuditDateDialog(const QString& todayText, Desktop& desktop, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdate"));
    setWindowTitle(AuditDateTexts::Caption);
    const Twips twips(*this);

    auto* instruction = new QLabel(AuditDateTexts::Instruction, this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setWordWrap(true);
    instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instruction->setGeometry(twips.rect(360, 240, 3240, 660));

    // The date goes into Audit Date cells and from there into the manifest file: what the file
    // cannot keep is refused here already.
    m_date = new FilteredLineEdit(this);
    m_date->setObjectName(QStringLiteral("Text1"));
    m_date->setGeometry(twips.rect(1560, 960, 1335, boxHeight));
    m_date->setText(todayText);
    setReaderName(*m_date, AuditDateTexts::Caption, AuditDateTexts::Instruction);
    // Each character is judged alone: a comma or a character outside the code page is refused, and
    // a taken one marks no change.
    m_date->setJudge([](QChar ch) { return CharVerdict{ch != u',' && fitsCodePage(ch), false, {}}; });
    // The handler holds `desktop` by reference, so the Desktop must outlive the dialog.
    connect(m_date, &FilteredLineEdit::charRefused, this, [&desktop] { desktop.beep(); });
    tellCutPastes(*this, desktop);

    // Both buttons share a top of 2280 twips and differ only in index, caption and left edge.
    const auto button = [&](int index, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(index));
        b->setGeometry(twips.rect(left, 2280, 1215, 375));
        return b;
    };
    // One label and its right-aligned box per row, at the same top; the box's reader name is the
    // label's caption, and the label's font shrinks to fit 1380 twips.
    const auto rowBox = [&](int index, const QString& caption, int top, const QString& start) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label2_%1").arg(index));
        // Level with its box, a little higher than the design, so that each label reads as the box's.
        label->setGeometry(twips.rect(120, top, 1380, boxHeight));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fitFontToWidth(*label, caption, label->width());
        auto* box = new ReaderLineEdit(this);
        box->setText(start);
        box->setObjectName(QStringLiteral("Text2_%1").arg(index));
        setReaderName(*box, caption);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setGeometry(twips.rect(1560, top, 735, boxHeight));
        return box;
    };
    // Created in the tab order: date, OK, Cancel, From Row, To Row.
    QPushButton* ok = button(0, AuditDateTexts::Ok, 480);
    // As the default button, OK takes Enter from the boxes.
    ok->setDefault(true);
    QPushButton* cancel = button(1, AuditDateTexts::Cancel, 2280);
    m_from = rowBox(0, AuditDateTexts::FromRow, 1320, AuditDateTexts::FirstRow);
    m_to = rowBox(1, AuditDateTexts::ToRow, 1680, AuditDateTexts::LastRow);
    setFixedSize(twips(clientWidth), twips(clientHeight));
    // Fitting comes after setFixedSize, so it works on the final size.
    fitToScreen(*this);

    connect(ok, &QPushButton::clicked, this, &AuditDateDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_date->setFocus(Qt::OtherFocusReason);
}

void AuditDateDialog::ok()
{
    // Clamped first and written back, so the boxes show the rows the fill will carry.
    m_from->setText(clampedRowNumber(m_from->text()));
    m_to->setText(clampedRowNumber(m_to->text()));
    // Only the row numbers are changed; the date goes out exactly as typed.
    m_fill = AuditDateFill{m_date->text(), rowIndexOf(m_from->text()), rowIndexOf(m_to->text())};
    accept();
}

} // namespace dosewick

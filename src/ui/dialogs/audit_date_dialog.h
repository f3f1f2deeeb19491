#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

namespace dosewick {

class Desktop;
class FilteredLineEdit;

// What frmdate's OK asks for: `date`, as typed, into the Audit Date of rows first to last.
struct AuditDateFill
{
    QString date;
    int first = 0;
    int last = 0;
};

// frmdate: one date for the Audit Date cells of a range of rows. Built afresh for each opening.
class AuditDateDialog final : public QDialog
{
    Q_OBJECT

public:
    AuditDateDialog(const QString& todayText, Desktop& desktop, QWidget* parent = nullptr);

    // Set by OK; none after Cancel.
    [[nodiscard]] const std::optional<AuditDateFill>& fill() const { return m_fill; }

private:
    void ok();

    FilteredLineEdit* m_date = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    std::optional<AuditDateFill> m_fill;
};

} // namespace dosewick

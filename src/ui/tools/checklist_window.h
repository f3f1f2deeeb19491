#pragma once

#include "core/checklist.h"
#include "core/dates.h"

#include <QDialog>
#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace dosewick {

class Desktop;

// What the checklist is made of: the main window's person selector text, its date of birth text
// and its table as it is on the screen, unsaved edits included.
struct ChecklistSource
{
    QString name;
    QString dateOfBirth;
    const Manifest& manifest;
};

// frmchecklist: which medications are taken in the morning, in the evening and at other times,
// on one page to print. Built afresh each time it opens; it reads and writes no file.
class ChecklistWindow final : public QDialog
{
    Q_OBJECT

public:
    ChecklistWindow(const ChecklistSource& source, Desktop& desktop, DatePattern pattern, QWidget* parent = nullptr);

    // The window without its buttons, as one page on the default printer.
    void print();

    // ammeds and qty of a slot; null for a slot the window does not have.
    [[nodiscard]] QLabel* entryLabel(int slot) const;
    [[nodiscard]] QLabel* doseLabel(int slot) const;

private:
    void build(int lines);
    void fill(const Checklist& checklist);

    Desktop& m_desktop;
    QString m_person;
    std::vector<QLabel*> m_entries; // by slot
    std::vector<QLabel*> m_doses;   // by slot
    std::array<QPushButton*, 2> m_buttons{};
};

} // namespace dosewick

#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dosewick {

// frmaddsub: works out a row's new quantity from a number added to or taken from the existing
// one. Built afresh for each opening, so it always starts with "Add" and empty boxes.
class QuantityDialog final : public QDialog
{
    Q_OBJECT

public:
    // Placed by the main window's outer frame: from its horizontal middle and a third of its height.
    QuantityDialog(const QString& medication, const QString& existingQuantity, QWidget& mainWindow);

    // After OK with both boxes filled: the New Total text to write, unchanged.
    [[nodiscard]] const std::optional<QString>& newTotal() const { return m_newTotal; }

private:
    void build(const QString& medication, const QString& existingQuantity);
    void placeBy(const QWidget& mainWindow);
    void recompute();
    void ok();

    QLabel* m_existing = nullptr;
    QRadioButton* m_add = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_total = nullptr;
    bool m_writingTotal = false;
    std::optional<QString> m_newTotal;
};

} // namespace dosewick

#pragma once

#include "ui/person/settings_texts.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QString>
#include <array>

class QDialog;
class QLabel;
class QPushButton;

namespace dosewick {

// A box of the settings window. Control keys that are typed (copy, select all, Enter) only edit or
// move, so they skip the judge unless told otherwise; pasted text always meets it.
class SettingsField final : public FilteredLineEdit
{
    Q_OBJECT

public:
    explicit SettingsField(bool judgeControlKeys, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_judgeControlKeys;
};

// The doctor's and the pharmacy's fields, in the design's order (Text5_N, Text6_N).
namespace SurgeryField {
enum : int { Doctor, Surgery, PostCode, Telephone, Email, WebSite, Count };
}
namespace PharmacyField {
enum : int { Name, PostCode, Telephone, Email, WebSite, Count };
}
inline constexpr int SurgeryFieldCount = SurgeryField::Count;
inline constexpr int PharmacyFieldCount = PharmacyField::Count;
inline constexpr int SettingsFieldCount = 4 + SurgeryFieldCount + PharmacyFieldCount;

// The controls of frmSetting, named as the design names them.
struct SettingsForm
{
    std::array<QLabel*, 3> groups{};                                          // Label1
    std::array<QLabel*, 15> captions{};                                       // Label2
    QLabel* note = nullptr;                                                   // Label3
    QLabel* help = nullptr;                                                   // Label4
    QLabel* picture = nullptr;                                                // Image1
    SettingsField* name = nullptr;                                            // Text1
    SettingsField* birth = nullptr;                                           // Text2
    SettingsField* reference = nullptr;                                       // Text3
    SettingsField* postCode = nullptr;                                        // Text4
    std::array<SettingsField*, SurgeryFieldCount> surgery{};                  // Text5
    std::array<SettingsField*, PharmacyFieldCount> pharmacy{};                // Text6
    std::array<QPushButton*, SettingsTexts::SettingsButton::Count> buttons{}; // Command1_N

    // Text1, Text2, Text3, Text4, Text5 0..5, Text6 0..4: the tab order.
    [[nodiscard]] std::array<SettingsField*, SettingsFieldCount> fields() const;
};

// Builds the controls into the window, laid out in the design's rows, with their tooltips and
// the tab order; `helpTexts` (in the order of fields()) size the help line.
SettingsForm buildSettingsForm(QDialog& window, const std::array<QString, SettingsFieldCount>& helpTexts);

} // namespace dosewick

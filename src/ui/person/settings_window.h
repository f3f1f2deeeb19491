#pragma once

#include "core/file_stamp.h"
#include "core/person_details.h"
#include "ui/person/open_settings.h"
#include "ui/person/settings_form.h"

#include <QDialog>

namespace dosewick {

// frmSetting: adds a person, edits a person's details, or deletes a person with all of the
// person's files. Built afresh for each opening. isWindowModified() says whether a box's text
// changed since loading or saving.
class SettingsWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsWindow(const SettingsContext& context, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void load();
    void showPicture(const QString& path);
    void fill(const PersonDetails& details);
    [[nodiscard]] PersonDetails details() const;

    void nameLeft();
    bool nameBlanksRefused();
    void birthLeft();
    void returnFocus(QWidget* field);
    void showHelp(const QWidget* field);

    void save();
    bool mayReplaceDetails();
    void cancel();
    void remove();
    void takeOutOfSelector(const QString& name);

    Folders& m_folders;
    ProgramState& m_program;
    Desktop& m_desktop;
    DatePattern m_pattern;
    PersonSelector& m_selector;
    bool m_addMode;
    std::array<QString, SettingsFieldCount> m_helpTexts;
    SettingsForm m_form;
    bool m_returningFocus = false;
    QString m_toldName; // the name whose blanks were last said to be refused
    // The details file as loaded, to notice another program's change before replacing it.
    FileStamp m_detailsStamp;
};

} // namespace dosewick

#pragma once

#include "core/file_stamp.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <functional>

class QAction;

namespace dosewick {

class Desktop;
class Folders;

// The notepad's text box: typed, pasted and dropped text that the file's code page cannot hold
// is refused, so that nothing is lost on saving.
class NotepadEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit NotepadEdit(std::function<void()> refused, QWidget* parent = nullptr);

    // The text as the file holds it, lines ending in "\n"; non-breaking blanks kept.
    [[nodiscard]] QString fileText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::function<void()> m_refused;
};

// frmnotepad: one person's notes, saved on request; the window never closes on unsaved edits
// without asking, and never on a save that failed.
class NotepadWindow final : public QDialog
{
    Q_OBJECT

public:
    // `stamp`: what the file held when `text` was read from it.
    NotepadWindow(Folders& folders, Desktop& desktop, const QString& person, const QString& text, FileStamp stamp,
                  QWidget* parent = nullptr);

    [[nodiscard]] bool changed() const { return m_changed; }

    bool save();
    void print();
    // Asks before unsaved edits are lost; the close box and Escape come here too.
    void exit();
    void reject() override;

private:
    void buildMenus();

    Folders& m_folders;
    Desktop& m_desktop;
    QString m_person;
    FileStamp m_stamp;
    NotepadEdit* m_text = nullptr;
    bool m_changed = false;
};

} // namespace dosewick

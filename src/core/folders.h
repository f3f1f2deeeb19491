#pragma once

#include <QString>

namespace dosewick {

class History;

// A person name as typed or pasted: letters A-Z, a-z and single blanks between words, so that no
// two names look alike.
bool isValidPersonName(const QString& name);
// The word a name box holds before a name is typed, as the data files know it: a name of only
// blanks, or this word, is no name and is never added.
inline const QString NoPersonName = QStringLiteral("Enter Name");
bool isNoPersonName(const QString& name);
// A name read from the name list (written there by hand or by another program) that is a safe
// folder name on every platform the program builds for: not empty, no blank at either end, no
// leading dot, none of / \ : * ? " < > |, no control character, every character in the data
// files' code page; and no comma, since the name is also a field of the details file. Any other
// listed name must never reach a path.
bool isUsablePersonName(const QString& name);

// Why a listed name is not usable, the first fault found; `character` is then the character at fault.
enum class NameFault { None, Empty, BlankAtStart, BlankAtEnd, LeadingDot, Reserved, Comma, Control, OutsideCodePage };
NameFault personNameFault(const QString& name, QChar* character = nullptr);

// The data folder and the working folder, in which every data file named by its bare name is
// opened, and the data folder's history. Held here rather than as the process's current directory
// or a history for the whole process, so that every save knows where its versions go. Both paths
// end with "/".
class Folders
{
public:
    // Without a history (null), saves keep no versions and nothing earlier is known.
    explicit Folders(const QString& dataFolder, History* history = nullptr);

    [[nodiscard]] const QString& dataFolder() const { return m_dataFolder; }
    // The history of this data folder, which every save through these folders goes through; it
    // must outlive them.
    [[nodiscard]] History* history() const { return m_history; }
    [[nodiscard]] const QString& workingFolder() const { return m_workingFolder; }
    [[nodiscard]] bool workingIsDataFolder() const { return m_workingFolder == m_dataFolder; }

    [[nodiscard]] QString dataFile(const QString& name) const { return m_dataFolder + name; }
    [[nodiscard]] QString workingFile(const QString& name) const { return m_workingFolder + name; }
    [[nodiscard]] QString personFolder(const QString& person) const { return m_dataFolder + person + u'/'; }

    void enterDataFolder() { m_workingFolder = m_dataFolder; }
    // Selecting a person: the working folder becomes that person's folder. Refused (false, nothing
    // changed) for a name that is not a person name.
    bool enterPersonFolder(const QString& person);
    // Changes to the sub-folder `name` of the working folder if there is one; false otherwise.
    bool enterSubFolder(const QString& name);

private:
    QString m_dataFolder;
    QString m_workingFolder;
    History* m_history = nullptr;
};

} // namespace dosewick

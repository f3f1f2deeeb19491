/*
 * Checks person names: strictly for names that are typed, and by first fault for names read from
 * the list. Folders keeps the data folder and the working folder that data files are opened in,
 * with the working folder starting at the data folder. Entering a person folder or a sub-folder is
 * refused for any name that personNameFault rejects.
 */
#include "core/folders.h"

#include "core/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace dosewick {

namespace {

QString folderPath(const QString& path)
{
    // Made absolute and cleaned so that two spellings of one folder compare equal; cleanPath drops
    // a trailing slash, so one is added back.
    QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (!clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

} // namespace

bool isValidPersonName(const QString& name)
{
    QChar before = u' '; // no blank at the start
    for (const QChar c : name) {
        // A blank passes only after a non-blank, so "Ann  Lee" fails at its second blank; any
        // other character must be an ASCII letter.
        if (c == u' ' ? before == u' ' : !((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
        before = c;
    }
    // An empty name leaves `before` a blank, so it fails like a trailing blank.
    return before != u' '; // nor at the end, and not empty
}

NameFault personNameFault(const QString& name, QChar* character)
{
    if (name.isEmpty())
        return NameFault::Empty;
    if (name.front().isSpace())
        return NameFault::BlankAtStart;
    if (name.back().isSpace())
        return NameFault::BlankAtEnd;
    if (name.front() == u'.')
        return NameFault::LeadingDot;
    for (const QChar c : name) {
        const NameFault fault = c.category() == QChar::Other_Control             ? NameFault::Control
                                : QStringView(u"/\\:*?\"<>|").contains(c)        ? NameFault::Reserved
                                : c == u','                                      ? NameFault::Comma
                                : c.unicode() >= 0x80 && !encodeText(QString(c)) ? NameFault::OutsideCodePage
                                                                                 : NameFault::None;
        if (fault != NameFault::None) {
            if (character)
                *character = c;
            return fault;
        }
    }
    return NameFault::None;
}

bool isNoPersonName(const QString& name)
{
    return name.trimmed().isEmpty() || name == NoPersonName;
}

bool isUsablePersonName(const QString& name)
{
    return personNameFault(name) == NameFault::None;
}

Folders::Folders(const QString& dataFolder, History* history)
    : m_dataFolder(folderPath(dataFolder)), m_workingFolder(m_dataFolder), m_history(history)
{
}

bool Folders::enterPersonFolder(const QString& person)
{
    if (!isUsablePersonName(person))
        return false;
    // The path is set without looking at the disk, unlike enterSubFolder.
    m_workingFolder = personFolder(person);
    return true;
}

bool Folders::enterSubFolder(const QString& name)
{
    if (!isUsablePersonName(name) || !QFileInfo(m_workingFolder + name).isDir())
        return false;
    m_workingFolder = folderPath(m_workingFolder + name);
    return true;
}

} // namespace dosewick

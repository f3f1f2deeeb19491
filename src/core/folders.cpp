#include "core/folders.h"

#include "core/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace dosewick {

namespace {

QString folderPath(const QString& path)
{
    QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (!clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

} // namespace

bool isValidPersonName(const QString& name)
{
    bool letter = false;
    for (const QChar c : name) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            letter = true;
        else if (c != u' ')
            return false;
    }
    return letter;
}

bool isUsablePersonName(const QString& name)
{
    if (name.isEmpty() || name.front().isSpace() || name.back().isSpace() || name.front() == u'.')
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    return encodeText(name).has_value();
}

Folders::Folders(const QString& dataFolder) : m_dataFolder(folderPath(dataFolder)), m_workingFolder(m_dataFolder) {}

bool Folders::enterPersonFolder(const QString& person)
{
    if (!isValidPersonName(person))
        return false;
    m_workingFolder = personFolder(person);
    return true;
}

bool Folders::enterSubFolder(const QString& name)
{
    if (!isValidPersonName(name) || !QFileInfo(m_workingFolder + name).isDir())
        return false;
    m_workingFolder = folderPath(m_workingFolder + name);
    return true;
}

} // namespace dosewick

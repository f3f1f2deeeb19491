#include "ui/widgets/reader_names.h"

#include <QWidget>

namespace dosewick {

void setReaderName(QWidget& control, const QString& name, const QString& description)
{
    if (control.accessibleName() != name)
        control.setAccessibleName(name);
    if (!description.isEmpty())
        control.setAccessibleDescription(description);
}

QString readerNameFromCaption(const QString& caption)
{
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is a shown ampersand, a single one marks the access key.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        name += caption[i];
    }
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

} // namespace dosewick

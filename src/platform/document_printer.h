#pragma once

#include "core/text_file.h"

#include <QString>

namespace dosewick {

// Prints a rich-text document with sharp text over as many pages as it needs, or saves it as a
// PDF file, both laid out by the same renderer. Apart from the desktop seam so that a window can
// be tested with a recording double.
class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;

    // On the default printer; false when nothing was printed (no printer, or the job failed).
    virtual bool print(const QString& html, const QString& jobName) = 0;
    // Replaces the file in one step; the error in words when it cannot be written.
    virtual Status savePdf(const QString& html, const QString& path) = 0;
};

// Qt Print Support: QPrinter on QPrinterInfo::defaultPrinter(), QPdfWriter into a QSaveFile;
// landscape A4, since the lists are wide.
class QtDocumentPrinter final : public DocumentPrinter
{
public:
    bool print(const QString& html, const QString& jobName) override;
    Status savePdf(const QString& html, const QString& path) override;
};

} // namespace dosewick

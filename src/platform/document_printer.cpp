#include "platform/document_printer.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextDocument>

namespace dosewick {
namespace {

const QPageLayout pageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                             QPageLayout::Millimeter);

// QTextDocument lays the text out for the device's own resolution, so glyphs stay vectors.
void render(const QString& html, QPagedPaintDevice& device)
{
    QTextDocument document;
    document.setHtml(html);
    document.print(&device);
}

} // namespace

bool QtDocumentPrinter::print(const QString& html, const QString& jobName)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageLayout(pageLayout);
    render(html, printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

Status QtDocumentPrinter::savePdf(const QString& html, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(pageLayout);
        writer.setResolution(300);
        render(html, writer);
    }
    if (file.error() != QFileDevice::NoError)
        return Status::failure(file.errorString());
    if (!file.commit())
        return Status::failure(file.errorString());
    return {};
}

} // namespace dosewick

#include "platform/document_printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

namespace dosewick {

void renderDocument(const QString& html, QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    // QTextDocument lays the text out for the device's own resolution, so glyphs stay vectors.
    QTextDocument document;
    document.setHtml(html);
    document.print(&device);
}

QByteArray documentPdf(const QString& html)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        renderDocument(html, writer);
    }
    return bytes;
}

} // namespace dosewick

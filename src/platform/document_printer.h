#pragma once

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace dosewick {

// A rich-text document over as many landscape A4 pages as it needs (the lists are wide), with
// sharp text, the same on paper as in a PDF file.
void renderDocument(const QString& html, QPagedPaintDevice& device);
// The document as the bytes of a PDF file.
QByteArray documentPdf(const QString& html);

} // namespace dosewick

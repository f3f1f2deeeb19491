#pragma once

#include "core/reorder_list.h"
#include "platform/desktop.h"

#include <QByteArray>
#include <QLocale>
#include <QPageLayout>

class QPagedPaintDevice;

namespace dosewick {

// The paper the list goes on: Letter where the system measures in US units, A4 elsewhere; landscape,
// since the table is wide.
QPageLayout reorderPageLayout(const QLocale& locale = QLocale::system());

// Draws the list on the pages of `device` (a printer or a PDF writer): each pharmacy from a new
// page, the table laid out to the page's width with long texts wrapped and no column left out,
// and on every page the list's heading, the pharmacy ("continued" after its first page), the
// column headings and "page N of M". Returns false when nothing could be drawn.
bool drawReorderList(QPagedPaintDevice& device, const ReorderList& list);

// The list as one print job (or PDF file) of those pages, titled with the list's heading.
Printout reorderListPrintout(const ReorderList& list);

} // namespace dosewick

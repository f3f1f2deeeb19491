#pragma once

#include "core/columns.h"
#include "ui/main/help_texts.h"
#include "ui/main/main_texts.h"
#include "ui/widgets/reader_names.h"

#include <QString>
#include <Qt>
#include <array>
#include <cstddef>

namespace dosewick {

// How the main window shows a column; its words are in main_texts.h and help_texts.h.
struct ColumnView
{
    int label;                              // its heading's index in the design (Label1_N)
    const QString* heading;                 // what its heading says
    const HelpTexts::HelpPair* help;        // over its cells
    const HelpTexts::HelpPair* headingHelp; // over its heading; none for Rem. Qty's
    const QString* readerName;              // what a screen reader calls its cells ("Medication, row 3")
    int left;                               // in twips
    int width;                              // in twips
    const char* name;                       // the design's name of its cells ("medname_3")
    Qt::Alignment alignment;
};

// By Column. Its length comes from its entries, so a table one short fails to compile
// (tests/compile_fail builds it so, with DOSEWICK_SHORT_COLUMN_VIEWS).
inline constexpr auto ColumnViews = [] {
    namespace HeaderLabel = MainTexts::HeaderLabel;
    namespace Headings = MainTexts::Headings;
    using namespace HelpTexts;
    return std::to_array<ColumnView>({
        {HeaderLabel::Medication, &Headings::Medication, &Medication, &MedicationHeading, &Headings::Medication, 240,
         1815, "medname", Qt::AlignLeft},
        {HeaderLabel::Strength, &Headings::Strength, &Strength, &Strength, &Headings::Strength, 2040, 1215, "strength",
         Qt::AlignHCenter},
        {HeaderLabel::AuditDate, &Headings::AuditDate, &AuditDate, &AuditDate, &Headings::AuditDate, 3240, 975, "Date1",
         Qt::AlignLeft},
        {HeaderLabel::Quantity, &Headings::Quantity, &Quantity, &QuantityHeading, &Headings::Quantity, 4200, 735, "qty",
         Qt::AlignRight},
        {HeaderLabel::Am, &Headings::Am, &Am, &Am, &Headings::Am, 4920, 400, "am", Qt::AlignRight},
        {HeaderLabel::Pm, &Headings::Pm, &Pm, &Pm, &Headings::Pm, 5280, 400, "pm", Qt::AlignRight},
        {HeaderLabel::Other, &Headings::Other, &Other, &OtherHeading, &Headings::Other, 5640, 620, "other",
         Qt::AlignRight},
        {HeaderLabel::LeadDays, &Headings::LeadDays, &LeadDays, &LeadDays, &Headings::LeadDays, 6240, 975, "leadtime",
         Qt::AlignRight},
        {HeaderLabel::LastDate, &Headings::LastDate, &LastDate, &LastDate, &Headings::LastDate, 7200, 1215, "Text1",
         Qt::AlignLeft},
        {HeaderLabel::ReorderBy, &Headings::ReorderBy, &ReorderBy, &ReorderBy, &Headings::ReorderBy, 8400, 1335,
         "reorder", Qt::AlignLeft},
        {HeaderLabel::Comment, &Headings::Comment, &Comment, &Comment, &Headings::Comment, 9720, 3735, "Comment",
         Qt::AlignLeft},
#ifndef DOSEWICK_SHORT_COLUMN_VIEWS
        {HeaderLabel::Remaining, &Headings::Remaining, &Remaining, nullptr, &ReaderTexts::QuantityRemaining, 13440, 855,
         "Label4", Qt::AlignRight},
#endif
    });
}();
static_assert(ColumnViews.size() == ColumnCount, "ColumnViews needs one entry per column");
static_assert(MainTexts::HeaderLabel::Count == ColumnCount, "a heading for each column");

constexpr const ColumnView& columnView(Column column)
{
    return ColumnViews[static_cast<std::size_t>(column)];
}

// The table's width in twips: its last column's right edge.
inline constexpr int ColumnsRight = ColumnViews.back().left + ColumnViews.back().width;

} // namespace dosewick

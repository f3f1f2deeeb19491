#pragma once

#include "main_window_fixture.h"
#include "ui/main/main_window.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QLabel>
#include <QTest>

namespace dosewick {

// Ann's Aspirin and these three, four rows; today (the scripted desktop's) is 01/03/2024.
inline const QByteArray annMoreRows = "Ramipril,5mg,01/03/2024,30,1,1, , ,7, ,\r\n"
                                      "Zinc,10mg,20/02/2024,28,1,1, , ,7, ,\r\n"
                                      "Iron,5mg,01/03/2024,100,1, , , ,7, ,\r\n";
inline const QByteArray bobManifest = " Medication Manifest for,Bob Brown,01/01/1950,B2\r\n"
                                      "Statin,20mg,11/02/2024,90,,1, , ,7, ,\r\n";

// Ann Smith with four rows, Bob Brown with one, Carl Green with none; the window open, nobody chosen.
struct TableFixture : MainWindowFixture
{
    explicit TableFixture(Desktop* realDesktop = nullptr)
        : MainWindowFixture(
              QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown"), QStringLiteral("Carl Green")})
    {
        write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest(annMoreRows));
        write(QStringLiteral("Bob Brown/medics.qdx"), bobManifest);
        build(realDesktop);
        open(false);
    }

    // The Medication column down to the last row in use, as `text` reads it.
    template <typename Text> static QStringList medications(Text text)
    {
        QStringList names;
        for (int r = 0; r <= MaxRowIndex; ++r)
            names << text(r, Column::medname);
        while (!names.isEmpty() && names.last().isEmpty())
            names.removeLast();
        return names;
    }
    QStringList medications() const
    {
        return medications([this](int r, Column c) { return text(r, c); });
    }
    // Save, then Ann's Medication column as the file holds it: the rows in use, in order.
    QStringList savedMedications()
    {
        click(QStringLiteral("Command1_0"));
        desktop.takeLog();
        const Manifest saved = savedManifest();
        return medications([&saved](int r, Column c) { return saved.text(r, c); });
    }
    // Every editable cell's text, row after row.
    QStringList cellTexts() const
    {
        QStringList texts;
        for (int r = 0; r <= MaxRowIndex; ++r)
            for (int c = 0; c < EditableColumnCount; ++c)
                texts << cell(r, Column(c))->text();
        return texts;
    }
    void doubleClickHeader(int index) const { QTest::mouseDClick(header(index), Qt::LeftButton); }
};

} // namespace dosewick

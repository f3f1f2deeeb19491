#pragma once

#include "core/colours.h"
#include "core/dates.h"
#include "core/manifest.h"
#include "core/text_file.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dosewick {

// How soon a medication must be ordered: the Re-order By colour of the main window.
enum class Urgency { Red, Amber, Green };

// The main window's Re-order By colours, for the window and the printout of the list.
RgbColour urgencyColour(Urgency urgency);

// One medication to order, or a line that stands instead: a person's files or a row that could
// not be read or calculated, or a note.
struct ReorderEntry
{
    QString person;
    QString problem;         // not empty: such a line; only the medication and strength may be given then
    bool unreadable = false; // the line says that something could not be read or calculated
    QString medication;
    QString strength;
    QString reorderBy;
    Urgency urgency = Urgency::Green;
    QString lastDate;
    std::optional<int> daysLeft; // 0 once run out; none when nothing is used up (no daily dose)
    QString remaining;           // Rem. Qty today, as the main window shows it without its blank
    double dailyDose = 0;        // AM + PM + Other
    double toOrder = 0;          // a whole number
    bool unsaved = false;        // taken from the table on screen, not from the saved file
    QString countNote;           // the last save recounted it, and the count differs from the doses
    // Who the pharmacist is asked to supply, from the person's details.
    QString dateOfBirth;
    QString reference;
    QString surgery;

    // No daily dose (taken as needed, or zero): nothing can say when it runs out.
    [[nodiscard]] bool asNeeded() const { return !isProblem() && !(dailyDose > 0); }
    // Nothing left today: the stock ran out on the Last Date.
    [[nodiscard]] bool outOfStock() const;

    [[nodiscard]] bool isProblem() const { return !problem.isEmpty(); }
};

// A pharmacy as the persons' details name it; the group without a name holds the persons
// without one and always comes last.
// What one pharmacy is asked for of one medication and strength across its persons.
struct MedicationTotal
{
    QString medication;
    QString strength;
    double toOrder = 0;
    int lines = 0;
    QStringList persons;
};

struct PharmacyGroup
{
    QString name;
    QString telephone;
    QString email;
    std::vector<ReorderEntry> entries;
    // After the entries: each medication and strength (letter case and outer blanks aside) that
    // more than one line asks for, with the sum of their To Order.
    std::vector<MedicationTotal> totals;

    [[nodiscard]] bool hasPharmacy() const { return !name.isEmpty(); }
};

struct ReorderList
{
    QDate today;
    QDate until;
    DatePattern pattern = DatePattern::DayFirst; // of every date text in the list
    bool includeGreen = false;
    std::vector<PharmacyGroup> groups;
    int redCount = 0; // red medications of every person, whether listed or not
    QString error;    // the name list could not be read: nothing else is known

    [[nodiscard]] int entryCount() const;
    // The lines that say a person or a row could not be read or calculated, as "person: why".
    [[nodiscard]] QStringList unreadableLines() const;
};

class History;

struct ReorderOptions
{
    QDate today;
    QDate until; // invalid: today + DefaultDaysAhead
    bool includeGreen = false;
    DatePattern pattern = DatePattern::DayFirst;
    // The data folder's history, read for a manifest gone and the notes of recounts; none: nothing
    // earlier is known.
    const History* history = nullptr;
};

inline constexpr int DefaultDaysAhead = 28;

// The table on screen with changes not yet saved, listed instead of the person's saved file.
struct ShownManifest
{
    QString person;
    const Manifest* manifest = nullptr;
};

// The lines of the data folder's name list, as listed (twice where listed twice), or why there are
// none to read: the data folder or the name list missing or unreadable. Nothing read is never
// "nobody".
struct NameListLines;
ReadResult<NameListLines> readListedNames(const QString& dataFolder);

// Reads the name list, every person's manifest and details in the data folder, calculates each
// manifest as the main window does for `today`, and lists the red and amber medications (and the
// green ones when asked) by pharmacy, most urgent first. Every line of the name list is there,
// once: a person with their rows, or with a line that says what could not be read and why, or
// that nothing is recorded; a line that cannot be a person, with why; so is every row in use that
// cannot be calculated. No line carries a path of this computer. Writes nothing.
ReorderList buildReorderList(const QString& dataFolder, const ReorderOptions& options,
                             const std::optional<ShownManifest>& unsaved = std::nullopt);

// The doses needed from today until `until`, less what remains, rounded up; never below 0.
double quantityToOrder(double dailyDose, double remaining, QDate today, QDate until);

} // namespace dosewick

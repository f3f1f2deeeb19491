#pragma once

#include "core/dates.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace dosewick {

// A recount, judged against what the doses account for; differs() when it is off by at least one
// day's dose.
struct CountDifference
{
    QString medication;
    QString strength;
    QDate countedOn;
    double counted = 0;
    QDate previousOn; // the count the expectation starts from
    double previous = 0;
    double added = 0; // delivered or taken away since: the quantity dialog's, and later days' changes
    double dailyDose = 0;
    double expected = 0;
    int version = 0; // the index of the manifest state that holds the recount

    [[nodiscard]] double difference() const { return counted - expected; }
    // By at least one day's dose.
    [[nodiscard]] bool differs() const;
};

// A quantity or dose as the count check writes it: as typed for whole and half tablets, else to
// two places.
QString countNumber(double value);

// "Counted 20 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 at 1 a day: 4 fewer
// than the doses account for".
QString countDifferenceText(const CountDifference& difference, DatePattern pattern);
// Its last part alone, as a reader hears it on the row: "4 fewer than the doses account for".
QString countDifferenceGap(const CountDifference& difference);

// What the quantity dialog added to a row's Quantity (taken away: below zero), by the row's
// Medication and Strength (trimmed).
struct DialogChange
{
    QString medication;
    QString strength;
    double added = 0;
};

// One saved state of a manifest file, as the count check reads it.
struct SavedManifest
{
    std::optional<QByteArray> bytes;  // none: could not be read
    QDate savedOn;                    // the local day a save wrote it; invalid when not known
    std::vector<DialogChange> dialog; // what the quantity dialog added before that save
};

// The recounts among consecutive states of one manifest file, oldest first. A row, matched by
// Medication and Strength, was recounted when its Audit Date is later: a later date is the carer
// saying "counted on that day", so a quantity kept under it is judged too. Expected = the previous
// count + what was added since - the daily dose (AM + PM + Other) x the days between the audit dates.
// A change of Quantity under the same Audit Date saved on that very day corrects that day's count,
// but for what the quantity dialog added; saved on a later day (or on a day not known) it was
// delivered or taken away, and adds to the next expectation. What the dialog added in a save that
// also moved the date adds to that recount's expectation. Each row's count of one audit date is
// judged once, as it last stood (a correction, a restore and its undo). A row whose dates or
// numbers cannot be read, and a row without a daily dose (taken as needed), is not judged. A state
// saved from the current-quantity view holds exactly the expected values, so it agrees.
// Here those that differ, the save days and the dialog's changes not known.
std::vector<CountDifference> countDifferences(const std::vector<QByteArray>& states, DatePattern pattern);

// Every recount among the states, those that agree with the doses too, and those that could not be
// judged: a state that could not be read (none) leaves the recount after it without a count to
// start from. An unjudged recount gives its medication, strength, countedOn, counted and version.
struct CountCheck
{
    std::vector<CountDifference> judged;
    std::vector<CountDifference> unjudged;
    std::vector<std::size_t> unparsed; // the states whose bytes could not be read as a manifest
};
CountCheck checkCounts(const std::vector<SavedManifest>& states, DatePattern pattern);
// The same without the days of the saves or what the dialog added.
CountCheck checkCounts(const std::vector<std::optional<QByteArray>>& states, DatePattern pattern);

} // namespace dosewick

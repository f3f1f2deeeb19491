#pragma once

#include "core/dates.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace dosewick {

// A recount that differs from what the doses account for by at least one day's dose.
struct CountDifference
{
    QString medication;
    QString strength;
    QDate countedOn;
    double counted = 0;
    QDate previousOn; // the count the expectation starts from
    double previous = 0;
    double added = 0; // Quantity changed under an unchanged Audit Date since: deliveries, tablets taken away
    double dailyDose = 0;
    double expected = 0;
    int version = 0; // the index of the manifest state that holds the recount

    double difference() const { return counted - expected; }
    // By at least one day's dose; with no dose, by anything.
    bool differs() const;
};

// A quantity or dose as the count check writes it: as typed for whole and half tablets, else to
// two places.
QString countNumber(double value);

// "Counted 20 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 at 1 a day: 4 fewer
// than the doses account for".
QString countDifferenceText(const CountDifference& difference, DatePattern pattern);

// The recounts among consecutive states of one manifest file, oldest first. A row, matched by
// Medication and Strength, was recounted when its Audit Date is later and its Quantity text
// differs; a change of Quantity under the same Audit Date is a delivery or a removal and adds to
// the next expectation. Expected = the previous count + what was added since - the daily dose
// (AM + PM + Other) x the days between the audit dates. A row whose dates or numbers cannot be
// read is not judged. A state saved from the current-quantity view holds exactly the expected
// values, so it shows no difference and becomes the next count's start.
std::vector<CountDifference> countDifferences(const std::vector<QByteArray>& states, DatePattern pattern);

// Every recount among the states, those that agree with the doses too, and those that could not be
// judged: a state that could not be read (none) leaves the recount after it without a count to
// start from. An unjudged recount gives its medication, strength, countedOn, counted and version.
struct CountCheck
{
    std::vector<CountDifference> judged;
    std::vector<CountDifference> unjudged;
};
CountCheck checkCounts(const std::vector<std::optional<QByteArray>>& states, DatePattern pattern);

} // namespace dosewick

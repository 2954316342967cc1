/*
 * Builds the fixed five-step demo recording shared by the analysis tests. Each step gets four
 * current times and two archived lists, all given in seconds and turned into measurement lists by
 * timesToList, with a negative time standing for an empty slot.
 */
#pragma once
#include "analysis/series.h"
#include "store/records.h"

#include <optional>
#include <vector>

// A small recording like the demo data: five steps, four current cycles
// (one slot left empty) and two archived recordings.
namespace taktora::test {

// Turns seconds into a measurement list. For example, 12.4 becomes a measurement holding 12400 in
// its second and third fields, and -1 becomes an empty slot.
inline MeasurementList timesToList(std::initializer_list<double> seconds) {
    MeasurementList list;
    for (double s : seconds) {
        if (s < 0)
            list.push_back(std::nullopt);
        else
            list.push_back(Measurement{0, s * 1000, s * 1000});
    }
    return list;
}

inline std::vector<Step> demoSteps() {
    struct Row {
        const char* name;
        std::initializer_list<double> current, first, second;
    };
    const Row rows[] = {
        {"Teile holen", {12.4, 11.8, 13.1, 12.0}, {15.2, 14.8, 16.0}, {13.5, 13.9, 14.1}},
        {"Vormontage Gehäuse", {28.5, 30.2, 27.9, -1}, {35.0, 33.4, 36.2}, {31.0, 30.5, 29.8}},
        {"Schrauben", {18.0, 17.2, 19.5, 18.4}, {22.1, 21.0, 23.4}, {19.9, 20.4, 19.0}},
        {"Prüfen", {35.8, 36.5, 34.9, 35.2}, {41.0, 39.5, 40.2}, {37.2, 38.0, 36.9}},
        {"Verpacken", {8.1, 7.6, 8.4, 7.9}, {9.5, 10.1, 9.8}, {8.8, 9.0, 8.6}},
    };
    std::vector<Step> steps;
    // nr numbers the steps 1 to 5 and also supplies each step's id, so id and nr always match.
    int nr = 1;
    for (const auto& r : rows) {
        Step s;
        s.id = nr;
        s.sessionId = 1;
        s.nr = nr++;
        s.name = QString::fromUtf8(r.name);
        s.measurements = timesToList(r.current);
        s.previousRecordings = {timesToList(r.first), timesToList(r.second)};
        steps.push_back(s);
    }
    return steps;
}

inline QString demoRecordingName(int r) {
    return QStringLiteral("Recording %1").arg(r + 1);
}

} // namespace taktora::test

#pragma once
// What each data type of a profile reads, as the explorer knows it apart
// from the program: whether the model of such a profile carries
// susceptibilities, the component and scale of the anomaly its readings
// measure, and whether they are told per metre.

#include <string_view>

#include "calc/station_sums.h"
#include "model/profile_line.h"

namespace explorer {

struct ReadingKind {
    std::string_view type;  // the data type, trimmed
    bool magnetic;          // the model carries susceptibilities
    calc::EdgeComponent component;
    calc::SumScale scale;
    bool gradient;  // a difference over one metre of height
};

// The kind of the profile's readings, or null for a type the explorer does
// not judge (VLF, a type of no known name).
const ReadingKind* readingKindOf(const model::ProfileLine& p);

}  // namespace explorer

#pragma once
// The stations of a profile as a flat fixed-width text file: distance,
// coordinates, the observed data or the synthetics (optionally with noise),
// topography and sensor elevation, and, for the data of a profile of two
// components, the second component's values in a last column of their own,
// so that the columns before it stand where a file of one component has
// them.

#include <cstdint>
#include <string_view>

#include "model/profile_line.h"

namespace files {

// Seed of the export's noise generator: 0 at start-up, then carried on.
std::int16_t& exportNoiseSeed();

// The ground under station I: the model's surface at the station's
// distance, whatever the number of surface points; 0.0 without a surface.
float stationTopography(const model::ProfileLine& profile, int i);

// Stations whose coordinates and chosen values the arrays hold (at most NSTA).
int stationsWritten(const model::ProfileLine& profile, bool synthetics);

// Components whose values the arrays hold (1 or 2): every export of a
// profile's values writes each of them. Synthetics are held for the
// components the calculation computes (model/synthetics_record.h) only.
int componentsWritten(const model::ProfileLine& profile, bool synthetics);

// Whether the profile's synthetics are valid (calculated for the model and
// stations as they stand); when not, says so, and why when a forward
// calculation would be refused too. Every export of synthetics asks this
// first.
bool syntheticsAvailable(const model::ProfileLine& profile);

// Writes the profile; SYNTHETICS chooses the synthetics with NOISE percent of
// relative noise (nothing, after the message, when they are not valid), else
// the data. A blank name asks for one. The unit texts are written cleaned
// of non-printing characters; the profile keeps them as they are.
void ASCIIOUT(const model::ProfileLine& profile, float noise, std::string_view fileName,
              bool synthetics);

}  // namespace files

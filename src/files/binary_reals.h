#pragma once
// The reals of the binary files (the database file and the sibling
// product's binary file) as the program takes them: their four bytes pass
// through the one reader of numbers from outside (base/outside_number.h).
// A position, distance, property, vertex or axis value the program cannot
// hold (NaN, an infinity) leaves its part of the file unread, with the
// reader's message naming where it stood; a reading of that kind (a data
// value, a synthetic, the regional at a station, a misfit) is the missing
// value, as the text formats write a reading that is not there.

#include <cstddef>
#include <optional>
#include <span>

namespace files {

// Whether the program holds a real as a binary file stores it.
bool holdsStoredReal(float stored);

// The index of the first of REALS the program cannot hold, if any.
std::optional<std::size_t> firstUnheldReal(std::span<const float> reals);

// A stored reading as the program keeps it: the missing value for one it
// cannot hold or one beyond the missing bound either way.
float storedReading(float stored);
void keepReadings(std::span<float> readings);

}  // namespace files

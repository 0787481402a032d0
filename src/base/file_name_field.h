#pragma once
// The field a file name is held in on its way from the user to the system.
// It is as long as the longest path the system takes with its NUL, so that
// every name a user can give arrives whole; a name that fills it is one the
// system refuses, and that refusal is what the user hears of, never a
// shorter name that may be another file.

#include <climits>
#include <cstddef>

#include "base/fixed_string.h"

namespace base {

inline constexpr std::size_t kFileNameLength = PATH_MAX;
// The longest path the system takes, in its own bytes.
inline constexpr std::size_t kLongestPath = kFileNameLength - 1;
// The longest name of one file or folder within a path.
inline constexpr std::size_t kLongestPathPart = NAME_MAX;

using FileNameField = FixedString<kFileNameLength>;

}  // namespace base

#pragma once
// What the database file keeps of a profile's name: 20 characters, of which
// the reader blanks those it cannot print, and a name left blank it replaces
// by "PROFILE" and the profile's number. The reader's tidying and the check
// every dialog that names a profile makes share this one rule, so that a name
// the user is shown is the name that reads back.

#include <string>
#include <string_view>

#include "base/fixed_string.h"

namespace files {

inline constexpr std::size_t kProfileNameLength = 20;

// The name of profile INDEX as the reader takes it from the file.
void tidyProfileName(base::FixedString<kProfileNameLength>& name, int index);

// Why NAME, given to a profile, would not be stored and read back as given
// (blank, longer than the file keeps, or holding a character the reader
// blanks: a line break, a tab, another control character); empty when it
// would. Trailing blanks are padding and carry no meaning.
std::string profileNameRefusal(std::string_view name);

}  // namespace files

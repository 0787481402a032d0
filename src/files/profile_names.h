#pragma once
// What the database file keeps of a profile's name: 20 characters, of which
// the reader blanks those it cannot print, and a name left blank it replaces
// by "PROFILE" and the profile's number. The reader's tidying and the check
// every dialog that names a profile makes share this one rule, so that a name
// the user is shown is the name that reads back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"

namespace files {

inline constexpr std::size_t kProfileNameLength = 20;

// The name of profile INDEX as the reader takes it from the file.
void tidyProfileName(base::FixedString<kProfileNameLength>& name, int index);

// Names for new profiles, each from a name read from a file or made of its
// name (a survey line's, a file's): cut to the 20 characters a profile name
// keeps. A name that was cut and that a profile already bears ends in "~2",
// "~3" ... instead, so that two lines whose names differ only after the cut
// stay apart. What was cut is told once, with what each became, when the
// reader is done.
class NewProfileNames {
  public:
    // Whether a profile already bears a name (without the blanks that pad it).
    using Taken = std::function<bool(std::string_view name)>;

    base::FixedString<kProfileNameLength> take(std::string_view name, const Taken& taken = {});
    // Tells what was cut: nothing when nothing was.
    void tell() const;

  private:
    struct Cut {
        std::string was, is;
    };
    std::vector<Cut> cuts_;
};

// Why NAME, given to a profile, would not be stored and read back as given
// (blank, longer than the file keeps, or holding a character the reader
// blanks: a line break, a tab, another control character); empty when it
// would. Trailing blanks are padding and carry no meaning.
std::string profileNameRefusal(std::string_view name);

}  // namespace files

#include "files/profile_names.h"

#include <algorithm>

#include "base/cp1252.h"
#include "files/text_fields.h"
#include "util/text_clean.h"
#include "util/text_span.h"

namespace files {

void tidyProfileName(base::FixedString<kProfileNameLength>& name, int index) {
    util::CHR_CHK(util::chars(name), static_cast<int>(kProfileNameLength));
    if (name.blank()) name.assign("PROFILE " + formatInteger(index, 5));
}

std::string profileNameRefusal(std::string_view name) {
    const std::size_t end = name.find_last_not_of(' ');
    name = end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
    // The reader's own test of a character, so that nothing refused here
    // would have been kept there and nothing let through would be blanked.
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) {
        return base::cp1252Printable(static_cast<unsigned char>(c));
    });
    if (!printable)
        return "Profile name must not hold a tab or another character that cannot be printed";
    if (name.size() > kProfileNameLength)
        return "Profile name must not be longer than " + std::to_string(kProfileNameLength) +
               " characters";
    if (name.empty()) return "Profile name must not be blank";
    return {};
}

}  // namespace files

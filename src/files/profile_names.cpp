/*
 * Turns profile names into ones that fit kProfileNameLength characters and explains any that had
 * to change. take cuts a longer name, adds "~2", "~3" and so on while the caller's taken test
 * reports a clash, and records each cut; tell then reports all recorded cuts in one message.
 * tidyProfileName cleans a held name with CHR_CHK and gives a blank one a numbered default.
 * profileNameRefusal returns why a name cannot be used, or an empty string when it can.
 */
#include "files/profile_names.h"

#include <algorithm>

#include "base/cp1252.h"
#include "files/messages.h"
#include "files/text_fields.h"
#include "util/text_clean.h"
#include "util/text_span.h"

namespace files {

namespace {

// The cuts a message lists; the rest are counted.
constexpr std::size_t kCutsListed = 10;

// Only trailing spaces are dropped; an empty or all-space name gives an empty view.
std::string_view withoutPadding(std::string_view name) {
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

}  // namespace

base::FixedString<kProfileNameLength> NewProfileNames::take(std::string_view name,
                                                            const Taken& taken) {
    name = withoutPadding(name);
    // Names that fit once the padding is dropped are returned unchanged and are not recorded as
    // cuts.
    if (name.size() <= kProfileNameLength) return base::FixedString<kProfileNameLength>(name);
    const std::string cut(name.substr(0, kProfileNameLength));
    std::string is = cut;
    // The mark replaces the cut's last characters, so each try is still kProfileNameLength long;
    // with no taken test the plain cut is used.
    for (int k = 2; taken && taken(withoutPadding(is)); ++k) {
        const std::string mark = "~" + std::to_string(k);
        is = cut.substr(0, kProfileNameLength - mark.size()) + mark;
    }
    cuts_.push_back({std::string(name), is});
    return base::FixedString<kProfileNameLength>(is);
}

void NewProfileNames::tell() const {
    if (cuts_.empty()) return;
    std::string text = "NAMES LONGER THAN THE " + std::to_string(kProfileNameLength) +
                       " CHARACTERS OF A PROFILE NAME WERE CUT: " + std::to_string(cuts_.size());
    // With 13 cuts, the first 10 are listed and "AND 3 MORE." closes the text.
    for (std::size_t k = 0; k < cuts_.size() && k < kCutsListed; ++k)
        text += "\r\n" + cuts_[k].was + " IS NOW " + std::string(withoutPadding(cuts_[k].is));
    if (cuts_.size() > kCutsListed)
        text += "\r\nAND " + std::to_string(cuts_.size() - kCutsListed) + " MORE.";
    showInformation(text);
}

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
    // The checks run printable, then length, then blank, so a name failing several gets only the
    // first message.
    if (!printable)
        return "Profile name must not hold a tab or another character that cannot be printed";
    if (name.size() > kProfileNameLength)
        return "Profile name must not be longer than " + std::to_string(kProfileNameLength) +
               " characters";
    if (name.empty()) return "Profile name must not be blank";
    return {};
}

}  // namespace files

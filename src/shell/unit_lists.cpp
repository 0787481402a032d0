#include "shell/unit_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/dialogs/field_lists.h"

namespace shell {

namespace {

// The list position of a code among the five, 0 when it is none of them.
int positionOf(const base::FixedString<8>& code) {
    for (std::size_t i = 0; i < kDistanceUnits.size(); ++i)
        if (code.trimmed() == kDistanceUnits[i].code) return static_cast<int>(i) + 1;
    return 0;
}

// A code that is none of the five and not blank.
bool unknown(const base::FixedString<8>& code) {
    return positionOf(code) == 0 && !noDistanceUnit(code);
}

}  // namespace

bool noDistanceUnit(const base::FixedString<8>& code) {
    return code.length(true) == 0;
}

void putDistanceUnits(int field, const base::FixedString<8>& code) {
    std::vector<std::string> texts;
    for (const DistanceUnit& unit : kDistanceUnits)
        texts.emplace_back(unit.text);
    int selected = std::max(positionOf(code), 1);
    if (unknown(code)) {
        texts.push_back(std::string(code.trimmed()) + " (not known)");
        selected = static_cast<int>(texts.size());
    }
    tk::DlgPutMenu(field, texts, static_cast<int>(texts.size()), selected);
}

base::FixedString<8> getDistanceUnit(int field, const base::FixedString<8>& shown) {
    int selected = 1;
    tk::DlgGetMenu(field, selected);
    const int count = static_cast<int>(kDistanceUnits.size());
    if (selected == count + 1 && unknown(shown)) return shown;
    // No code (a profile read so), shown as Meters and left so, stays as it
    // was: OK on what the list shows changes nothing.
    if (selected == 1 && noDistanceUnit(shown)) return shown;
    if (selected < 1 || selected > count) selected = 1;
    return base::FixedString<8>(kDistanceUnits[static_cast<std::size_t>(selected - 1)].code);
}

}  // namespace shell

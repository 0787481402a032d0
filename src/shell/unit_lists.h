#pragma once
// The distance units offered by the "X Unit:" and "Z Unit:" lists of the
// new-profile dialogs and the data editor: list position 1 to 5 with the
// code stored in the profile and the text shown.

#include <array>
#include <string_view>

#include "base/fixed_string.h"

namespace shell {

struct DistanceUnit {
    std::string_view code;
    std::string_view text;
};

inline constexpr std::array<DistanceUnit, 5> kDistanceUnits = {
    {{"M", "Meters"}, {"KM", "KiloMeters"}, {"FT", "Feet"}, {"KFT", "Kilofeet"}, {"MI", "Miles"}}};

// Whether a code is no code at all: blanks, or the zero bytes of a field
// never filled (as other programs write it). The list shows it as Meters,
// as the calculation takes it.
bool noDistanceUnit(const base::FixedString<8>& code);

// Fills the list field of the current dialog with the five texts and selects
// the unit whose code is `code`. A code the program does not know (read from
// a file) is shown as it is, as a sixth entry, and stays until the user
// chooses one of the five; no code is Meters, and stays as it was while
// Meters stays selected.
void putDistanceUnits(int field, const base::FixedString<8>& code);
// The code of the unit selected in the list field that `putDistanceUnits`
// filled with `shown`.
base::FixedString<8> getDistanceUnit(int field, const base::FixedString<8>& shown);

}  // namespace shell

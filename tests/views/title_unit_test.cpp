// A title the user typed names the unit its axis shows.

#include <gtest/gtest.h>

#include <string>

#include "views/title_unit.h"

namespace {

TEST(TitleUnit, ATitleInTheUsersWordsNamesTheUnitItsAxisShows) {
    struct Case {
        const char* typed;
        const char* unit;
        const char* drawn;
    };
    const Case cases[] = {
        {"Profile Distance (m)", "km", "Profile Distance (km)"},
        {"Distance along line (metres)", "km", "Distance along line (kilometres)"},
        {"Height [m]", "km      ", "Height [km]"},
        {"HEIGHT (METRES)", "KM", "HEIGHT (KILOMETRES)"},
        {"Distance (Metres)", "km", "Distance (Kilometres)"},
        {"Distance (metres)", "ft", "Distance (ft)"},
        {"Distance (km)", "m", "Distance (m)"},
        // A symbol is the profile's unit as it stores it.
        {"Profile Distance (m)", "KM", "Profile Distance (KM)"},
        {"Distance (m)", "M", "Distance (M)"},
        // Already the axis's unit, in the user's spelling: as typed.
        {"Distance (metres)", "M", "Distance (metres)"},
        {"Distance (kilometres)", "km", "Distance (kilometres)"},
        {"Chainage (feet)", "FT", "Chainage (feet)"},
        // No length named, or no unit known for the axis: as typed.
        {"Distance (along strike)", "km", "Distance (along strike)"},
        {"Distance", "km", "Distance"},
        {"Distance (m)", "", "Distance (m)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(views::titleInAxisUnit(c.typed, c.unit), c.drawn) << c.typed << " over " << c.unit;
}

TEST(TitleUnit, ATitleOverNumbersInThousandsCountsItsUnitInThousands) {
    const std::pair<const char*, const char*> cases[] = {
        {"Easting (m)", "Easting (km)"},          {"Easting (metres)", "Easting (kilometres)"},
        {"Easting [m]", "Easting [km]"},          {"Easting (ft)", "Easting (1000 ft)"},
        {"Grid East (M) zone 33", "Grid East (KM) zone 33"}, {"Easting", "Easting"},
    };
    for (const auto& [typed, drawn] : cases)
        EXPECT_EQ(views::titleInThousands(typed), drawn) << typed;
}

}  // namespace

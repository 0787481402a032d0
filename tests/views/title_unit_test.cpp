// A title the user typed names the unit its axis shows.

#include <gtest/gtest.h>

#include <string>

#include "views/data_graph.h"
#include "views/map_view.h"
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
        // The unit is the last brackets that name a length, not a note
        // written after it.
        {"Distance (m) [approx.]", "km", "Distance (km) [approx.]"},
        {"Depth (metres) (below datum)", "km", "Depth (kilometres) (below datum)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(views::titleInAxisUnit(c.typed, c.unit), c.drawn) << c.typed << " over " << c.unit;
}

TEST(TitleUnit, ATitleOverNumbersInThousandsCountsItsUnitInThousands) {
    const std::pair<const char*, const char*> cases[] = {
        {"Easting (m)", "Easting (km)"},          {"Easting (metres)", "Easting (kilometres)"},
        {"Easting [m]", "Easting [km]"},          {"Easting (ft)", "Easting (1000 ft)"},
        {"Grid East (M) zone 33", "Grid East (KM) zone 33"}, {"Easting", "Easting"},
        // A title that already names kilometres is right over kilometres.
        {"Easting (km)", "Easting (km)"},         {"Northing [kilometres]", "Northing [kilometres]"},
        // Brackets that name no length are no unit to count in thousands.
        {"Easting (UTM)", "Easting (UTM)"},       {"Northing (WGS 84)", "Northing (WGS 84)"},
        {"Easting (m) [UTM 33]", "Easting (km) [UTM 33]"},
    };
    for (const auto& [typed, drawn] : cases)
        EXPECT_EQ(views::titleInThousands(typed), drawn) << typed;
}

// The field takes a title of 40 characters: a title of that length keeps
// its unit whole when the unit is said in more letters.
TEST(TitleUnit, ATitleOfTheFieldsFullLengthKeepsItsUnitWhole) {
    const std::string typed = "Distance along the profile line (metres)";
    ASSERT_EQ(typed.size(), 40u);
    EXPECT_EQ(views::distanceTitle(typed, "km"), "Distance along the profile line (kilometres)");
    const std::string symbol = "Distance along this profile's tracks (m)";
    EXPECT_EQ(views::distanceTitle(symbol, "km"), "Distance along this profile's tracks (km)");
    const std::string easting = "Easting of the stations on this grid (m)";
    ASSERT_EQ(symbol.size(), 40u);
    ASSERT_EQ(easting.size(), 40u);
    EXPECT_EQ(views::mapTitle(easting, true), "Easting of the stations on this grid (km)");
    // Longer than the field takes (a settings file written by hand): cut to
    // its 40 characters first.
    EXPECT_EQ(views::distanceTitle(typed + " along", "km"), "Distance along the profile line (kilometres)");
}

}  // namespace

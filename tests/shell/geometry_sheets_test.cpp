// Station geometry files as the program writes them (three fields of ten
// characters) and as a user's editor or spreadsheet writes them (cells
// between blanks, tabs, commas or semicolons): each record reads as the
// three numbers written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/station_geometry_file.h"

namespace shell::test {
namespace {

TEST(GeometrySheets, RecordsReadAsTheNumbersWritten) {
    const std::string le = [] {
        std::string out = "\xFF\xFE";
        for (char c : std::string("1000.5\t2000.25\t0\r\n1010.5\t2000.25\t10\r\n"))
            out += std::string{c, '\0'};
        return out;
    }();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the program's fields", "   1000.50   2000.25      0.00\r\n   1010.50   2000.25     10.00\r\n"},
        {"fields of implied decimals", "    100050    200025         0\r\n    101050    200025      1000\r\n"},
        {"blanks", "1000.5 2000.25 0\n1010.5 2000.25 10\n"},
        {"tabs", "1000.5\t2000.25\t0\n1010.5\t2000.25\t10\n"},
        {"commas", "1000.5,2000.25,0\r\n1010.5,2000.25,10\r\n"},
        {"semicolons and decimal commas", "1000,5;2000,25;0\n1010,5;2000,25;10\n"},
        {"UTF-16 with its mark", le},
    };
    const std::string path =
        (std::filesystem::temp_directory_path() / "geometry_sheets_test.geo").string();
    const std::vector<StationPosition> expected = {{1000.5f, 2000.25f, 0.0f},
                                                   {1010.5f, 2000.25f, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary) << c.bytes;
        const StationGeometry g = readStationGeometry(path, 10);
        ASSERT_TRUE(g.read()) << g.outcome.why();
        EXPECT_FALSE(g.endsAtUnreadable);
        EXPECT_EQ(g.records, expected);
        EXPECT_EQ(g.usable, 2);
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace shell::test

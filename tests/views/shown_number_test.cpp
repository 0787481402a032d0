// Every place that shows a stored value to the user shows the digits the
// value holds and none more: the shortest text that reads back to it at the
// decimals the place shows, or the value rounded there where it holds more.
// Each place is played against an oracle of its own (the standard library's
// shortest round trip), and a search of the source finds every call that
// writes a real number, so that a new one writing it around the one
// formatter (util/number_text.h) fails here until it is named with its
// reason.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>
#include <string>

#include "model/label_text.h"
#include "model/outline_model.h"
#include "model/profile_line.h"
#include "util/axis_record.h"
#include "util/number_text.h"
#include "views/hit_data_graph.h"
#include "views/hit_model_section.h"
#include "views/hit_output.h"
#include "views/label_drawing.h"

namespace {

constexpr int kEveryDigit = -1;

// What a place showing X at DECIMALS (kEveryDigit: as many as X holds)
// must show, told by the standard library's shortest round trip.
std::string oracle(float x, int decimals) {
    std::array<char, 64> t{};
    const auto end = std::to_chars(t.data(), t.data() + t.size(), x, std::chars_format::fixed).ptr;
    std::string shortest(t.data(), end);
    if (decimals == kEveryDigit) return shortest;
    const auto point = shortest.find('.');
    if (point == std::string::npos) return shortest + ".";
    if (static_cast<int>(shortest.size() - point - 1) <= decimals) return shortest;
    std::snprintf(t.data(), t.size(), "%.*f", decimals, static_cast<double>(x));
    std::string rounded(t.data());
    while (rounded.back() == '0') rounded.pop_back();
    return rounded;
}

// The decimals a printed table's fixed field gives X.
int tableDecimals(float x) {
    std::array<char, 12> text;
    std::int32_t nch = 0;
    util::FMTFN(text, x, nch);
    const std::string shown(text.data(), static_cast<std::size_t>(nch));
    return static_cast<int>(shown.size() - shown.find('.') - 1);
}

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// The word after KEY in TEXT.
std::string wordAfter(const std::string& text, const std::string& key) {
    const auto at = text.find(key);
    if (at == std::string::npos) return "(no " + key + ")";
    const auto from = at + key.size();
    return text.substr(from, text.find_first_of(" \r;", from) - from);
}

struct Place {
    const char* name;
    std::function<int(float)> decimals;
    std::function<std::string(float)> shown;
};

TEST(ShownNumber, EveryPlaceShowsTheDigitsTheValueHolds) {
    const Place places[] = {
        {"section label", [](float) { return kEveryDigit; },
         [](float v) {
             const std::string t = model::propertyText(v, "nT");
             return t.substr(0, t.size() - 3);
         }},
        {"station label", [](float) { return 1; },
         [](float v) {
             model::LabelSet s;
             views::MANDLABL(s, 1, 0, 5000, v, util::AxisRecord{});
             return std::string(s.CMODL[0].trimmed());
         }},
        {"printed table", tableDecimals, [](float v) { return trimmed(util::compactNumber(v)); }},
        // A whole number keeps its point there.
        {"status read-out", [](float) { return kEveryDigit; },
         [](float v) {
             const std::string t = views::valueText(v);
             return t.back() == '.' ? t.substr(0, t.size() - 1) : t;
         }},
        {"vertex read-out", [](float) { return kEveryDigit; },
         [](float v) {
             model::PolygonModel m;
             model_test::allocateOutlines(m, {{{0, -300}, {v, -300}, {0, -100}}},
                                          model_test::flatSurface(100.0f));
             return wordAfter(views::vertexReadout(m, 1, 2, 0, false), "Position: ");
         }},
        {"station read-out", [](float) { return kEveryDigit; },
         [](float v) {
             model::ProfileLine p;
             p.NSTA = 1;
             p.NCOMP = 1;
             int status = 1;
             model::ALLOCPF(p, status);
             p.DAT(1, 1) = v;
             return wordAfter(views::stationReadout(p, 1), "Data: ");
         }},
    };
    // As typed, with more digits in the float than typed, and as computed.
    const float values[] = {1634.6f, 50123.4f, 0.1f,   2.675f,       1.999f,       -150.0f,
                            12.5f,   0.00125f, 99.96f, 1.0f / 3.0f, 2.0f / 3.0f, 12345.6f};
    for (const Place& place : places)
        for (const float v : values)
            EXPECT_EQ(place.shown(v), oracle(v, place.decimals(v))) << place.name << " of " << v;
}

// Every call in the source that writes a real number as text, by file, with
// the reason it stands outside the one formatter. A count that grows is a
// new place to judge: through the formatter, or named here.
const std::map<std::string, std::pair<int, const char*>> kWritersOfTheirOwn = {
    {"base/fortran_format.cpp", {6, "the edit descriptors and the shortest round trip themselves"}},
    {"base/fortran_decimal.cpp", {1, "the fixed-point edit's digits"}},
    {"util/number_text.cpp", {8, "the one formatter, and the fixed field it rounds"}},
    {"util/plotter_text.cpp", {1, "axis numbers, every tick at the decimals of the axis step"}},
    {"platform/common_dialogs/page_setup.cpp",
     {2, "page margins held as whole thousandths of an inch or hundredths of a millimetre"}},
    {"toolkit/core/string_conversion.cpp", {2, "the toolkit's conversion in the caller's format"}},
    {"toolkit/dialogs/value_text.cpp", {4, "a dialog field in its own format, read back by it"}},
    {"toolkit/dialogs/grid_csv.cpp", {2, "a cell saved to CSV with every digit it holds, read back whole"}},
    {"toolkit/dialogs/numeric_edit_validate.cpp", {2, "a field's bounds, in their shortest digits"}},
    {"toolkit/output/text_fields.cpp", {1, "a report field in the caller's format"}},
    {"model/model_check.cpp", {1, "the model check's listing, columns in exponent form"}},
    {"calc/inversion_step.cpp", {1, "the damping factor, a computed value in exponent form"}},
    {"files/text_fields.cpp", {2, "a file other programs read, in its columns"}},
    {"files/written_numbers.cpp", {3, "a file other programs read, every digit read back"}},
    {"files/xyz_export.cpp", {1, "a file other programs read, in its columns"}},
    {"files/settings_file.cpp", {1, "the settings file, every digit read back"}},
    {"shell/station_geometry_file.cpp", {1, "a geometry file other programs read"}},
    {"views/hit_output.cpp", {6, "the read-outs' fixed fields, digits through the formatter, "
                                 "and their three-digit short form"}},
    {"views/printed_report.cpp", {1, "a table cell cut to fewer significant digits to fit"}},
    {"shell/grid_editing.cpp", {5, "a cell's bound in a message, in its shortest digits"}},
    {"shell/small_dialogs.cpp", {5, "a field's bound in a message, in its shortest digits"}},
    {"shell/geometry_editor.cpp", {2, "a message quoting the angles as typed, shortest digits"}},
    {"shell/regional_editor.cpp", {1, "a message quoting a station, shortest digits"}},
};

// The calls in LINE that write a real as text: the edit descriptors, the
// round trips, and printf's conversions of a real.
int writersIn(const std::string& line) {
    int n = 0;
    for (const char* call : {"formatReal(", "FMTFN(", "shortestReal(", "shortestDouble(",
                             "to_chars(", "std::format(", "setprecision("})
        for (auto at = line.find(call); at != std::string::npos; at = line.find(call, at + 1))
            ++n;
    if (line.find("printf(") == std::string::npos) return n;
    for (auto at = line.find('%'); at != std::string::npos; at = line.find('%', at + 1)) {
        const auto end = line.find_first_not_of("-+ #0123456789.*", at + 1);
        if (end != std::string::npos && std::string_view("fFgGeE").find(line[end]) != std::string::npos)
            ++n;
    }
    return n;
}

TEST(ShownNumber, EveryWriterOfARealInTheSourceIsNamed) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(PELK_SOURCE_DIR) / "src";
    std::map<std::string, int> found;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.find_first_not_of(' ') != line.find("//"))
                found[fs::relative(entry.path(), source).generic_string()] += writersIn(line);
    }
    for (const auto& [file, count] : found) {
        if (count == 0) continue;
        const auto named = kWritersOfTheirOwn.find(file);
        EXPECT_TRUE(named != kWritersOfTheirOwn.end())
            << file << " writes " << count << " real numbers of its own: through "
            << "util::shownNumber or util::fullNumber, or named here with the reason";
        if (named != kWritersOfTheirOwn.end()) {
            EXPECT_EQ(count, named->second.first) << file << ": " << named->second.second;
        }
    }
    for (const auto& [file, named] : kWritersOfTheirOwn)
        EXPECT_TRUE(found.count(file)) << file << " is gone";
}

}  // namespace

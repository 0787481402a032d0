#include "shell/station_geometry_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/fortran_format.h"
#include "base/sheet_cells.h"
#include "files/column_chooser.h"
#include "files/text_lines.h"

namespace shell {

namespace {

constexpr int kFieldWidth = 10;
constexpr int kDecimals = 2;

// A value continues a run when the rule takes it; a NaN continues any run.
bool continues(float v, bool (*rule)(float)) {
    return std::isnan(v) || rule(v);
}
bool above0(float v) {
    return v > 0.0f;
}
bool notBelow0(float v) {
    return v >= 0.0f;
}

int leadingRun(std::span<const float> values, int n, bool (*rule)(float)) {
    n = std::min(n, static_cast<int>(values.size()));
    int k = 0;
    while (k < n && continues(values[static_cast<std::size_t>(k)], rule))
        ++k;
    return k;
}

// A record the editor takes as a station: easting and northing above 0, a
// distance not below 0.
bool takesStation(const StationPosition& r) {
    return continues(r[0], above0) && continues(r[1], above0) && continues(r[2], notBelow0);
}

// One field as Fortran's F10.2 reads it, if a position can take its value.
std::optional<float> positionField(std::string_view field) {
    return files::readColumnField(field, kDecimals).position();
}

// The program's own form: three fields of ten characters, each a number
// whose characters stand together (blanks only before or after it).
bool inFields(std::string_view line) {
    if (line.size() > 3 * kFieldWidth) return false;
    for (std::size_t f = 0; f * kFieldWidth < line.size(); ++f) {
        const std::string_view field = line.substr(f * kFieldWidth, kFieldWidth);
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;
        if (field.find(' ', first) < field.find_last_not_of(' ')) return false;
    }
    return true;
}

std::optional<StationPosition> fieldRecord(std::string line) {
    // A short line reads as if blanks filled it.
    line.resize(3 * kFieldWidth, ' ');
    StationPosition p{};
    for (std::size_t f = 0; f < 3; ++f) {
        const auto v = positionField(std::string_view(line).substr(f * kFieldWidth, kFieldWidth));
        if (!v) return std::nullopt;
        p[f] = *v;
    }
    return p;
}

// A record written by another hand: three cells of the file's form
// (base/sheet_cells.h), between tabs, commas, semicolons or blanks. Read
// as fields, "100.5 200.25 0" would be 100.52 and so on, without a word.
std::optional<StationPosition> cellRecord(std::string_view line, const base::SheetDialect& d) {
    const std::vector<std::string> cells = base::sheetCells(line, d);
    if (cells.size() < 3) return std::nullopt;
    StationPosition p{};
    for (std::size_t f = 0; f < 3; ++f) {
        const auto v = files::readColumnWord(base::pointWord(cells[f], d, f)).position();
        if (cells[f].empty() || !v) return std::nullopt;
        p[f] = *v;
    }
    return p;
}

std::optional<StationPosition> positionRecord(std::string_view line, const base::SheetDialect& d) {
    if (d.separator == ' ' && inFields(line)) return fieldRecord(std::string(line));
    return cellRecord(line, d);
}

}  // namespace

int KOUNTVALUES(std::span<const float> values, int n) {
    return leadingRun(values, n, above0);
}

int KOUNTVALUESLT(std::span<const float> values, int n) {
    return leadingRun(values, n, notBelow0);
}

StationGeometry readStationGeometry(const std::string& path, int limit) {
    const files::TextFile file = files::readTextFile(path);
    StationGeometry g;
    g.outcome = file.outcome;
    const base::DialectFound form = base::findDialect(file.text());
    if (g.read() && !form.found()) {
        g.outcome.problem = base::FileProblem::NotItsKind;
        g.outcome.kind = "a file whose form can be told: " + form.refusal;
        return g;
    }
    base::LineCursor lines = file.lines(files::kImportLineLimit);
    // Past the records kept, the file is read on only to count the stations
    // that continue the leading run, without keeping them.
    bool counting = true;
    while (const auto line = lines.next()) {
        // A blank line (one left at the end by an editor) holds no record.
        if (files::isBlankLine(*line)) continue;
        const bool keep = static_cast<int>(g.records.size()) < limit;
        if (!keep && !counting) break;
        const std::optional<StationPosition> p = positionRecord(*line, form.dialect);
        if (!p) {
            g.endsAtUnreadable = true;
            break;
        }
        counting = counting && takesStation(*p);
        if (counting) ++g.usable;
        if (keep) g.records.push_back(*p);
    }
    return g;
}

int usableStations(const std::vector<StationPosition>& records) {
    const auto end = std::find_if_not(records.begin(), records.end(), takesStation);
    return static_cast<int>(end - records.begin());
}

std::string whyStationsEnd(const StationGeometry& file, int usable) {
    const std::size_t next = static_cast<std::size_t>(usable);
    const std::string number = std::to_string(usable + 1);
    if (next >= file.records.size()) {
        if (usable == 0) return "its first record is missing or does not read as three numbers";
        if (file.endsAtUnreadable)
            return "its record " + number + " does not read as three numbers";
        return "it ends after record " + std::to_string(usable);
    }
    const StationPosition& r = file.records[next];
    const auto value = [&](std::size_t field) {
        const std::string what(positionName(field));
        return usable == 0 ? "its first " + what : "the " + what + " of its record " + number;
    };
    if (!(r[0] > 0.0f)) return value(0) + " is not above 0";
    if (!(r[1] > 0.0f)) return value(1) + " is not above 0";
    return value(2) + " is below 0";
}

std::string_view positionName(std::size_t field) {
    constexpr std::array<std::string_view, 3> kNames = {"easting", "northing", "station distance"};
    return kNames[std::min(field, kNames.size() - 1)];
}

std::optional<std::string> geometryField(float value) {
    // The fewest decimals, from two, that read back as the value the editor
    // holds: two decimals alone would bring 512.345 back as 512.34. A field
    // with a decimal point reads as written, so a position that needs the
    // room for its whole part (northings in feet) is written with one or
    // none, all single precision holds of it.
    for (int decimals : {2, 3, 4, 5, 6, 7, 8, 9, 1, 0}) {
        const std::string format = "(F10." + std::to_string(decimals) + ")";
        std::optional<std::string> text = base::formatReal(value, format);
        if (!text || text->size() != kFieldWidth || text->find('*') != std::string::npos) continue;
        const std::optional<float> back = positionField(*text);
        if (back && *back == value) return text;
    }
    return std::nullopt;
}

std::optional<std::pair<std::size_t, std::size_t>> positionTooWide(
    const std::vector<StationPosition>& records) {
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t f = 0; f < 3; ++f)
            if (!geometryField(records[i][f])) return std::pair{i, f};
    return std::nullopt;
}

bool writeStationGeometry(const std::string& path, const std::vector<StationPosition>& records,
                          std::string* why) {
    if (positionTooWide(records)) return false;
    std::vector<std::string> lines;
    for (const StationPosition& p : records)
        lines.push_back(*geometryField(p[0]) + *geometryField(p[1]) + *geometryField(p[2]));
    const files::TextWrite written = files::writeTextLines(path, lines);
    if (why) *why = written.error;
    return written.ok;
}

}  // namespace shell

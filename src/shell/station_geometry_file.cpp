#include "shell/station_geometry_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/fortran_format.h"
#include "files/column_chooser.h"
#include "files/text_lines.h"

namespace shell {

namespace {

constexpr int kFieldWidth = 10;
constexpr int kDecimals = 2;

template <typename Continues>
int leadingRun(std::span<const float> values, int n, Continues continues) {
    n = std::min(n, static_cast<int>(values.size()));
    int k = 0;
    while (k < n && (std::isnan(values[static_cast<std::size_t>(k)]) ||
                     continues(values[static_cast<std::size_t>(k)])))
        ++k;
    return k;
}

// One field as Fortran's F10.2 reads it, if a position can take its value.
std::optional<float> positionField(std::string_view field) {
    return files::readColumnField(field, kDecimals).position();
}

std::optional<StationPosition> positionRecord(std::string line) {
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

}  // namespace

int KOUNTVALUES(std::span<const float> values, int n) {
    return leadingRun(values, n, [](float v) { return v > 0.0f; });
}

int KOUNTVALUESLT(std::span<const float> values, int n) {
    return leadingRun(values, n, [](float v) { return v >= 0.0f; });
}

StationGeometry readStationGeometry(const std::string& path, int limit) {
    const files::TextFile file = files::readTextFile(path);
    StationGeometry g;
    g.outcome = file.outcome;
    base::LineCursor lines = file.lines(3 * kFieldWidth);
    while (const auto line = lines.next()) {
        if (static_cast<int>(g.records.size()) >= limit) break;
        const std::optional<StationPosition> p = positionRecord(std::string(*line));
        if (!p) {
            g.endsAtUnreadable = true;
            break;
        }
        g.records.push_back(*p);
    }
    return g;
}

int usableStations(const std::vector<StationPosition>& records) {
    std::vector<float> east, north, station;
    for (const StationPosition& r : records) {
        east.push_back(r[0]);
        north.push_back(r[1]);
        station.push_back(r[2]);
    }
    const int n = static_cast<int>(records.size());
    return std::min({KOUNTVALUES(east, n), KOUNTVALUES(north, n), KOUNTVALUESLT(station, n)});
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
    // A field with a decimal point reads as written, so fewer decimals keep
    // the layout every reader of the file takes; a position that needs the
    // room holds no more digits in single precision anyway.
    for (const char* format : {"(F10.2)", "(F10.1)", "(F10.0)"}) {
        std::optional<std::string> text = base::formatReal(value, format);
        if (text && text->size() == kFieldWidth && text->find('*') == std::string::npos)
            return text;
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

bool writeStationGeometry(const std::string& path, const std::vector<StationPosition>& records) {
    if (positionTooWide(records)) return false;
    std::vector<std::string> lines;
    for (const StationPosition& p : records)
        lines.push_back(*geometryField(p[0]) + *geometryField(p[1]) + *geometryField(p[2]));
    return files::writeTextLines(path, lines).ok;
}

}  // namespace shell

#pragma once
// Station geometry files (*.GEO) of the data editor: one line of three
// fields of ten characters per station (easting, northing, distance along
// the profile), each with two decimals or as many as its value needs, no
// header, CR LF line ends; blank lines are passed over.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/read_file.h"

namespace shell {

using StationPosition = std::array<float, 3>;  // easting, northing, distance

// The length of the leading run of values above 0 (KOUNTVALUES) and of
// values at or above 0 (KOUNTVALUESLT) among the first n; a NaN continues
// the run.
int KOUNTVALUES(std::span<const float> values, int n);
int KOUNTVALUESLT(std::span<const float> values, int n);

// What a geometry file gives: its records up to the end of the file, up to
// the first record that does not read as three numbers a position can take
// (a word that is no number, NaN, an infinity, a value beyond single
// precision) or up to `limit` records, and how many stations its leading
// records give, counted through the whole file.
struct StationGeometry {
    base::FileOutcome outcome;  // why the file was not read, for the user
    std::vector<StationPosition> records;
    int usable = 0;                 // as usableStations counts them
    bool endsAtUnreadable = false;  // a record that does not read ended it
    bool read() const { return bool(outcome); }
};

StationGeometry readStationGeometry(const std::string& path, int limit);
// The stations that the editor can take from what was read: the leading
// ones with easting and northing above 0 and a distance not below 0.
int usableStations(const std::vector<StationPosition>& records);
// Why the file gives no station after its first `usable` ones, in the
// user's words: the record after them does not read or is out of range
// (which of its values), or the file ends.
std::string whyStationsEnd(const StationGeometry& file, int usable);

// What the file calls the three values of a record: "easting", "northing",
// "station distance".
std::string_view positionName(std::size_t field);
// A position as the file writes it: ten characters with two decimals or as
// many more as it needs to read back as itself, or with one or none where
// two do not fit (northings in feet), which the reader takes as written.
// Nothing when no ten characters hold it so.
std::optional<std::string> geometryField(float value);
// The first record and field (from 0) that geometryField cannot write;
// nothing when the whole file can be written.
std::optional<std::pair<std::size_t, std::size_t>> positionTooWide(
    const std::vector<StationPosition>& records);

// Writes the records in place of the file; false when that failed or a
// position is too wide for it (the old file is then left as it was), with
// what the system said of a failed write in WHY when it is given.
bool writeStationGeometry(const std::string& path, const std::vector<StationPosition>& records,
                          std::string* why = nullptr);

}  // namespace shell

#include "files/column_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "files/column_chooser.h"
#include "files/messages.h"
#include "files/profile_names.h"
#include "files/survey_line_store.h"
#include "files/view_settings.h"
#include "model/map_transforms.h"
#include "model/profile_geometry.h"
#include "util/message_tally.h"

namespace files {

namespace {

// One accepted line: easting, northing, elevation, distance, data and the
// surface under the station where a column gives it.
struct Station {
    float east = 0.0f, north = 0.0f, elev = 0.0f, dist = 0.0f, data = kMissingValue;
    float ground = 0.0f;
};

struct Columns {
    int east, north, elev, dist, data, sixth;
    int ground;  // the surface's column (the sixth in the measured modes), else 0
};

Columns columnsFor(int ielev) {
    const auto& vs = viewSettings();
    Columns c{vs.EastingColumn,
              vs.NorthingColumn,
              vs.ElevationColumn,
              vs.PDistColumn,
              vs.DataColumn,
              vs.TimeColumn,
              sixthColumnIsSurface(ielev, vs.TimeColumn) ? vs.TimeColumn : 0};
    return c;
}

// The cell of COLUMN as the import reads it: a position with its letters
// where an easting or a northing belongs.
ColumnWord readCell(std::string_view cell, int column, const Columns& c) {
    return column == c.east || column == c.north ? readCoordinateWord(cell) : readColumnWord(cell);
}

// The columns a choice names, in order.
std::vector<int> chosenColumns(const Columns& c) {
    std::vector<int> chosen;
    for (int k : {c.east, c.north, c.elev, c.dist, c.data, c.ground})
        if (k > 0) chosen.push_back(k);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

// A title or a heading begins with a word: its first filled cell of a
// chosen column, read as its column is read, is no number. A record may
// begin with a station's name in a column not chosen. A line with no
// chosen cell filled is told by its first cell.
bool isHeading(const LineCells& cells, const Columns& c) {
    for (int k : chosenColumns(c)) {
        if (k > static_cast<int>(cells.size())) break;
        const std::string_view cell = cells[static_cast<std::size_t>(k - 1)];
        if (!cell.empty()) return readCell(cell, k, c).isText();
    }
    const int k = firstFilledColumn(cells);
    return readCell(cells[static_cast<std::size_t>(k - 1)], k, c).isText();
}

// Whether a record is a station, or one whose position, distance or reading
// is no number the program can hold.
enum class LineKind { Station, Unusable };

// Only the chosen columns are read: a column no choice names (a station's
// name, a flag, a time) is no part of the station. A column beyond the
// line's last word is a missing word: a reading there is missing.
LineKind readStation(const std::string& line, const Columns& c, Station& s) {
    const LineWords words(line);
    // A line cut before a chosen place (a position, its distance, its
    // elevation or its surface) has none there: it is no station.
    bool usable = std::max({c.east, c.north, c.elev, c.dist, c.ground}) <= words.count();
    for (int k : chosenColumns(c)) {
        if (k > words.count()) break;
        const ColumnWord w = readCell(words[k], k, c);
        const bool coordinate = k == c.east || k == c.north;
        // A word of a record that is no number (a slip of the keyboard)
        // leaves it out, to be told with the others.
        if (w.isText()) return LineKind::Unusable;
        std::optional<float> value = 0.0f;
        if (coordinate || k == c.elev || k == c.dist || k == c.ground)
            value = w.position();
        else if (k == c.data)
            value = w.reading();
        if (!value) {
            usable = false;
            continue;
        }
        if (k == c.east) s.east = *value;
        if (k == c.north) s.north = *value;
        if (k == c.elev) s.elev = *value;
        if (k == c.dist) s.dist = *value;
        if (k == c.data) s.data = *value;
        if (k == c.ground) s.ground = *value;
    }
    if (!usable) return LineKind::Unusable;
    return LineKind::Station;
}

bool fillProfile(model::ProfileLine& p, const std::vector<Station>& stations, const Columns& c) {
    const int n = static_cast<int>(stations.size());
    p.NSTA = n;
    p.NCOMP = 1;
    p.NDGRAF = 1;
    model::DEALLOCPF(p);
    int status = 0;
    model::ALLOCPF(p, status);
    if (status != 0) return false;
    for (int i = 1; i <= n; ++i) {
        const Station& s = stations[static_cast<std::size_t>(i - 1)];
        p.EAST(i) = s.east;
        p.NORT(i) = s.north;
        p.ELEV(i) = s.elev;
        p.STAT(i) = s.dist;
        p.DAT(i, 1) = s.data;
        p.MASK(i, 1) = false;
        p.SYN(i, 1) = kMissingValue;
    }
    if (c.dist <= 0) model::PDISTGEN(p.EAST.values(), p.NORT.values(), p.STAT.values(), n);
    model::setLineEnds(p);
    if (c.ground > 0) {
        std::vector<float> ground;
        for (const Station& s : stations) ground.push_back(s.ground);
        // The completion keeps the surface the slot holds under its stations.
        if (!standOnMeasuredSurface(p, ground)) return false;
    }
    return true;
}

}  // namespace

void importColumnFile(model::ProfileLine& profile, const ChosenFile& file, std::string_view key,
                      int& status) {
    status = -1;
    if (!chosenFileFound(file)) return;
    auto& vs = viewSettings();
    int lineCount = 0;
    GETCOLSXYZGRAVMAGVLF({vs.EastingColumn, vs.NorthingColumn, vs.ElevationColumn, vs.PDistColumn,
                          vs.DataColumn, vs.TimeColumn},
                         file, key, profile.IELEV, lineCount, status);
    if (status != 0) return;
    status = -1;

    const auto text = readImportFile(file, readErrorMessage(file, 1));
    if (text) readColumnText(profile, text->text(), file, status);
}

void readColumnText(model::ProfileLine& profile, std::string_view text, const ChosenFile& file,
                    int& status) {
    const util::MessageTally tally;
    status = -1;
    const Columns c = columnsFor(profile.IELEV);
    const auto dialect = importDialect(text, file, chosenColumns(c));
    if (!dialect) return;
    std::vector<Station> stations;
    int unusable = 0, firstUnusable = 0;
    const ChosenRows rows = chosenRows();
    base::LineCursor lines = textLines(text, kImportLineLimit);
    while (const auto raw = lines.next()) {
        if (rows.before(lines.number())) continue;
        if (rows.after(lines.number())) break;
        const ImportLine line =
            cleanImportLine(*raw, *dialect, [&c](const LineCells& cells) { return isHeading(cells, c); });
        if (line.heading || isBlankLine(line.words)) continue;
        Station s;
        const LineKind kind = readStation(line.words, c, s);
        if (kind == LineKind::Station) stations.push_back(s);
        if (kind == LineKind::Unusable && unusable++ == 0) firstUnusable = lines.number();
    }
    tellUnusableRecords(unusable, firstUnusable);
    if (stations.empty()) {
        showWarning(kNoDataFound);
        return;
    }
    // Filled into a copy so that a failure leaves the slot as it was.
    model::ProfileLine filled = profile;
    if (!fillProfile(filled, stations, c)) {
        showInformation("CANNOT ALLOCATE PROFILE DATA");
        return;
    }
    NewProfileNames names;
    filled.PNAME = names.take(profileNameOf(file.name));
    names.tell();
    profile = std::move(filled);
    status = 0;
}

void ACIINGRAVMAGVLF(model::ProfileLine& profile, int& status, std::string_view key) {
    status = -1;
    const auto file = selectFileToRead("ASCII Data File|*.DAT|", "ASCII Data File");
    if (file) importColumnFile(profile, *file, key, status);
}

}  // namespace files

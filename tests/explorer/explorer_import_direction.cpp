// import-direction: a profile a step brings into the program (File > Open
// of a database, an import of a survey's line, a column file or a sibling
// binary file, Paste Model) runs the way its stations do: its direction is
// the bearing from its first to its last station by their eastings and
// northings, turned by the grid's rotation. Else its first calculation may call the direction illegal and
// turn the line, or draw a magnetic anomaly for a line the survey never
// ran. A profile the step left as it found it was not brought in; one its
// source gave a direction of its own is judged by that source, not here:
// a file the journey wrote (the user may have typed any direction before
// saving it) and a sibling binary file of a version that keeps the
// direction it was written with. The journey's fixture databases
// hold their lines' directions as their stations run.

#include <cmath>
#include <cstdio>
#include <fstream>

#include "calc/forward_calc.h"
#include "explorer.h"
#include "model/profile_geometry.h"
#include "model/strike_fold.h"
#include "shell/editing_test_support.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// The program's own directions agree to the last bit (one function works
// them out and a database keeps them as they are); a text file keeps them
// to thousandths of a degree.
constexpr float kDirectionTolerance = 1.0E-3f;

JourneyFiles& startingFiles() {
    static JourneyFiles f;
    return f;
}

// The profiles of the program, the working profile in its slot.
std::vector<const model::ProfileLine*> profilesNow() {
    const model::ProfileDatabase& db = shell::database();
    std::vector<const model::ProfileLine*> out;
    for (int i = 1; i <= db.NPROF; ++i)
        out.push_back(i == shell::currentProfile() ? &shell::workingProfile() : &db.profile(i));
    return out;
}

// What a profile is known by here: its name, stations' ends and geometry.
std::string lineSeen(const model::ProfileLine& p) {
    const model::PolygonModel& m = p.MODEL;
    char buf[200];
    const int n = p.NSTA;
    const bool ends = n >= 1 && p.EAST.has(n) && p.NORT.has(n);
    std::snprintf(buf, sizeof buf, "%d %.9g %.9g %.9g %.9g %.9g %.9g %d", n, ends ? p.EAST(1) : 0.0f,
                  ends ? p.NORT(1) : 0.0f, ends ? p.EAST(n) : 0.0f, ends ? p.NORT(n) : 0.0f, m.AZIM, m.GRIDROT,
                  m.ICOORD);
    return p.PNAME.str() + "|" + buf;
}

// A sibling binary file keeps a direction of its own but in its sixth to
// ninth versions ("VER6" .. "VER9"): those hold their stations' eastings
// and northings and no direction.
bool keepsItsOwnDirection(const std::string& file) {
    char tag[4] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(tag, 4) || tag[0] != 'V' || tag[1] != 'E' || tag[2] != 'R') return false;
    return tag[3] < '6' || tag[3] > '9';
}

// Whether the journey wrote the file (it is not the fixture's as written).
bool writtenInJourney(const std::string& file) {
    if (file.empty()) return false;
    JourneyFiles before;
    for (const auto& [path, stamp] : startingFiles())
        if (std::filesystem::path(path).filename() == std::filesystem::path(file).filename())
            before.emplace(path, stamp);
    JourneyFiles now;
    for (const auto& [path, stamp] : filesNow())
        if (std::filesystem::path(path).filename() == std::filesystem::path(file).filename())
            now.emplace(path, stamp);
    return before.empty() || !filesWritten(before, now).empty();
}

float turnBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Whether the calculation's turn of an illegal direction would turn this one.
bool calculationTurns(const model::PolygonModel& m) {
    float folded = 0.0f;
    model::STRK180(m.STRIKE, m.AZIM, folded);
    const float difference = calc::AZDIF(folded, m.AZIM);
    return difference < 60.0f || difference > 120.0f;
}

std::string degrees(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}

}  // namespace

void rememberStartingFiles() {
    startingFiles() = filesNow();
}

LinesSeen linesNow() {
    LinesSeen out;
    for (const model::ProfileLine* p : profilesNow())
        out.push_back(lineSeen(*p));
    return out;
}

void directionsAfter(const LinesSeen& before, const std::string& command, const std::string& file,
                     const Report& report, const std::function<void(const std::string&)>& reached) {
    if (writtenInJourney(file) || (!file.empty() && keepsItsOwnDirection(file))) return;
    const std::vector<const model::ProfileLine*> now = profilesNow();
    for (std::size_t k = 0; k < now.size(); ++k) {
        const model::ProfileLine& p = *now[k];
        if (k < before.size() && before[k] == lineSeen(p)) continue;
        if (!model::stationsGiveDirection(p)) continue;
        reached("checked the direction of a profile brought in");
        const float stations = model::stationDirection(p, p.MODEL.GRIDROT);
        if (turnBetween(p.MODEL.AZIM, stations) <= kDirectionTolerance) continue;
        report({"import-direction",
                command + (file.empty() ? "" : " of " + file) + " brought profile " + std::to_string(k + 1) +
                    " \"" + p.PNAME.str() + "\" in running " + degrees(p.MODEL.AZIM) +
                    " degrees where its stations run " + degrees(stations) +
                    (calculationTurns(p.MODEL) ? "; its first calculation calls the direction illegal and turns it"
                                               : "")});
        return;
    }
}

}  // namespace explorer

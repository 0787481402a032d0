/*
 * Builds a database profile from one survey line read out of a column file, and checks first that
 * the database has room for it. STOREPROFILE refuses when databaseFull finds no slot, looks the
 * key up in the table of data kinds and copies the current profile of slot NPROF + 1. It then
 * names that copy, sets its units and data type, allocates its station arrays and fills them from
 * the line, and moves the result back into the slot before rescaling it. NPROF itself is not
 * raised here. standOnMeasuredSurface separately replaces a profile's model topography with
 * measured ground heights under its stations.
 */
#include "files/survey_line_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "files/column_chooser.h"
#include "files/messages.h"
#include "files/profile_names.h"
#include "files/view_services.h"
#include "files/view_settings.h"
#include "model/polygon_model.h"
#include "model/profile_geometry.h"

namespace files {

namespace {

struct KeyRow {
    std::string_view key, dtype, unit1, unit2;
    int ncomp;
};

// Each data-type key with the type name and units written when the slot's own type is not kept,
// and its component count. unit2 is empty for the one-component kinds.
constexpr KeyRow kKeys[] = {
    {"Grav", "Gravity Data", "mgal", "", 1},
    {"Mag ", "Magnetics Data", "nT", "", 1},
    {"GMag", "Gravity/Mag Data", "mgal", "nT", 2},
    {"VLF ", "VLF In-Phase/Quad", "ppm", "ppm", 2},
};

// Keys match exactly, so "Mag" without its trailing blank is not found. nullptr is reported by
// STOREPROFILE as an unknown case.
const KeyRow* findKey(std::string_view key) {
    for (const auto& row : kKeys)
        if (row.key == key) return &row;
    return nullptr;
}

// Whether the data type TYPE, which the new-profile dialog put into the
// slot, is of the key's one-component kind: a gravity type ("Microgravity
// Data", "Gravity Gradient", ...) for "Grav", a magnetic one ("Magnetics
// Vert Grad", ...) for "Mag ".
bool ofTheKeysKind(const KeyRow& row, std::string_view type) {
    // The match ignores case, so "Magnetics Vert Grad" contains "mag". A type naming both, such as
    // "Gravity/Mag Data", is of neither kind. "GMag" and "VLF " always give false, so their table
    // type is always written.
    std::string lower(type);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool magnetic = lower.find("mag") != std::string::npos;
    const bool gravity = lower.find("grav") != std::string::npos;
    if (row.key == "Grav") return gravity && !magnetic;
    if (row.key == "Mag ") return magnetic && !gravity;
    return false;
}

// The old arrays are freed first, and the chain stops at the first failed allocation. REG has one
// column; DAT, SYN and MASK have one column per component.
bool allocateStations(model::ProfileLine& p, int n, int ncomp) {
    model::DEALLOCPF(p);
    return p.EAST.allocate(n) && p.NORT.allocate(n) && p.STAT.allocate(n) && p.ELEV.allocate(n) &&
           p.DAT.allocate(n, ncomp) && p.SYN.allocate(n, ncomp) && p.REG.allocate(n) &&
           p.MASK.allocate(n, ncomp);
}

}  // namespace

// next is the slot a new profile would take, and it must fit the program limit and both the
// profile and the name storage. For example, NPROF 9 with 9 name entries gives next 10 > 9, so the
// database is full.
bool databaseFull(const model::ProfileDatabase& db) {
    const int next = db.NPROF + 1;
    return next > ViewSettings::MAXPROFILES || next > static_cast<int>(db.PROFS.size()) ||
           next > static_cast<int>(db.LNAMES.size());
}

bool refuseWhenFull(const model::ProfileDatabase& db) {
    if (!databaseFull(db)) return false;
    showWarning(kTooManyProfiles);
    return true;
}

void SurveyLine::clear() {
    for (auto* v : {&east, &north, &elev, &dist, &data, &sixth})
        v->clear();
}

void SurveyLine::append(float e, float n, float z, float d, float v, float s) {
    east.push_back(e);
    north.push_back(n);
    elev.push_back(z);
    dist.push_back(d);
    data.push_back(v);
    sixth.push_back(s);
}

// Only as many stations as both the profile and GROUND have are used. It returns false with
// nothing changed when there are none, when STAT or ELEV lacks them, or when allocation fails.
bool standOnMeasuredSurface(model::ProfileLine& p, std::span<const float> ground) {
    const int n = std::min(p.NSTA, static_cast<int>(ground.size()));
    if (n < 1 || !p.STAT.has(n) || !p.ELEV.has(n)) return false;
    model::PolygonModel& m = p.MODEL;
    model::RealArray x, z;
    if (!x.allocate(n + 4) || !z.allocate(n + 4)) return false;
    for (int i = 1; i <= n; ++i) {
        x(i) = p.STAT(i);
        z(i) = ground[static_cast<std::size_t>(i - 1)];
        // In mode 3, ELEV held the height above ground, so adding the ground height gives the
        // elevation: 1.5 over ground at 120 becomes 121.5.
        if (p.IELEV == 3) p.ELEV(i) += z(i);
    }
    m.NTOPO = n;
    m.XTOPO = std::move(x);
    m.ZTOPO = std::move(z);
    model::closeTopography(m);
    return true;
}

bool STOREPROFILE(model::ProfileDatabase& db, const SurveyLine& line,
                  const base::FixedString<20>& lineName, std::string_view key,
                  const base::FixedString<4>& unit) {
    if (refuseWhenFull(db)) return false;
    const KeyRow* row = findKey(key);
    if (!row) {
        showWarning("UNKNOWN CASE SELECTION IN SUBROUTINE StoreProfile: " + std::string(key));
        return false;
    }
    // k is the slot to fill. An empty line returns false after the full and key checks, with the
    // database unchanged.
    const int k = db.NPROF + 1;
    const int n = line.size();
    if (n < 1) return false;
    model::ProfileLine p = db.profile(k);
    base::FixedString<24> listName;
    if (lineName.blank()) {
        char untitled[16];
        // A blank line name becomes "Untitled" plus the slot number in three digits, so slot 7
        // gives "Untitled007" for both the profile and the list.
        std::snprintf(untitled, sizeof untitled, "Untitled%03d", k);
        p.PNAME = std::string_view(untitled);
        listName = std::string_view(untitled);
    } else {
        // Kept as the database reads it back: a tab in a quoted line name
        // would otherwise be shown, then read back blanked.
        p.PNAME = lineName;
        tidyProfileName(p.PNAME, k);
        listName = model::listName(p.PNAME);
    }
    // Only the first character of the unit word is kept; a blank unit gives "m".
    p.CUNIT =
        unit.blank() ? base::FixedString<4>("m") : base::FixedString<4>(unit.view().substr(0, 1));
    p.NSTA = n;
    // The type chosen for the slot (microgravity in ugal, a gradient, one
    // field component) decides how the data are calculated: it stays.
    if (!ofTheKeysKind(*row, p.DTYPE.view()) || p.DUNIT[0].blank()) {
        p.DTYPE = row->dtype;
        p.DUNIT[0] = row->unit1;
    }
    p.DUNIT[1] = row->unit2;
    p.NCOMP = row->ncomp;
    p.NDGRAF = row->ncomp;
    p.NLGRAF = 0;
    dataAxis(p, 1).yLabelsLeft = true;
    dataAxis(p, 1).yLabelsRight = false;
    dataAxis(p, 2).yLabelsLeft = false;
    dataAxis(p, 2).yLabelsRight = row->ncomp == 2;
    if (!allocateStations(p, n, p.NCOMP)) {
        showInformation("CANNOT ALLOCATE PROFILE DATA");
        return false;
    }
    // The arrays start at 1, so station i comes from entry i-1. The sixth column becomes the
    // second component only for two-component kinds. Regional and synthetic values start as
    // missing and no point is masked.
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        p.EAST(i) = line.east[at];
        p.NORT(i) = line.north[at];
        p.STAT(i) = line.dist[at];
        p.ELEV(i) = line.elev[at];
        p.REG(i) = kMissingValue;
        p.DAT(i, 1) = line.data[at];
        if (p.NCOMP == 2) p.DAT(i, 2) = line.sixth[at];
        for (int c = 1; c <= p.NCOMP; ++c) {
            p.SYN(i, c) = kMissingValue;
            p.MASK(i, c) = false;
        }
    }
    model::setLineEnds(p);
    // The line is not empty here (n ≥ 1), so front() is safe to read for the tie point and base
    // line.
    p.MODEL.TIEPRF = line.dist.front();
    p.MODEL.TIEEAS = line.east.front();
    p.MODEL.TIENOR = line.north.front();
    p.MODEL.BASELN = line.dist.front();
    // p goes back into the slot only after every step has succeeded, so any earlier false leaves
    // the slot as it was.
    db.profile(k) = std::move(p);
    db.name(k) = listName;
    rescaleData(db.profile(k));
    return true;
}

}  // namespace files

/*
 * Reads and writes the fixed records of a Kervo binary file (geometry, window, axis and extras)
 * through one process-wide SiblingHeader. The importer calls REDGEO, REDWIN, REDAXS and REDXTR in
 * file order, each taking exactly its record's bytes from the reader and setting ierr instead of
 * throwing. FIXGEO then corrects the decoded geometry by version, using stations that must already
 * be read. The RIT writers emit records from the header and profile in the layout the readers
 * decode for current versions.
 */
#include "files/zaf_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/unit_factors.h"
#include "files/binary_reals.h"
#include "files/messages.h"
#include "model/profile_geometry.h"
#include "util/binary_file.h"

namespace files {

namespace {

constexpr int kVER3 = 3, kVER6 = 6, kVER9 = 9;
constexpr int kVERA = zafVer('A'), kVERB = zafVer('B');

// The span must hold at least at+4 bytes; subspan gives no check of its own here.
float realAt(std::span<const std::uint8_t> b, std::size_t at) {
    base::ByteReader r(b.subspan(at, 4));
    return r.f32();
}

std::int16_t int2At(std::span<const std::uint8_t> b, std::size_t at) {
    base::ByteReader r(b.subspan(at, 2));
    return r.i16();
}

// From "VERB" on the record lists every quantity in its own place.
SiblingGeometry decodeCurrent(std::span<const std::uint8_t> b) {
    SiblingGeometry g;
    // Bytes 4 to 15 hold the other three SGEO values as RITGEO writes them; they are not decoded.
    g.sgeo1 = realAt(b, 0);
    g.field = realAt(b, 16);
    g.inclination = realAt(b, 20);
    g.azimuth = realAt(b, 24);
    g.tieDistance = realAt(b, 28);
    g.tieEasting = realAt(b, 32);
    g.tieNorthing = realAt(b, 36);
    g.strike = realAt(b, 40);
    g.baseline = realAt(b, 44);
    g.gridRotation = realAt(b, 48);
    g.declination = realAt(b, 52);
    g.coordinateMode = int2At(b, 56);
    return g;
}

// Older records keep field, inclination, strike, azimuth and declination
// first, then four flag bytes, the tie point and the baseline; the 64-byte
// record of "VERA" adds grid rotation and the coordinate mode.
SiblingGeometry decodeOld(std::span<const std::uint8_t> b, bool full) {
    SiblingGeometry g;
    g.field = realAt(b, 0);
    g.inclination = realAt(b, 4);
    g.strike = realAt(b, 8);
    g.azimuth = realAt(b, 12);
    g.declination = realAt(b, 16);
    // Bytes 20 to 23 are the four flag bytes, skipped.
    g.tieEasting = realAt(b, 24);
    g.tieNorthing = realAt(b, 28);
    g.tieDistance = realAt(b, 32);
    g.baseline = realAt(b, 36);
    // Without the full record, grid rotation and coordinate mode stay as a default SiblingGeometry
    // leaves them.
    if (full) {
        g.gridRotation = realAt(b, 40);
        g.coordinateMode = int2At(b, 44);
    }
    return g;
}

}  // namespace

// Tie point and baseline are not tested here: FIXGEO zeroes those when they are out of range.
bool holdsGeometry(const SiblingGeometry& g) {
    for (float v :
         {g.sgeo1, g.field, g.inclination, g.declination, g.azimuth, g.strike, g.gridRotation})
        if (!holdsStoredReal(v)) return false;
    return true;
}

int zafVersion(std::string_view tag) {
    // A tag of any other length or prefix gives 0, which the importer refuses as unknown.
    if (tag.size() != 4 || tag.substr(0, 3) != "VER") return 0;
    return zafVer(tag[3]);
}

// A function-local static: every import overwrites the same header, and the writers emit whatever
// the last read or reset left in it.
SiblingHeader& siblingHeader() {
    static SiblingHeader header;
    return header;
}

void resetSiblingHeader() {
    siblingHeader() = SiblingHeader{};
}

void REDGEO(base::ByteReader& file, int version, int& ierr) {
    // VERA and later hold a 64-byte record, older versions 40 bytes.
    const std::size_t size = version >= kVERA ? 64 : 40;
    const auto bytes = file.bytes(size);
    if (bytes.size() != size) {
        ierr = 1;
        return;
    }
    auto& h = siblingHeader();
    // Zeroing first means a 40-byte record leaves the rest of the buffer zero rather than bytes of
    // an earlier file.
    h.geometryRecord.fill(0);
    std::copy(bytes.begin(), bytes.end(), h.geometryRecord.begin());
    const std::span<const std::uint8_t> record(h.geometryRecord);
    // VERA still uses the old layout, but with its grid rotation and mode; only VERB and later use
    // the current layout.
    h.geometry = version >= kVERB ? decodeCurrent(record) : decodeOld(record, version == kVERA);
    ierr = 0;
}

void REDWIN(base::ByteReader& file, int version, bool /*magnetic*/, int& ierr) {
    // The window record is kept raw, only so that RITWIN can write it back unchanged.
    const std::size_t size = version >= kVERA ? 118 : 63;
    const auto bytes = file.bytes(size);
    if (bytes.size() != size) {
        ierr = 1;
        return;
    }
    auto& w = siblingHeader().windowRecord;
    w.fill(0);
    std::copy(bytes.begin(), bytes.end(), w.begin());
    ierr = 0;
}

void REDAXS(base::ByteReader& file, int version, bool& noAxis, int& ierr,
            util::AxisRecord& mapAxis) {
    ierr = 0;
    // Versions up to 3 hold no axis record at all, and nothing is consumed.
    noAxis = version <= kVER3;
    if (noAxis) return;
    // Up to VER9 a 130-byte record fills only these map-axis fields; later versions leave mapAxis
    // untouched and fill the header's seven axis slots instead.
    if (version <= kVER9) {
        const auto b = file.bytes(130);
        if (b.size() != 130) {
            ierr = 1;
            return;
        }
        mapAxis.divCountX = int2At(b, 8);
        mapAxis.divCountY = int2At(b, 10);
        mapAxis.startX = realAt(b, 12);
        mapAxis.startY = realAt(b, 16);
        mapAxis.stepX = realAt(b, 20);
        mapAxis.stepY = realAt(b, 24);
        mapAxis.firstDecadeX = int2At(b, 28);
        mapAxis.firstDecadeY = int2At(b, 30);
        return;
    }
    const auto b = file.bytes(140);
    if (b.size() != 140) {
        ierr = 1;
        return;
    }
    auto& a = siblingHeader().axis;
    // Layout of the 140 bytes: seven starts at 0, seven steps at 28, 56 unread bytes, seven
    // division counts at 112 and seven decades at 126, ending at byte 140.
    for (std::size_t k = 0; k < 7; ++k) {
        a.start[k] = realAt(b, 4 * k);
        a.step[k] = realAt(b, 28 + 4 * k);
        a.divisions[k] = int2At(b, 112 + 2 * k);
        a.decade[k] = int2At(b, 126 + 2 * k);
    }
}

void REDXTR(base::ByteReader& file, int version, int& ierr) {
    ierr = 0;
    if (version < kVERA) return;
    std::array<std::uint16_t, 4> counts{};
    for (auto& c : counts)
        c = static_cast<std::uint16_t>(file.i16());
    if (!file.ok()) {
        ierr = 1;
        return;
    }
    // The counts are checked against the header arrays' room (20, 20, 20, 256) before any copy; a
    // negative count read as unsigned, e.g. -1 as 65535, is refused here too.
    if (counts[0] > 20 || counts[1] > 20 || counts[2] > 20 || counts[3] > 256) {
        ierr = 2;
        return;
    }
    auto& h = siblingHeader();
    for (std::size_t k = 0; k < counts[0]; ++k)
        h.extraReals[k] = file.f32();
    for (std::size_t k = 0; k < counts[1]; ++k)
        h.extraInts[k] = file.i16();
    // A short file can give fewer bytes than asked; the ok() test after the copies then reports
    // ierr 1.
    const auto flags = file.bytes(counts[2]);
    std::copy(flags.begin(), flags.end(), h.extraFlags.begin());
    const auto text = file.bytes(counts[3]);
    std::copy(text.begin(), text.end(), h.extraText.begin());
    if (!file.ok()) ierr = 1;
}

void FIXGEO(int version, const model::ProfileLine& profile) {
    auto& h = siblingHeader();
    auto& g = h.geometry;
    // With no first station the tie point falls back to the origin and distance 0.
    const bool hasStation =
        profile.NSTA >= 1 && profile.EAST.has(1) && profile.NORT.has(1) && profile.STAT.has(1);
    const float east = hasStation ? profile.EAST(1) : 0.0f;
    const float north = hasStation ? profile.NORT(1) : 0.0f;
    const float dist = hasStation ? profile.STAT(1) : 0.0f;
    // Up to VER9 the tie flags 1 to 4 are cleared and the tie point becomes the first station.
    if (version <= kVER9) {
        for (int k = 1; k <= 4; ++k)
            h.setFlag(k, false);
        g.tieEasting = east;
        g.tieNorthing = north;
        if (version < kVER6) {
            g.tieDistance = dist;
            g.baseline = dist;
            // For example an azimuth of 30 gives a grid rotation of 60.
            g.gridRotation = 90.0f - g.azimuth;
            g.coordinateMode = 1;
        } else {
            g.tieDistance = 0.0f;
            g.baseline = 0.0f;
            // These files hold no direction the program can read, but they
            // hold the stations' eastings and northings: the line runs the
            // way they do (east when they all stand at one place).
            g.gridRotation = 0.0f;
            g.azimuth = model::stationsGiveDirection(profile)
                            ? model::stationDirection(profile, g.gridRotation)
                            : 90.0f;
            g.coordinateMode = 2;
        }
        return;
    }
    bool reset = false;
    // A NaN fails the comparison too, so it is zeroed and clears the flags like a value of 1e10 or
    // more.
    for (float* v : {&g.tieEasting, &g.tieNorthing, &g.tieDistance, &g.baseline}) {
        if (!(std::fabs(*v) < 1.0E10f)) {
            *v = 0.0f;
            reset = true;
        }
    }
    if (reset)
        for (int k = 1; k <= 4; ++k)
            h.setFlag(k, false);
}

namespace {

// IRITFIL's 0 is success; any other result becomes ierr 1.
void writeAll(int handle, const base::ByteWriter& w, int& ierr) {
    const auto& bytes = w.buffer();
    ierr = util::IRITFIL(handle, reinterpret_cast<const char*>(bytes.data()),
                         static_cast<int>(bytes.size())) == 0
               ? 0
               : 1;
}

}  // namespace

// Writes the 64-byte current layout decodeCurrent reads: four SGEO values, ten reals from byte 16,
// the coordinate mode at 56, then six zero bytes.
void RITGEO(int handle, int& ierr, const model::ProfileLine& p) {
    const model::PolygonModel& m = p.MODEL;
    base::ByteWriter w;
    w.f32(m.SGEO[0]);
    for (std::size_t k = 1; k < 4; ++k) w.f32(m.SGEO[k]);
    w.f32(p.FIELD);
    w.f32(p.FINCL);
    w.f32(m.AZIM);
    w.f32(m.TIEPRF);
    w.f32(m.TIEEAS);
    w.f32(m.TIENOR);
    w.f32(m.STRIKE);
    w.f32(m.BASELN);
    w.f32(m.GRIDROT);
    w.f32(p.FDECL);
    w.i16(static_cast<std::int16_t>(m.ICOORD));
    w.i16(0);
    w.zeros(4);
    writeAll(handle, w, ierr);
}

void RITWIN(int handle, int& ierr) {
    base::ByteWriter w;
    w.bytes(siblingHeader().windowRecord);
    writeAll(handle, w, ierr);
}

void RITAXS(int handle, int& ierr) {
    const SiblingAxisBlock& a = siblingHeader().axis;
    base::ByteWriter w;
    for (float v : a.start) w.f32(v);
    for (float v : a.step) w.f32(v);
    // These 56 bytes fill the gap REDAXS skips between steps and divisions.
    w.zeros(56);  // the two groups that nothing reads
    for (std::int16_t v : a.divisions) w.i16(v);
    for (std::int16_t v : a.decade) w.i16(v);
    writeAll(handle, w, ierr);
}

void RITXTR(int handle, int& ierr) {
    const SiblingHeader& h = siblingHeader();
    base::ByteWriter w;
    // The counts written are fixed, followed by every element of each array, so a later REDXTR of
    // this record reads the arrays whole.
    for (std::int16_t n : {20, 20, 20, 256}) w.i16(n);
    for (float v : h.extraReals) w.f32(v);
    for (std::int16_t v : h.extraInts) w.i16(v);
    w.bytes(h.extraFlags);
    w.bytes(std::span(reinterpret_cast<const std::uint8_t*>(h.extraText.data()),
                      h.extraText.size()));
    writeAll(handle, w, ierr);
}

void RITMRK(int handle) {
    base::ByteWriter w;
    w.i16(kZafMarker);
    // The write's error is not passed on.
    int ierr = 0;
    writeAll(handle, w, ierr);
}

void tellUnknownUnits(const model::ProfileLine& profile) {
    std::vector<std::string> unknown;
    for (const base::FixedString<8>& unit : {profile.XUNIT, profile.ZUNIT}) {
        const std::string name(unit.trimmed());
        // A unit with no kilometre factor is unknown; one name is listed once, so the same unknown
        // X and Z unit gives the singular message.
        if (calc::kilometresPerUnit(unit) == 0.0f &&
            std::find(unknown.begin(), unknown.end(), name) == unknown.end())
            unknown.push_back(name);
    }
    if (unknown.empty()) return;
    const std::string named = unknown.size() == 1
                                  ? "THE UNIT \"" + unknown[0] + "\" OF THE FILE IS"
                                  : "THE UNITS \"" + unknown[0] + "\" AND \"" + unknown[1] +
                                        "\" OF THE FILE ARE";
    showInformation(named +
                    " NOT KNOWN (M, KM, FT, KFT AND MI ARE).\r\n"
                    "CHOOSE THE PROFILE'S UNITS IN EDIT > DATA PARAMETERS BEFORE CALCULATING.");
}

}  // namespace files

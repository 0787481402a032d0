// The explorer's journeys: fixed seeds for a bounded number of steps (the
// continuous integration's share), the journeys it once shrank from a fault
// (each replayed as a test), and new seeds for as long as asked
// (tools/explore.sh). Every journey runs in a child process of its own, so a
// sanitizer's report ends that journey alone and it can be shrunk.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>

#include <gmock/gmock.h>

#include "base/missing_value.h"
#include "calc/inversion_host.h"
#include "calc/station_sums.h"
#include "explorer.h"
#include "explorer_fixture.h"
#include "explorer_vertex_marks.h"
#include "explorer_windows.h"
#include "files/messages.h"
#include "model/label_text.h"
#include "model/sensor_elevation.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/message_box.h"
#include "model/vertex_locks.h"
#include "platform/robot/finder.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"
#include "shell/editing_test_support.h"
#include "shell/resources/resource_ids.h"
#include "support/clipboard_text.h"
#include "views/colour_fill.h"
#include "views/colour_ramp.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/image_loading.h"
#include "platform/robot/screenshot.h"
#include "files/view_settings.h"
#include "views/view_properties_fields.h"
#include "views/view_state.h"
#include "zaf_fixtures.h"

#if defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PELK_LEAK_CHECK 1
#endif
#endif

#ifdef PELK_LEAK_CHECK
// The font library keeps its configuration in a form the leak checker
// cannot follow; what it holds is the library's, not the program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
#endif

namespace shell::test {
namespace {

using explorer::Options;
using explorer::Outcome;

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

void addLabel(model::LabelSet& l, int graph, float x, float y, float width, float height,
              const char* text) {
    const auto k = static_cast<std::size_t>(l.NLAB++);
    l.IWINDOW[k] = graph;
    l.IPARAM[k] = 0;
    l.XCLAB[k] = l.XARRO[k] = x;
    l.YCLAB[k] = l.YARRO[k] = y;
    l.WDLAB[k] = width;
    l.HILAB[k] = height;
    l.CMODL[k].assign(text);
}

// A database of what the two others lack: a magnetic profile of the total
// field as measured (absolute values) whose model holds locks and labels,
// a model that fails the model check (a body whose edges cross, and one
// with corners inside and outside another) on a line without a regional
// whose seventh station has no reading, and a profile whose sensor
// elevations were measured.
void writeRichProfiles() {
    writeProfiles("RICH", {[](model::ProfileLine& p) {
                               makeProfile(p, "Crossed Line", 21, 4000.0f,
                                           {box(1000, -800, 1600, -200),
                                            {{1300, -500}, {1600, -200}, {1900, -500}, {1600, -800}},
                                            {{2400, -900}, {3000, -300}, {3000, -900}, {2400, -300}}});
                               // A station without a reading (a blank of the
                               // file it came from), on a line without a regional.
                               p.DAT(7, 1) = base::kMissingValue;
                               views::DATARESCALEPL(p);
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "Magnetic Line", 41, 4000.0f, twoBodies());
                               p.DTYPE.assign("Magnetics Total Fld");
                               p.DUNIT[0].assign("nT");
                               // The total field as measured, a few nT of
                               // anomaly on the 50 000 nT of the Earth's field,
                               // which the regional holds.
                               p.FIELD = 50000.0f;
                               p.FINCL = 65.0f;
                               p.MODEL.DENS(1) = 0.001f;
                               p.MODEL.DENS(2) = 0.002f;
                               p.NREG = 1;
                               p.YREG[0] = 50000.0f;
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.DAT(k, 1) += 50000.0f;
                               views::DATARESCALEPL(p);
                               // The first body's second and third corners follow its first.
                               p.MODEL.IPOINT(2) = p.MODEL.IPOINT(3) = 1;
                               addLabel(p.LABELS, 3, 2000.0f, -500.0f, 600.0f, 120.0f, "Ridge");
                               addLabel(p.LABELS, 1, 3000.0f, 50001.5f, 600.0f, 0.2f, "Peak");
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                           },
                           [](model::ProfileLine& p) {
                               // Sensor elevations measured from sea level,
                               // 150 to 230 m over flat ground.
                               makeProfile(p, "Measured Line", 41, 4000.0f, twoBodies());
                               p.IELEV = 4;
                               for (int k = 1; k <= p.NSTA; ++k) {
                                   p.ELEV(k) = 150.0f + 2.0f * static_cast<float>(k - 1);
                                   p.NORT(k) -= 3000.0f;
                               }
                           }});
}

// The profile of one component made one of gravity and magnetics: the
// second component reads the first times `secondScale`, nothing is
// calculated yet and no station is masked. False when the arrays cannot be had.
bool addSecondComponent(model::ProfileLine& p, float secondScale) {
    std::vector<float> first;
    for (int k = 1; k <= p.NSTA; ++k) first.push_back(p.DAT(k, 1));
    p.DTYPE.assign("Gravity/Mag Data");
    p.NCOMP = 2;
    p.NDGRAF = 2;
    p.FIELD = 50000.0f;
    p.FINCL = 60.0f;
    if (!p.DAT.allocate(p.NSTA, 2) || !p.SYN.allocate(p.NSTA, 2) || !p.MASK.allocate(p.NSTA, 2)) return false;
    for (int k = 1; k <= p.NSTA; ++k)
        for (int c = 1; c <= 2; ++c) {
            p.DAT(k, c) = first[static_cast<std::size_t>(k - 1)] * (c == 1 ? 1.0f : secondScale);
            p.SYN(k, c) = 0.0f;
            p.MASK(k, c) = false;
        }
    return true;
}

// A database of a profile of each kind the others lack, each to the south
// of the one before: a gravity gradient (readings per metre), gravity and
// magnetics together (two components, the model of densities) and a
// vertical magnetic gradient (a model of susceptibilities).
void writeKindProfiles() {
    const auto southward = [](model::ProfileLine& p, float metres) {
        for (int k = 1; k <= p.NSTA; ++k) p.NORT(k) -= metres;
    };
    writeProfiles("KINDS", {[&](model::ProfileLine& p) {
                                makeProfile(p, "Gradient Line", 41, 4000.0f, twoBodies());
                                p.DTYPE.assign("Gravity Gradient");
                                for (int k = 1; k <= p.NSTA; ++k) p.DAT(k, 1) *= 0.001f;
                                views::DATARESCALEPL(p);
                                southward(p, 1500.0f);
                            },
                            [&](model::ProfileLine& p) {
                                makeProfile(p, "Dual Line", 41, 4000.0f, twoBodies());
                                ASSERT_TRUE(addSecondComponent(p, 20.0f));
                                p.DUNIT[1].assign("nT");
                                views::DATARESCALEPL(p);
                                southward(p, 3000.0f);
                            },
                            [&](model::ProfileLine& p) {
                                makeProfile(p, "Magnetic Gradient", 41, 4000.0f, twoBodies());
                                p.DTYPE.assign("Magnetics Vert Grad");
                                p.DUNIT[0].assign("nT/m");
                                p.FIELD = 50000.0f;
                                p.FINCL = 60.0f;
                                p.MODEL.DENS(1) = 0.001f;
                                p.MODEL.DENS(2) = 0.002f;
                                views::DATARESCALEPL(p);
                                southward(p, 4500.0f);
                            }});
}

// Files a reader leaves something out of many times over: a survey of more
// lines than a database has slots, a survey of lines without records, and
// a model whose vertices are both free and locked.
void writeFloodingFiles() {
    const std::string survey = readFile("BASIN-GRAVITY.XYZ");
    std::string head, many = "", empty = "";
    std::istringstream in(survey);
    for (std::string line; std::getline(in, line) && line.rfind("LINE", 0) != 0;)
        head += line + "\n";
    many = head;
    for (int l = 1; l <= 110; ++l) {
        many += "LINE M" + std::to_string(l) + "\n";
        for (int k = 0; k < 3; ++k)
            many += "   " + std::to_string(20000 + 100 * k) + ".0    " + std::to_string(41000 + 100 * l) +
                    ".0   150.00   " + std::to_string(100 * k) + ".0   " + std::to_string(k + 1) + ".5\n";
    }
    writeBytes("MANY-LINES.XYZ", many);
    empty = head;
    for (int l = 1; l <= 200; ++l)
        empty += "LINE E" + std::to_string(l) + "\n";
    empty += "LINE Last\n   20000.0    41000.0   150.00   0.0   1.5\n   20100.0    41000.0   150.00   100.0   2.5\n";
    writeBytes("EMPTY-LINES.XYZ", empty);
    // Every vertex of the first body after its first marked free and locked to it.
    std::istringstream model(readFile("LINE3-GRAVITY.MDL"));
    std::string freeLocked;
    int body = 0;
    for (std::string line; std::getline(model, line);) {
        if (line.rfind("BODY:", 0) == 0) ++body;
        if (body == 2 && line.rfind("VERT:", 0) == 0) {
            std::istringstream words(line);
            std::string tag, x, z, free;
            int v = 0, to = 0;
            words >> tag >> v >> x >> z >> free >> to;
            if (v > 1) line = "VERT: " + std::to_string(v) + "   " + x + "   " + z + "   B        1";
        }
        freeLocked += line + "\n";
    }
    writeBytes("FREE-LOCKED.MDL", freeLocked);
    // A regional field given at every station of the 41-station line.
    std::string regional = "  PROFILE DIST.       REGIONAL\n           (M)         (mgal)\n";
    for (int k = 0; k <= 40; ++k)
        regional += "        " + std::to_string(100 * k) + ".0        " + std::to_string(4.0 - 0.01 * k * k).substr(0, 7) + "\n";
    writeBytes("STATION-REGIONAL.DAT", regional);
}

// Lines that do not run east: a database of a line running north and one
// running west, an older sibling binary file (which holds its stations'
// eastings and northings but no direction) of a line running north across
// an east-west strike, and the example column file's line run north.
void writeTurnedLines() {
    const auto turned = [](float east, float north) {
        return [east, north](model::ProfileLine& p) {
            makeProfile(p, east == 0.0f ? "Northward Line" : "Westward Line", 21, 2000.0f, twoBodies());
            for (int k = 1; k <= p.NSTA; ++k) {
                p.EAST(k) = 500000.0f + east * p.STAT(k);
                p.NORT(k) = 6000000.0f + north * p.STAT(k);
            }
            model::SETGEOMETRY(p);
        };
    };
    writeProfiles("TURNED", {turned(0.0f, 1.0f), turned(-1.0f, 0.0f)});
    files_test::ZafSpec old;
    old.tag = "VER8";
    old.reals = {{"strike", 0, 90.0f}};
    for (int i = 0; i < old.stations; ++i) {
        old.reals.push_back({"easting", i, 5000.0f});
        old.reals.push_back({"northing", i, 7000.0f + 100.0f * static_cast<float>(i)});
    }
    const std::vector<std::uint8_t> zaf = files_test::zafFile(old);
    writeBytes("OLD.ZAF", std::string(zaf.begin(), zaf.end()));
    // The easting and northing columns swapped.
    std::istringstream columns(readFile("LINE3-GRAVITY.DAT"));
    std::string north;
    for (std::string line; std::getline(columns, line);) {
        std::istringstream words(line);
        std::string east, northing, rest;
        words >> east >> northing;
        std::getline(words, rest);
        north += !east.empty() && std::isdigit(static_cast<unsigned char>(east[0])) ? "   " + northing + "    " + east + rest + "\n"
                                                                   : line + "\n";
    }
    writeBytes("NORTH-GRAVITY.DAT", north);
}

// A database of one profile whose model has more bodies than the model
// editors' grids hold: 1001 bodies, body b of density b / 10.
void writeManyBodies(const std::string& name) {
    std::vector<BodyOutline> bodies;
    for (int b = 0; b < 1001; ++b) {
        const float x = 100.0f + 3.8f * static_cast<float>(b);
        bodies.push_back(box(x, -900, x + 3.0f, -300));
    }
    writeProfiles(name, {[&](model::ProfileLine& p) { makeProfile(p, "Many Bodies", 41, 4000.0f, bodies); }});
}

// The folder a journey starts in: a database of two profiles, one of
// profiles with what those lack, the example survey, the test files of each
// format, each also cut short and as junk, and empty files.
void writeFixtureFolder() {
    writeTwoProfiles();
    writeRichProfiles();
    writeKindProfiles();
    const fs::path examples = fs::path(PELK_SOURCE_DIR) / "examples";
    for (const auto& e : fs::directory_iterator(examples))
        fs::copy_file(e.path(), e.path().filename(), fs::copy_options::overwrite_existing);
    const fs::path golden = fs::path(PELK_SOURCE_DIR) / "tests/files/golden";
    fs::copy_file(golden / "gravity_model.mdl", "MODEL.MDL", fs::copy_options::overwrite_existing);
    fs::copy_file(golden / "regional_km_mgal.dat", "REGIONAL.DAT", fs::copy_options::overwrite_existing);
    const std::vector<std::uint8_t> zaf = files_test::zafFile(files_test::ZafSpec{});
    writeBytes("LINE.ZAF", std::string(zaf.begin(), zaf.end()));
    const std::map<std::string, std::string> goods = {{"TQM", "SITE.TQM"},
                                                      {"XYZ", "BASIN-GRAVITY.XYZ"},
                                                      {"MDL", "LINE3-GRAVITY.MDL"},
                                                      {"DAT", "LINE3-GRAVITY.DAT"},
                                                      {"ZAF", "LINE.ZAF"}};
    std::uint32_t x = 12345;
    for (const auto& [ext, good] : goods) {
        const std::string bytes = readFile(good);
        writeBytes("CUT." + ext, bytes.substr(0, bytes.size() * 3 / 5));
        std::string junk(300, '\0');
        for (char& c : junk) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
        writeBytes("JUNK." + ext, junk);
    }
    writeBytes("EMPTY.TQM", "");
    writeBytes("EMPTY.XYZ", "");
    writeFloodingFiles();
    writeTurnedLines();
}

}  // namespace

Outcome ExplorerTest::journey(const Options& given) {
    Options o = given;
    static int runs = 0;
    const fs::path folder = dir_ / ("run" + std::to_string(++runs));
    fs::create_directories(folder);
    o.logPath = (folder / "journey.log").string();
    // Made once, in a process of its own (the parent starts no thread
    // its journeys' processes would inherit half of).
    const fs::path manyBodies = dir_ / "MANY-BODIES.TQM";
    if (!fs::exists(manyBodies))
        explorer::inChild([&] {
            fs::current_path(dir_);
            writeManyBodies("MANY-BODIES");
            return 0;
        }, true);
    const int status = explorer::inChild([&] { return childJourney(o, folder); }, true, o.logPath);
    Outcome out = explorer::readLog(o.logPath, status);
    // A failing journey's folder stays for a look (PELK_EXPLORE_KEEP keeps every one).
    if ((out.failed() && !shrinking_) || std::getenv("PELK_EXPLORE_KEEP")) {
        keptFolder_ = (fs::temp_directory_path() / ("pelk-explore-" + std::to_string(::getpid()) + "-" + std::to_string(runs))).string();
        std::error_code ec;
        fs::rename(folder, keptFolder_, ec);
        if (ec) fs::copy(folder, keptFolder_, fs::copy_options::recursive, ec);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return out;
}

int ExplorerTest::childJourney(const Options& o, const fs::path& folder) {
    // Sanitizer reports of the child go to a file beside its log.
    std::freopen((o.logPath + ".err").c_str(), "w", stderr);
    fs::current_path(folder);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    // Printouts and the example survey's copy go to the data folder.
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    // No other program is started: no printer, browser or mail.
    fs::create_directories(folder / "nobin");
    ::setenv("PATH", (folder / "nobin").c_str(), 1);
    resetAll();
    files::viewSettings().ProfileWindowPlacement = {1, 560, 760, 390, 20};
    calc::setCalcThreadCount(1);
    writeFixtureFolder();
    std::error_code ec;
    fs::copy_file(dir_ / "MANY-BODIES.TQM", "MANY-BODIES.TQM", ec);
    // A restart within the journey starts the program as a new process
    // would: all it held is gone, its settings file read again.
    const int status = explorer::exploreHere(o, [this, starts = 0](const std::string& line, Script s) mutable {
        if (starts++ > 0) resetAll();
        return run(line, std::move(s));
    });
    std::fflush(stderr);
    return status;
}

Outcome ExplorerTest::replay(std::uint64_t seed, const std::vector<std::string>& steps,
                            std::function<void(int)> plant) {
    Options o;
    o.seed = seed;
    o.replaying = true;
    o.journey = steps;
    o.tolerated = tolerated_;
    o.plant = std::move(plant);
    return journey(o);
}

std::string ExplorerTest::describe(std::uint64_t seed, const Outcome& o, int shrinkSeconds) {
    const std::string folder = keptFolder_;
    std::vector<std::string> steps = o.steps;
    shrinking_ = true;
    if (shrinkSeconds > 0)
        steps = explorer::shrink(steps, o,
                                 [&](const std::vector<std::string>& s) { return replay(seed, s); },
                                 shrinkSeconds);
    shrinking_ = false;
    std::ostringstream out;
    out << "seed " << seed << " (folder " << folder << "): " << o.invariant << ": " << o.message << " after "
        << o.steps.size() << " steps; shrunk to " << steps.size() << ":\n"
        << "as tests/explorer/replays/<what-it-shows>.replay:\n"
        << explorer::asReplayFile(seed, o.invariant + ": " + o.message, steps);
    return out.str();
}

namespace {


std::set<std::string> toleratedFromEnvironment() {
    std::set<std::string> out;
    if (const char* t = std::getenv("PELK_EXPLORE_TOLERATE")) {
        std::istringstream in(t);
        std::string name;
        while (std::getline(in, name, ',')) out.insert(name);
    }
    return out;
}

// The continuous integration's seeds: each journey must keep every invariant.
TEST_F(ExplorerTest, FixedSeedsKeepEveryInvariant) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Options o;
        o.seed = seed;
        o.steps = 60;
        const Outcome out = journey(o);
        EXPECT_GE(out.steps.size(), 1u) << "seed " << seed << " took no step";
        if (out.failed()) ADD_FAILURE() << describe(seed, out, 60);
    }
}

// The replays PELK_REPLAY_SHARD ("K/N") names: every N-th from the K-th,
// so that several processes share them; all without it.
bool inThisShard(std::size_t index) {
    const char* shard = std::getenv("PELK_REPLAY_SHARD");
    unsigned k = 0, n = 1;
    if (!shard || std::sscanf(shard, "%u/%u", &k, &n) != 2 || n == 0) return true;
    return index % n == k;
}

// Journeys shrunk from faults the explorer found, one file each in
// tests/explorer/replays; each must now pass, every step played.
TEST_F(ExplorerTest, ShrunkJourneysOfPastFaultsPass) {
    const std::vector<explorer::ReplayFile> replays =
        explorer::replayFiles(std::string(PELK_SOURCE_DIR) + "/tests/explorer/replays");
    ASSERT_FALSE(replays.empty()) << "no replays found";
    for (std::size_t i = 0; i < replays.size(); ++i) {
        if (!inThisShard(i)) continue;
        const explorer::ReplayFile& r = replays[i];
        if (!r.error.empty()) {
            ADD_FAILURE() << r.name << ": " << r.error;
            continue;
        }
        const Outcome out = replay(r.seed, r.steps);
        EXPECT_FALSE(out.failed()) << r.name << ": " << out.invariant << ": " << out.message;
        EXPECT_EQ(out.steps.size(), r.steps.size()) << r.name << ": steps not played";
        for (const std::string& m : out.missed) ADD_FAILURE() << r.name << ": the target of \"" << m << "\" was not there";
    }
}

// A dialog opened again after its OK is checked against that OK though the
// same dialog was opened another way and cancelled between (a Cancel
// changes nothing), and not once it was OK'd the other way.
TEST_F(ExplorerTest, AShowingIsCheckedAgainstItsOkUnlessAnotherOkCameBetween) {
    const std::string checked = "checked \"View Properties - Map\" opened again after OK";
    for (const bool okBetween : {false, true}) {
        const std::vector<std::string> steps = explorer::fromReplayText(std::string(R"(
bar main 2
item 7 Properties
key 13
click mainc 256 389 1
at 1116 141 978
)") + (okBetween ? "at 1 500 500\n" : "at 2 500 500\n") + R"(bar main 2
item 7 Properties
)");
        const Outcome out = replay(1797155208116, steps);
        EXPECT_FALSE(out.failed()) << okBetween << ": " << out.invariant << ": " << out.message;
        EXPECT_EQ(out.steps.size(), steps.size()) << okBetween << ": steps not played";
        EXPECT_EQ(out.missed, std::vector<std::string>{}) << okBetween;
        EXPECT_EQ(std::count(out.reached.begin(), out.reached.end(), checked), okBetween ? 0 : 1)
            << okBetween;
    }
}

// A vertex dragged with the synthetics following each move: they are
// checked at every move, the button held, as well as after the release.
TEST_F(ExplorerTest, SyntheticsAreCheckedWhileADragMoves) {
    const std::vector<std::string> steps = explorer::fromReplayText(R"(
bar prof 3
item 0 Forward
drag profc 247 389 200 420 0 0
)");
    const Outcome out = replay(0, steps);
    EXPECT_FALSE(out.failed()) << out.invariant << ": " << out.message;
    EXPECT_EQ(out.steps.size(), steps.size()) << "steps not played";
    EXPECT_EQ(out.missed, std::vector<std::string>{});
    EXPECT_THAT(out.reached, testing::Contains("synthetics checked during a drag"));
}

// Everything a journey writes stays in its own folder: a page printed there
// is kept in the folder, and the user's home gets nothing.
TEST_F(ExplorerTest, WhatAJourneyPrintsStaysInItsFolder) {
    const fs::path home = dir_ / "home";
    fs::create_directories(home);
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("PELK_EXPLORE_KEEP", "1", 1);
    const std::vector<std::string> steps = explorer::fromReplayText(R"(
bar main 0
item 9 Print
key 13
)");
    const Outcome out = replay(0, steps);
    ::unsetenv("PELK_EXPLORE_KEEP");
    ::setenv("HOME", oldHome.c_str(), 1);
    EXPECT_FALSE(out.failed()) << out.invariant << ": " << out.message;
    EXPECT_EQ(out.steps.size(), steps.size()) << "steps not played";
    std::vector<std::string> printed, strays;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(keptFolder_) / "data", ec))
        if (e.path().extension() == ".pdf") printed.push_back(e.path().filename());
    for (const auto& e : fs::recursive_directory_iterator(home))
        strays.push_back(e.path());
    fs::remove_all(keptFolder_, ec);
    EXPECT_EQ(printed.size(), 1u) << "the page printed in the journey's folder";
    EXPECT_EQ(strays, std::vector<std::string>{});
}

// The dialog checks on journeys through the editors, each with what an
// unsound program would do planted after one of its steps: OK changing
// what the dialog did not show, a change taken back that does not come
// back, a dialog opened again showing other than OK took, a cell keeping
// another number than typed, a command on a lit column acting on part of
// it, rows inserted at a lit column of a scrolled grid moving from the row
// in view, a command telling the user one thing four times, and a save
// that the next read leaves a station out of, and a command telling one
// thing twice in a row. The same journeys with
// nothing planted pass. (A journey's process is forked
// from this one, which must not have calculated: the value checks come
// after.)
struct DialogCase {
    const char* what;
    const char* steps;
    // The step the fault is planted after (0: none; -k: after each from step k on).
    int after = 0;
    std::function<void()> plant = {};  // the fault
    const char* invariant = nullptr; // what finds it
    const char* checked = "";         // what the journey must have checked, when named
};

// Grid `id` of the dialog in front.
tk::GridRecord& frontGrid(int id) {
    return *tk::gridRecordOfWindow(win::GetDlgItem(explorer::frontDialog(), id));
}

TEST_F(ExplorerTest, TheDialogChecksFindWhatADialogDidUnasked) {
    const char* modelParameters = R"(
bar prof 1
item 6 Model Parameters
at 1 500 500
)";
    const char* sensorTakenBack = R"(
bar prof 1
item 4 Data Parameters
at 1228 500 500
at 1 500 500
bar prof 1
item 4 Data Parameters
at 1127 500 500
at 1 500 500
)";
    // A height typed near the one shown, then typed back as first shown.
    const char* heightTypedBack = R"(
bar prof 1
item 4 Data Parameters
at 1228 500 500
type 1151 1e-30
at 1 500 500
bar prof 1
item 4 Data Parameters
at 1127 500 500
type 1151 0.0000
at 1 500 500
)";
    const char* readingTypedAndSeenAgain = R"(
bar prof 1
item 3 Data
cell 1111 770 300 2.5
at 1 500 500
bar prof 1
item 3 Data
)";
    const char* heightTyped = R"(
bar prof 1
item 4 Data Parameters
at 1228 500 500
type 1151 2.5
at 1 500 500
)";
    const char* columnMultiplied = R"(
bar prof 1
item 3 Data
header 1111 6
at 1020 500 500
type 1062 10
at 1 500 500
)";
    // Rows inserted at a column lit in a scrolled grid.
    const char* rowInsertedScrolled = R"(
bar prof 1
item 3 Data
gridwheel 1111 -360
header 1111 6
at 1039 500 500
)";
    // A file box opened to read takes no name no file carries: the file
    // opened holds no database, which its reader tells once.
    const char* openedJunk = R"(
bar main 0
item 1 Open
type 1152 JUNK.TQM
key 13
key 13
key 13
)";
    // A push button of the data editor that changes its grid, then Cancel.
    const char* multipliedThenCancelled = R"(
bar prof 1
item 3 Data
header 1111 6
at 1020 500 500
type 1062 10
at 1 500 500
at 2 500 500
)";
    const char* bodyEditor = R"(
bar prof 1
item 5 Body
at 1 500 500
)";
    const char* bodyEditorOkd = R"(
bar prof 1
item 5 Body
at 1 500 500
at 1 500 500
)";
    // Lines copied in another program pasted at a cell being typed.
    const char* linesPasted = R"(
bar prof 1
item 3 Data
cell 1111 517 299 13
board 5
ctrl 86
)";
    // A column of marks pasted over the body editor's X Free check boxes.
    const char* bodyFreedomPasted = R"(
bar prof 1
item 5 Body
at 1 500 500
header 1106 3
ctrl 86
)";
    // A word of the head that a save writes and nothing draws or calculates.
    const auto sourceRenamed = [] { shell::workingProfile().SRCNAME.assign("Planted"); };
    expectFindings(std::vector<DialogCase>{
        {"Model Parameters OK'd unchanged", modelParameters},
        {"Model Parameters OK'd unchanged, the source renamed", modelParameters, 3, sourceRenamed,
         "ok-unchanged"},
        {"the sensor mode changed and changed back", sensorTakenBack},
        {"the sensor mode changed and changed back, the source renamed", sensorTakenBack, 8, sourceRenamed,
         "changed-back"},
        {"a height typed near the old one and typed back", heightTypedBack},
        {"a height typed near the old one and typed back, the source renamed", heightTypedBack, 10,
         sourceRenamed, "changed-back"},
        {"a reading typed, OK'd and seen again", readingTypedAndSeenAgain},
        {"a reading typed, OK'd and seen again, the name changed", readingTypedAndSeenAgain, 4,
         [] {
             shell::workingProfile().PNAME.assign("Planted");
             shell::refreshProfileWindow();
         },
         "shown-kept"},
        {"a reading typed into a cell", readingTypedAndSeenAgain, 3, {}},
        {"a reading typed into a cell, kept as another number", readingTypedAndSeenAgain, 3,
         [] {
             tk::GridRecord& g = frontGrid(IDC_DATAGRID);
             g.columns[static_cast<std::size_t>(g.currentColumn - 1)].reals[static_cast<std::size_t>(g.currentRow)] = 0.0f;
         },
         "typed-value"},
        {"a sensor height typed", heightTyped},
        // Refused aloud, as it must be: the finding, OK taking such text
        // without a word, is the table of TypedTextIsReadAsAUserMeansIt.
        {"a sensor height typed, its field then showing a station label", heightTyped, 4,
         [] {
             const win::HWND field = win::GetDlgItem(explorer::frontDialog(), IDC_SENSORHEIGHT);
             win::SetWindowTextA(field, "100-200");
             win::SendMessageA(field, win::EM_SETMODIFY, 0, 0);
         }},
        {"a lit column multiplied", columnMultiplied},
        {"a lit column multiplied, its first rows left out", columnMultiplied, 6,
         [] {
             tk::GridRecord& g = frontGrid(IDC_DATAGRID);
             for (std::size_t r = 0; r < 5; ++r)
                 g.columns[5].reals[r] /= 10.0f;
         },
         "lit-column"},
        {"a row inserted at a lit column of a scrolled grid", rowInsertedScrolled},
        {"a row inserted at a lit column of a scrolled grid, at the first row in view", rowInsertedScrolled, 5,
         [] {
             // The rows moved down from the first row in view, not from row 1.
             tk::GridRecord& g = frontGrid(IDC_DATAGRID);
             const auto inView = static_cast<std::size_t>(g.firstRow);
             for (tk::GridColumnRecord& c : g.columns) {
                 if (c.kind != tk::KindReal) continue;
                 for (std::size_t r = 0; r + 1 < c.reals.size(); ++r)
                     c.reals[r] = c.reals[r + 1], c.flags[r] = c.flags[r + 1];
                 for (std::size_t r = c.reals.size() - 1; r > inView; --r)
                     c.reals[r] = c.reals[r - 1], c.flags[r] = c.flags[r - 1];
             }
         },
         "lit-column"},
        {"a file holding no database opened, told once", openedJunk},
        {"a file holding no database opened, told four times", openedJunk, 1,
         [] {
             files::MessageBoxes& boxes = files::messageBoxes();
             boxes.information = [tell = boxes.information](std::string_view text) {
                 for (int k = 0; k < 4; ++k)
                     tell(text);
             };
         },
         "message-flood"},
        {"a file holding no database opened, told twice in a row", openedJunk, 1,
         [] {
             files::MessageBoxes& boxes = files::messageBoxes();
             boxes.information = [tell = boxes.information](std::string_view text) {
                 tell(text);
                 tell(text);
             };
         },
         "message-flood"},
        {"a station left beyond the missing bound, then saved", "wait 100\nwait 100\n", 1,
         [] {
             shell::workingProfile().STAT(5) = 2.0E20f;
             shell::refreshProfileWindow();
         },
         "read-back"},
        {"lines pasted at a cell", linesPasted},
        {"lines pasted at a cell, the third dropped without a word", linesPasted, 5,
         [] {
             tk::GridRecord& g = frontGrid(IDC_DATAGRID);
             auto& flags = g.columns[static_cast<std::size_t>(g.currentColumn)].flags;
             flags[static_cast<std::size_t>(g.currentRow + 2)] &= static_cast<std::uint8_t>(~tk::CellHasValue);
         },
         "paste-told"},
        {"lines pasted at a cell, a mask left neither Yes nor No", linesPasted, 5,
         [] {
             for (tk::GridColumnRecord& c : frontGrid(IDC_DATAGRID).columns)
                 if (c.kind == tk::KindCheckBox) c.integers[2] = 2;
         },
         "paste-told"},
        {"a spreadsheet's 1 and 0 pasted into the body editor's X Free column", bodyFreedomPasted, 4,
         [] { test_support::setClipboard("1\r\n0\r\n"); }},
        {"Multiply By in the data editor, then Cancel", multipliedThenCancelled},
        {"Multiply By in the data editor, then Cancel, the source renamed", multipliedThenCancelled, 7,
         sourceRenamed, "cancel-restores"},
        {"the body editor opened", bodyEditor},
        {"the body editor opened, Delete Row weighed otherwise than its vertices", bodyEditor, 3,
         [] {
             const win::HWND button = win::GetDlgItem(explorer::frontDialog(), IDC_DELETEROW);
             win::EnableWindow(button, !win::IsWindowEnabled(button));
         },
         "rows-weighed"},
        {"the body editor opened showing a body's extent as empty", bodyEditor, 3,
         [] { win::SetWindowTextA(win::GetDlgItem(explorer::frontDialog(), IDC_EXTENTIN), ""); }, "one-value"},
        {"the body editor OK'd unchanged", bodyEditorOkd},
        {"the body editor OK'd unchanged, refusing the property it showed", bodyEditorOkd, 3,
         [] {
             // The field's range now leaves out what it shows, as a range
             // narrower than another editor's leaves out what that one took.
             tk::FieldRecord* f = tk::fieldRecordOf(win::GetDlgItem(explorer::frontDialog(), IDC_PROPERTY));
             f->minimum = 1.0E6;
             f->maximum = 2.0E6;
         },
         "one-value"},
    });
}

// The checks on the work a command keeps: a reading corrected and declined
// by No when the profile is closed, and a profile deleted from the map's
// menu of another line. Planted: the declined edit's name kept in the
// database's list, and the working profile changed by the other line's
// deletion. The same journeys with nothing planted pass.
TEST_F(ExplorerTest, TheKeepingChecksFindWorkACommandDidNotKeep) {
    const char* readingDeclined = R"(
bar prof 1
item 3 Data
cell 1111 770 300 2.5
at 1 500 500
bar prof 0
item 18 Exit
at 7 500 500
)";
    const char* otherLineDeleted = R"(
click mainc 344 363 1
item 0 Delete Profile
at 1 865 364
)";
    expectFindings(std::vector<DialogCase>{
        {"a reading declined", readingDeclined},
        {"a reading declined, the profile renamed with it", readingDeclined, 4,
         [] {
             database().name(currentProfile()).assign("Planted");
             SHOWLISTS(database(), shellSession().ListDialog);
         },
         "declined-restores"},
        {"another line deleted", otherLineDeleted},
        {"another line deleted, the working profile changed", otherLineDeleted, 3,
         [] { shell::workingProfile().SRCNAME.assign("Planted"); }, "other-profile"},
    });
}

// The checks that a command that did nothing says so, on journeys with
// what an unsound program would do planted: a click in Lock This Vertex To
// Another whose lock is taken back as the mode ends (`lock-silent`), and a
// Forward on synthetics not current whose result is taken back
// (`calc-silent`), and an OK of Data Parameters refusing a sensor height
// it cannot hold with a second box, or leaving the dialog showing other
// than typed once its box is answered (`ok-tells`). The same journeys with
// nothing planted pass: the lock is made, the synthetics calculated, the
// height refused with one box and left as typed.
TEST_F(ExplorerTest, TheTellingChecksFindACommandThatDidNothingWithoutAWord) {
    const std::vector<std::string> lockToAnother = explorer::fromReplayText(R"(
click profc 247 389 1
item 10 Lock This Vertex To Another
click profc 338 389 0
)");
    const std::vector<std::string> forward = explorer::fromReplayText(R"(
bar prof 3
item 0 Forward
)");
    const std::vector<std::string> lockEdge = explorer::fromReplayText(R"(
click profc 292 389 1
item 6 Lock Edge
)");
    // OK refused aloud, its box answered.
    const std::vector<std::string> heightRefused = explorer::fromReplayText(R"(
bar prof 1
item 4 Data Parameters
type 1151 1e39
at 1 500 500
key 13
)");
    const auto onceAnswered = [](std::function<void()> plant) {
        return [plant](int taken) {
            if (taken == 5) plant();
        };
    };
    // What the profile held after step `at`, put back after the next step.
    const auto takenBack = [](int at, auto forget) {
        auto kept = std::make_shared<model::ProfileLine>();
        return [=](int taken) {
            if (taken == at) {
                forget();
                *kept = shell::workingProfile();
            }
            if (taken == at + 1) {
                shell::workingProfile() = *kept;
                shell::refreshProfileWindow();
            }
        };
    };
    const auto forgetSynthetics = [] {
        model::forgetSynthetics(shell::workingProfile());
        shell::refreshProfileWindow();
    };
    const auto forgetNothing = [] {};
    const char* lockChecked = "checked a click in a lock mode";
    const char* calcChecked = "checked a calculation said what it did";
    const char* okChecked = "checked an OK that left its dialog open";
    const char* lockCommandChecked = "checked a lock command said what it did";
    const struct {
        const char* what;
        const std::vector<std::string>& steps;
        std::function<void(int)> plant;
        const char* found;
        const char* checked;
    } cases[] = {
        {"a vertex locked to another", lockToAnother, {}, nullptr, lockChecked},
        {"a vertex locked to another, the lock taken back as the mode ends", lockToAnother,
         takenBack(2, forgetNothing), "lock-silent", lockChecked},
        {"an edge locked", lockEdge, {}, nullptr, lockCommandChecked},
        {"an edge locked, the lock taken back", lockEdge, takenBack(1, forgetNothing), "lock-silent",
         lockCommandChecked},
        {"Forward on synthetics not current", forward,
         [=](int taken) {
             if (taken == 1) forgetSynthetics();
         },
         nullptr, calcChecked},
        {"Forward on synthetics not current, what it calculated taken back", forward,
         takenBack(1, forgetSynthetics), "calc-silent", calcChecked},
        {"Forward on synthetics not current, its hourglass left on", forward,
         [=](int taken) {
             if (taken == 1) forgetSynthetics();
             if (taken == 2) tk::WaitCursorBegin();
         },
         "wait-ended", ""},
        {"Forward with the profile's view left holding the mouse", forward,
         [](int taken) {
             if (taken == 2) win::SetCapture(shell::test::profileClient());
         },
         "mouse-let-go", ""},
        {"a height refused at OK", heightRefused, {}, nullptr, okChecked},
        {"a height refused at OK, told twice", heightRefused, onceAnswered([] {
             win::testing::queueMessageBoxAnswer(win::IDOK);
             win::MessageBoxA(explorer::frontDialog(), "Planted", "Error", win::MB_OK);
         }),
         "ok-tells", okChecked},
        {"a height refused at OK, then shown as another", heightRefused, onceAnswered([] {
             win::SetWindowTextA(win::GetDlgItem(explorer::frontDialog(), IDC_SENSORHEIGHT), "2.5");
         }),
         "ok-tells", okChecked},
    };
    for (const auto& c : cases) {
        const Outcome out = replay(0, c.steps, c.plant);
        expectOutcome(out, c.what, c.found, c.steps.size());
        if (*c.checked) {
            EXPECT_THAT(out.reached, testing::Contains(c.checked)) << c.what;
        }
        // A wait planted open is no journey's to carry into the next.
        tk::windowSystem().WaitDepth = 0;
    }
}

// The station read-out: the pointer on station 19 of SITE.TQM's first line,
// then on station 20 (a right click, whose pop-up Escape closes), or on
// station 19 deleted from its pop-up and on the station after it, now
// number 19. Planted: the read-out of station 20 left
// reading station 19's number, as a read-out written by the number alone.
TEST_F(ExplorerTest, TheReadoutCheckFindsAStationReadOutThatIsNotTheStations) {
    const std::vector<std::string> twoStations = explorer::fromReplayText(R"(
click profc 368 70 1
key 27
click profc 383 55 1
key 27
)");
    const std::vector<std::string> deleted = explorer::fromReplayText(R"(
click profc 368 70 1
item 2 Delete Point
click profc 383 55 1
key 27
)");
    const auto readsStation19 = [](int taken) {
        if (taken != 3) return;
        const win::HWND bar = tk::windowSystem().slots[static_cast<std::size_t>(shell::profileWindow())].statusBar;
        win::SendMessageA(bar, win::SB_SETTEXTA, 2, reinterpret_cast<win::LPARAM>("     19 Point"));
    };
    const struct {
        const char* what;
        const std::vector<std::string>& steps;
        std::function<void(int)> plant;
        const char* found;
    } cases[] = {
        {"two stations read out", twoStations, {}, nullptr},
        {"a station deleted, the next read out", deleted, {}, nullptr},
        {"station 20 read out under station 19's number", twoStations, readsStation19, "readout-current"},
    };
    for (const auto& c : cases) {
        const Outcome out = replay(0, c.steps, c.plant);
        expectOutcome(out, c.what, c.found, c.steps.size());
        EXPECT_THAT(out.reached, testing::Contains("checked the station read-out")) << c.what;
    }
}

// Data Parameters given OK on SITE.TQM's first line, then the pointer on
// station 19 (a right click, whose pop-up Escape closes). Planted: the read-outs left naming feet, as units of another
// profile or editor left standing would; and the pointer's distance written
// in feet. The same journey with nothing planted passes.
TEST_F(ExplorerTest, TheUnitCheckFindsAReadOutInOtherUnitsThanTheProfiles) {
    const char* okThenPointed = R"(
bar prof 1
item 4 Data Parameters
at 1 500 500
click profc 368 70 1
key 27
)";
    expectFindings(std::vector<DialogCase>{
        {"Data Parameters given OK, then a station pointed at", okThenPointed, 0, {}, nullptr,
         "checked the distance read out at the pointer"},
        {"Data Parameters given OK, the read-outs left in feet", okThenPointed, 3,
         [] { model::sessionState().ViewXUnit.assign("ft"); }, "readout-units", "checked the read-outs' units"},
        {"a station pointed at, its distance read out in feet", okThenPointed, 4,
         [] {
             const win::HWND bar =
                 tk::windowSystem().slots[static_cast<std::size_t>(shell::profileWindow())].statusBar;
             win::SendMessageA(bar, win::SB_SETTEXTA, 0, reinterpret_cast<win::LPARAM>("  1234.5 ft"));
         },
         "readout-units", "checked the distance read out at the pointer"},
    });
}

// A background's value label dragged across the section still tells the
// background it was made for: carrying the box never changes whose value
// it reads. A value label's text is read from the model where it is drawn,
// not kept: no text left from before can be planted in it.
TEST_F(ExplorerTest, AValueLabelDraggedAcrossTheSectionReadsWhereItPoints) {
    const std::vector<std::string> dragged = explorer::fromReplayText(R"(
click mainc 476 232 0
click profc 393 349 1
item 4 Label Background
drag profc 393 349 545 283 400 0
)");
    const Outcome out = replay(1797246106175, dragged, nullptr);
    expectOutcome(out, "the label dragged", nullptr, dragged.size());
    EXPECT_THAT(out.reached, testing::Contains("checked a value label moved"));
}

// The model check of RICH.TQM's first line finds a body partly inside
// another. Planted: the finding lists a corner of that body that lies
// outside the other, as a finding listing the body's corners whatever
// they are would.
TEST_F(ExplorerTest, TheFindingCheckFindsABadVertexListedFromOutside) {
    const std::vector<std::string> check = explorer::fromReplayText(R"(
bar prof 0
item 14 Check Model
)");
    const auto listsAnOuterCorner = [](int taken) {
        if (taken != 2) return;
        const win::HWND dialog = explorer::frontDialog();
        if (!dialog || win::robot::windowText(dialog) != "Bad Vertices") return;
        win::SetDlgItemTextA(dialog, IDC_VERTEX1X, "1900");
        win::SetDlgItemTextA(dialog, IDC_VERTEX1Z, "-500");
    };
    for (const bool planted : {false, true}) {
        const Outcome out = replay(5, check, planted ? std::function<void(int)>(listsAnOuterCorner) : nullptr);
        EXPECT_EQ(out.invariant, planted ? "bad-vertices-inside" : "") << out.message;
        EXPECT_EQ(out.missed, std::vector<std::string>{});
        EXPECT_THAT(out.reached, testing::Contains("checked the bad vertices listed"));
    }
}

// The checks on what a Cancel leaves, on journeys with what an unsound
// program would do planted after the Cancel: Print's page set-up cancelled
// and a page printed all the same (`cancel-writes-nothing`), and the
// density asked for at the Finish of a new body cancelled with the points
// clicked lost (`cancel-keeps-points`). The same journeys with nothing
// planted pass: nothing printed, and digitising goes on from the points.
TEST_F(ExplorerTest, TheCancelChecksFindWhatACancelDidNotKeep) {
    const char* printCancelled = R"(
bar main 0
item 9 Print
at 2 500 500
)";
    const char* densityCancelled = R"(
click profc 140 249 1
item 0 New Body
click profc 100 300 0
click profc 180 300 0
click profc 140 330 0
at 1088 500 500
at 2 500 500
)";
    expectFindings(std::vector<DialogCase>{
        {"Print's page set-up cancelled", printCancelled},
        {"Print's page set-up cancelled, a page printed all the same", printCancelled, 3,
         [] {
             std::filesystem::create_directories("data");
             std::ofstream("data/page-1.pdf") << "%PDF-1.4\n";
         },
         "cancel-writes-nothing"},
        {"the density of a new body cancelled", densityCancelled},
        {"the density of a new body cancelled, the points lost", densityCancelled, 7,
         [] { model::newBodyBuffer().n = 1; }, "cancel-keeps-points"},
    });
}

// The check that an image export leaves a picture of the window: the
// map exported as PNG passes; the file cut short after the export, or
// written as another kind, is `export-readable`.
TEST_F(ExplorerTest, TheExportCheckFindsAnImageItsDecoderCannotRead) {
    const char* mapExported = R"(
bar main 0
item 7 Export
item 8 PNG Image File
type 1152 MAP.PNG
key 13
)";
    expectFindings(std::vector<DialogCase>{
        {"the map exported as PNG", mapExported},
        {"the map exported as PNG, the file cut short", mapExported, 5,
         [] { std::filesystem::resize_file("MAP.PNG", std::filesystem::file_size("MAP.PNG") / 2); },
         "export-readable"},
        {"the map exported as PNG, a BMP written", mapExported, 5,
         [] { std::ofstream("MAP.PNG", std::ios::binary) << "BM" << std::string(60, '\0'); }, "export-readable"},
    });
}

// Export Regional Data of a profile with a regional (imported) writes its
// points, and of one without writes nothing and says so; both
// pass. Planted: the file cut to its titles, as the export once wrote for
// a profile without a regional, or a point's value written wrong.
TEST_F(ExplorerTest, TheRegionalExportCheckFindsAFileOtherThanTheRegional) {
    const char* exported = R"(
bar prof 0
item 11 Import
item 1 Regional Data
type 1152 LINE3-REGIONAL.DAT
key 13
at 1 500 500
at 6 500 500
bar prof 0
item 12 Export
item 4 Regional Data
type 1152 OUT.DAT
key 13
)";
    const char* noneExported = R"(
bar prof 0
item 12 Export
item 4 Regional Data
key 13
)";
    const auto titlesAlone = [] {
        writeBytes("OUT.DAT", "  No. Profile Dist. Field\n            (M)          (mgal)\n");
    };
    expectFindings(std::vector<DialogCase>{
        {"the regional exported", exported, 0, {}, nullptr, "checked a regional export reads back"},
        {"the regional exported, cut to its titles", exported, 12, titlesAlone, "export-holds"},
        {"the regional exported, a value written wrong", exported, 12,
         [] {
             std::string bytes = readFile("OUT.DAT");
             const std::size_t last = bytes.find_last_of("0123456789");
             bytes[last] = bytes[last] == '9' ? '1' : '9';
             writeBytes("OUT.DAT", bytes);
         },
         "export-holds"},
        {"no regional exported", noneExported},
        {"no regional exported, its titles written", noneExported, 4, titlesAlone, "export-holds"},
    });
}

// Color Fill on over a range holding both bodies' densities (0.1 and 0.2),
// on a coarse grid and a fine one, passes: the bar beside each density
// shows the body's colour. Planted: the bar repainted a stripe's worth of
// ramp colours lower, as a bar of each stripe's lower end showed it.
TEST_F(ExplorerTest, TheColourBarCheckFindsABarBesideABodyInAnotherColour) {
    const char* filled = R"(
bar prof 2
item 20 Color Fill Properties
type 1010 0
type 1011 0.25
type 1008 25
type 1009 25
at 1 500 500
)";
    const char* fineFilled = R"(
bar prof 2
item 20 Color Fill Properties
type 1010 0.05
type 1011 0.2
type 1008 80
type 1009 80
at 1 500 500
)";
    // The bar's middle column painted 20 ramp steps below what it shows.
    const auto barLagging = [] {
        const win::HWND client = profileClient();
        const util::AxisRecord& bar = views::colourBarAxis();
        const win::RECT r = pagePixels(client, bar.originX, bar.originY, bar.originX + 0.1f,
                                       bar.originY + static_cast<float>(bar.divCountY) * bar.divLengthY);
        const win::WindowDrawTarget t = win::windowDrawTarget(client, true);
        const files::ViewSettings& v = files::viewSettings();
        for (int y = r.top; y <= r.bottom; ++y) {
            const float value = v.FILL_MIN + (v.FILL_MAX - v.FILL_MIN) * static_cast<float>(r.bottom - y) /
                                                 static_cast<float>(std::max(1L, static_cast<long>(r.bottom - r.top)));
            const int n = std::max(views::kRampFirst, views::rampColour(value, v.FILL_MIN, v.FILL_MAX, false) - 20);
            int rgb = 0;
            tk::ColourNumberRgb(n, rgb);
            const std::uint32_t shown = 0xFF000000u | static_cast<std::uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) |
                                                                                 ((rgb >> 16) & 0xFF));
            for (int x = r.left + 1; x < r.right; ++x)
                if (t.surface->contains(t.origin.x + x, t.origin.y + y))
                    t.surface->at(t.origin.x + x, t.origin.y + y) = shown;
        }
    };
    const char* checked = "checked the colour bar beside a body's property";
    expectFindings(std::vector<DialogCase>{
        {"the section filled on a coarse grid", filled, 0, {}, nullptr, checked},
        {"the section filled on a fine grid", fineFilled, 0, {}, nullptr, checked},
        {"the section filled, the bar lagging", filled, 7, barLagging, "bar-colour"},
    });
}

// The profile window exported as PNG with Color Fill on passes: each body's
// colour lies under the body, the background's within the section's frame.
// Planted: a block of a body's colour in the picture over the axis titles
// left of the frame, and one in the frame's corner away from that body, as
// cells painted in the frame left from before once stood.
TEST_F(ExplorerTest, TheFillCheckFindsCellsAwayFromTheirBodies) {
    const char* exported = R"(
bar prof 2
item 20 Color Fill Properties
type 1010 0
type 1011 0.25
at 1 500 500
bar prof 0
item 12 Export
item 14 PNG Image File
type 1152 OUT.PNG
key 13
)";
    // Body B's fill colour painted over six pixels square about the page
    // point (X, Y) inches from the section's lower left corner.
    const auto painted = [](int body, float x, float y) {
        return [body, x, y] {
            const std::string bytes = readFile("OUT.PNG");
            tk::ImagePixelArray image;
            ASSERT_EQ(tk::DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image), 0);
            const model::ProfileLine& p = workingProfile();
            const files::ViewSettings& v = files::viewSettings();
            int rgb = 0;
            tk::ColourNumberRgb(views::rampColour(p.MODEL.DENS(body), v.FILL_MIN, v.FILL_MAX, false), rgb);
            const win::RECT at = pagePixels(profileClient(), p.AXES[4].originX + x, p.AXES[4].originY + y,
                                            p.AXES[4].originX + x, p.AXES[4].originY + y);
            win::Surface s(image.width, image.height);
            for (int r = 0; r < image.height; ++r)
                for (int c = 0; c < image.width; ++c) {
                    const bool inBlock = std::abs(c - at.left) <= 3 && std::abs(r - at.top) <= 3;
                    const std::uint32_t packed = inBlock ? static_cast<std::uint32_t>(rgb) : image.at(c, r);
                    s.at(c, r) = 0xFF000000u | ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
                }
            ASSERT_TRUE(win::robot::writePng(s, {0, 0, image.width, image.height}, "OUT.PNG"));
        };
    };
    // The elevation title made 8 inches tall, as View Properties takes it
    // (the explorer's steps cannot reach its pages' fields): the section
    // runs past the page's right edge.
    const auto tallTitles = [] {
        files::viewSettings().HIMODV = 8.0f;
        shell::refreshProfileWindow();
    };
    const char* checked = "checked an exported picture's fill lies under its bodies";
    // The mirror check judges each graph within its frame, which the page
    // cuts here: its finding is another matter, kept aside.
    tolerated_ = {"mirror-picture"};
    expectFindings(std::vector<DialogCase>{
        {"the filled section exported as PNG", exported, 0, {}, nullptr, checked},
        {"the filled section past the page's edge exported as PNG", exported, 5, tallTitles, nullptr,
         "checked the fill of a section reaching past the page's edge"},
        {"the filled section exported, body 1's cells over the titles", exported, 10, painted(1, -0.3f, 0.5f),
         "fill-under-bodies"},
        {"the filled section exported, body 2's cells in the frame's corner", exported, 10,
         painted(2, 0.05f, 0.05f), "fill-under-bodies"},
    });
}

// A value label dragged to the profile window's right edge and to its left
// edge, its text cut there, passes: the characters left stand where the
// whole text has them. Planted: the characters of each cut text moved on by
// two pixels, as the screen's font widths once moved what was left of a
// string cut at its start.
TEST_F(ExplorerTest, TheTextCheckFindsCharactersACutMoved) {
    const auto draggedTo = [](int x) {
        return explorer::fromReplayText(R"(
click mainc 476 232 0
click profc 393 349 1
item 4 Label Background
drag profc 393 349 )" + std::to_string(x) + " 283 400 0\n");
    };
    const auto movedOn = [](int taken) {
        if (taken != 4) return;
        explorer::plantInTextLayout({[](const std::string&, std::vector<float>& x) {
            for (float& at : x) at += 2.0f;
        }});
    };
    for (const int edge : {756, 5})
        for (const bool planted : {false, true}) {
            const std::vector<std::string> steps = draggedTo(edge);
            const Outcome out = replay(1797246106175, steps, planted ? std::function<void(int)>(movedOn) : nullptr);
            const std::string what = "the label dragged to x " + std::to_string(edge) + (planted ? ", moved on" : "");
            expectOutcome(out, what, planted ? "clipped-text" : nullptr, steps.size());
            EXPECT_THAT(out.reached, testing::Contains("checked a cut text's characters stand in place")) << what;
        }
}

// The profile window exported as SVG and as EPS passes: each file's texts,
// drawn by its reader, stand as tall as on the window. Planted: each file's
// texts half as tall, as the SVG's once stood (sized by their width alone).
TEST_F(ExplorerTest, TheTextHeightCheckFindsAnExportOfShorterTexts) {
    const char* svg = R"(
bar prof 0
item 12 Export
item 10 SVG Graphics File
type 1152 OUT.SVG
key 13
)";
    const char* eps = R"(
bar prof 0
item 12 Export
item 9 EPS Graphics File
type 1152 OUT.EPS
key 13
)";
    // Every number of the pattern's second group in the file halved.
    const auto halved = [](const char* file, const char* pattern) {
        return [file, pattern] {
            const std::string bytes = readFile(file);
            const std::regex re(pattern);
            std::string out;
            auto at = bytes.cbegin();
            for (std::sregex_iterator m(bytes.begin(), bytes.end(), re), none; m != none; ++m) {
                out.append(at, (*m)[2].first);
                out += std::to_string(std::stod((*m)[2].str()) / 2.0);
                at = (*m)[2].second;
            }
            out.append(at, bytes.cend());
            writeBytes(file, out);
        };
    };
    const char* checked = "checked the text heights of a vector export";
    expectFindings(std::vector<DialogCase>{
        {"the profile window exported as SVG", svg, 0, {}, nullptr, checked},
        {"the profile window exported as SVG, its texts half as tall", svg, 5,
         halved("OUT.SVG", R"((scale\(1,)([0-9.]+))"), "export-text-height"},
        {"the profile window exported as EPS", eps, 0, {}, nullptr, checked},
        {"the profile window exported as EPS, its texts half as tall", eps, 5,
         halved("OUT.EPS", R"((\[\s*[0-9.]+ 0 0 )([0-9.]+))"), "export-text-height"},
    });
}

// The check that a print job kept in the print folder is named after what
// it printed: the map and the profile printed pass; the map's job kept as
// "document-<time>", as a job with no title was, is `print-named`.
TEST_F(ExplorerTest, ThePrintCheckFindsAJobNamedAfterNothingPrinted) {
    const char* mapPrinted = R"(
bar main 0
item 9 Print
key 13
)";
    const char* profilePrinted = R"(
bar prof 0
item 16 Print
at 1 500 500
key 13
)";
    const auto keptAsDocument = [] {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator("data", ec))
            if (e.path().extension() == ".pdf") {
                fs::rename(e.path(), e.path().parent_path() / "document-20261214-081500.pdf");
                return;
            }
    };
    expectFindings(std::vector<DialogCase>{
        {"the map printed", mapPrinted},
        {"the map printed, kept as a document", mapPrinted, 3, keptAsDocument, "print-named"},
        {"the profile printed", profilePrinted},
        {"the profile printed, kept as a document", profilePrinted, 4, keptAsDocument, "print-named"},
    });
}

// The profile of a station without a reading, printed with its station
// table, passes: the reading's cells are empty and every other
// cell reads back as the program holds it. Planted: the document and the
// program at odds, a reading held where the printed cell is empty, and a
// reading printed where the program holds none.
TEST_F(ExplorerTest, ThePrintedCellsCheckFindsACellThatIsNotTheProgramsValue) {
    const std::vector<std::string> printed = explorer::fromReplayText(R"(
bar prof 0
item 16 Print
at 1 500 500
key 13
)");
    const Outcome sound = replay(5, printed);
    EXPECT_FALSE(sound.failed()) << sound.invariant << ": " << sound.message;
    EXPECT_EQ(sound.steps.size(), printed.size()) << "steps not played";
    EXPECT_EQ(sound.missed, std::vector<std::string>{});
    EXPECT_THAT(sound.reached, testing::Contains("checked the cells of a printed table"));
    const std::pair<int, float> planted[] = {{7, 1.5f}, {5, base::kMissingValue}};
    for (const auto& [station, reading] : planted) {
        const Outcome out = replay(5, printed, [station, reading](int taken) {
            if (taken != 4) return;
            shell::workingProfile().DAT(station, 1) = reading;
            shell::refreshProfileWindow();
        });
        EXPECT_EQ(out.invariant, "printed-cells") << "station " << station << ": " << out.message;
    }
}

// The check that a model pasted into a line of the other kind brings no
// property of its own kind: the gravity model of the first line of the
// database of what the others lack pasted to all, whose magnetic line gets
// its bodies with properties of 0, passes; a density left in a body of the
// magnetic line is `paste-kind`.
TEST_F(ExplorerTest, ThePasteCheckFindsADensityInAMagneticLine) {
    const std::vector<std::string> pastedToAll = explorer::fromReplayText(R"(
bar prof 1
item 0 Copy Model
bar main 1
item 0 Paste Model to All
at 1 589 88
key 13
key 13
)");
    const Outcome sound = replay(5, pastedToAll);
    EXPECT_FALSE(sound.failed()) << sound.invariant << ": " << sound.message;
    EXPECT_EQ(sound.steps.size(), pastedToAll.size()) << "steps not played";
    EXPECT_EQ(sound.missed, std::vector<std::string>{});
    EXPECT_THAT(sound.reached, testing::Contains("checked a model pasted into a line of the other kind"));
    const Outcome planted = replay(5, pastedToAll, [](int taken) {
        if (taken >= 5) database().profile(2).MODEL.DENS(1) = 2.67f;
    });
    EXPECT_EQ(planted.invariant, "paste-kind") << planted.message;
}

// A right click on a grid's cell and a command of its pop-up: the column
// lit by its header, the click beside it (Select All: the pointed cell's
// text, its Cut greyed with nothing selected) or inside it (Delete, Copy).
// Planted: the lit column emptied by a command pointed beside it, as a
// pop-up still acting on the lit block empties it, a cell beyond the lit
// column changed by its Delete, and a copy of the lit column that puts
// another number on the clipboard. The same journeys with nothing planted
// pass.
TEST_F(ExplorerTest, TheGridPopUpCheckFindsACommandOnOtherCellsThanPointedAt) {
    const auto journey = [](const std::string& click, const std::string& item) {
        return "bar prof 1\nitem 3 Data\nheader 1111 6\nrclick 1111 " + click + "\n" + item + "\n";
    };
    const std::string beside = journey("250 300", "item 7 Select All");
    const std::string deleted = journey("750 300", "item 5 Delete");
    const std::string copied = journey("750 300", "item 3 Copy");
    expectFindings(std::vector<DialogCase>{
        {"Select All beside the lit column", beside.c_str(), 0, {}, nullptr,
         "checked a grid pop-up's command beside the lit block"},
        {"Select All beside the lit column, the column emptied", beside.c_str(), 5,
         [] {
             tk::GridRecord& g = frontGrid(IDC_DATAGRID);
             for (auto& flags : g.columns[5].flags) flags = static_cast<std::uint8_t>(flags & ~tk::CellHasValue);
         },
         "popup-target"},
        {"a Delete inside the lit column", deleted.c_str(), 0, {}, nullptr,
         "checked a grid pop-up's command inside the lit block"},
        {"a Delete inside the lit column, a cell beside it changed", deleted.c_str(), 5,
         [] { frontGrid(IDC_DATAGRID).columns[4].reals[2] += 1.0f; }, "popup-target"},
        {"a Copy inside the lit column", copied.c_str(), 0, {}, nullptr,
         "checked a grid pop-up's command inside the lit block"},
        {"a Copy inside the lit column, another number copied", copied.c_str(), 5,
         [] { test_support::setClipboard("1234.5\r\n"); }, "popup-target"},
    });
}

// A spin step: the map dialog's line width stepped by its up arrow and its
// Down key, and typing that is no number in the integer question stepped
// by the Up key, which says why in a box and keeps the typing. Planted: Apply greyed after the step, the field holding
// another number than it shows, and the typing replaced by a number. The
// same journeys with nothing planted pass.
TEST_F(ExplorerTest, TheSpinCheckFindsAStepThatIsNotWhatTypingGives) {
    const std::string arrow = "click mainc 250 150 1\nspin " + std::to_string(IDC_LINEWIDTH) + " 0\n";
    const std::string key = "click mainc 250 150 1\nspin " + std::to_string(IDC_LINEWIDTH) + " 3\n";
    const std::string noNumber = "bar prof 1\nitem 5 Body\ntype " + std::to_string(IDC_INTEGERVALUE) +
                                 " 12-\nspin " + std::to_string(IDC_INTEGERVALUE) + " 2\n";
    // A field of the dialog in front, or of the dialog whose box is in front.
    const auto field = [](int id) {
        const win::HWND front = explorer::frontDialog();
        const win::HWND d = win::GetDlgItem(front, id) ? front : win::GetWindow(front, win::GW_OWNER);
        return win::GetDlgItem(d, id);
    };
    expectFindings(std::vector<DialogCase>{
        {"the line width's up arrow", arrow.c_str(), 0, {}, nullptr, "checked a spin step"},
        {"the line width's up arrow, Apply left greyed", arrow.c_str(), 2,
         [field] { win::EnableWindow(field(IDC_APPLY), false); }, "spin-typed"},
        {"the line width's Down key", key.c_str(), 0, {}, nullptr, "checked a spin step"},
        {"the line width's Down key, the field holding another number", key.c_str(), 2,
         [field] { tk::fieldRecordOf(field(IDC_LINEWIDTH))->value += 7.0; }, "spin-typed"},
        {"typing that is no number stepped", noNumber.c_str(), 0, {}, nullptr, "checked a spin step"},
        {"typing that is no number stepped, a number put in its place", noNumber.c_str(), 4,
         [field] { win::SetWindowTextA(field(IDC_INTEGERVALUE), "1"); }, "spin-typed"},
    });
}

// Cells copied in a spreadsheet pasted into the lit reading column: a
// first cell holding a line break in quotes (no number: told, and its row
// left as it was), and a column with no line end after its last number.
// Planted: the rows after the line break pasted one row further down, as
// a line break in quotes read as the row's end puts them, and a number in
// a row below the last the clipboard holds. The same journeys with nothing
// planted pass.
TEST_F(ExplorerTest, ThePasteCheckHoldsEachRowToItsGridRow) {
    const char* lineBreak = R"(
bar prof 1
item 3 Data
sheet 2
header 1111 6
ctrl 86
key 13
)";
    const char* noLastLineEnd = R"(
bar prof 1
item 3 Data
sheet 6
header 1111 6
ctrl 86
)";
    expectFindings(std::vector<DialogCase>{
        {"a line break in quotes", lineBreak, 0, {}, nullptr, "checked a paste into a grid"},
        {"a line break in quotes, the rows after it one row down", lineBreak, 6,
         [] {
             auto& reals = frontGrid(IDC_DATAGRID).columns[5].reals;
             for (std::size_t r = 4; r >= 2; --r) reals[r] = reals[r - 1];
         },
         "paste-rows"},
        {"no line end after the last row", noLastLineEnd, 0, {}, nullptr, "checked a paste into a grid"},
        {"no line end after the last row, a number below it", noLastLineEnd, 5,
         [] { frontGrid(IDC_DATAGRID).columns[5].reals[3] = 12.5f; }, "paste-rows"},
    });
}

// Two bodies sharing an edge (the second's left corners follow the first's
// right corners) and a third whose corners follow its first.
// A drag carried well past a click's few pixels in Lock This Vertex To
// Another, held long, moves what it moves and makes no lock. Planted: a
// lock made by the drag's release, as a release taken for a click makes
// one. The same journey with nothing planted passes.
TEST_F(ExplorerTest, TheDragCheckFindsAClickMadeOfACarriedPress) {
    const char* draggedInLockMode = R"(
click profc 247 389 1
item 10 Lock This Vertex To Another
drag profc 300 250 340 280 700 0
)";
    expectFindings(std::vector<DialogCase>{
        {"a drag in a lock mode", draggedInLockMode, 0, {}, nullptr, "checked a drag in a click mode was no click"},
        {"a drag in a lock mode, a lock made by its release", draggedInLockMode, 3,
         [] {
             // The first vertex of the second body follows the first body's first.
             model::PolygonModel& m = shell::workingProfile().MODEL;
             m.IPOINT(m.IV1(2)) = m.IV1(1);
         },
         "carried-press"},
    });
}

// A vertex inserted on the bottom edge of the first body of SITE.TQM's
// first line, from the edge's pop-up and by a click on the edge in Lock
// This Vertex To Another. Planted: the new vertex put 30 m below the edge,
// as an insertion at the pick beside the edge would. The same journeys
// with nothing planted pass.
TEST_F(ExplorerTest, TheInsertionCheckFindsAVertexPutBesideItsEdge) {
    const std::vector<std::string> fromPopup = explorer::fromReplayText(R"(
click profc 292 389 1
item 5 Insert Vertex
)");
    const std::vector<std::string> inLockMode = explorer::fromReplayText(R"(
click profc 247 389 1
item 10 Lock This Vertex To Another
click profc 292 389 0
)");
    // The vertex the insertion step added, moved off its edge.
    const auto besideTheEdge = [](int insertion) {
        auto was = std::make_shared<model::PolygonModel>();
        return [=](int taken) {
            if (taken == insertion - 1) *was = shell::workingProfile().MODEL;
            if (taken != insertion) return;
            model::PolygonModel& m = shell::workingProfile().MODEL;
            // With no vertex inserted nothing is planted, and the case fails.
            if (m.vertexCount() != was->vertexCount() + 1) return;
            int added = 1;
            while (added <= was->vertexCount() && m.XVRT(added) == was->XVRT(added) &&
                   m.ZVRT(added) == was->ZVRT(added))
                ++added;
            m.ZVRT(added) -= 30.0f;
            model::forgetSynthetics(shell::workingProfile());
            shell::refreshProfileWindow();
        };
    };
    const struct {
        const char* what;
        const std::vector<std::string>& steps;
        std::function<void(int)> plant;
        const char* found;
    } cases[] = {
        {"a vertex inserted from the edge's pop-up", fromPopup, {}, nullptr},
        {"a vertex inserted from the edge's pop-up, beside the edge", fromPopup, besideTheEdge(2),
         "insert-on-edge"},
        {"a vertex inserted by a click in a lock mode", inLockMode, {}, nullptr},
        {"a vertex inserted by a click in a lock mode, beside the edge", inLockMode, besideTheEdge(3),
         "insert-on-edge"},
    };
    for (const auto& c : cases) expectOutcome(replay(0, c.steps, c.plant), c.what, c.found, c.steps.size());
}

// A station deleted from its pop-up on SITE.TQM's first line. Planted: the
// profile left without a station, as a deletion of the last station would.
// The same journey with nothing planted passes.
TEST_F(ExplorerTest, TheStationCheckFindsAProfileLeftWithoutAStation) {
    const char* deleted = R"(
click profc 368 70 1
item 2 Delete Point
)";
    expectFindings(std::vector<DialogCase>{
        {"a station deleted", deleted},
        {"a station deleted, every other with it", deleted, 2,
         [] {
             shell::workingProfile().NSTA = 0;
             model::forgetSynthetics(shell::workingProfile());
             shell::refreshProfileWindow();
         },
         "station-kept"},
    });
}

// A zoom box drawn over the data graph of SITE.TQM's first line, then Last
// Zoom, at once or after Unzoom Data. Planted: Last Zoom leaving the box's
// view, as one going back to a view kept from before the unzoom would; and
// the box's view reaching three divisions beyond what was shown, as a box
// carried beyond the window and ended there would. The same journeys with
// nothing planted pass.
TEST_F(ExplorerTest, TheZoomChecksFindALastZoomElsewhereAndABoxZoomingOut) {
    const char* zoomedBack = R"(
bar main 2
item 0 Zoom
drag profc 300 40 500 120 700 0
bar prof 2
item 3 Last Zoom
)";
    const char* unzoomedBack = R"(
bar main 2
item 0 Zoom
drag profc 300 40 500 120 700 0
bar prof 2
item 1 Unzoom Data
bar prof 2
item 3 Last Zoom
)";
    const char* letGoBeyond = R"(
bar main 2
item 0 Zoom
drag profc 300 60 1100 200 700 0
)";
    // The profile window's view after step `at`, shown again after step `again`.
    const auto shownAgain = [](int at, int again) {
        auto kept = std::make_shared<std::array<util::AxisRecord, 6>>();
        return [=](int taken) {
            if (taken == at) *kept = shell::workingProfile().AXES;
            if (taken != again) return;
            shell::workingProfile().AXES = *kept;
            shell::refreshProfileWindow();
        };
    };
    // Every record step `at` zoomed reaching three divisions to the left and
    // right of what it showed before.
    const auto beyondTheWindow = [](int at) {
        auto was = std::make_shared<std::array<util::AxisRecord, 6>>();
        return [=](int taken) {
            if (taken == at - 1) *was = shell::workingProfile().AXES;
            if (taken != at) return;
            for (std::size_t k = 0; k < was->size(); ++k) {
                util::AxisRecord& a = shell::workingProfile().AXES[k];
                const util::AxisRecord& old = (*was)[k];
                if (util::chosenPart(a) == util::chosenPart(old) || old.logX) continue;
                a.startX = old.startX - 3.0f * old.stepX;
                a.stepX = old.stepX;
                a.divCountX = util::magnitude(old.divCountX) + 6;
            }
            shell::refreshProfileWindow();
        };
    };
    const char* lastZoomChecked = "checked Last Zoom gave back the view before";
    const char* boxChecked = "checked a zoom box zoomed in";
    const struct {
        const char* what;
        const char* steps;
        std::function<void(int)> plant;
        const char* found;
        const char* checked;
    } cases[] = {
        {"a zoom box, then Last Zoom", zoomedBack, {}, nullptr, lastZoomChecked},
        {"a zoom box, then Last Zoom, which keeps the box's view", zoomedBack, shownAgain(3, 5), "last-zoom",
         lastZoomChecked},
        {"a zoom box, Unzoom Data, then Last Zoom", unzoomedBack, {}, nullptr, lastZoomChecked},
        {"a zoom box, Unzoom Data, then Last Zoom, which shows the view before the box", unzoomedBack,
         shownAgain(2, 7), "last-zoom", lastZoomChecked},
        {"a zoom box", zoomedBack, {}, nullptr, boxChecked},
        {"a zoom box ended beyond the window", zoomedBack, beyondTheWindow(3), "zoom-within", boxChecked},
        {"a zoom box let go beyond the window's right edge", letGoBeyond, {}, nullptr, boxChecked},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> steps = explorer::fromReplayText(c.steps);
        const Outcome out = replay(0, steps, c.plant);
        expectOutcome(out, c.what, c.found, steps.size());
        EXPECT_THAT(out.reached, testing::Contains(c.checked)) << c.what;
    }
}

// The first body of SITE.TQM's first line, given a pivot at its middle,
// carried whole by the right button on its upper right corner (the pivots
// hidden, as at the start); and split from its lower left corner
// to its upper right one. Planted: the pivot left where it was, as a carry
// that moves the vertices alone would; and the new half's copy of a cut
// end freed from the old half's, as a split that copies the ends without
// their lock would. The same journeys with nothing planted pass.
TEST_F(ExplorerTest, TheShapeChecksFindAPivotLeftBehindAndACutThatParts) {
    const std::vector<std::string> carried = explorer::fromReplayText(R"(
key 27
drag profc 338 309 326 309 700 1
)");
    const std::vector<std::string> split = explorer::fromReplayText(R"(
click profc 247 389 1
item 8 Split Body
click profc 338 309 0
)");
    // A pivot in the middle of body 1, given before the carry.
    const auto pivotGiven = [](bool leftBehind) {
        auto was = std::make_shared<std::pair<float, float>>();
        return [=](int taken) {
            model::PolygonModel& m = shell::workingProfile().MODEL;
            if (taken == 1) {
                float x = 0.0f, z = 0.0f;
                for (int v = m.IV1(1); v <= m.IV2(1); ++v) {
                    x += m.XVRT(v);
                    z += m.ZVRT(v);
                }
                const auto n = static_cast<float>(m.IV2(1) - m.IV1(1) + 1);
                m.XPIVOT(1) = x / n;
                m.ZPIVOT(1) = z / n;
                *was = {m.XPIVOT(1), m.ZPIVOT(1)};
            }
            if (taken == 2 && leftBehind) {
                m.XPIVOT(1) = was->first;
                m.ZPIVOT(1) = was->second;
            }
            shell::refreshProfileWindow();
        };
    };
    // The new half's vertex at the old half's first, freed after the split.
    const auto cutParted = [](int taken) {
        if (taken != 3) return;
        model::PolygonModel& m = shell::workingProfile().MODEL;
        const int added = m.NBOD;
        for (int v = m.IV1(added); v <= m.IV2(added); ++v)
            for (int u = m.IV1(1); u <= m.IV2(1); ++u)
                if (m.XVRT(v) == m.XVRT(u) && m.ZVRT(v) == m.ZVRT(u) && m.IPOINT(v) == u) m.IPOINT(v) = v;
    };
    const struct {
        const char* what;
        const std::vector<std::string>& steps;
        std::function<void(int)> plant;
        const char* found;
    } cases[] = {
        {"a body carried whole", carried, pivotGiven(false), nullptr},
        {"a body carried whole, its pivot left behind", carried, pivotGiven(true), "pivot-carried"},
        {"a body split", split, {}, nullptr},
        {"a body split, its halves' cut parted", split, cutParted, "split-shared"},
    };
    for (const auto& c : cases) expectOutcome(replay(0, c.steps, c.plant), c.what, c.found, c.steps.size());
}

// A grid scrolled by its wheel and by its scroll bar: the column lit by its
// header stays lit, the text typed into a cell stays (also once the focus
// left the grid and the cell's editor took it as its number), and no other
// cell changes. Planted: the light put out by the scroll, another cell's
// value changed by it, and the number the editor took dropped for the one
// the cell held before. The same journeys with nothing planted pass.
TEST_F(ExplorerTest, TheScrollCheckFindsWhatAScrollChanged) {
    const char* litThenScrolled = R"(
bar prof 1
item 3 Data
header 1111 6
gridwheel 1111 -360
)";
    const char* typedThenScrolled = R"(
bar prof 1
item 3 Data
type 1111 2.5
gridbar 1111 1
gridbar 1111 2
)";
    // Edit Body's field copied, pasted over the first vertex's X (1000),
    // the focus taken back to the field, then a page down.
    const char* takenThenScrolled = R"(
click profc 300 333 1
item 11 Edit Body
clip 1074 806 515 67
clip 1106 300 150 86
clip 1074 806 515 86
gridbar 1106 2
)";
    expectFindings(std::vector<DialogCase>{
        {"a lit column scrolled", litThenScrolled, 0, {}, nullptr, "checked a grid's scroll"},
        {"a lit column scrolled, the light put out", litThenScrolled, 4,
         [] {
             tk::GridRecord& g = frontGrid(IDC_DATAGRID);
             g.selFirstRow = g.selLastRow = g.selFirstColumn = g.selLastColumn = -1;
         },
         "scroll-keeps"},
        {"a cell typed, then the grid scrolled by its bar", typedThenScrolled, 0, {}, nullptr,
         "checked a grid's scroll"},
        {"a cell typed, then the grid scrolled by its bar, another cell changed", typedThenScrolled, 5,
         [] { frontGrid(IDC_DATAGRID).columns[5].reals[0] += 1.0f; }, "scroll-keeps"},
        {"a number pasted, taken by the cell's editor, then the grid scrolled", takenThenScrolled, 0, {},
         nullptr, "checked a grid's scroll"},
        {"a number pasted, taken by the cell's editor, dropped by the scroll", takenThenScrolled, 6,
         [] { frontGrid(IDC_BODYGRID).columns[1].reals[0] = 1000.0f; }, "scroll-keeps"},
    });
}

// The profile window maximised and restored, minimised and brought back
// from its icon, then the main window maximised and restored; last each
// maximised and minimised from there, kept as it was normal. Planted: the
// restored window left as a strip at the foot of the screen; the maximised
// window's status bar pushed below the screen; the height the program keeps
// at exit counting a toolbar the window lacks.
TEST_F(ExplorerTest, TheWindowStateCheckFindsAPlaceOrSizeLost) {
    const char* journey = R"(
key 27
frame prof max
frame prof max
frame prof min
frame prof back
frame main max
frame main max
frame prof max
frame prof min
frame main max
frame main min
)";
    auto profFrame = [] { return explorer::windowNamed("prof"); };
    expectFindings(std::vector<DialogCase>{
        {"maximised and restored, minimised and brought back", journey, 0, {}, nullptr,
         "checked a normal window's placement"},
        {"restored as a strip at the foot of the screen", journey, 3,
         [profFrame] {
             win::MoveWindow(profFrame(), 0, win::GetSystemMetrics(win::SM_CYSCREEN) - 27, 160, 27, true);
         },
         "window-states"},
        {"maximised with its status bar below the screen", journey, 2,
         [] {
             const win::HWND bar = tk::windowSystem().slots[static_cast<std::size_t>(shell::profileWindow())].statusBar;
             win::RECT r = win::robot::screenRect(bar);
             win::POINT p{r.left, r.top + 200};
             win::ScreenToClient(win::GetParent(bar), &p);
             win::MoveWindow(bar, p.x, p.y, r.right - r.left, r.bottom - r.top, true);
         },
         "window-states"},
        {"maximised, its kept height counting a toolbar it lacks", journey, 2,
         [] { views::viewState().ProfileToolbarHeight += 24; },
         "window-states"},
    });
}

// The profile window's mirror image, on a model imported with a layer
// under the section and given an arrow label in each graph. Planted into
// the drawing with the distance axis reversed: the labels' texts left out,
// and the layer's top cut short before the section's edge of the lowest
// distances. Both make a picture that is no mirror image; with nothing
// planted the two drawings mirror each other.
// Given while the menu of the first step is open, so that the import draws
// them: the data graph's pointing down to the right at its peak, the
// section's down to the right into the layer.
void addArrowLabels() {
    model::ProfileLine& p = shell::workingProfile();
    files::sessionState().LVLabels = true;
    const struct {
        int graph;
        float x, y, width, height, arrowX, arrowY;
        const char* text;
    } labels[] = {{1, 1200.0f, 1.0f, 600.0f, 0.2f, 2000.0f, 0.5f, "Peak"},
                  {3, 1200.0f, -1000.0f, 600.0f, 200.0f, 2000.0f, -2000.0f, "Layer"}};
    for (const auto& l : labels) {
        addLabel(p.LABELS, l.graph, l.x, l.y, l.width, l.height, l.text);
        const auto k = static_cast<std::size_t>(p.LABELS.NLAB - 1);
        p.LABELS.XARRO[k] = l.arrowX;
        p.LABELS.YARRO[k] = l.arrowY;
    }
}

// The depth of the layer's top at distance X: level beyond its end vertices.
float layerTopAt(const model::PolygonModel& m, int layer, float x) {
    const int first = m.IV1(layer), last = m.IV2(layer) - 4;
    if (x <= m.XVRT(first)) return m.ZVRT(first);
    for (int v = first; v < last; ++v)
        if (x <= m.XVRT(v + 1))
            return m.ZVRT(v) + (m.ZVRT(v + 1) - m.ZVRT(v)) * (x - m.XVRT(v)) / (m.XVRT(v + 1) - m.XVRT(v));
    return m.ZVRT(last);
}

// The layer's top painted over, from the lowest distance shown on for a
// fifth of the section, in the colour a few pixels above it.
void cutLayerTop(bool reversed) {
    if (!reversed) return;
    const model::ProfileLine& p = shell::workingProfile();
    const model::PolygonModel& m = p.MODEL;
    int layer = 0;
    for (int b = 1; b <= m.NBOD; ++b)
        if (m.LAYER(b)) layer = b;
    ASSERT_GT(layer, 0);
    const util::AxisRecord& a = p.AXES[4];
    const float span = static_cast<float>(util::magnitude(a.divCountX)) * a.stepX;
    const float low = std::min(a.startX, a.startX + span);
    const win::HWND client = profileClient();
    const win::WindowDrawTarget t = win::windowDrawTarget(client, true);
    for (int i = 0; i <= 400; ++i) {
        const float x = low + 0.2f * std::fabs(span) * static_cast<float>(i) / 400.0f;
        win::POINT q = atModel(x, layerTopAt(m, layer, x))();
        win::ScreenToClient(client, &q);
        const std::uint32_t above = t.surface->at(t.origin.x + q.x, t.origin.y + q.y - 6);
        for (int dy = -3; dy <= 3; ++dy) t.surface->at(t.origin.x + q.x, t.origin.y + q.y + dy) = above;
    }
}

// On the reversed axis, a column two pixels wide in a colour drawn
// nowhere else, within the reach of the marks of the vertex nearest the
// section's middle: there the check forgives a thin column only of a
// colour the other drawing shows beyond a mark.
void paintAColumnOnAVertexsMarks(bool reversed) {
    if (!reversed) return;
    const win::HWND client = profileClient();
    const std::optional<win::RECT> frame = explorer::sectionFrame(client);
    ASSERT_TRUE(frame);
    const std::vector<win::RECT> marks = explorer::vertexMarkReach(client);
    ASSERT_FALSE(marks.empty());
    const auto offMiddle = [&](const win::RECT& r) {
        return std::abs(r.left + r.right - frame->left - frame->right) +
               std::abs(r.top + r.bottom - frame->top - frame->bottom);
    };
    const win::RECT m = *std::min_element(marks.begin(), marks.end(), [&](const win::RECT& a, const win::RECT& b) {
        return offMiddle(a) < offMiddle(b);
    });
    const win::WindowDrawTarget t = win::windowDrawTarget(client, true);
    const auto at = [&](int x, int y) -> std::uint32_t& { return t.surface->at(t.origin.x + x, t.origin.y + y); };
    // Where no more than two colours meet: where more do, the check judges nothing.
    const auto quiet = [&](int x, int y) {
        std::set<std::uint32_t> seen;
        for (int dy = -7; dy <= 6; ++dy)
            for (int dx = -3; dx <= 4; ++dx) seen.insert(at(x + dx, y + dy));
        return seen.size() <= 2;
    };
    for (int y = m.top; y <= m.bottom; ++y)
        for (int x = m.left; x <= m.right; ++x) {
            if (!quiet(x, y)) continue;
            for (int dy = -5; dy < 5; ++dy)
                for (int dx = 0; dx < 2; ++dx) at(x + dx, y + dy) = 0x123456;
            return;
        }
    FAIL() << "no quiet place within the marks' reach";
}

TEST_F(ExplorerTest, TheMirrorCheckFindsAPictureThatIsNoMirrorImage) {
    const std::vector<std::string> steps = explorer::fromReplayText(R"(
bar prof 0
item 11 Import
item 0 ASCII Model File
type 1152 LINE3-GRAVITY.MDL
key 13
key 13
)");
    const int last = static_cast<int>(steps.size());
    const auto plant = [last](explorer::MirrorPlant fault) {
        return [last, fault](int taken) {
            if (taken == 1) addArrowLabels();
            if (taken == last) explorer::plantInMirror(fault);
        };
    };
    const struct {
        const char* what;
        explorer::MirrorPlant fault;
        const char* found;
    } cases[] = {
        {"a layer and arrow labels", {}, nullptr},
        {"a layer and arrow labels, their texts left out on the reversed axis",
         {[](bool reversed) { return reversed; }, {}}, "mirror-picture"},
        {"a layer and arrow labels, the layer's top cut short on the reversed axis", {{}, cutLayerTop},
         "mirror-picture"},
        {"a layer and arrow labels, a thin column of a colour drawn nowhere else on a vertex's marks",
         {{}, paintAColumnOnAVertexsMarks},
         "mirror-picture"},
    };
    for (const auto& c : cases) {
        const Outcome out = replay(0, steps, plant(c.fault));
        expectOutcome(out, c.what, c.found, steps.size());
        EXPECT_THAT(out.reached, testing::Contains("checked the profile window's mirror image")) << c.what;
    }
}

// On the reversed axis, a column two pixels wide in a colour drawn nowhere
// else, in the middle of the section's frame.
void paintAColumnInTheSectionsMiddle(bool reversed) {
    if (!reversed) return;
    const win::HWND client = profileClient();
    const std::optional<win::RECT> frame = explorer::sectionFrame(client);
    ASSERT_TRUE(frame);
    const win::WindowDrawTarget t = win::windowDrawTarget(client, true);
    const int x = (frame->left + frame->right) / 2, y = (frame->top + frame->bottom) / 2;
    for (int dy = -5; dy < 5; ++dy)
        for (int dx = 0; dx < 2; ++dx) t.surface->at(t.origin.x + x + dx, t.origin.y + y + dy) = 0x123456;
}

// The journey that ends with a lock's line over a hidden body's dashed edge,
// on a fill of the lock's colour: what shows of the edge beside the line is
// left to each drawing's rounding, while a column painted elsewhere on the
// reversed axis is still found, once the check has looked for the locks'
// lines.
TEST_F(ExplorerTest, TheMirrorCheckJudgesAllButWhatShowsBesideALocksLine) {
    const explorer::ReplayFile r = explorer::readReplayFile(
        PELK_SOURCE_DIR "/tests/explorer/replays/a-hidden-edge-under-a-locks-line-shows-where-each-rounds.replay");
    ASSERT_EQ(r.error, "");
    const int last = static_cast<int>(r.steps.size());
    const Outcome out = replay(r.seed, r.steps, [last](int taken) {
        if (taken == last) explorer::plantInMirror({{}, paintAColumnInTheSectionsMiddle});
    });
    expectOutcome(out, "a column painted in the section's middle", "mirror-picture", r.steps.size());
    EXPECT_THAT(out.reached,
                testing::Contains("checked the profile window's mirror image beside the locks' lines"));
}

// The colour fill's Autoscale on a new model without bodies, from the
// View menu and from Color Fill Properties (then OK), and on the two
// bodies of the first line. Planted: the empty range the menu's Autoscale
// set, and the one the dialog's offered, on a model of one property; the
// dialog's OK then refusing what its Autoscale filled in (the empty range
// tolerated, so that the journey reaches the OK). The dialog comes back
// anew with what Autoscale filled in, so the box at its OK is asked of a
// dialog left as it came: nothing-asked finds it first, and with that let
// be, the OK's own check finds it too.
// The range fields as the dialog fills them in: the number held and shown.
void fillOffered(float from, float to) {
    const win::HWND d = explorer::frontDialog();
    for (const auto& [id, value] : {std::pair{IDC_FILLFROM, from}, std::pair{IDC_FILLTO, to}}) {
        const win::HWND f = win::GetDlgItem(d, id);
        win::SetWindowTextA(f, std::to_string(value).c_str());
        win::SendMessageA(f, win::EM_SETMODIFY, 0, 0);
        tk::fieldRecordOf(f)->value = value;
    }
}

TEST_F(ExplorerTest, TheAutoscaleChecksFindAnEmptyRangeAndAnOkRefusingIt) {
    const std::string newModel = "bar prof 0\nitem 0 New Model\nat 1 500 500\n";
    const std::string fromMenu = newModel + "bar prof 2\nitem 4 Autoscale Fill Colors\n";
    const std::string dialog = "bar prof 2\nitem 20 Color Fill Properties\nat " + std::to_string(IDC_AUTOSCALE) +
                               " 500 500\nat 1 500 500\n";
    const std::string fromDialog = newModel + dialog;
    // Grid Size Y left refusing the user's typing, its box let go at each
    // press: the field holds every press while it refuses, Autoscale's
    // and OK's too, each told by its box and let go, and the dialog is
    // left by Escape. Nothing is filled in, and no OK comes on a fill.
    const std::string typedAside = newModel + "bar prof 2\nitem 20 Color Fill Properties\ntype " +
                                   std::to_string(IDC_FILLGRIDY) + " 12\ntype " + std::to_string(IDC_FILLFROM) +
                                   " 2.67\nkey 27\nat " + std::to_string(IDC_AUTOSCALE) + " 500 500\nkey 27\nat " +
                                   std::to_string(IDC_AUTOSCALE) + " 500 500\nat 1 500 500\n";
    const auto emptyInForce = [](int taken) {
        if (taken != 5) return;
        files::viewSettings().FILL_MAX = files::viewSettings().FILL_MIN;
        shell::refreshProfileWindow();
    };
    const auto emptyOffered = [](int taken) {
        if (taken == 6) fillOffered(2.67f, 2.67f);
    };
    const char* menuChecked = "checked the range Autoscale Fill Colors set on a model without bodies";
    const char* dialogChecked = "checked the range Autoscale Colors offers on a model without bodies";
    const char* okChecked = "checked an OK on what \"Autoscale Colors\" filled in";
    const struct {
        const char* what;
        std::string steps;
        std::function<void(int)> plant;
        std::set<std::string> tolerated;
        const char* found;
        const char* checked;
    } cases[] = {
        {"the menu's Autoscale on a new model", fromMenu, {}, {}, nullptr, menuChecked},
        {"the menu's Autoscale on a new model, an empty range set", fromMenu, emptyInForce, {}, "fill-range",
         menuChecked},
        {"the dialog's Autoscale on a new model, then OK", fromDialog, {}, {}, nullptr, okChecked},
        {"the dialog's Autoscale on a new model, an empty range offered", fromDialog, emptyOffered, {}, "fill-range",
         dialogChecked},
        // Autoscale shows its range in the dialog opened anew: a box at its
        // OK is a question asked of a dialog left as it came, found first.
        {"the dialog's Autoscale on a new model, an empty range offered and OK'd", fromDialog, emptyOffered,
         {"fill-range"}, "nothing-asked", "checked \"Color Fill Properties\" left by OK with nothing done"},
        {"the dialog's Autoscale on a new model, an empty range offered and OK'd, the box let be", fromDialog,
         emptyOffered, {"fill-range", "nothing-asked"}, "filled-accepted", okChecked},
        {"the dialog's Autoscale and OK beside a grid size typed out of its range, each held", typedAside, {}, {}, nullptr,
         "checked \"Color Fill Properties\" cancelled after a push button"},
        {"the dialog's Autoscale on two bodies, then OK", dialog, {}, {}, nullptr,
         "checked the range Autoscale Colors offers on a model of several properties"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> steps = explorer::fromReplayText(c.steps);
        tolerated_ = c.tolerated;
        const Outcome out = replay(0, steps, c.plant);
        tolerated_.clear();
        expectOutcome(out, c.what, c.found, steps.size());
        EXPECT_THAT(out.reached, testing::Contains(c.checked)) << c.what;
    }
}

// A database saved from the main window (after the profile window's Save
// put its labels into the database) reads back as the program holds it. Planted: a body hidden that the file does not keep hidden, and a
// background's label whose text in the file is another property than the
// model reads where it points, as a text kept from when it was made. The
// same journeys with nothing planted pass.
TEST_F(ExplorerTest, TheSaveCheckFindsAFileThatHoldsOtherThanTheProgram) {
    const char* saved = R"(
bar main 0
item 3 Save
)";
    const char* labelledAndSaved = R"(
click profc 393 349 1
item 4 Label Background
bar prof 0
item 6 Save
bar main 0
item 3 Save
)";
    const auto staleLabelText = [] {
        // The label's text as the file holds it, replaced by another property.
        const model::ProfileLine& w = shell::workingProfile();
        const std::string told = model::labelText(w, w.LABELS.NLAB).str();
        std::string bytes = readFile("SITE.TQM");
        const std::size_t at = bytes.find(told);
        // Not there: nothing planted, and the case fails for want of a finding.
        if (at == std::string::npos) return;
        const std::string stale = (told[0] == '9' ? "1" : "9") + told.substr(1);
        bytes.replace(at, stale.size(), stale);
        writeBytes("SITE.TQM", bytes);
    };
    expectFindings(std::vector<DialogCase>{
        {"the database saved", saved, 0, {}, nullptr, "checked a database file saved"},
        {"the database saved, a body hidden that the file leaves shown", saved, 2,
         [] { database().profile(1).MODEL.LHIDE(1) = true; }, "save-reads-back"},
        {"a background labelled and saved", labelledAndSaved, 0, {}, nullptr, "checked a database file saved"},
        {"a background labelled and saved, the file keeping another text", labelledAndSaved, 6, staleLabelText,
         "label-told"},
    });
}

// The working profile made of another data type, its synthetics calculated
// by `calculate` and recorded as current, and the window drawn again: a
// type the fixtures lack set up on the journey's own profile.
void retyped(const char* type, const std::function<void(model::ProfileLine&)>& calculate) {
    model::ProfileLine& p = workingProfile();
    p.DTYPE.assign(type);
    if (std::string_view(type).find("Mag") != std::string_view::npos) {
        p.FIELD = 50000.0f;
        p.FINCL = 60.0f;
    }
    calculate(p);
    p.DTYPE.assign(type);
    model::recordSynthetics(p);
    refreshProfileWindow();
}

// The synthetics of the profile calculated as if its data type were `as`.
std::function<void(model::ProfileLine&)> calculatedAs(const char* as) {
    return [as](model::ProfileLine& p) {
        p.DTYPE.assign(as);
        calc::CALC(p, 0);
    };
}

// The first line calculated, then made a profile of another type: its
// synthetics calculated as that type reads (a gravity gradient per metre,
// gravity and magnetics from densities) pass; those of what an unsound
// calculation took it for (gravity itself beside readings per metre, the
// densities taken as susceptibilities) are `reading-unit`, however the
// fresh calculation agrees with them. A misfit rounded to nought in the
// status bar, and the best misfit of an inversion on the gradient written
// as 0.000, are `misfit-told`. (The sum of the bodies' anomalies, each
// calculated as the profile reads, finds them too: `forward` is left to
// its own planted case.)
TEST_F(ExplorerTest, TheUnitChecksFindSyntheticsOfAnotherQuantityAndAMisfitToldAsNought) {
    tolerated_ = {"current-synthetics", "forward"};
    const char* forward = R"(
bar prof 3
item 0 Forward
)";
    const char* inverted = R"(
bar prof 3
item 0 Forward
click profc 292 349 1
item 1 Free Density
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
)";
    const auto gradient = [] { retyped("Gravity Gradient", calculatedAs("Gravity Gradient")); };
    expectFindings(std::vector<DialogCase>{
        {"a gravity gradient calculated per metre", forward, 2, gradient, nullptr,
         "checked the synthetics of Gravity Gradient as read"},
        {"a gravity gradient given the synthetics of gravity", forward, 2,
         [] { retyped("Gravity Gradient", calculatedAs("Gravity Data")); }, "reading-unit"},
        {"gravity and magnetics calculated from densities", forward, 2,
         [] { retyped("Gravity/Mag Data", calculatedAs("Gravity/Mag Data")); }, nullptr,
         "checked the synthetics of Gravity/Mag Data as read"},
        {"gravity and magnetics calculated from susceptibilities", forward, 2,
         [] { retyped("Gravity/Mag Data", calculatedAs("Magnetics Total Fld")); }, "reading-unit"},
        {"a magnetic gradient calculated per metre", forward, 2,
         [] { retyped("Magnetics Vert Grad", calculatedAs("Magnetics Vert Grad")); }, nullptr,
         "checked the misfit in the status bar"},
        {"a magnetic gradient given the synthetics of the total field", forward, 2,
         [] { retyped("Magnetics Vert Grad", calculatedAs("Magnetics Total Fld")); }, "reading-unit"},
        {"a gradient's misfit held as nought", forward, 2,
         [] {
             retyped("Gravity Gradient", calculatedAs("Gravity Gradient"));
             workingProfile().RMSERR = 0.0f;
             model::recordSynthetics(workingProfile());
             refreshProfileWindow();
         },
         "misfit-told"},
        {"an inversion on a gravity gradient", inverted, 2, gradient, nullptr,
         "checked the best misfit an inversion told"},
    });
    // The best misfit written with three decimals once the run is done.
    const std::vector<std::string> steps = explorer::fromReplayText(inverted);
    const Outcome out = replay(0, steps, [gradient](int taken) {
        if (taken == 2) gradient();
        if (taken == 7)
            win::SetWindowTextA(win::GetDlgItem(tk::dialogWindowOf(calc::kProgressDialog), IDC_BESTMISFIT), "   0.000");
    });
    expectOutcome(out, "a gradient's best misfit written as 0.000", "misfit-told", steps.size());
}

// New Body digitised on the first line made magnetic: Finish asks for a
// susceptibility and offers nought, or what was given for one before. A
// density offered there (2.9, given on no magnetic line), or a question
// that asks for a density, is `offered-kind`.
TEST_F(ExplorerTest, TheOfferCheckFindsADensityOfferedAsASusceptibility) {
    const std::vector<std::string> steps = explorer::fromReplayText(R"(
click profc 140 249 1
item 0 New Body
click profc 100 300 0
click profc 180 300 0
click profc 140 330 0
at 1088 500 500
)");
    struct Case {
        const char* what;
        std::function<void(win::HWND)> plant;
        const char* invariant;
    };
    const Case cases[] = {
        {"nought offered", [](win::HWND) {}, nullptr},
        {"a density offered", [](win::HWND d) { win::SetWindowTextA(win::GetDlgItem(d, IDC_NUMBERVALUE), "2.9"); },
         "offered-kind"},
        {"a density asked for",
         [](win::HWND d) { win::SetWindowTextA(win::GetDlgItem(d, IDC_PROMPT), "Please enter density:"); },
         "offered-kind"},
    };
    for (const Case& c : cases) {
        const Outcome out = replay(0, steps, [&c](int taken) {
            if (taken == 1) {
                workingProfile().DTYPE.assign("Magnetics Total Fld");
                workingProfile().DUNIT[0].assign("nT");
                refreshProfileWindow();
            }
            if (taken == 6) c.plant(explorer::frontDialog());
        });
        expectOutcome(out, c.what, c.invariant, steps.size());
        if (!c.invariant) {
            EXPECT_THAT(out.reached, testing::Contains("checked the property a question offered")) << c.what;
        }
    }
}

// The journeys' database of the kinds the others lack opens, and its first
// line, a gravity gradient, is calculated and judged as read per metre.
TEST_F(ExplorerTest, TheDatabaseOfOtherKindsOpensAndItsGradientIsJudged) {
    const std::vector<std::string> steps = explorer::fromReplayText(R"(
bar main 0
item 1 Open
type 1152 KINDS.TQM
key 13
bar prof 3
item 0 Forward
)");
    const Outcome out = replay(2, steps);
    expectOutcome(out, "KINDS.TQM opened and calculated", nullptr, steps.size());
    EXPECT_THAT(out.reached, testing::Contains("checked the synthetics of Gravity Gradient as read"));
    EXPECT_THAT(out.reached, testing::Contains("checked the misfit in the status bar"));
}

// Multiple Iterations on the first line made a gravity gradient (its
// readings a thousandth of the gravity's, per metre) with the density of
// its first body free. A run told as stopped after its first step of nine,
// having improved the fit, with a misfit above the target of a thousandth
// of a milligal per metre, is `target-unit`; on the line as gravity, whose
// misfit falls below a milligal, the same stop is the target reached.
TEST_F(ExplorerTest, TheStopCheckFindsAGradientRunStoppedAtAWholeUnit) {
    const std::vector<std::string> steps = explorer::fromReplayText(R"(
bar prof 3
item 0 Forward
click profc 292 349 1
item 1 Free Density
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
)");
    tolerated_ = {"current-synthetics"};
    for (const bool gradient : {false, true}) {
        const Outcome out = replay(0, steps, [gradient](int taken) {
            if (taken == 2 && gradient)
                retyped("Gravity Gradient", [](model::ProfileLine& p) {
                    for (int k = 1; k <= p.NSTA; ++k) p.DAT(k, 1) *= 0.001f;
                    calculatedAs("Gravity Gradient")(p);
                });
            if (taken == 7)
                win::SetWindowTextA(win::GetDlgItem(tk::dialogWindowOf(calc::kProgressDialog), calc::kIterationField),
                                    "Iteration   1 of   9");
        });
        expectOutcome(out, gradient ? "a gradient's run stopped at a whole unit" : "a gravity run stopped at its target",
                      gradient ? "target-unit" : nullptr, steps.size());
        if (!gradient) {
            EXPECT_THAT(out.reached, testing::Contains("checked a run that stopped after its first step"));
        }
    }
}


// An XYZ survey and a model file imported whole pass, and so do a
// regional of more points than it holds and a survey of more lines than
// the database holds, which tell the count left out. Planted: the survey's
// last station or the model's last body left out, with nothing said, and a
// station of a line taken left out beside the lines told.
TEST_F(ExplorerTest, TheImportCheckFindsARecordLeftOutWithoutAWord) {
    const char* surveyImported = R"(
bar main 0
item 6 Import
item 1 XYZ Data File
item 0 Gravity Data
key 13
type 1152 BASIN-GRAVITY.XYZ
key 13
at 1 500 500
)";
    const char* modelImported = R"(
bar prof 0
item 11 Import
item 0 ASCII Model File
type 1152 LINE3-GRAVITY.MDL
key 13
key 13
)";
    // More survey lines than the database holds: the lines left out are told.
    const char* manyLinesImported = R"(
bar main 0
item 6 Import
item 1 XYZ Data File
item 0 Gravity Data
key 13
type 1152 MANY-LINES.XYZ
key 13
at 1 500 500
)";
    // More control points than the regional holds: the count left out is told.
    const char* regionalImported = R"(
bar prof 0
item 11 Import
item 1 Regional Data
type 1152 STATION-REGIONAL.DAT
key 13
at 1 500 500
)";
    const char* checked = "checked an import told what it left out";
    expectFindings(std::vector<DialogCase>{
        {"a model imported", modelImported, 0, {}, nullptr, checked},
        {"a model imported, its last body left out", modelImported, 6,
         [] {
             --shell::workingProfile().MODEL.NBOD;
             shell::refreshProfileWindow();
         },
         "import-told"},
        {"a regional of many points imported", regionalImported, 0, {}, nullptr, checked},
        {"a survey imported", surveyImported, 0, {}, nullptr, checked},
        {"a survey of more lines than the database holds imported", manyLinesImported, 0, {}, nullptr, checked},
        {"a survey of more lines than the database holds imported, a station of a line taken left out",
         manyLinesImported, 8,
         [] {
             --database().profile(database().NPROF).NSTA;
             if (currentProfile() == database().NPROF) --shell::workingProfile().NSTA;
             shell::refreshProfileWindow();
             shell::refreshMap();
         },
         "import-told"},
        {"a survey imported, its last station left out", surveyImported, 8,
         [] {
             model::ProfileLine& last = database().profile(database().NPROF);
             --last.NSTA;
             if (currentProfile() == database().NPROF) --shell::workingProfile().NSTA;
             shell::refreshProfileWindow();
             shell::refreshMap();
         },
         "import-told"},
    });
}

// Lines that run north or west brought in: a database opened, an older
// sibling file (which holds no direction) and a column file imported, each
// running the way its stations do, and a model pasted into its own line.
// Planted: the direction set east after the read, as a reader that took
// every line for an east-west one did; a paste that turned the line.
TEST_F(ExplorerTest, TheDirectionCheckFindsALineBroughtInRunningEastWhereItsStationsDoNot) {
    const char* opened = R"(
bar main 0
item 1 Open
type 1152 TURNED.TQM
key 13
)";
    const char* sibling = R"(
bar main 0
item 6 Import
item 2 KERVO File (*.ZAF)
type 1152 OLD.ZAF
key 13
)";
    const char* columns = R"(
bar main 0
item 6 Import
item 0 ASCII Data File
item 0 Gravity Data
key 13
type 1152 NORTH-GRAVITY.DAT
key 13
key 13
)";
    // The model of the line copied and pasted back: its own direction stays.
    const char* pasted = R"(
bar prof 1
item 0 Copy Model
bar prof 1
item 1 Paste Model
)";
    const auto east = [] {
        shell::workingProfile().MODEL.AZIM = 90.0f;
        database().profile(currentProfile()).MODEL.AZIM = 90.0f;
    };
    const char* checked = "checked the direction of a profile brought in";
    expectFindings(std::vector<DialogCase>{
        {"a database of lines running north and west opened", opened, 0, {}, nullptr, checked},
        {"a database opened, its northward line set east", opened, 4, east, "import-direction"},
        {"an older sibling file of a northward line imported", sibling, 0, {}, nullptr, checked},
        {"an older sibling file imported, its line set east", sibling, 5, east, "import-direction"},
        {"a column file of a northward line imported", columns, 0, {}, nullptr, checked},
        {"a column file imported, its line set east", columns, 8, east, "import-direction"},
        {"a model pasted", pasted, 0, {}, nullptr},
        {"a model pasted, the line set north as the clipboard's", pasted, 4,
         [] {
             shell::workingProfile().MODEL.AZIM = 0.0f;
             database().profile(currentProfile()).MODEL.AZIM = 0.0f;
         },
         "import-direction"},
    });
}

model::ProfileLine sharedEdgeLine() {
    model::ProfileLine shared;
    makeProfile(shared, "Shared Line", 41, 4000.0f,
                {box(1000, -800, 1600, -200), box(1600, -800, 2200, -200), box(2600, -800, 3200, -200)});
    model::PolygonModel& m = shared.MODEL;
    m.IPOINT(5) = 4;
    m.IPOINT(6) = 3;
    m.IPOINT(10) = m.IPOINT(11) = m.IPOINT(12) = 9;
    return shared;
}

// The check that a follower moves with its leader, on two bodies sharing
// an edge (the second's left corners follow the first's right corners) and
// a third whose corners follow its first: a leader dragged with its
// followers, a follower moved alone and a body's own corners locked
// together pass; a leader moved by a command that leaves its follower in
// another body behind is found.
TEST_F(ExplorerTest, TheLockCheckFindsAFollowerLeftBehind) {
    const model::ProfileLine shared = sharedEdgeLine();
    const struct {
        const char* what;
        std::function<void(model::PolygonModel&)> step;
        bool found;
    } cases[] = {
        {"a leader dragged with its follower", [](model::PolygonModel& w) { model::MOVELOCKS(w, 4, -50.0f, 10.0f); },
         false},
        {"a follower moved alone", [](model::PolygonModel& w) { w.XVRT(5) -= 30.0f; }, false},
        {"a body whose corners follow its first turned", [](model::PolygonModel& w) {
             w.XVRT(10) += 40.0f;
             w.ZVRT(12) -= 40.0f;
         },
         false},
        {"a lock undone and the corner moved", [](model::PolygonModel& w) {
             w.IPOINT(5) = 5;
             w.XVRT(4) -= 50.0f;
         },
         false},
        {"the first body's right corners typed 50 m to the left", [](model::PolygonModel& w) {
             w.XVRT(3) = w.XVRT(4) = 1550.0f;
         },
         true},
        {"a leader moved up, its follower by half as much", [](model::PolygonModel& w) {
             w.ZVRT(3) += 20.0f;
             w.ZVRT(6) += 10.0f;
         },
         true},
    };
    for (const auto& c : cases) {
        model::ProfileLine after = shared;
        c.step(after.MODEL);
        const auto f = explorer::followerLeftBehind(explorer::locksOf(shared), explorer::locksOf(after), "the profile");
        EXPECT_EQ(f.has_value(), c.found) << c.what << (f ? ": " + f->message : "");
        if (f) {
            EXPECT_EQ(f->invariant, "lock-follow");
        }
    }
}

// The checks on the locks a step makes and keeps, on two bodies sharing an
// edge (the second's left corners follow the first's right corners) and a
// third whose corners follow its first. `lock-apart`: a lock made of a
// vertex laid on its leader's point in its own body folds an edge to
// nothing (Snap and Lock onto a corner of the vertex's own body); a vertex
// locked onto another body's corner, a body's corners locked together where
// they lie, and a body that touched itself before the lock pass.
// `lock-kept`: a deletion that leaves the followers of a deleted leader each
// on its own breaks the corner they shared; one that hands them to one of
// them, a body deleted whose corners followed nothing, and a vertex deleted
// from a body whose corners all follow its first pass.
TEST_F(ExplorerTest, TheLockChecksFindAnEdgeFoldedAndACornerNoLongerShared) {
    const model::ProfileLine shared = sharedEdgeLine();
    const explorer::Locks before = explorer::locksOf(shared);
    const auto k = [](int v) { return static_cast<std::size_t>(v - 1); };
    using Step = std::function<void(explorer::Locks&)>;
    const struct {
        const char* what;
        Step step;
        const char* found;
    } made[] = {
        {"a corner of the second body snapped onto the third's and locked",
         [&](explorer::Locks& l) {
             l.x[k(7)] = l.x[k(9)];
             l.z[k(7)] = l.z[k(9)];
             l.leader[k(7)] = 9;
         },
         nullptr},
        {"the first body's corners locked together where they lie",
         [&](explorer::Locks& l) { l.leader[k(2)] = l.leader[k(3)] = l.leader[k(4)] = 1; }, nullptr},
        {"a corner snapped onto the next corner of its own body and locked",
         [&](explorer::Locks& l) {
             l.x[k(2)] = l.x[k(3)];
             l.z[k(2)] = l.z[k(3)];
             l.leader[k(2)] = 3;
         },
         "lock-apart"},
        {"a new body whose second corner is locked onto its first at its point",
         [&](explorer::Locks& l) {
             const int n = static_cast<int>(l.x.size());
             for (const auto& [x, z] : {std::pair{3400.0f, -800.0f}, {3400.0f, -800.0f}, {3800.0f, -200.0f}}) {
                 l.x.push_back(x);
                 l.z.push_back(z);
                 l.body.push_back(4);
                 l.leader.push_back(static_cast<int>(l.x.size()));
             }
             l.leader[k(n + 2)] = n + 1;
         },
         "lock-apart"},
    };
    for (const auto& c : made) {
        explorer::Locks after = before;
        c.step(after);
        const auto f = explorer::followerFolded(before, after, "the profile");
        EXPECT_EQ(f ? f->invariant : "", c.found ? c.found : "") << c.what << (f ? ": " + f->message : "");
    }
    // The vertices `gone` taken out and the rest renumbered; a follower of
    // a vertex gone follows the first of its fellow followers left
    // (`handOver`) or nothing.
    // The first body's corner at the second's first also leads the
    // second's last: a corner shared by two followers, one lying on it.
    explorer::Locks twoFollowers = before;
    twoFollowers.leader[k(8)] = 4;
    const auto deleted = [&](const explorer::Locks& before, std::vector<int> gone, bool handOver) {
        const auto isGone = [&](int v) { return std::find(gone.begin(), gone.end(), v) != gone.end(); };
        std::vector<int> renumbered(before.x.size() + 1, 0);
        explorer::Locks after;
        after.units = before.units;
        for (int v = 1; v <= static_cast<int>(before.x.size()); ++v)
            if (!isGone(v)) {
                after.x.push_back(before.x[k(v)]);
                after.z.push_back(before.z[k(v)]);
                after.body.push_back(before.body[k(v)]);
                renumbered[k(v) + 1] = static_cast<int>(after.x.size());
            }
        for (int v = 1; v <= static_cast<int>(before.x.size()); ++v) {
            if (isGone(v)) continue;
            const int w = before.leader[k(v)];
            int to = renumbered[k(v) + 1];
            if (!isGone(w)) to = renumbered[k(w) + 1];
            else if (handOver)
                for (int u = 1; u <= v; ++u)
                    if (!isGone(u) && before.leader[k(u)] == w) {
                        to = renumbered[k(u) + 1];
                        break;
                    }
            after.leader.push_back(to);
        }
        return after;
    };
    const struct {
        const char* what;
        const explorer::Locks& before;
        std::vector<int> gone;
        bool handOver;
        const char* found;
    } deletions[] = {
        {"the third body's leading corner deleted, its followers handed to the first of them", before, {9}, true,
         nullptr},
        {"the third body's leading corner deleted, its followers freed", before, {9}, false, "lock-kept"},
        {"the first body deleted, its followers in the second freed", before, {1, 2, 3, 4}, false, nullptr},
        {"the third body deleted", before, {9, 10, 11, 12}, false, nullptr},
        {"a free corner deleted", before, {7}, false, nullptr},
        {"a corner leading two followers deleted, they handed to the one lying on it", twoFollowers, {4}, true,
         nullptr},
        {"a corner leading two followers deleted, they freed", twoFollowers, {4}, false, "lock-kept"},
        {"the body of a corner leading two followers deleted, they freed", twoFollowers, {1, 2, 3, 4}, false,
         "lock-kept"},
    };
    for (const auto& c : deletions) {
        const auto f =
            explorer::lockLostWithDeletion(c.before, deleted(c.before, c.gone, c.handOver), "the profile");
        EXPECT_EQ(f ? f->invariant : "", c.found ? c.found : "") << c.what << (f ? ": " + f->message : "");
    }
}

// A number as a user means it: blank, a number a field of the kind holds,
// one it cannot hold, or no number at all.
TEST_F(ExplorerTest, TypedTextIsReadAsAUserMeansIt) {
    using explorer::NumberKind;
    using explorer::Reading;
    const struct {
        const char* text;
        NumberKind kind;
        Reading::Kind reading;
        double value = 0.0;
    } cases[] = {
        {" ", NumberKind::Real, Reading::Blank},
        {"2.5", NumberKind::Real, Reading::Number, 2.5},
        {" -3e2 ", NumberKind::Real, Reading::Number, -300.0},
        {"1,5", NumberKind::Real, Reading::Number, 1.5},
        {".5", NumberKind::Double, Reading::Number, 0.5},
        {"7.9", NumberKind::Integer, Reading::Number, 7.0},
        {"0.0", NumberKind::Real, Reading::Number, 0.0},
        {"1e-50", NumberKind::Real, Reading::NotKept},
        {"1e39", NumberKind::Real, Reading::NotKept},
        {"1e-50", NumberKind::Double, Reading::Number, 1e-50},
        {"3e9", NumberKind::Integer, Reading::NotKept},
        {"100-200", NumberKind::Real, Reading::NoNumber},
        {"125-100", NumberKind::Double, Reading::NoNumber},
        {"1e", NumberKind::Real, Reading::NoNumber},
        {"-", NumberKind::Real, Reading::NoNumber},
        {"nan", NumberKind::Real, Reading::NoNumber},
        {"12abc", NumberKind::Real, Reading::NoNumber},
    };
    for (const auto& c : cases) {
        const Reading r = explorer::readStrictly(c.text, c.kind);
        EXPECT_EQ(r.kind, c.reading) << c.text;
        if (c.reading == Reading::Number) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
    // A number field's text that OK took without a word, and what the
    // field read of it: text that is no number, or a number the field
    // cannot hold, read as some number is found, as is a number read as
    // another; a number read as itself, in the field's precision, is not.
    const struct {
        const char* text;
        NumberKind kind;
        std::optional<double> read;
        bool found;
    } taken[] = {
        {"2.5", NumberKind::Real, 2.5, false},
        {"0.1", NumberKind::Real, static_cast<double>(0.1f), false},
        {"", NumberKind::Real, std::nullopt, false},
        {"100-200", NumberKind::Real, 100.0, true},
        {"12abc", NumberKind::Real, std::nullopt, true},
        {"1e-50", NumberKind::Real, 0.0, true},
        {"1e39", NumberKind::Real, 3.4028235e38, true},
        {"2.5", NumberKind::Real, 0.0, true},
        {"3e9", NumberKind::Integer, 2147483647.0, true},
    };
    for (const auto& t : taken)
        EXPECT_EQ(explorer::fieldTakenAtOk("field", t.text, t.kind, t.read).has_value(), t.found) << t.text;
}

// The value checks on a profile set up by hand: a profile just calculated
// passes, and so does one whose synthetics differ by rounding or are not
// shown as current, or whose stored area is stale while its synthetics are
// right; synthetics or a misfit of another model (a body summed the other
// way round than its vertices run, sensors where the sensor mode does not
// put them, a layer's extension left at the depth of an old end), a
// regional at a station that is not the regional's, a column drawn that
// the calculation never computed, a synthetic off by less than a
// hundred-thousandth of an absolute level but by much of its anomaly, a
// number that is not finite, a layer closed at another reach and locks that
// run in a ring are found, each first by its own invariant. Measured
// elevations held under a mode that places the sensors elsewhere are the
// user's, and pass.
struct ValueCase {
    const char* what;
    std::function<void(model::ProfileLine&)> change;
    const char* invariant = nullptr;  // nothing to find
    // The change is recorded as if a calculation had made it: how a command
    // that records what it did not calculate would leave the profile.
    bool recorded = true;
    // The columns of synthetics the data graph draws: a second one drawn is
    // how the screen showed what the calculation never computed.
    int drawn = model::kSyntheticComponents;
    // The profile the change starts from: the ridge over a layer unless given.
    const model::ProfileLine* from = nullptr;
};

// The synthetics of the profile with one body summed the other way round
// than its vertices run, its stored area turned to match: what a
// calculation trusting a stale area gives after a drag turned the body over.
void summedTurnedOver(model::ProfileLine& p, int body) {
    calc::CALC(p, -body);
    calc::CALC(p, -body);
    p.MODEL.AREAS(body) = -p.MODEL.AREAS(body);
}

// The synthetics of the profile calculated for sensors `up` higher than
// the sensor mode puts them: what a calculation that trusted stale stored
// elevations left.
void sensedFromAbove(model::ProfileLine& p, float up) {
    model::ProfileLine measured = p;
    measured.IELEV = 3;
    for (int i = 1; i <= p.NSTA; ++i)
        measured.ELEV(i) += up;
    calc::CALC(measured, 0);
    p.SYN = measured.SYN;
    p.RMSERR = measured.RMSERR;
    p.RMSERR2 = measured.RMSERR2;
}

// The profile with a second data component beside its first, as a profile
// of gravity and magnetics holds, calculated.
model::ProfileLine withSecondComponent(const model::ProfileLine& one) {
    model::ProfileLine two = one;
    EXPECT_TRUE(addSecondComponent(two, 1.0f));
    calc::CALC(two, 0);
    return two;
}

TEST_F(ExplorerTest, TheValueChecksFindStaleSyntheticsAndNumbersThatAreNotFinite) {
    model::ProfileLine calculated;
    makeProfile(calculated, "Ridge Line", 41, 4000.0f, twoBodiesOverALayer());
    calculated.MODEL.LAYER(3) = true;
    calculated.NREG = 2;
    calculated.XREG[1] = 4000.0f;
    calculated.YREG = {0.5f, -0.5f};
    calc::CALC(calculated, 0);
    ASSERT_TRUE(model::syntheticsCurrent(calculated));
    // Gravity measured as it is, near 979 800 mGal: the layer levels the
    // synthetics there, and a few mGal of anomaly ride on that level.
    model::ProfileLine absolute = calculated;
    for (int i = 1; i <= absolute.NSTA; ++i)
        absolute.DAT(i, 1) += 979800.0f;
    calc::CALC(absolute, 0);
    ASSERT_GT(absolute.SYN(20, 1), 979000.0f);
    const model::ProfileLine twoComponents = withSecondComponent(calculated);
    auto ulps = [](float v, int n) {
        for (int k = 0; k < n; ++k)
            v = std::nextafter(v, 1.0E30f);
        return v;
    };
    const ValueCase cases[] = {
        {"just calculated", [](model::ProfileLine&) {}},
        {"rounded by a few units in the last place",
         [&](model::ProfileLine& p) { p.SYN(20, 1) = ulps(p.SYN(20, 1), 8); }},
        {"a synthetic off by a thousandth", [](model::ProfileLine& p) { p.SYN(20, 1) *= 1.001f; },
         "current-synthetics"},
        {"the misfit of another model", [](model::ProfileLine& p) { p.RMSERR *= 1.5f; },
         "current-synthetics"},
        {"off, and so not shown as current", [](model::ProfileLine& p) { p.SYN(20, 1) *= 1.5f; },
         nullptr, false},
        {"a layer's end moved after its extension was calculated",
         [](model::ProfileLine& p) { p.MODEL.ZVRT(p.MODEL.IV1(3)) = -1250.0f; },
         "current-synthetics"},
        {"a body summed the other way round than its vertices run",
         [](model::ProfileLine& p) { summedTurnedOver(p, 2); }, "current-synthetics"},
        {"a stored area of the wrong sign, the synthetics right",
         [](model::ProfileLine& p) { p.MODEL.AREAS(2) = -p.MODEL.AREAS(2); }},
        {"sensors 100 m above where the sensor mode puts them",
         [](model::ProfileLine& p) { sensedFromAbove(p, 100.0f); }, "current-synthetics"},
        {"measured elevations 100 m above where the mode puts the sensors, the synthetics right",
         [](model::ProfileLine& p) {
             for (int i = 1; i <= p.NSTA; ++i)
                 p.ELEV(i) += 100.0f;
         }},
        {"measured sensors 100 m above the ground",
         [](model::ProfileLine& p) {
             p.IELEV = 3;
             for (int i = 1; i <= p.NSTA; ++i)
                 p.ELEV(i) += 100.0f;
             calc::CALC(p, 0);
         }},
        {"a regional at a station that is not the regional's",
         [](model::ProfileLine& p) { p.REG(20) += 0.01f; }, "current-synthetics"},
        {"a second column the calculation never computed, not drawn",
         [](model::ProfileLine& p) { p.SYN(20, 2) = 7.0f; }, nullptr, true, 1, &twoComponents},
        {"a second column the calculation never computed, drawn",
         [](model::ProfileLine& p) { p.SYN(20, 2) = 7.0f; }, "current-synthetics", true, 2,
         &twoComponents},
        {"an absolute level rounded by two units in the last place",
         [&](model::ProfileLine& p) { p.SYN(20, 1) = ulps(p.SYN(20, 1), 2); }, nullptr, true,
         model::kSyntheticComponents, &absolute},
        {"a synthetic off by half a mGal on an absolute level",
         [](model::ProfileLine& p) { p.SYN(20, 1) += 0.5f; }, "current-synthetics", true,
         model::kSyntheticComponents, &absolute},
        {"an elevation that is infinite",
         [](model::ProfileLine& p) { p.ELEV(3) = std::numeric_limits<float>::infinity(); },
         "finite-values", false},
        {"a vertex that is not a number",
         [](model::ProfileLine& p) { p.MODEL.XVRT(2) = std::numeric_limits<float>::quiet_NaN(); },
         "finite-values", false},
        {"a layer closed further out than every other way closes one",
         [](model::ProfileLine& p) { p.MODEL.XVRT(p.MODEL.IV2(3) - 2) = 1.0E16f; }, "layer-reach",
         false},
        {"a corner following another that leads itself",
         [](model::ProfileLine& p) { p.MODEL.IPOINT(2) = 1; }},
        {"two corners following each other",
         [](model::ProfileLine& p) { p.MODEL.IPOINT(1) = 4, p.MODEL.IPOINT(4) = 1; }, "lock-ring"},
        {"three corners following each other round",
         [](model::ProfileLine& p) { p.MODEL.IPOINT(1) = 2, p.MODEL.IPOINT(2) = 3, p.MODEL.IPOINT(3) = 1; },
         "lock-ring"},
        {"a corner following one the model does not have",
         [](model::ProfileLine& p) { p.MODEL.IPOINT(2) = p.MODEL.vertexCount() + 5; }, "lock-ring"},
    };
    currentProfile() = 1;
    for (const ValueCase& c : cases) {
        workingProfile() = c.from ? *c.from : calculated;
        c.change(workingProfile());
        if (c.recorded) model::recordSynthetics(workingProfile());
        // The first finding ends a journey, as here.
        std::string found;
        explorer::checkValues(
            [&](const explorer::Failure& f) {
                if (found.empty()) found = f.invariant;
            },
            c.drawn);
        EXPECT_EQ(found, c.invariant ? c.invariant : "") << c.what;
    }
    currentProfile() = 0;
}

// The check on what a step did to the stations' elevations: a mode chosen
// (in Data Parameters or not) keeps them; elevations laid where the mode
// puts the sensors are found; the data editor's OK, stations deleted, the
// working profile saved into its slot and a slot taken up again pass.
TEST_F(ExplorerTest, TheElevationCheckFindsElevationsAStepReplaced) {
    struct StepCase {
        const char* what;
        std::function<void(model::ProfileLine&)> step;
        const char* front = "";  // the dialog in front before the step
        bool found = false;
    };
    const auto placedOnTheGround = [](model::ProfileLine& p) {
        p.IELEV = 1;
        model::placeSensors(p);
    };
    const StepCase cases[] = {
        {"the sensors set on the ground", [](model::ProfileLine& p) { p.IELEV = 1; },
         "New Profile Parameters"},
        {"the elevations laid on the ground by a command", placedOnTheGround, "", true},
        {"the elevations laid on the ground by Data Parameters", placedOnTheGround,
         "New Profile Parameters", true},
        {"the elevations typed in the data editor", placedOnTheGround,
         "Gravity/Magnetics Data Entry/Edit"},
        {"a station deleted",
         [](model::ProfileLine& p) {
             model::removeStations(p, [](int i) { return i == 3; });
             model::placeSensors(p);
         }},
    };
    model::ProfileLine measured;
    makeProfile(measured, "Ridge Line", 41, 4000.0f, twoBodies());
    measured.IELEV = 4;
    for (int i = 1; i <= measured.NSTA; ++i)
        measured.ELEV(i) = 150.0f + 2.0f * static_cast<float>(i - 1);
    currentProfile() = 1;
    for (const StepCase& c : cases) {
        workingProfile() = measured;
        explorer::Snapshot before = explorer::takeSnapshot();
        before.frontDialog = c.front;
        c.step(workingProfile());
        bool found = false;
        explorer::checkElevationsKept(before, explorer::takeSnapshot(),
                                      [&](const explorer::Failure& f) {
                                          found = found || f.invariant == "sensor-elevation";
                                      });
        EXPECT_EQ(found, c.found) << c.what;
    }
    // The working profile saved into its slot, and taken up again.
    ASSERT_TRUE(model::allocateDatabase(database()));
    database().NPROF = 1;
    for (const bool save : {true, false}) {
        database().profile(1) = measured;
        workingProfile() = measured;
        placedOnTheGround(workingProfile());
        const explorer::Snapshot before = explorer::takeSnapshot();
        if (save)
            database().profile(1) = workingProfile();
        else
            workingProfile() = measured;
        bool found = false;
        explorer::checkElevationsKept(before, explorer::takeSnapshot(),
                                      [&](const explorer::Failure&) { found = true; });
        EXPECT_FALSE(found) << (save ? "saved" : "taken up again");
    }
    model::CLEARDB(database());
    currentProfile() = 0;
}

// New seeds for PELK_EXPLORE_SECONDS, from PELK_EXPLORE_SEED on in strides of
// PELK_EXPLORE_STRIDE; findings and coverage go to PELK_EXPLORE_REPORT.
TEST_F(ExplorerTest, DISABLED_NewSeeds) {
    const char* secondsText = std::getenv("PELK_EXPLORE_SECONDS");
    const long seconds = secondsText ? std::atol(secondsText) : 60;
    std::uint64_t seed = std::getenv("PELK_EXPLORE_SEED") ? std::strtoull(std::getenv("PELK_EXPLORE_SEED"), nullptr, 10) : 1000;
    const std::uint64_t stride = std::getenv("PELK_EXPLORE_STRIDE") ? std::strtoull(std::getenv("PELK_EXPLORE_STRIDE"), nullptr, 10) : 1;
    const int steps = std::getenv("PELK_EXPLORE_STEPS") ? std::atoi(std::getenv("PELK_EXPLORE_STEPS")) : 400;
    const std::string reportPath = std::getenv("PELK_EXPLORE_REPORT") ? std::getenv("PELK_EXPLORE_REPORT") : "explore-report.txt";
    std::ofstream report(reportPath, std::ios::app);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::map<std::string, int> failures;
    while (std::chrono::steady_clock::now() < end) {
        Options o;
        o.seed = seed;
        o.steps = steps;
        o.tolerated = tolerated_ = toleratedFromEnvironment();
        const Outcome out = journey(o);
        report << "journey " << seed << " steps " << out.steps.size() << "\n";
        for (const std::string& r : out.reached) report << "reached " << r << "\n";
        for (const std::string& k : out.tolerated) report << "tolerated " << seed << " " << k << "\n";
        if (out.failed()) {
            report << "failure " << seed << " " << out.invariant << ": " << out.message << "\n";
            // Each kind of failure is shrunk once, told apart by the step it
            // showed after as well; later ones are only counted.
            const std::string kind =
                explorer::kindOf(out) + " after " +
                (out.steps.empty() ? "" : explorer::stepKind(out.steps.back()));
            if (failures[kind]++ == 0) report << "shrunk " << describe(seed, out, 300) << "\n";
        }
        report.flush();
        seed += stride;
    }
}

// Replays the journey in the file PELK_EXPLORE_REPLAY (one step a line) from
// seed PELK_EXPLORE_SEED, and shrinks it when it fails (for at most
// PELK_EXPLORE_SHRINK seconds, 300 unless set): for a developer looking into
// a finding.
TEST_F(ExplorerTest, DISABLED_ReplayFile) {
    const char* path = std::getenv("PELK_EXPLORE_REPLAY");
    ASSERT_TRUE(path) << "PELK_EXPLORE_REPLAY names no file";
    // A replay file names its seed; a bare list of steps takes PELK_EXPLORE_SEED.
    const explorer::ReplayFile file = explorer::readReplayFile(path);
    const std::vector<std::string> steps = file.error.empty() ? file.steps : explorer::fromReplayText(readFile(path));
    const char* seedText = std::getenv("PELK_EXPLORE_SEED");
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : file.seed;
    tolerated_ = toleratedFromEnvironment();
    const int shrinkSeconds = std::getenv("PELK_EXPLORE_SHRINK") ? std::atoi(std::getenv("PELK_EXPLORE_SHRINK")) : 300;
    const Outcome out = replay(seed, steps);
    for (const std::string& m : out.missed) std::cout << "target not there: " << m << "\n";
    std::cout << "played " << out.steps.size() << " of " << steps.size() << " steps\n";
    EXPECT_FALSE(out.failed()) << describe(seed, out, shrinkSeconds);
}

}  // namespace
}  // namespace shell::test

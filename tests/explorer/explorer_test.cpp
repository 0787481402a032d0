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

class ExplorerTest : public EditingTest {
  protected:
    // One journey in a child process; its log read back.
    Outcome journey(const Options& given) {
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

    int childJourney(const Options& o, const fs::path& folder) {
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
        const int status = explorer::exploreHere(o, [this](const std::string& line, Script s) {
            return run(line, std::move(s));
        });
        std::fflush(stderr);
        return status;
    }

    // A written-down journey replayed, the invariants of `tolerated_` only
    // recorded.
    Outcome replay(std::uint64_t seed, const std::vector<std::string>& steps,
                   std::function<void(int)> plant = {}) {
        Options o;
        o.seed = seed;
        o.replaying = true;
        o.journey = steps;
        o.tolerated = tolerated_;
        o.plant = std::move(plant);
        return journey(o);
    }

    // A failing journey told in full: its seed, the invariant, and the
    // shrunk steps ready to be a replay test.
    std::string describe(std::uint64_t seed, const Outcome& o, int shrinkSeconds) {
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
            << "{\"name\", " << seed << ", R\"(\n" << explorer::asReplayText(steps) << ")\"},\n";
        return out.str();
    }

    // Each case's journey from seed 0, its fault planted: found by its
    // invariant, and with nothing planted played whole without a finding.
    template <class Case>
    void expectFindings(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const std::vector<std::string> steps = explorer::fromReplayText(c.steps);
            const auto plant = c.plant;
            const int after = c.after;
            const Outcome out = replay(0, steps, [plant, after](int taken) {
                if (plant && (taken == after || (after < 0 && taken >= -after))) plant();
            });
            expectOutcome(out, c.what, c.invariant, steps.size());
            if (*c.checked) {
                EXPECT_THAT(out.reached, testing::Contains(c.checked)) << c.what;
            }
        }
    }

    // A case's outcome: its planted fault found by INVARIANT, or with none
    // planted its STEPS played whole without a finding.
    static void expectOutcome(const Outcome& out, const std::string& what, const char* invariant, std::size_t steps) {
        std::string reached;
        for (const std::string& r : out.reached) reached += "\n  " + r;
        EXPECT_EQ(out.invariant, invariant ? invariant : "") << what << ": " << out.message << reached;
        if (!invariant) {
            EXPECT_EQ(out.steps.size(), steps) << what << ": steps not played";
            EXPECT_EQ(out.missed, std::vector<std::string>{}) << what;
        }
    }

    std::string keptFolder_;
    bool shrinking_ = false;
    std::set<std::string> tolerated_;
};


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

// Journeys shrunk from faults the explorer found; each must now pass, every
// step played.
struct Replay {
    const char* name;
    std::uint64_t seed;
    const char* steps;
};

const Replay kReplays[] = {
    // Multiple Iterations on the gravity gradient of KINDS.TQM stopped
    // after one step of nine without a word: the target misfit of 1 was
    // taken in milligals per metre, where the readings' misfits start near
    // a thousandth (target-unit).
    {"a-gradient-run-stops-at-a-target-in-its-own-unit", 14, R"(
bar prof 3
item 0 Forward
click profc 292 349 1
item 1 Free Density
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
)"},
    // A number pasted into the Station cell of an empty regional grid is
    // a station without a regional value: OK refuses it and says so, as
    // every editor of a grid does. The pasted cell holds a value though it
    // shows as an empty one does, so the OK was no OK on what was shown.
    {"a-station-pasted-without-its-value-is-refused-aloud", 1797219302067, R"(
bar main 2
item 7 Properties
type 1115 0
clip 1114 500 466 67
key 13
bar prof 1
item 7 Regional
ctrl 86
at 1 304 204
)"},
    // Set from Data gave the strike more digits than its field shows; the
    // strike typed as 0 and OK'd, then its old text typed back, is the
    // number that text says: the explorer no longer asks for the digits
    // the field never showed.
    {"a-strike-typed-back-as-shown-is-the-number-shown", 1797163468006, R"(
bar prof 1
item 8 Geometry
at 1053 941 757
at 1 500 500
bar prof 1
item 8 Geometry
at 1242 500 500
type 1234 0.0000
clip 1231 189 807 67
at 1 500 500
bar prof 1
item 8 Geometry
type 1232 1e39
type 1232 20000.0
at 1243 500 500
type 1234 0.35095E-03
at 1 500 500
)"},
    // Edit Body's Add To question cancelled put the focus back in the
    // property field; Ctrl+V with no text on the clipboard emptied it, and
    // OK kept the old number unseen, which the editor showed again. A paste
    // of no text now leaves the field, and an emptied number is refused.
    {"a-paste-of-nothing-leaves-the-body-editors-number", 1797155208015, R"(
drag profc 338 349 300 333 0 1
click profc 300 333 1
item 11 Edit Body
at 1019 500 500
at 2 6 119
ctrl 86
at 1 500 500
drag profc 338 349 300 333 0 1
click profc 300 333 1
item 11 Edit Body
)"},
    // Blanks typed into the regional editor's cell of a 0 control point:
    // each key is refused and the cell keeps its 0, which the editor shows
    // again as "0.0000" in the cell being edited when opened once more.
    // The cell step ends in the two blanks typed.
    {"regional-blanks-typed-over-a-zero-keep-it", 1797137404007, R"(
click mainc 329 227 0
bar prof 1
item 7 Regional
cell 1219 488 783  
at 1 500 500
bar prof 1
item 7 Regional
)"},
    // The data editor's OK rebuilt the stations without their synthetics:
    // OK with nothing changed set them to 0 and left them stale.
    {"data-editor-ok-unchanged-keeps-the-synthetics", 1797137404008, R"(
drag profc 256 309 263 293 700 0
bar prof 1
item 3 Data
at 1 500 500
)"},
    // Set Geometry in the geometry editor changes the model at once and the
    // change stays after Cancel, but only OK redrew the windows.
    {"geometry-set-from-the-stations-then-cancelled-is-drawn", 1796969506002, R"(
drag profc 247 389 246 408 700 0
bar prof 1
item 8 Geometry
at 1053 317 285
)"},
    // The profile window's Save As left the window linked to the profile it
    // was copied from, marked saved though the two differed: a later Save
    // wrote the copy over the original.
    {"profile-saved-as-a-new-one-stays-linked-to-the-original", 1796969506080, R"(
at 1 360 59
click profc 490 176 1
item 2 Delete Point
bar prof 0
item 7 Save_As
key 13
)"},
    // With no database the map's axes hold no divisions, which the
    // divisions field refuses: it kept what was typed when the dialog was
    // last open, and OK with nothing changed took that as the divisions.
    {"map-view-dialog-ok-unchanged-on-an-undivided-map", 1797137404028, R"(
click mainc 420 237 1
click dlg 111 113 0
at 2 499 170
click mainc 334 361 1
at 1 695 93
)"},
    // After the map's view dialog was cancelled twice the focus was on no
    // control of the profile list, and an arrow key read its group out of
    // an empty list.
    {"arrow-key-with-the-focus-on-no-control-of-a-dialog", 200066, R"(
bar main 2
item 7 Properties
at 2 425 690
click mainc 528 283 1
at 2 434 173
key 40
)"},
    // File > Exit closed the profile window before asking to save, so
    // cancelling the question left a current profile with no window. (The
    // profile is changed by its grid rotation: OK on its View Properties,
    // which the journey took once, changes nothing, nor does a calculation
    // of synthetics the file already holds as current.)
    {"exit-cancelled-at-the-profile-question-leaves-no-profile-window", 200026, R"(
bar prof 1
item 8 Geometry
type 1240 5
key 13
bar main 0
item 11 Exit
type 1002 -1e39
key 27
)"},
    // The same, with Yes to the profile and Escape to the database question.
    // (The profile is changed by a reading typed into the data editor: its
    // OK with nothing typed once cleared the synthetics, which is no change
    // a journey may rely on.)
    {"exit-cancelled-at-the-database-question-leaves-no-profile-window", 200038, R"(
at 1 366 44
drag profc 578 357 630 372 700 0
bar prof 1
item 3 Data
cell 1132 800 300 1.5
at 1 573 340
wait 923
bar prof 1
item 8 Geometry
at 1243 824 720
at 1243 832 750
at 1242 526 311
at 1232 60 297
at 2 447 251
bar main 0
item 11 Exit
type 1002 -32768
at 6 316 819
key 27
)"},
    // A margin of 1e39 in the page set-up was taken and overflowed the
    // printable width.
    {"page-setup-takes-a-margin-beyond-any-paper", 0, R"(
bar main 0
item 9 Print
type 1157 1e39
at 1 500 500
)"},
    // CLOSE of the followers dialog ended the leader mode but left the
    // leader's box on the screen, as if a leader still waited for followers.
    {"followers-closed-leave-no-leader-box", 0, R"(
click profc 247 389 1
item 11 Lock Other Vertices To This Vertex
at 8 321 711
)"},
    // Unlock Edge freed the edge's vertices but left them drawn as locked.
    {"unlocked-edge-is-drawn-unlocked", 0, R"(
click profc 247 349 1
item 6 Lock Edge
click profc 247 349 1
item 7 Unlock Edge
)"},
    // The explorer closed the profile list's open drop-down as if it had a
    // close box, which destroyed the list inside the combo box: no user can.
    // A press queued for the profile window before Edit Label's text dialog
    // disabled it was handled inside the dialog's loop and brought the
    // disabled window to the top: the dialog lay hidden behind the window it
    // blocked, and its Cancel could not be reached.
    {"a-disabled-window-is-not-raised-over-its-dialog", 1796975026230, R"(
drag mainc 445 21 316 357 250 0
bar prof 2
item 7 Model
click profc 238 76 0
click profc 189 361 1
item 0 New Label
at 1 951 47
dclick profc 317 243
dclick profc 25 374
click profc 736 156 1
click profc 95 327 0
click profc 189 361 1
item 0 Edit Label
)"},
    {"a-drop-down-list-has-no-close-box", 0, R"(
click main 57 30 0
close
)"},
    // Return in the insertion dialog hid it while a new layer was being
    // digitised: with the menus greyed, nothing was left to finish or cancel
    // the layer by. A click on the greyed File title then held the menu bar
    // in menu mode with nothing dropped down, which the explorer took for
    // the views, and it clicked on for ever.
    {"a-greyed-menu-title-holds-the-bar-until-escape", 0, R"(
click profc 140 249 1
item 1 New Layer
key 13
)"},
    // The start-up hint's close box and Escape did nothing: only its OK
    // closed it, so the journey's end (Escape, close box) never got past it.
    {"the-hint-leaves-by-its-close-box-and-escape", 0, R"(
)"},
    // The label under the pointer stays highlighted, which a fresh redraw
    // does not draw: the check now takes the highlight away by the
    // program's own erasing first (a fault of the check, not the program).
    {"a-highlighted-label-is-no-difference", 1796972343012, R"(
bar prof 2
item 6 Data
click profc 140 249 1
item 4 Label Background
click profc 140 249 0
)"},
    // The main window's Colors redrew the map only, though the profile
    // window draws with the same colours.
    {"colours-changed-from-the-map-redraw-the-profile-window", 1796972343024, R"(
bar main 2
item 6 Colors
combo 1130 4
key 13
)"},
    // Snap and Lock to Nearest moved the vertex onto its nearest leader
    // wherever that was, and kept a model whose edges crossed as legal.
    {"vertex-snapped-across-the-model-keeps-it-legal", 1796972343055, R"(
bar prof 2
item 14 Color Fill Bodies (C)
drag profc 652 106 579 317 100 1
click profc 579 317 1
item 13 Snap and Lock to Nearest
)"},
    // A model that fails the model check is opened; a click on a vertex
    // judged only that vertex and took the whole model for legal.
    {"a-click-on-a-model-that-fails-the-check-keeps-it-bad", 5, R"(
click profc 247 349 0
)"},
    // The leader clicked for Lock This Vertex To Another was marked and a
    // line drawn to the follower, but the window was not redrawn: the marks
    // stayed and the new lock was not shown as a lock.
    {"a-vertex-locked-to-another-is-drawn-locked", 0, R"(
click profc 247 389 1
item 10 Lock This Vertex To Another
click profc 338 389 0
)"},
    // Another profile deleted from the map, its edits not saved: the
    // working profile was read again from its slot but the profile window
    // still showed the edits.
    {"deleting-another-profile-redraws-the-profile-read-again", 1796975529006, R"(
click profc 383 55 1
item 0 Mask Point
click mainc 344 363 1
item 0 Delete Profile
at 1 865 364
)"},
    // File > Open closes the profile, then the file selector is cancelled:
    // the profile list still selected the closed profile.
    {"open-cancelled-leaves-the-list-on-the-closed-profile", 7005, R"(
bar main 0
item 1 Open
)"},
    // The data editor's surface column is the model's topography: a surface
    // typed down through a body left a model that fails the check taken as
    // legal. (Found after 224 steps of seed 1796980180093, where Insert Cell
    // shifted the surface column; this journey types the surface instead.)
    {"a-surface-typed-through-a-body-leaves-the-model-bad", 0, R"(
bar prof 1
item 3 Data
cell 1111 600 800 -500
at 1 500 500
)"},
    // Escape hid the regional field's grid with an unreadable number in a
    // cell: the window activated next took the focus, the cell refused to
    // let it go and took it back into the hidden dialog, whose activation
    // gave it to the window again, for ever (the stack overflowed).
    {"a-hidden-dialog-does-not-keep-the-focus-in-a-refused-cell", 1796980180278, R"(
bar prof 1
item 7 Regional
cell 1219 255 690 .
key 27
)"},
    // The line width of the map's view dialog (opened by a right click on
    // the map) is in force as its field changes, and the profile window
    // draws with it too, but only the map was redrawn, on Apply or OK.
    {"the-map-dialog-s-line-width-redraws-the-profile-window", 1796984894458, R"(
click mainc 241 24 1
click dlg 177 186 0
)"},
    // The same dialog from the main View menu reads the line width on
    // Apply, and Apply redrew the map alone.
    {"the-map-dialog-s-line-width-applied-redraws-the-profile-window", 1796984894257, R"(
bar main 2
item 7 Properties
click dlg 177 195 0
at 1090 366 862
)"},
    // The name size of either view dialog is in force as its field changes,
    // and both windows draw the name with it; neither window was redrawn.
    {"the-profile-dialog-s-name-size-redraws-the-profile-window", 5, R"(
click profc 315 57 1
item 1 Properties
type 1115 1.5
key 9
)"},
    {"the-map-dialog-s-name-size-redraws-the-profile-window", 5, R"(
bar main 2
item 7 Properties
type 1115 1.5
key 9
)"},
    // A click just above the profile window's view lands on the toolbar's
    // Save, a command the user asked for; it was taken for a gesture on the
    // view that changed a stored profile. (Shrunk by hand from 291 steps of
    // seed 1796984894398, where the window was small.)
    {"a-click-on-the-toolbar-beside-the-view-is-no-gesture", 1796969506080, R"(
at 1 360 59
click profc 490 176 1
item 2 Delete Point
click profc 10 -9 0
)"},
    // A single iteration that finds a locked follower made free takes the
    // flag off with a message and then has nothing to invert: the model had
    // changed but the window still showed the flag.
    {"a-single-iteration-that-unfrees-a-locked-vertex-redraws", 1796992052023, R"(
drag profc 345 222 583 361 250 1
item 7 Lock Vertices Together
click profc 456 353 1
item 1 Free X Movement
bar prof 3
item 1 Inverse...
item 0 Single Iteration
)"},
    // Mask Point on a model with a layer, whose synthetics are levelled over
    // the stations that count, left them marked current: they were those
    // of the old mask (current-synthetics).
    {"a-point-masked-under-a-layer-leaves-stale-synthetics-current", 4, R"(
drag profc 619 105 38 297 0 0
click profc 589 112 1
item 0 Mask Point
)"},
    // A drag on a model that fails the model check from the start marked
    // synthetics current that no calculation had made for it
    // (current-synthetics).
    {"a-drag-on-a-model-bad-from-the-start-marks-no-synthetics-current", 5, R"(
drag profc 292 309 551 236 250 0
)"},
    // Mask Point left the misfit marked current: it still counted the
    // station just masked (current-synthetics).
    {"a-point-masked-leaves-the-misfit-of-the-old-mask-current", 1797080000005, R"(
click profc 193 95 1
item 0 Mask Point
)"},
    // A drag with AutoCalculate While Moving on and on Detach off left
    // synthetics marked current that were not those of the model the drag
    // left (current-synthetics).
    {"a-drag-calculated-while-moving-leaves-synthetics-of-another-model-current", 1797080000086, R"(
bar prof 3
item 5 AutoCalculate on Detach
bar prof 2
item 6 Data
bar prof 3
item 6 AutoCalculate While Moving
key 67
click main 99 37 0
click dlg 165 24 0
drag profc 700 227 720 241 0 0
)"},
    // A sibling binary file's synthetics came in marked current, though no
    // calculation of the model read with them had made them: the file's
    // flag was taken as it stood (current-synthetics): another program's
    // synthetics are not current until this one calculates them.
    {"synthetics-read-from-a-sibling-file-are-shown-as-current", 1797080000264, R"(
bar main 0
item 6 Import
item 2 KERVO File (*.ZAF)
at 1120 536 218
at 1 312 125
)"},
    // An inversion of a model that fails the model check (the first
    // profile of RICH.TQM), whose calculation is refused, recorded the
    // synthetics the profile held, of another model, as the fitted model's
    // (current-synthetics).
    {"an-inversion-of-a-model-that-fails-the-check-records-no-synthetics", 1797076302029, R"(
click profc 361 369 1
item 1 Free X Movement
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
)"},
    // The same from the profile window's tool bar.
    {"an-inversion-from-the-tool-bar-of-a-model-that-fails-the-check-records-no-synthetics",
     1797076302065, R"(
click profc 315 329 1
item 1 Free X Movement
click prof 226 3 0
)"},
    // The same, with the misfit recorded after the failing model was pasted
    // into every profile (shrunk from 376 steps; the paste now says that the
    // model fails the check, and that the gravity model's densities went
    // into the magnetic lines as nothing).
    {"an-inversion-of-a-pasted-model-that-fails-the-check-records-no-misfit", 1797076302209, R"(
click profc 505 362 1
item 3 Free Z Movement
bar prof 1
item 0 Copy Model
click mainc 479 357 0
key 13
bar main 1
item 0 Paste Model to All
at 1 589 88
key 13
key 13
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
)"},
    // A right press on a tool bar button held until its tip showed, then
    // dragged into the view: the tip stayed on the screen for good (the
    // explorer took it for a dialog and pressed Escape at it until the exit
    // check gave up; tips are now no dialogs, and checked as tool-tip).
    {"a-tool-tip-goes-when-the-pointer-leaves-its-button", 1797076302025, R"(
drag profc 133 -13 741 315 700 1
)"},
    // Text copied from a field stayed on the clipboard when the program
    // ended: nothing freed it, and the leak showed once the process was gone.
    {"text-copied-from-a-field-goes-with-the-program", 200066, R"(
bar main 2
item 7 Properties
clip 1115 500 500 67
at 2 425 690
)"},
    // An empty fill range taken on OK kept the colour bar's room in the
    // first drawing after it and not in the next: the window changed at the
    // next redraw. The range is now refused in its dialog, and the drawing
    // settles colour fill before it lays the graphs out.
    {"an-empty-fill-range-leaves-the-window-as-a-fresh-redraw", 1797137404002, R"(
bar prof 2
item 20 Color Fill Properties
type 1010 10
at 1 786 682
)"},
    // The unit chosen in the map's view dialog opened by a right click stayed
    // after its Cancel, and the dialog opened from the menu showed it: Cancel
    // now gives back everything the dialog put in force as it was edited.
    {"a-unit-cancelled-by-a-right-click-leaves-the-menus-view-dialog-as-it-was", 1797155208116, R"(
bar main 2
item 7 Properties
key 13
click mainc 256 389 1
at 1116 141 978
at 2 500 500
bar main 2
item 7 Properties
)"},
    // A line width OK'd in the map's view dialog opened by a right click is
    // shown by the dialog opened from the menu: the explorer held the menu's
    // earlier showing for what is kept, though another OK came between.
    {"a-line-width-okd-one-way-into-the-map-view-dialog-shows-the-other-way", 1797155208098, R"(
bar main 2
item 7 Properties
at 1 500 500
click mainc 337 120 1
type 1256 0.001
at 1 76 149
bar main 2
item 7 Properties
)"},
    // Rename Profile took a name pasted from an empty clipboard: the profile
    // was stored with no name, which the file read back as another. Such a
    // name is now refused and the dialog stays.
    {"a-profile-renamed-to-nothing-is-refused", 1797155208004, R"(
bar prof 0
item 4 Rename Profile
clip 1136 47 705 86
at 1 198 951
)"},
    // Control points a hair apart (0 and 1e-30) made a regional that the
    // drag's calculation placed beyond any reading at every other station:
    // saved as numbers, read back as missing. They are now missing as kept.
    {"a-regional-beyond-any-reading-is-kept-as-it-reads-back", 1797155208130, R"(
bar prof 1
item 7 Regional
cell 1219 253 389 1e-30
at 1 667 224
drag profc 551 317 342 317 250 1
)"},
    // A model pasted to every profile left the sections never drawn with
    // depths fitted to the models they had, and the open profile's slot
    // with no distance axis: an opening fitted their depths anew, and the
    // database opened and saved again differed from the file.
    {"a-model-pasted-to-all-is-saved-as-it-reads-back", 1797155208048, R"(
bar prof 0
item 0 New Model
at 1 716 83
bar prof 1
item 0 Copy Model
bar main 1
item 0 Paste Model to All
)"},
    // East/north coordinates chosen in the geometry dialog, OK, and profile
    // coordinates chosen again: a model read with the word 0 for profile
    // coordinates came back with 1, so the profile counted as changed. A
    // mode taken back now gets the word the model held.
    {"a-coordinate-mode-taken-back-keeps-the-models-word", 1797152599018, R"(
bar prof 1
item 8 Geometry
at 1243 237 268
at 1 500 500
bar prof 1
item 8 Geometry
at 1242 500 500
at 1 500 500
)"},
    // A single value pasted (Ctrl+V) on a column lit by a click on its
    // header went into the typing of the current cell, the first row in
    // view, not into the column's first row; it now fills the lit block
    // from its first cell, as a paste of several cells does.
    {"a-value-pasted-on-a-lit-column-goes-to-its-first-row", 1797155208085, R"(
bar prof 0
item 2 New Layer
clip 1077 690 856 67
header 1106 1
ctrl 86
)"},
    {"a-value-cut-from-a-field-and-pasted-on-a-lit-column-goes-to-its-first-row", 1797155208096, R"(
key 48
drag profc 459 362 292 309 250 0
key 118
drag profc 376 376 429 70 100 0
key 114
key 32
bar prof 2
item 14 Color Fill Bodies (C)
drag profc 304 309 579 402 700 0
drag profc 95 249 324 332 100 1
click profc 324 332 1
item 7 Edit Body
header 1106 5
at 1040 500 500
at 1069 500 500
clip 1074 280 774 88
header 1106 2
ctrl 86
)"},
    // The sensors set 2 m above the surface in Data Parameters, Forward:
    // the file said the synthetics current, but read back (the stations'
    // elevations not where the mode puts the sensors) they were not, and
    // were saved again without them. Such synthetics are now saved as not
    // calculated.
    {"synthetics-of-sensors-above-the-surface-are-saved-as-they-read-back", 1797163468002, R"(
bar prof 1
item 4 Data Parameters
type 1151 2
at 1228 802 195
at 1 237 819
click prof 629 567 0
key 67
bar main 2
item 2 Last Zoom
drag profc 107 210 660 249 250 0
drag profc 353 309 362 347 700 0
)"},
    // A model file whose bodies cross this profile's surface, imported: the
    // read's word was shown with the bodies already in place but the
    // bad-model flag still the old model's, so the window behind drew them
    // as legal.
    {"a-model-file-read-is-judged-before-its-word-is-shown", 1797163468050, R"(
bar prof 0
item 11 Import
item 0 ASCII Model File
at 1120 580 365
at 1 558 747
)"},
    // -32768 typed into the regional editor and multiplied by itself made a
    // number too wide for the column's form: the cell showed asterisks, and
    // so did the editor opened again. A cell now shows its number whole.
    {"a-regional-multiplied-past-its-columns-form-is-shown-whole", 1797163468078, R"(
bar prof 1
item 7 Regional
cell 1219 892 52 -32768
at 1020 500 500
type 1062 -32768
at 1 738 693
at 1 106 21
bar prof 1
item 7 Regional
)"},
    // A unit button clicked while the name size in inches refused 360 left
    // that field greyed with the focus; 2.5 typed next went into it unseen
    // and OK kept 2.5 inches, while the centimetres showed 0.6858. The unit
    // now stays while the field refuses its typing.
    {"a-unit-button-leaves-the-unit-while-a-length-field-refuses-its-typing", 1797167630034, R"(
click profc 239 69 1
item 1 Properties
at 1116 414 835
type 1114 360
at 1118 109 746
type 1115 2.5
at 1 715 985
click profc 239 69 1
item 1 Properties
)"},
    // A layer freed whole from its pop-up took free marks on its closing
    // vertices, which the body editor's OK dropped with nothing changed.
    {"edit-body-ok-unchanged-on-a-layer-freed-whole", 1797173502019, R"(
bar prof 2
item 6 Data
click profc 333 205 1
item 4 Free X Movement
bar prof 1
item 5 Body
at 1 500 500
at 1 515 722
)"},
    // Zoomed to a tall exaggeration, the clamped far right edge of the basin
    // layer stood inside the view; a vertex inserted on it left a closing
    // vertex among the top line, and the file saved read back without bodies.
    // The press beside that edge now finds the body it lies in: the edge is
    // never picked, and nearer ones are weighed as the page shows them.
    {"a-vertex-is-never-put-on-a-layers-undrawn-far-edge", 1797173502184, R"(
bar prof 2
item 6 Data
bar main 2
item 0 Zoom
drag profc 601 249 323 273 700 0
bar prof 0
item 4 Rename Profile
type 1136 99999
at 1 588 824
click profc 34 249 0
key 67
drag profc 703 249 717 289 250 0
click profc 142 227 1
item 16 Cancel
)"},
    // Not a fault: the data editor of a second new profile was taken for the
    // first one's opened again. (The first editor, refused OK on a grid
    // without a station, is cancelled.)
    {"a-second-new-profiles-data-editor-is-its-own", 1797178533176, R"(
bar main 0
item 0 New
item 1 Profile
item 1 Magnetics Profile
at 1148 556 627
at 1148 17 119
key 13
key 13
type 1026 2.5
at 1019 500 500
at 2 259 326
at 1 281 608
key 13
at 2 500 500
bar main 0
item 0 New
item 1 Profile
item 0 Gravity Profile
key 13
)"},
    // Not a fault: Apply in the map's own view dialog took a unit that its
    // namesake from the menu then showed.
    {"a-unit-applied-in-one-map-dialog-shows-in-the-other", 1797181558010, R"(
bar main 2
item 7 Properties
at 1 500 500
click mainc 95 403 1
at 1116 266 136
at 1090 462 460
at 2 480 971
bar main 2
item 7 Properties
)"},
    // Edit Body OK'd as it opened on a body that already failed the check
    // refused its own outline ("Edges in new body overlap other bodies"), so
    // no property of such a body could be set.
    {"an-unchanged-outline-is-no-edit-in-the-body-editor", 1797217145201, R"(
bar prof 1
item 5 Body
at 1 439 573
at 1 500 500
)"},
    // Save As keeps the name's "*" of its default ("new*"); the data editor
    // then refused its own name at an OK with nothing changed.
    {"a-name-saved-as-shown-is-no-edit-in-the-data-editor", 1797217145173, R"(
bar prof 0
item 7 Save_As
at 1 823 287
bar prof 1
item 3 Data
at 1 500 500
)"},
    // Not a fault: 0 typed over a density of 0.0004 was taken for the same
    // number shown rounded.
    {"a-number-typed-into-a-cell-is-a-change-however-near", 1797184655023, R"(
click main 72 37 0
click dlg 189 96 0
bar prof 1
item 6 Model Parameters
cell 1106 649 769 0
at 1 580 710
)"},
    // A header clicked while the cell being typed held text that is no
    // number: the move to the column was refused, yet the column was lit,
    // and a paste went into the typing cell's column from its row, not the
    // lit column's first (lit-column). Shrunk by hand from the 46 steps the
    // explorer left; the same finding.
    {"a-header-click-the-typing-refuses-lights-no-column", 1797193655057, R"(
bar prof 1
item 3 Data
cell 1111 517 299 -
board 5
header 1111 3
ctrl 86
)"},
    // A real without a format of its own was shown to five significant
    // digits, in the cell being edited and in the cells the grid paints,
    // where the profile held seven: typed back as shown, it was another
    // number. Now it shows as many digits as it needs to read back as
    // itself, alike in the cell, its editor and the body editor's field.
    {"a-real-in-the-cell-being-edited-shows-every-digit-it-holds", 1797217145136, R"(
click main 127 42 0
click dlg 49 31 0
bar prof 1
item 3 Data
click dlg 376 179 0
click dlg 466 378 0
bar prof 1
item 3 Data
)"},
    {"a-density-the-inversion-left-shows-every-digit-it-holds", 1797219302118, R"(
click profc 292 349 1
item 1 Free Density
bar prof 3
item 1 Inverse...
item 0 Single Iteration
bar prof 1
item 6 Model Parameters
)"},
    // The fill range OK took on a gravity line was made anew from the model
    // when the gravity line was shown again after the magnetic one: the
    // range set for the densities is theirs again.
    {"the-fill-range-set-for-densities-comes-back-after-a-magnetic-line", 1797219302015, R"(
click profc 642 249 1
item 5 Color Fill Properties
at 1 500 500
click mainc 476 232 0
click mainc 195 126 0
click profc 642 249 1
item 5 Color Fill Properties
)"},
    // Not a fault: a sensor height of 1E-30 typed over 0.0000 was taken for
    // no change, as near as it shows, so the mode alone chosen back was
    // taken for everything set back; the height the user typed is kept.
    {"a-number-typed-near-the-old-one-is-a-change-not-set-back", 1797228825175, R"(
bar prof 1
item 4 Data Parameters
at 1127 106 849
type 1151 1e-30
at 1 753 272
bar prof 1
item 4 Data Parameters
click dlg 47 172 0
at 1 500 500
)"},
    // A drop-down list clicked while the inclination field kept the focus
    // for its refused 1E6 dropped and was closed again by the focus going
    // back, yet took the mouse: the next click on OK was lost to it, and
    // OK did nothing and said nothing (ok-tells).
    {"a-list-clicked-while-a-field-refuses-its-number-holds-no-mouse", 1797233740010, R"(
bar main 0
item 0 New
item 1 Profile
item 1 Magnetics Profile
type 1154 1e6
at 1 849 630
at 1 265 159
combo 1119 0
close
at 1 500 500
)"},
    // Not a fault: Add To 1E-30 on a lit column of densities changes the
    // zeros and leaves the nonzero ones, which so small an addend cannot
    // move in single precision, as they were.
    {"an-addend-below-a-numbers-last-digit-leaves-it-as-it-is", 1797240385024, R"(
bar prof 1
item 6 Model Parameters
at 1019 774 807
at 1 390 632
header 1106 4
at 1019 500 500
type 1062 1e-30
at 1 500 500
)"},
    // A label's pop-up opened at the right button's press took its release,
    // and the profile's view kept the mouse: the click on OK of the label
    // text Edit Label asked for went to the view, and the dialog stayed
    // without a word (ok-tells).
    {"a-labels-pop-up-lets-the-mouse-go", 1797240385091, R"(
drag profc 611 248 641 276 0 0
key 66
bar prof 0
item 3 Delete Profile
at 1 245 504
click main 164 38 0
click dlg 190 20 0
drag profc 542 99 289 198 100 1
item 0 Edit Label
at 1 353 118
)"},
    // Not a fault: two clicks off a vertex while Split Body waits for its
    // second vertex each say once why nothing was split; the mode's prompt
    // in front between them is no box of one command.
    {"each-slip-in-a-click-mode-is-told-once", 1797244552037, R"(
click profc 459 322 1
item 8 Split Body
click profc 429 70 0
at 1 800 86
click profc 459 121 1
)"},
    // A click on a label while a new layer was digitised asked for the
    // label's text (or said a property label has none) and digitised the
    // point as well, so that the dialog's Cancel kept it. (The quick drag
    // of the label, once also a click that said a property label has no
    // text, now only carries it away.)
    {"a-click-on-a-label-while-digitising-is-only-a-point", 1797246106175, R"(
click mainc 476 232 0
click profc 393 349 1
item 4 Label Background
drag profc 393 349 545 283 250 0
click profc 682 317 1
item 3 New Layer
click profc 396 342 0
)"},
    // Zoomed in X while a layer was digitised, the section folded every
    // edge beyond a clamp onto one line: a click far from any edge "hit"
    // body 1's right edge and put a vertex into it where the click was,
    // crossing its own edges (legal-model).
    // (Its zoom box, once let go beyond the frame of its graph, zoomed out;
    // a box is now held to its graph, so this one is let go inside it.)
    {"a-zoomed-section-finds-edges-where-they-stand", 1797246106137, R"(
click prof 94 9 0
drag profc 277 215 338 349 700 0
bar main 2
item 0 Zoom
click main 134 16 0
drag profc 421 173 27 340 700 0
drag profc 97 220 585 1 700 1
click profc 343 384 1
click prof 119 18 0
bar main 3
item 0 Contents
at 1 454 129
drag profc 277 215 459 369 700 0
click prof 63 577 0
drag profc 232 377 270 395 0 1
click profc 270 395 1
item 1 New Layer
click profc 621 94 1
click profc 297 149 0
close
drag profc 54 242 581 70 700 0
drag profc 358 176 338 153 700 0
dclick profc 259 403
key 9
click profc 263 434 0
)"},
    // Zoomed in to well under a metre an inch far from X = 0, the edge
    // search clamped the pointer itself at the clamp's distance from the
    // origin: a click on an edge while a layer was digitised put the edge's
    // new vertex hundreds of metres off, across the body's own edges
    // (legal-model).
    {"a-deep-zoom-far-from-the-origin-finds-edges-where-they-stand", 1797251009083, R"(
wait 449
bar prof 2
item 0 Zoom
drag profc 375 331 369 363 100 0
click mainc 247 90 0
click main 128 39 0
click dlg 98 84 0
key 79
drag profc 580 307 553 276 700 0
drag profc 162 149 136 122 250 0
key 27
drag profc 95 296 17 272 100 1
drag profc 95 298 419 361 100 0
click profc 419 361 0
at 1 626 539
drag profc 176 25 572 257 0 1
click profc 572 257 1
item 1 New Layer
drag profc 26 19 95 242 0 1
at 1120 939 311
click profc 572 321 0
click dlg 223 16 0
drag profc 332 501 180 437 100 0
click dlg 426 140 0
drag profc 698 205 634 286 250 0
drag profc 542 178 575 172 250 0
click profc 49 102 0
click profc 675 2 0
at 1247 477 309
click profc 585 220 1
drag profc 35 85 56 181 0 0
drag profc 288 379 286 349 100 0
)"},
    // A background density of -1e6 took a station's sum beyond what a
    // synthetic keeps; a drag then added the body's new sums to the
    // station's missing mark, where the whole model has a synthetic
    // (current-synthetics).
    {"a-drag-past-the-kept-range-calculates-the-whole", 1797255702173, R"(
click mainc 476 232 0
drag profc 289 349 602 248 100 0
click profc 602 248 0
at 1 434 677
key 67
bar prof 1
item 6 Model Parameters
cell 1106 711 317 -1e6
at 1 500 500
drag profc 353 309 319 341 700 0
)"},
    // A body moved onto another, their edges only touching, then a corner
    // of it dragged down so that the other body lies partly inside it: no
    // edge at the dragged corner crosses anything and its own body lies in
    // no other, yet the step is illegal and taken back.
    {"a-corner-dragged-around-a-touching-body-is-taken-back", 1797281841113, R"(
dclick mainc 329 335
bar prof 2
item 6 Data
drag profc 338 241 505 257 0 1
click profc 125 249 0
drag profc 414 353 256 446 100 0
)"},
    // A model whose bodies were all deleted kept its background fixed, but
    // the database file wrote the background's flag only with bodies: the
    // saved file read the background back free (save-reads-back).
    {"a-model-emptied-of-bodies-keeps-its-background-fixed-in-the-file", 1797304921000, R"(
at 1 166 778
drag profc 566 126 577 164 0 0
bar prof 3
item 6 AutoCalculate While Moving
drag profc 611 107 607 69 0 0
bar prof 4
item 0 Contents
at 1 157 355
bar prof 3
item 3 Remove Regional
click mainc 512 163 0
key 117
bar main 1
click profc 490 194 1
drag mainc 512 163 542 156 100 0
bar prof 3
key 115
click mainc 313 29 1
key 27
key 27
drag profc -1 297 4 275 0 1
click prof 495 569 0
click profc 680 79 1
item 0 Mask Point
bar prof 0
item 0 New Model
at 1 856 450
drag mainc 512 261 316 212 0 0
click profc 657 79 0
at 1 981 994
drag profc 142 9 505 178 100 0
key 117
key 77
drag profc 429 239 399 251 0 0
drag profc 497 186 473 169 700 0
drag profc 163 120 142 132 100 0
bar main 2
item 2 Last Zoom
drag mainc 120 359 512 359 0 0
bar main 2
item 9 Image File...
click dlg 389 202 0
at 1 500 500
key 13
at 1 825 598
at 2 500 500
click prof 595 571 0
click profc 649 80 1
item 4 Cancel
drag profc 665 79 699 77 100 0
bar main 1
key 27
key 27
key 83
wait 367
bar prof 2
item 10 Free Vertices (F)
drag profc 680 79 651 44 250 0
bar prof 3
item 0 Forward
click mainc 316 359 0
at 6 991 788
key 121
key 27
click profc 592 408 0
bar main 0
item 3 Save
)"},
    // Finish checks the outline as the model's next body: the finding that
    // a body's corners lie inside it names body 3 of a model of two, the
    // body being entered, and lists points inside that outline.
    {"a-finding-at-finish-names-the-body-being-entered", 1797304921038, R"(
at 1 500 500
click mainc 479 245 1
key 9
drag profc 110 249 145 229 0 0
key 81
shift 74
drag profc 338 349 371 334 250 0
click profc 171 249 1
item 0 New Body
drag profc 371 294 368 70 100 1
click profc 581 245 0
at 1 534 904
at 1120 969 433
click profc 244 125 0
click profc 657 249 0
click profc 551 322 0
click profc 231 242 0
at 1 833 887
at 1349 497 521
click profc 703 249 0
drag profc 307 176 459 402 250 1
at 1 533 250
drag profc 551 402 703 249 700 0
click dlg 149 183 0
drag profc 444 94 520 215 100 1
click profc 562 345 1
at 1088 578 822
key 27
drag profc 338 121 351 146 250 1
at 1 222 273
drag profc 444 94 444 118 700 0
click profc 383 55 0
key 27
drag profc 171 249 192 222 250 0
drag profc 687 249 692 265 100 0
at 1249 760 494
click profc 581 245 1
at 1342 732 290
close
click profc 110 249 1
key 27
drag profc 368 70 350 65 0 0
drag mainc 316 367 305 346 100 0
bar prof 0
item 4 Rename Profile
at 1 410 560
click profc 368 70 0
click dlg 288 93 0
at 1 590 699
drag profc 687 249 627 249 700 0
click profc 459 382 1
item 3 Free Z Movement
click profc 687 249 1
item 0 New Body
dclick profc 551 236
key 27
key 27
dclick profc 459 362
click profc 244 125 1
drag profc 505 322 487 319 100 0
click profc 383 55 1
click profc 306 157 1
drag profc 171 249 180 222 700 1
at 1 463 140
click profc 490 176 1
click profc 125 249 0
click profc 395 455 0
drag profc 429 70 660 166 250 1
drag profc 244 125 229 100 700 0
drag profc 262 228 444 94 700 0
click profc 687 249 0
at 1342 352 915
dclick profc 368 70
at 1 126 23
drag profc 596 247 629 216 700 0
click profc 414 55 0
drag profc 636 296 638 325 700 0
click profc 665 288 0
key 27
dclick profc 636 296
click profc 429 70 0
click dlg 349 92 0
click profc 231 242 0
at 1 406 628
drag profc 444 94 445 83 0 0
click profc 703 249 1
dclick profc 244 165
drag profc 277 215 275 188 250 0
drag profc 703 249 379 453 250 0
drag profc 650 292 505 322 100 0
drag profc 306 77 284 46 250 0
at 1088 403 824
)"},
    // A press on the profile list above the map, carried down, is the
    // list's own gesture: it drops the list down and picks an entry (here
    // another profile, with its question on the way), which a drag on the
    // map itself never does.
    {"a-press-on-the-profile-list-is-the-lists-own", 1797304921017, R"(
drag mainc 104 9 92 -7 100 0
)"},
    {"a-press-on-the-profile-list-picks-a-profile-asking-to-save", 1797304921020, R"(
bar prof 3
item 0 Forward
drag mainc 154 13 128 53 100 0
)"},
    // A geometry file saved from the data editor under a *.TQM name holds
    // no database: only the database's own file is checked as one.
    {"a-geometry-file-named-like-a-database-is-no-database", 1797304921097, R"(
bar prof 1
item 3 Data
at 1016 192 132
at 2 667 472
at 1020 500 500
at 1 500 500
at 1018 410 825
type 1152 EMPTY.TQM
at 1 741 58
at 6 497 751
)"},    // A check box of the layer editor toggled by a space or a click shows
    // and reads its mark at once; the cell under its editor takes the mark
    // when the editor closes, as a scroll of the rows closes it.
    {"a-check-toggled-in-the-layer-editor-stays-through-a-scroll", 1797314580117, R"(
bar prof 0
item 2 New Layer
at 1020 950 20
at 1 594 678
cell 1106 740 273 1e6
cell 1106 980 931  
gridwheel 1106 120
)"},
    {"a-check-clicked-in-the-layer-editor-stays-through-a-scroll", 1797314580055, R"(
bar prof 0
item 2 New Layer
at 1019 97 214
at 1 500 500
click dlg 336 305 0
gridwheel 1106 -360
)"},
    // Clear Data, its changes first saved with a Yes: the cleared database
    // kept the path of the file it was saved to, so the file was taken for
    // the cleared database's own and read back as holding no profiles.
    {"a-database-saved-before-clear-data-is-the-one-cleared", 1797314580083, R"(
click mainc 195 232 0
click profc 303 176 1
item 0 Mask Point
dclick mainc 476 126
at 6 704 513
bar main 0
item 0 New
item 0 Clear Data
at 1 500 500
at 6 727 640
)"},
    // With View > Zoom a box pressed in the data graph and let go far down
    // in the model section still has its centre in the data graph: it zooms
    // that graph in, held to its frame, and never out.
    {"a-zoom-box-let-go-in-another-graph-zooms-in", 1797314704002, R"(
bar main 2
item 0 Zoom
drag profc 381 55 638 249 700 0
drag profc 288 85 29 386 250 0
)"},
    // A regional file that does not read past its second point is refused
    // with the line that does not read; the profile keeps the regional of
    // two points it had, which the check took for two of the file's.
    {"a-regional-file-refused-takes-nothing-from-it", 1797326317015, R"(
bar prof 0
item 11 Import
item 1 Regional Data
at 1120 792 59
at 1 31 547
at 1 810 386
)"},
    // A column import of a file with lines it cannot read tells them while
    // the profile it read waits in the slot past the count: the import is
    // not yet done, and counts the profile once the message is closed.
    {"an-import-telling-what-it-left-out-is-not-yet-done", 1797326317051, R"(
bar main 0
item 6 Import
item 0 ASCII Data File
item 1 Magnetics Data
key 13
at 1120 868 96
at 1 14 416
at 1 202 700
)"},    // A vertex dragged with the calculation following carries the
    // synthetics past the data graph, which keeps its view. A tie point
    // changed in the geometry leaves them not current, hence not drawn, and
    // the graph shows the fit of what it draws; set back, they are current
    // again, and the graph that showed the fit is refitted to them, as
    // every edit refits. The explorer held the set back to the first view,
    // which was no fit; the program was right.
    {"a-geometry-set-back-refits-a-graph-that-showed-the-fit", 1797332488002, R"(
drag profc 551 362 564 326 100 0
bar prof 1
item 8 Geometry
type 1232 -0.2
at 1 519 664
bar prof 1
item 8 Geometry
type 1232 500000.0
at 1 500 500
)"},
    // A vertex deleted leaves its place at the end of the vertices' links,
    // holding itself; a vertex pressed and carried in New Layer copies the
    // model, which drops it. The explorer counted the dropped place as a
    // lock lost; no point was digitised and no lock made or lost.
    {"a-drag-in-new-layer-after-a-vertex-deleted-makes-no-lock", 1797332488000, R"(
at 1 438 330
bar main 0
item 6 Import
item 2 KERVO File (*.ZAF)
at 1 160 345
at 2 41 950
click profc 414 236 1
item 2 Delete Point
click main 75 529 0
at 1 13 290
click profc 209 298 0
at 1 882 156
bar prof 1
item 0 Copy Model
click profc 361 359 1
item 15 Cancel
click prof 560 578 0
click profc 551 138 0
at 1 328 81
drag mainc 223 370 239 331 0 0
click profc 140 66 0
at 1 890 78
click mainc 316 359 1
click profc 265 454 0
key 83
click profc 292 182 0
click dlg 153 67 0
drag profc 418 322 457 336 100 0
drag profc 703 112 730 150 700 1
click profc 190 297 1
item 1 Free X Movement
click profc 247 140 1
item 0 Mask Point
click prof 715 573 0
bar prof 3
item 3 Remove Regional
bar main 1
item 0 Paste Model to All
at 1 709 267
at 1 500 500
key 9
click prof 453 568 0
bar prof 3
item 3 Remove Regional
dclick mainc 512 359
at 7 318 761
bar prof 4
item 0 Contents
key 27
click profc 703 297 0
drag profc 262 156 273 162 100 0
click profc 573 121 1
item 1 Unmask Point
click profc 665 296 0
click dlg 359 91 0
at 1 438 225
drag profc 551 301 529 288 700 0
wheel mainc 472 199 120
key 45
bar prof 0
item 6 Save
bar prof 2
item 6 Data
key 72
click prof 601 579 0
bar prof 2
item 10 Free Vertices (F)
click profc 133 143 1
item 1 Free X Movement
bar main 2
item 2 Last Zoom
bar prof 4
item 0 Contents
at 1 737 987
key 53
click profc 361 193 1
item 5 Delete Vertex
click profc 117 113 1
item 1 New Layer
click profc 114 143 1
drag profc 133 143 131 106 0 0
)"},
    // A right press on a label opens the label's menu at once; carried onto
    // its Edit Text item and let go there, it chose that item, as a menu
    // opened by a press takes its release: the text question is the menu's.
    {"a-label-menu-opened-by-a-press-takes-its-release-as-a-choice", 1797335193013, R"(
at 1 0 781
click profc 345 222 1
item 1 Unmask Point
bar prof 4
item 0 Contents
at 1 943 777
drag profc 323 207 341 187 700 1
at 1 73 904
key 39
shift 67
click mainc 120 359 0
click profc 296 175 0
at 1 745 631
click profc 110 312 1
item 4 Free X Movement
bar prof 0
item 16 Print
at 1257 229 218
at 1257 779 797
key 27
key 113
bar prof 1
item 3 Data
click dlg 476 342 0
rclick 1132 535 567
item 3 Copy
item 0 Undo
item 0 Undo
item 4 Paste
item 5 Delete
item 5 Delete
item 7 Select All
click dlg 94 235 0
key 9
at 1040 212 840
at 1020 500 500
click main 213 31 0
click dlg 206 105 0
key 27
dclick profc 393 233
at 1 632 923
click mainc 316 212 1
item 2 Select Profile
at 7 500 500
click mainc 120 163 1
item 3 Rename Profile
at 2 917 672
click mainc 253 390 0
bar prof 0
item 7 Save_As
type 1136 -1e6
type 1136 -1e39
at 1 938 83
bar prof 0
item 16 Print
at 1051 641 341
at 1058 857 141
key 27
click profc 313 185 1
item 4 Cancel
click profc 337 203 1
item 2 Delete Point
drag profc 708 111 673 78 250 1
item 4 Cancel
click profc 321 192 1
item 1 Unmask Point
dclick profc 216 307
at 1 572 868
bar prof 2
key 27
key 27
drag profc 74 296 628 117 700 0
key 66
bar prof 2
item 7 Model
click profc 135 74 1
item 1 Unmask Point
click profc 236 299 0
shift 9
click profc 498 344 0
bar prof 4
item 0 Contents
at 1 775 699
click profc 579 300 0
key 34
bar main 3
item 0 Contents
at 1 152 516
click profc 458 319 0
bar prof 1
item 4 Data Parameters
at 1139 374 436
at 1138 244 680
at 1133 564 730
at 1 500 500
key 38
key 78
bar prof 1
item 3 Data
type 1026 .
type 1026 L3-Gravity
ctrl 86
at 1040 344 189
at 1041 500 500
at 1020 500 500
key 27
close
bar prof 4
item 0 Contents
at 1 543 273
click profc 619 297 1
key 27
drag profc 450 414 458 394 250 0
click main 551 11 0
bar prof 4
item 0 Contents
at 1 304 356
click prof 410 15 0
click prof 80 564 0
click profc 555 369 0
click profc 555 350 0
drag profc 708 174 317 309 700 0
click main 317 519 0
bar prof 0
item 9 Transfer Synthetic to Data
at 1 717 646
dclick profc 248 209
at 1 840 83
drag profc 732 177 739 157 0 0
click profc 14 297 0
drag profc 498 313 519 341 250 0
click profc 539 329 1
item 3 Cancel
click mainc 512 359 1
item 7 Cancel
drag profc 95 296 216 297 0 1
click profc 155 300 0
click profc 619 297 1
item 1 Properties
at 1118 622 605
click profc 741 297 1
click profc 645 78 0
drag profc 369 396 336 382 250 0
at 1090 500 500
key 27
bar main 2
item 2 Last Zoom
drag profc 337 313 337 313 700 0
click profc 539 329 1
item 3 Cancel
click profc 313 321 0
at 1 132 593
click profc 14 297 1
click profc 208 143 1
item 1 Unmask Point
click profc 313 321 1
item 1 Unmask Point
key 46
dclick profc 216 297
bar main 0
item 6 Import
item 1 XYZ Data File
item 1 Magnetics Data
at 6 487 782
combo 1119 4
at 2 500 500
bar prof 2
item 14 Color Fill Bodies (C)
bar prof 0
item 6 Save
drag profc 604 182 626 156 700 0
click mainc 120 163 1
item 7 Cancel
drag mainc 120 261 134 272 700 0
click profc 589 191 1
item 0 Mask Point
drag profc 700 296 730 260 700 0
click profc 345 386 0
key 27
bar prof 1
item 3 Data
at 1 500 500
bar prof 1
item 3 Data
header 1132 4
at 1039 500 500
at 1038 820 850
click dlg 628 269 0
key 27
bar prof 3
item 0 Forward
drag profc 361 401 330 427 700 0
key 53
bar prof 1
key 27
key 27
click main 334 16 0
click main 461 14 0
dclick profc 559 323
drag profc 558 226 583 201 250 1
item 0 Mask Points
dclick mainc 316 163
at 6 500 500
click profc 95 448 1
item 3 Cancel
key 13
drag profc 535 326 95 448 700 0
key 112
bar prof 4
item 0 Contents
at 1 920 381
shift 69
click profc 528 335 1
item 1 Unmask Point
drag profc 642 246 95 448 100 0
bar main 3
item 1 About
at 1 975 78
bar main 1
item 0 Paste Model to All
at 1 480 127
drag profc 345 394 125 156 250 0
key 32
drag profc 95 448 117 480 700 0
drag profc 95 448 129 412 100 1
dclick profc 429 420
at 1 142 369
click profc 95 448 0
drag profc 95 448 91 426 0 0
click profc 528 335 0
at 1 578 830
key 40
click profc 133 162 0
at 1 217 369
bar prof 4
item 0 Contents
at 1 500 500
drag profc 95 448 65 227 250 0
key 67
dclick profc 95 448
click profc 95 448 0
ctrl 88
dclick profc 95 448
click mainc 120 359 1
drag profc 732 247 377 407 700 0
drag profc 369 401 338 424 700 1
at 1 412 146
click profc 95 448 1
item 0 New Label
type 1136 1e
at 1 500 500
drag profc 95 448 199 205 100 0
drag profc 95 448 132 465 250 1
)"},
    // The mirror check took a column one pixel wide of the layer's colour,
    // between the colour fill's cells and a body's outline on its right,
    // for a stroke the reversed drawing lacked: reversed, the cells' edge
    // and the outline each round a pixel the other way and the column is
    // covered; its colour stands three pixels from its mirror, beyond the
    // outline. A rounding of the pixel grid, no other picture of the model.
    {"a-column-between-fill-and-outline-mirrors-one-pixel-further", 1797335193000, R"(
at 1 546 978
dclick profc 703 249
bar prof 2
item 20 Color Fill Properties
at 1122 500 500
at 1122 500 500
type 1009 25
at 1122 500 500
at 1 500 500
click profc 372 331 1
click profc 623 249 1
click profc 381 55 0
at 1 244 515
click profc 502 362 0
key 120
click prof 247 14 0
key 45
click profc 396 49 0
drag profc 547 402 417 321 700 0
click prof 398 576 0
dclick mainc 316 245
bar prof 2
item 1 Unzoom Data
click profc 356 336 1
drag profc 347 389 230 242 0 0
drag profc 417 321 441 318 0 1
)"},
    // The same column along a taller body's edge beside the colour fill.
    {"a-column-along-a-tall-body-edge-mirrors-one-pixel-further", 1797335193003, R"(
bar prof 4
item 0 Contents
at 1 854 455
ctrl 67
bar prof 2
item 10 Free Vertices (F)
click mainc 153 245 0
click profc 61 127 1
click profc 292 198 1
item 1 Unmask Point
click profc 752 139 1
click profc 292 389 1
item 1 Free X Movement
click main 42 525 0
click profc 551 322 1
item 1 Free X Movement
key 70
bar prof 2
item 6 Data
bar prof 0
item 16 Print
at 1 500 500
dclick profc 551 355
click profc 642 249 0
click profc 596 247 1
key 27
drag profc 703 249 709 226 0 1
key 117
click prof 87 569 0
bar prof 2
item 4 Autoscale Fill Colors
click prof 285 561 0
click prof 52 20 0
bar prof 4
item 0 Contents
at 1 105 878
drag profc 247 236 687 249 0 0
click main 219 41 0
click dlg 77 111 0
click profc 611 248 0
click profc 520 215 0
drag profc 291 265 273 281 100 0
click profc 502 355 1
click profc 171 249 1
drag profc 657 249 625 279 250 0
click profc 520 215 0
key 27
click prof 199 566 0
drag profc 566 242 642 249 0 0
key 83
bar prof 2
item 10 Free Vertices (F)
bar prof 0
item 16 Print
key 27
click profc 383 55 1
item 2 New Label
type 1117 1e
at 2 741 694
click profc 373 490 0
wait 1997
wheel mainc 316 245 -120
wait 1088
drag profc 336 249 327 256 0 0
)"},
    // The profile printed with its widest station table (sensor,
    // synthetics and regional): the difference, its last column, stands
    // near the page's right edge, which cut -0.0849387 to "-0.084"
    // (printed-cells).
    {"a-difference-printed-whole-at-the-page-edge", 1797336660019, R"(
click profc 611 342 0
at 1 500 500
key 90
drag profc 696 25 361 356 100 0
bar prof 1
item 3 Data
at 1 500 500
bar prof 1
item 3 Data
click dlg 117 384 0
type 1013 90
at 1039 209 867
at 1020 144 237
type 1062 -1e39
at 1 500 500
at 1 976 912
at 1 550 952
click dlg 16 80 0
key 13
click dlg 256 43 0
at 2 421 62
close
key 76
click mainc 512 261 1
item 0 Delete Profile
at 2 860 465
click profc 634 106 0
at 1 160 476
key 33
click profc 495 523 1
click profc 646 296 1
item 1 Free X Movement
drag profc 361 319 388 280 100 0
click profc 348 307 0
bar main 2
item 7 Properties
at 1116 84 807
at 1090 696 355
at 1090 500 500
type 1256 10
type 1114 0
at 2 500 500
click profc 95 297 0
at 1 319 215
click profc 437 228 0
at 1 719 328
key 81
click mainc 316 212 1
item 7 Cancel
bar prof 0
item 14 Check Model
at 1 714 852
key 71
shift 118
click profc 513 306 0
at 1 383 571
click prof 407 19 0
click profc 459 217 0
at 1 260 768
bar main 2
item 9 Image File...
combo 1136 5
type 1152 BASIN.TQM
click dlg 137 197 0
key 13
click dlg 368 99 0
combo 1136 4
at 1 271 698
at 1 560 226
click mainc 512 212 1
item 7 Cancel
click profc 57 297 0
bar prof 0
item 16 Print
click dlg 72 150 0
at 1057 107 492
at 1 191 755
)"},
    // Color Fill on with the lines drawn 10 wide: the layer's outline
    // reaches past the section's edge over the colour bar at the height of
    // body 3's property. The check took the bar's middle pixel, under that
    // line, for the bar's colour; the bar shows the body's colour beside
    // the line (bar-colour).
    {"a-line-drawn-over-the-colour-bar", 1797336660016, R"(
click profc 760 297 1
click profc 566 407 0
at 1 294 405
bar prof 2
item 1 Unzoom Data
bar main 1
item 0 Paste Model to All
at 1 560 150
click profc 527 60 0
drag profc 680 109 19 296 700 0
click profc 399 364 1
item 0 Fix X Movement
click mainc 48 482 1
item 1 Properties
at 2 500 500
bar main 3
item 0 Contents
at 1 169 359
click prof 601 573 0
drag mainc 316 310 317 321 250 0
click main 18 41 0
click dlg 94 90 0
dclick profc 639 137
at 1 333 397
dclick profc 102 146
click profc 449 316 0
click profc 393 322 1
click profc 609 404 1
bar prof 2
click profc 76 297 1
bar main 0
key 27
key 121
bar prof 0
click profc 659 56 0
click profc 259 191 0
at 1 912 954
click profc 654 298 0
key 27
drag profc 378 229 385 235 0 1
bar main 2
item 7 Properties
type 1256 10
at 1090 500 500
key 13
at 1 728 738
)"},
    // Lock Pairs with its dialog standing over the profile window's top
    // left: the click at the data graph landed on the dialog's CLOSE, which
    // ends the mode as the user asked. The check took it for a click of the
    // mode ending it without a lock or a word (lock-silent).
    {"a-click-on-the-pairs-dialogs-close-ends-the-mode-as-asked", 1797343537003, R"(
at 1 274 97
bar main 2
item 0 Zoom
drag profc 171 80 551 138 100 0
wait 521
click mainc 529 211 0
click profc 201 100 0
at 1 485 378
click prof 713 20 0
bar main 2
item 2 Last Zoom
click main 28 35 0
click dlg 212 18 0
drag profc 254 149 532 321 0 0
click prof 239 20 0
at 1 500 500
click profc -20 297 1
key 55
drag profc -1 296 741 296 250 0
click profc 39 297 0
click profc 88 297 1
bar main 0
item 4 Save_As
type 1152 CUT.DAT
at 2 978 184
click prof 2 20 0
click profc 47 298 0
wheel profc 63 352 -120
wheel profc 57 321 -120
bar prof 3
click main 47 36 0
click dlg 195 111 0
key 87
bar prof 0
item 16 Print
at 1058 895 606
at 1 81 906
type 1157 2.67
key 27
click profc 65 243 1
item 0 Mask Point
bar prof 3
key 67
drag profc 80 226 73 229 250 0
click main 300 12 0
click profc 43 321 0
drag profc 21 449 11 469 0 0
bar prof 2
item 16 Grid
item 0 Major on Data
click profc 55 360 1
item 11 Lock Other Vertices To This Vertex
drag profc 88 487 79 476 700 0
click profc 55 360 0
click profc 17 371 1
click profc 67 321 1
click profc 25 343 1
click profc 79 356 1
drag profc 114 309 11 438 100 1
drag profc 55 322 90 350 0 0
at 8 781 446
click profc 67 358 0
drag profc 43 358 21 388 250 0
drag profc -5 337 -4 377 700 0
bar prof 3
click main 149 31 0
key 9
click dlg 134 86 0
at 6 156 778
click mainc 512 212 1
item 7 Cancel
click mainc 316 359 0
bar prof 0
item 16 Print
at 1259 208 921
click dlg 11 123 0
at 2 300 375
click profc 52 296 0
frame main max
click profc 41 110 1
drag profc 64 331 86 240 0 1
click profc 82 284 0
click mainc 703 465 1
click profc 107 333 0
drag profc 11 306 -6 335 250 1
wheel profc 34 328 -120
drag profc 57 352 57 318 0 0
bar prof 2
item 10 Free Vertices (F)
click profc 22 315 0
drag profc 91 312 100 334 100 0
dclick profc 120 311
click profc 11 297 0
click profc 61 328 0
bar prof 3
click profc 56 102 1
item 4 Cancel
bar prof 1
item 3 Data
at 1019 304 356
click dlg 274 30 0
at 2 848 779
at 1038 957 160
key 9
key 13
at 2 439 422
drag profc 88 316 94 342 250 0
bar prof 0
item 4 Rename Profile
type 1136 1e39
at 1 180 632
bar prof 3
click profc 79 350 1
drag mainc 268 574 703 465 700 1
click profc 49 298 1
item 12 Lock Pairs of Vertices Together
click profc 47 102 0
)"},
    // The mirror check took a column two pixels wide of a body's colour
    // fill, beyond its outline on the right, for a stroke the reversed
    // drawing lacked: reversed, the cells' edge and the outline each round a
    // pixel the other way and the outline covers the column; its colour
    // stands three pixels from its mirror, inside the outline. A rounding of
    // the pixel grid, no other picture of the model.
    {"a-two-pixel-column-of-fill-beyond-an-outline-mirrors-one-pixel-further", 1797341175014, R"(
drag profc 457 402 457 322 100 1
)"},
    // The mirror check took the profile's name, given a size of 0 and drawn
    // across the data graph's top line, for a text within the graph, and
    // looked for it at its mirror image on the right: the name stands at the
    // graph's left whichever way the axis runs. It showed only with the
    // window maximised, where the name's middle falls a pixel or two below
    // the line instead of on it.
    // The same rounding on the other side of a body: a column two pixels
    // wide of what lies under, between the body's fill and its outline, with
    // more of that colour beyond the outline; reversed, the column is
    // covered and its colour stands three pixels from its mirror.
    {"a-two-pixel-column-between-fill-and-outline-mirrors-one-pixel-further", 1797341175033, R"(
at 1 411 379
click profc 171 249 0
drag profc 247 389 232 413 250 0
click profc 140 249 1
item 5 Color Fill Properties
at 1 500 500
click profc 140 249 1
item 5 Color Fill Properties
at 1122 500 500
at 1 500 500
click profc 245 309 0
key 13
click profc 638 249 0
bar main 1
key 27
bar prof 1
bar prof 2
item 1 Unzoom Data
click main 200 30 0
click dlg 108 120 0
click profc 336 389 1
item 3 Free Z Movement
bar prof 3
item 6 AutoCalculate While Moving
click profc 698 249 0
bar prof 1
item 6 Model Parameters
at 1020 500 500
clip 1117 61 927 86
at 1 500 500
key 27
bar prof 1
item 3 Data
at 1 500 500
bar prof 4
item 0 Contents
at 1 56 99
drag profc 502 322 518 299 0 0
click prof 704 13 0
bar prof 4
key 27
key 27
drag profc 336 349 653 249 250 0
drag profc 191 143 161 157 100 0
click prof 665 564 0
frame main min
click mainc 444 468 1
click profc 184 333 0
bar prof 1
item 4 Data Parameters
at 1 500 500
bar prof 1
item 4 Data Parameters
at 1131 221 951
click dlg 137 14 0
at 1127 500 500
at 1228 654 492
at 2 998 892
click profc 510 350 1
item 4 Free X Movement
drag profc 547 236 457 402 100 0
frame prof max
drag profc 703 641 677 664 700 0
click profc 590 299 1
item 1 Properties
click profc 928 417 1
click profc 390 427 0
at 1090 500 500
click profc 441 402 0
click profc 955 528 0
click profc 800 264 0
at 1304 604 994
type 1256 2.67
type 1115 0
click profc 672 87 0
close
click profc 160 439 1
item 0 Mask Point
frame prof max
frame main back
click profc 532 228 1
item 4 Cancel
frame main back
click profc 321 149 0
at 1 267 405
click profc 407 330 1
item 1 Free X Movement
frame main back
frame prof max
bar main 1
frame main back
click profc 416 545 1
key 27
click profc 1004 436 0
click dlg 219 30 0
at 1 541 660
click main 430 519 0
frame main back
frame prof max
drag profc 668 249 698 239 100 0
click profc 547 236 1
item 1 Unmask Point
key 112
frame main back
key 40
click profc 698 249 0
bar prof 1
item 4 Data Parameters
at 1 500 500
bar prof 1
item 4 Data Parameters
at 1228 433 790
at 2 215 169
key 34
click profc 426 70 0
at 1 953 582
click profc 330 296 0
drag profc 518 299 351 94 0 0
click prof 428 4 0
wait 1525
click profc 487 176 0
at 1 642 227
frame prof min
click main 93 528 0
frame main back
click prof 384 11 0
drag profc 502 198 95 249 100 0
click profc 238 361 1
drag profc 497 205 608 248 100 0
frame main min
bar prof 1
click profc 260 228 1
frame prof back
key 66
click mainc 316 367 1
frame prof max
drag profc 441 402 405 363 0 1
bar prof 0
item 12 Export
item 2 Model
click dlg 425 106 0
combo 1136 5
at 1 500 500
click dlg 253 21 0
at 1 372 976
at 2 500 500
frame main back
drag profc 1081 439 800 264 100 0
wheel mainc 128 471 120
click prof 663 15 0
wheel profc 955 528 120
drag mainc 190 49 150 55 700 0
click profc 390 728 0
at 1 875 308
drag profc 620 124 697 97 100 0
click profc 313 438 1
item 0 Mask Point
click profc 534 696 1
item 3 Free Z Movement
frame prof max
frame prof max
click prof 1016 970 0
click profc 441 402 1
item 1 Unmask Point
click profc 955 528 0
at 1 974 704
click mainc 316 367 1
click profc 774 214 1
item 0 Mask Point
bar prof 2
key 34
frame main back
drag mainc 153 245 316 245 100 0
bar prof 2
item 6 Data
frame main back
bar prof 3
item 1 Inverse...
item 0 Single Iteration
click profc 902 402 0
click profc 569 214 1
item 2 New Body
click profc 307 935 1
dclick profc 580 332
at 1342 185 756
at 1121 237 42
click profc 441 402 0
click profc 828 627 1
click profc 1158 439 1
drag profc 819 627 810 639 700 0
click dlg 381 72 0
click profc 856 264 1
at 1348 822 593
drag profc 364 433 416 299 0 0
click profc 416 299 0
dclick profc 757 303
at 1120 9 900
drag profc 288 439 313 400 700 1
click dlg 38 73 0
click dlg 164 32 0
close
click profc 416 417 1
click profc 855 446 1
key 13
click dlg 445 164 0
at 1349 373 448
drag profc 712 396 672 87 0 0
drag profc 551 409 844 449 100 1
click profc 185 439 0
drag profc 1004 436 1018 416 0 1
click profc 800 264 1
dclick profc 390 422
click profc 780 257 0
click profc 339 436 1
click dlg 416 9 0
click profc 185 439 1
drag profc 902 402 748 165 700 0
drag profc 551 409 585 420 250 0
key 13
at 1348 109 517
drag profc 902 402 894 367 700 0
click profc 897 862 0
click profc 748 165 1
click profc 928 417 1
key 13
click profc 529 823 1
drag profc 802 211 777 201 250 0
click profc 865 264 0
click profc 658 835 0
click profc 641 314 0
at 1249 848 196
at 1348 764 547
at 1121 829 398
drag profc 928 417 876 380 250 0
drag profc 160 439 28 800 0 0
at 1121 699 947
at 2 427 871
bar prof 1
item 6 Model Parameters
at 1 500 500
frame prof max
drag profc 245 169 703 249 0 0
)"},
    {"the-profile-name-across-the-data-graph-top-line-is-no-text-within-it", 1797336213001, R"(
at 1 20 751
frame prof max
bar prof 2
item 19 Properties
type 1115 0
at 1090 500 500
at 2 500 500
key 27
key 27
key 27
key 27
key 27
key 27
)"},
    // Zoom boxes on the profile window narrowed the distance axis at
    // 2994 m to divisions of 0.00005 m, finer than its float values can
    // part; the next box read both its ends as one value, and the range
    // chosen around that one value showed 2980 to 3005 m: a zoom box that
    // zoomed far out. A box that fine now leaves that axis as it was.
    {"a-zoom-box-finer-than-the-values-keeps-the-distance-axis", 1797346053018, R"(
at 1 179 793
drag profc 551 236 535 260 250 0
dclick mainc 316 367
wheel mainc 153 245 -120
click profc 292 309 1
item 6 Lock Edge
bar main 3
key 27
key 27
click profc 459 402 0
at 1 470 255
click prof 100 22 0
frame prof max
frame prof max
drag profc 247 349 711 237 250 0
bar prof 3
item 6 AutoCalculate While Moving
bar main 2
item 4 Grid
item 1 Minor on Map
drag profc 490 176 551 402 250 0
dclick profc 95 176
at 1 692 868
dclick mainc 556 220
frame prof max
click profc 979 417 1
item 2 Delete Point
click profc 979 678 0
drag profc 364 763 382 765 100 0
click mainc 571 3 1
click mainc 153 367 1
item 3 Cancel
bar main 3
drag profc 997 765 1031 789 0 0
bar main 1
bar main 1
bar prof 4
key 27
bar prof 2
item 7 Model
wheel mainc 316 245 120
drag profc 1031 789 979 594 700 1
at 1 997 787
click mainc 479 367 0
key 107
key 38
click profc 829 522 0
wheel profc 1133 194 -120
click main 108 41 0
click profc 1031 789 1
key 27
bar prof 4
item 0 Contents
click dlg 35 93 0
at 1 543 316
bar prof 1
item 5 Body
at 2 913 62
drag profc 364 594 355 590 0 1
bar main 1
ctrl 65
click profc 979 594 1
item 3 Cancel
click profc 979 594 0
drag mainc 530 57 519 47 700 0
bar prof 1
key 27
bar main 0
click profc 1031 789 0
drag profc 948 636 932 651 0 0
click profc 364 594 1
item 0 New Label
type 1136 32767
key 27
click profc 1119 382 0
click profc 871 879 0
bar prof 4
item 0 Contents
at 1 536 245
click profc 364 594 1
key 27
click profc 399 777 0
drag profc 979 594 961 555 250 0
click mainc 479 67 0
frame prof max
bar prof 0
item 16 Print
at 2 37 684
shift 77
drag profc 278 256 176 448 0 0
drag mainc 314 237 390 156 700 0
dclick profc 336 403
key 70
drag profc 214 390 642 337 0 0
bar prof 0
item 0 New Model
type 1117 abc
at 1 398 217
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 568 391
bar main 0
item 3 Save
click prof 664 7 0
click main 84 29 0
key 9
click dlg 89 44 0
bar prof 2
item 6 Data
key 121
key 27
click profc 586 302 0
drag mainc 390 387 414 384 100 0
drag profc 557 13 557 13 0 1
drag profc 250 231 627 443 100 1
click mainc 112 408 0
key 57
click profc 195 35 1
click profc 209 147 0
click profc 679 149 0
key 119
drag mainc 479 232 492 197 100 0
bar prof 1
item 3 Data
key 13
at 1038 59 640
at 2 500 500
drag profc 536 33 472 220 100 0
drag mainc 543 335 258 419 100 0
bar prof 3
item 7 Pivot moves while Rotating
bar prof 3
item 3 Remove Regional
item 5 AutoCalculate on Detach
drag profc 374 356 355 341 0 0
click mainc 112 408 1
click profc 381 446 0
click mainc 112 408 0
drag profc 652 471 620 490 250 0
bar prof 0
item 7 Save_As
at 1 51 425
drag mainc 493 434 146 109 100 0
bar prof 3
item 5 AutoCalculate on Detach
drag profc 281 281 266 315 700 0
bar prof 2
item 6 Data
dclick profc 546 141
click profc 449 111 0
click profc 141 254 1
item 4 Label Background
click profc 425 481 0
key 34
click profc 661 479 0
click profc 460 138 0
bar prof 0
item 16 Print
at 1058 116 380
at 1051 932 903
key 9
at 1259 767 695
at 1051 905 109
at 1259 138 854
at 1051 248 833
key 13
key 13
at 2 709 478
bar prof 3
item 5 AutoCalculate on Detach
click profc 510 218 1
item 0 New Label
type 1117 -1
at 1 801 700
drag profc 217 250 510 218 700 0
frame prof min
dclick mainc 331 325
click main 92 44 0
click dlg 150 21 0
at 2 315 472
wheel mainc 182 77 120
click profc 612 214 0
frame prof back
bar prof 2
item 6 Data
click mainc 554 202 1
at 1089 230 536
at 1118 60 921
key 27
key 39
bar prof 1
item 5 Body
key 27
key 27
drag mainc 409 44 198 275 700 0
click profc 510 218 0
bar prof 2
item 2 Unzoom Model
drag profc 612 214 402 240 700 0
click profc 45 224 1
click mainc 276 358 0
bar prof 1
item 7 Regional
clip 1219 553 796 86
at 1019 500 500
type 1117 90
click dlg 299 3 0
at 1 500 500
at 1020 404 355
type 1117 90
at 1 500 500
at 1 43 562
bar prof 1
item 7 Regional
cell 1219 413 658 1
key 16
click dlg 320 52 0
click dlg 26 64 0
click dlg 122 36 0
type 1117 inf
at 1 726 323
close
click profc 702 89 1
item 5 Color Fill Properties
at 1122 500 500
clip 1011 308 118 88
type 1009 nan
at 2 102 243
drag profc 157 254 143 233 700 0
bar prof 3
item 0 Forward
click prof 154 0 0
click profc 315 254 0
drag mainc 167 84 81 286 250 0
bar main 3
item 1 About
at 1 522 102
bar main 1
item 0 Paste Model to All
key 13
click profc 66 231 1
drag profc 575 99 563 79 700 0
wait 495
bar main 3
item 0 Contents
at 1 937 533
bar prof 0
item 0 New Model
at 1 192 998
drag profc 382 480 716 122 250 0
bar main 1
item 0 Paste Model to All
at 1 690 9
bar prof 1
item 5 Body
item 7 Regional
at 1019 744 931
at 2 638 87
close
click profc 291 248 1
item 5 Color Fill Properties
at 1 500 500
click profc 291 248 1
item 5 Color Fill Properties
at 1122 500 500
at 1 500 500
bar prof 1
item 6 Model Parameters
at 1 500 500
drag mainc 78 250 352 308 100 0
click main 150 32 0
click dlg 201 151 0
dclick profc 728 182
click prof 520 564 0
key 122
key 86
wheel profc 491 456 120
key 9
key 114
frame main min
click profc 567 50 1
item 5 Color Fill Properties
at 1376 56 593
click dlg 80 162 0
at 1376 500 500
type 1008 -0.2
type 1008 150
type 1009 1e6
click dlg 10 141 0
click dlg 90 18 0
at 1122 500 500
at 1 870 3
type 1009 1500
type 1009 75
at 1122 500 500
at 1 500 500
key 16
click profc 297 105 0
click prof 516 4 0
drag profc 548 304 228 366 700 0
)"},
    // The profile window, maximized, lies in front of the map: a right
    // drag aimed at the map's pixels is pressed on the profile window,
    // where it draws a box and opens the box's own menu at the release.
    // The drag check took the gesture for the map's and the box's menu for
    // a click's.
    {"a-right-drag-aimed-at-the-map-under-the-profile-window-is-the-profile-windows", 1797346053004, R"(
at 1 955 859
frame prof max
drag mainc 512 310 120 163 700 1
)"},
    // The pointer on station 2's point of the second component of a
    // gravity and magnetic line: the read-out showed that component's
    // reading in nT, as the pointer reads every panel's points, where the
    // read-out check took only the first component's, in mgal, for the
    // station's reading (readout-current).
    {"a-second-components-point-reads-out-its-own-reading", 1797346053045, R"(
at 1 457 697
click profc 110 249 1
item 7 Cancel
click profc 292 349 1
item 1 Free Density
drag profc 247 389 262 418 700 1
drag profc 231 242 307 418 250 1
item 1 Free X Movement
click profc 247 236 0
at 1 374 830
click profc 292 198 1
item 4 Cancel
dclick profc 459 121
at 1 737 471
drag mainc 316 367 153 367 0 0
key 80
drag profc 539 372 579 362 250 0
dclick profc 307 176
at 1 248 850
key 112
wait 584
click profc 657 249 0
drag profc 553 72 558 84 100 1
click mainc 316 245 1
item 2 Select Profile
click profc 140 249 0
bar main 0
item 1 Open
at 7 229 232
at 1120 733 789
at 1120 214 455
clip 1152 227 755 86
click dlg 370 188 0
at 1 822 153
drag profc 642 249 638 241 0 0
click profc 505 362 1
item 1 Free Density
click profc 125 249 1
item 5 Color Fill Properties
at 1 500 500
drag profc 672 249 247 389 0 0
drag profc 292 389 329 427 700 1
at 1 743 677
bar prof 4
item 0 Contents
key 9
at 1 232 38
click profc 642 249 1
item 5 Color Fill Properties
at 1122 500 500
at 1122 500 500
at 1122 500 500
at 1 500 500
drag profc 586 80 546 109 250 0
bar prof 0
item 4 Rename Profile
at 1 190 35
click prof 516 0 0
click profc 668 249 0
click profc 276 222 0
at 1 272 539
click profc 396 89 0
key 27
key 67
click profc 95 249 0
wait 617
drag profc 660 249 698 264 100 0
click profc 143 249 1
item 4 Properties
wheel profc 531 362 -120
dclick profc 353 389
click profc 531 402 0
click profc 159 249 1
type 1115 20.32
click profc 240 243 0
click profc 434 94 0
click dlg 71 47 0
type 1115 0.6858
type 1115 0
drag profc 353 309 369 125 0 0
drag profc 304 389 342 360 0 0
click profc 183 90 1
click profc 676 249 0
type 1115 0.6858
drag profc 482 147 304 208 250 0
at 1090 688 663
drag profc 369 125 236 524 0 0
bar prof 4
key 16
at 1 413 624
bar prof 3
item 0 Forward
click profc 304 309 0
click main 152 48 0
drag profc 563 202 598 168 700 0
drag profc 304 309 298 323 0 1
bar prof 3
item 0 Forward
click mainc 153 245 0
at 7 345 31
key 115
click dlg 151 152 0
click main 458 531 0
click main 384 515 0
ctrl 65
wait 459
click mainc 273 30 1
clip 1256 822 316 88
click dlg 66 14 0
at 1 947 871
at 1116 445 540
clip 1256 429 641 67
at 2 831 398
click profc 296 309 0
click mainc 192 420 1
spin 1256 2
key 13
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
click dlg 263 113 0
at 1 509 241
key 39
click profc 685 249 1
item 1 New Layer
click profc 250 248 0
at 1 781 400
at 2 500 500
drag profc 234 249 95 249 0 1
bar main 3
item 0 Contents
key 16
click profc 436 240 0
at 1 897 260
bar prof 4
item 0 Contents
key 27
click profc 203 249 1
item 5 Color Fill Properties
type 1008 abc
at 1122 598 679
at 1 500 500
bar prof 1
item 0 Copy Model
drag profc 126 249 107 212 250 0
bar prof 1
item 4 Data Parameters
at 1133 638 548
combo 1105 5
at 2 500 500
key 123
click profc 565 47 1
key 78
wait 539
wheel mainc 316 245 120
click mainc 153 245 1
key 27
key 88
bar main 1
item 0 Paste Model to All
type 1117 .
at 1 972 236
at 1 579 935
drag profc 514 322 509 306 250 0
wait 1859
click profc 436 240 0
at 1 156 224
shift 69
drag profc 312 208 289 248 250 0
click profc 312 168 0
click profc 498 245 0
key 13
bar prof 2
item 20 Color Fill Properties
at 1122 500 500
key 27
bar prof 1
item 5 Body
at 2 479 940
bar prof 3
item 1 Inverse...
item 0 Single Iteration
click dlg 222 84 0
at 1 721 122
bar prof 0
key 27
key 27
click prof 84 569 0
shift 89
frame prof max
click profc 948 709 0
at 1 4 676
drag profc 370 437 786 589 250 0
drag profc 390 437 408 411 250 0
key 114
bar prof 2
item 14 Color Fill Bodies (C)
key 52
bar main 2
frame main max
click mainc 153 367 1
item 0 New Label
click dlg 207 23 0
type 1117 1e39
type 1136 -0.2
close
bar prof 2
item 16 Grid
item 1 Minor on Data
click profc 365 437 1
item 4 Cancel
drag profc 1184 439 843 540 250 0
bar prof 1
item 7 Regional
at 1019 893 241
at 2 380 308
key 13
at 2 826 942
close
click profc 185 439 0
)"},
    // A body thinner than its outline shows a column of its fill a pixel
    // or two wide beside the outline, on the one side as the distance axis
    // stands and on the other with it reversed: the fill's edge and the
    // outline round apart, the other way when mirrored. The mirror check
    // took the column beyond the outline, a pixel further than it looked,
    // for a stroke with no mirror image. The journeys pressed buttons of a
    // dialog already closed; a Shift press stands for each such press here,
    // so that the check still comes to the last picture.
    {"a-thin-bodys-fill-beside-its-outline-mirrors-across-it", 1797346053027, R"(
at 1 289 390
bar main 1
item 0 Paste Model to All
click dlg 127 94 0
at 1 41 76
click profc 459 402 1
item 3 Free Z Movement
bar prof 1
item 0 Copy Model
bar prof 4
item 0 Contents
at 1 643 19
bar main 3
item 1 About
at 1 343 577
key 33
click profc 338 309 0
at 1 327 245
bar prof 1
item 4 Data Parameters
at 1133 425 28
combo 1105 1
at 1138 392 813
combo 1119 4
at 1127 536 154
choose 1105 0
choose 1119 0
key 27
click profc 216 245 1
item 2 Delete Point
drag profc 551 402 577 413 250 1
click profc 231 242 0
at 1 608 822
ctrl 86
key 122
wait 1465
drag profc 627 249 323 149 700 0
click main 151 45 0
click dlg 117 49 0
key 119
drag profc 577 333 551 311 100 0
drag mainc 274 52 316 245 100 1
bar prof 2
item 4 Autoscale Fill Colors
click prof 275 573 0
drag mainc 479 367 153 245 100 0
bar main 0
item 7 Export
item 7 BMP Image File
at 1 693 785
combo 1136 3
at 1 500 500
at 2 262 923
click profc 245 309 0
at 1 258 576
bar prof 3
item 1 Inverse...
item 0 Single Iteration
click prof 582 18 0
bar prof 1
item 5 Body
type 1117 100
at 2 106 78
click profc 306 176 0
at 1 164 208
bar prof 1
item 0 Copy Model
bar prof 2
item 20 Color Fill Properties
at 2 138 623
bar prof 2
item 4 Autoscale Fill Colors
bar prof 1
item 10 Delete All Labels
at 1 613 434
drag mainc 277 0 286 40 700 0
click profc 125 249 1
item 5 Color Fill Properties
at 1 500 500
click profc 125 249 1
item 5 Color Fill Properties
click dlg 167 47 0
key 13
click profc 125 249 1
item 5 Color Fill Properties
at 1 500 500
click profc 125 249 1
item 5 Color Fill Properties
at 1122 500 500
at 1 500 500
key 16
key 77
click prof 235 8 0
click prof 702 16 0
frame main max
click mainc 27 47 0
bar prof 3
item 0 Forward
click profc 482 344 1
item 1 Free X Movement
wheel profc 291 389 -120
dclick profc 474 343
drag profc 95 249 133 226 0 0
key 56
key 115
click profc 527 398 1
item 6 Cancel
drag profc 502 198 488 238 100 0
drag profc 623 249 619 265 100 1
click profc 573 413 1
item 7 Edit Body
at 1 500 500
drag profc 560 362 568 367 700 0
wheel profc 245 309 -120
key 68
wheel profc 482 339 120
click profc 245 349 0
click profc 426 70 0
at 1 809 525
drag profc 336 309 136 472 0 0
key 77
bar prof 3
item 0 Forward
key 109
click mainc 1093 417 1
key 27
click profc 442 94 0
key 13
click profc 276 215 1
item 1 Unmask Point
drag profc 751 277 66 481 700 0
click profc 185 248 0
click dlg 260 78 0
at 1 195 841
click profc 381 55 1
item 4 Cancel
shift 33
bar prof 4
item 0 Contents
at 1 246 409
drag profc 482 344 623 249 100 0
)"},
    // The same where the body's two outlines lie side by side.
    {"a-thin-bodys-fill-beside-its-two-outlines-mirrors-across-them", 1797346053021, R"(
at 1 422 217
bar prof 1
item 0 Copy Model
click profc 459 402 0
at 1 555 555
click profc 551 402 0
key 27
bar prof 3
item 5 AutoCalculate on Detach
bar prof 3
item 1 Inverse...
item 0 Single Iteration
key 9
at 1 654 397
drag profc 262 228 285 247 700 1
at 1 443 751
click mainc 479 367 0
ctrl 67
click main 347 8 0
drag profc 338 389 505 402 250 0
drag profc 551 362 574 387 700 1
key 13
key 78
click profc 551 236 0
click dlg 57 43 0
at 1 971 673
drag profc 292 309 334 392 0 0
bar prof 1
item 6 Model Parameters
at 1 500 500
bar prof 1
item 6 Model Parameters
at 1020 500 500
at 2 958 809
close
bar main 2
item 4 Grid
item 0 Major on Map
click prof 64 15 0
at 1037 961 997
at 2 500 500
click profc 520 215 0
at 1 437 81
click profc 611 248 1
item 1 Unmask Point
dclick profc 155 249
drag mainc 316 367 479 245 250 0
click profc 323 371 0
key 87
bar prof 1
item 1 Paste Model
drag profc 367 490 385 512 0 0
click mainc 153 367 1
item 7 Cancel
key 56
drag profc 448 24 155 249 100 0
click prof 518 575 0
key 56
click mainc 216 206 0
key 52
click prof 470 0 0
frame prof max
bar main 3
key 66
click profc 928 639 0
drag profc 160 439 1030 438 0 0
dclick profc 492 685
bar prof 1
item 0 Copy Model
click profc 467 380 0
at 1 312 242
dclick profc 774 568
at 1 853 90
bar prof 1
item 3 Data
gridwheel 1111 -360
key 27
drag profc 492 685 518 310 0 0
drag profc 756 572 787 551 100 0
drag profc 262 439 294 441 700 1
drag profc 1081 439 575 592 700 0
bar prof 1
item 10 Delete All Labels
at 1 312 212
click profc 416 417 0
click dlg 247 24 0
at 1 680 569
drag mainc 419 186 392 210 0 0
click profc 467 380 1
item 0 Mask Point
bar prof 4
item 0 Contents
key 27
bar main 3
drag profc 851 639 866 630 0 0
key 45
frame prof max
click profc 611 248 1
item 0 Mask Point
click profc 341 336 1
key 27
frame main min
drag profc 520 215 70 135 100 0
click profc 490 176 0
at 1 780 989
key 79
click profc 296 336 1
item 7 Unlock Edge
click mainc 435 117 0
frame prof max
bar prof 1
item 5 Body
at 1 442 47
at 1 500 500
key 16
bar prof 1
item 4 Data Parameters
at 1138 685 103
at 1134 268 184
key 27
frame prof min
click prof 1071 7 0
frame main back
bar prof 3
frame prof back
click profc 667 557 0
bar prof 1
item 4 Data Parameters
combo 1105 2
at 1228 986 994
at 1134 41 581
at 1133 500 500
type 1151 2.5
key 13
bar prof 1
item 4 Data Parameters
at 1 500 500
bar prof 1
item 6 Model Parameters
clip 1106 52 783 88
at 2 97 224
key 66
frame prof max
click profc 505 322 0
click profc 340 322 1
item 6 Lock Edge
key 54
bar prof 3
item 6 AutoCalculate While Moving
bar prof 2
item 4 Autoscale Fill Colors
bar prof 1
item 0 Copy Model
key 113
click profc 276 215 1
item 4 Cancel
click profc 396 49 1
wait 1228
bar prof 4
item 0 Contents
click dlg 254 3 0
key 27
drag profc 366 70 125 249 700 0
ctrl 90
ctrl 79
drag profc 276 215 577 245 700 0
wheel profc 247 322 -120
click main 430 18 0
click profc 487 176 1
item 0 Mask Point
click profc 698 249 1
item 5 Color Fill Properties
at 1122 500 500
click dlg 30 69 0
at 1 500 500
drag profc 245 309 256 301 0 0
click profc 37 155 0
click profc 626 274 1
item 7 Cancel
wait 1269
drag mainc 153 245 478 40 0 1
bar prof 1
item 1 Paste Model
wheel profc 547 402 -120
click prof 518 0 0
drag mainc 33 476 316 367 250 0
drag profc 294 336 577 245 250 1
item 3 Free Z Movement
bar prof 3
item 7 Pivot moves while Rotating
click profc 457 322 0
click dlg 154 51 0
at 1 12 158
click profc 608 248 0
at 1 344 903
bar prof 0
item 2 New Layer
at 1069 577 77
at 1019 500 500
click dlg 329 26 0
at 1 500 500
at 2 83 480
click profc 366 70 0
at 1 373 845
click profc 140 231 1
item 1 Properties
at 1090 164 319
click profc 502 402 1
at 1090 500 500
at 1090 500 500
close
drag profc 125 249 93 216 100 0
click profc 336 309 1
key 27
bar prof 1
item 3 Data
ctrl 86
at 1016 458 446
at 1 122 943
at 1039 375 693
click dlg 350 73 0
at 1 320 647
at 1 133 21
at 1 222 213
at 1019 500 500
at 1 340 76
at 1037 500 500
at 1 702 14
close
drag profc 291 309 547 402 700 0
click prof 354 12 0
click prof 124 567 0
bar prof 0
item 3 Delete Profile
at 2 699 347
bar prof 1
item 5 Body
key 9
clip 1167 454 902 67
at 1 890 321
at 1040 505 115
key 13
key 16
click profc 426 70 0
close
bar prof 1
item 3 Data
at 1 500 500
drag profc 95 249 89 276 250 0
bar prof 2
item 10 Free Vertices (F)
wheel profc 457 362 -120
key 40
click profc 371 341 0
drag profc 396 49 375 17 0 1
click profc 276 215 1
item 0 Mask Point
bar prof 3
item 6 AutoCalculate While Moving
bar main 0
item 1 Open
type 1002 2
at 7 372 697
at 1120 255 193
type 1152 LINE3-GRAVITY.MDL
combo 1136 1
key 27
click profc 547 322 1
item 3 Free Z Movement
key 82
click main 286 18 0
click main 76 37 0
click dlg 94 151 0
click prof 539 562 0
bar prof 2
item 10 Free Vertices (F)
click profc 97 254 0
click profc 698 249 0
frame prof min
frame prof back
bar prof 4
item 0 Contents
at 1 921 561
click mainc 153 367 1
item 2 Select Profile
drag profc 514 510 608 248 250 0
click profc 366 70 1
item 1 Unmask Point
click prof 421 10 0
click mainc 44 1 1
drag profc 215 245 202 272 700 0
drag profc 639 495 601 511 250 0
drag profc 276 215 366 70 100 1
key 54
click profc 336 121 1
key 27
drag profc 336 121 457 322 100 1
bar prof 1
item 5 Body
close
click main 47 2 0
at 7 888 281
at 1120 75 672
key 13
click profc 291 349 1
item 3 Free Z Movement
click profc 110 392 1
key 27
key 70
bar main 3
item 1 About
at 1 52 693
drag profc 359 369 487 176 250 1
item 5 Delete Vertices
shift 51
drag profc 185 248 291 389 100 0
key 52
drag profc 547 362 278 323 0 0
click profc 125 249 1
item 1 New Layer
click profc 401 387 1
click profc 321 349 1
drag profc 547 236 584 225 250 0
click dlg 161 65 0
drag profc 401 347 439 350 100 0
click profc 336 309 0
drag profc 336 389 356 373 250 0
drag profc 445 414 416 454 700 0
click profc 245 349 1
click profc 517 215 0
key 27
drag profc 125 249 383 356 0 0
drag profc 336 309 401 347 700 0
click profc 336 121 0
at 1 272 685
click profc 245 389 1
key 13
click profc 313 329 0
click profc 155 249 0
click profc 291 349 0
drag profc 291 349 328 332 0 0
click profc 401 387 1
drag profc 306 176 292 178 100 1
drag profc 313 329 307 296 100 0
click profc 245 349 0
at 1121 706 783
at 1249 428 776
click profc 336 309 1
drag profc 336 389 577 245 0 0
click profc 271 164 0
drag profc 95 249 70 209 250 0
at 1120 556 673
at 1248 426 225
click profc 328 332 0
drag profc 306 176 426 70 100 0
click profc 547 236 1
at 1249 480 974
key 27
)"},
    // A number pasted into Edit Body's cell, the focus then given to a
    // field: the cell's editor takes the number as it loses the focus and
    // the cell receives it when the editor moves on, at the next scroll.
    // The scroll check took the cell's old number, stored under the editor,
    // as the one shown, and the number stored at the scroll as a change.
    {"a-number-taken-by-a-cells-editor-is-stored-by-a-scroll", 1797353716002, R"(
click profc 300 333 1
item 11 Edit Body
clip 1074 806 515 67
clip 1106 300 150 86
clip 1074 806 515 86
gridbar 1106 2
)"},
    // A survey of 110 lines imported into an empty database: the first 100
    // lines became profiles and the box said so in survey lines ("SURVEY
    // LINES LEFT OUT: 10"). The check took only a count of records (30 left
    // out, 300 taken) for telling, where a full database leaves out whole
    // lines, each a profile (import-told).
    {"a-survey-larger-than-the-database-tells-the-lines-left-out", 1797353716022, R"(
bar main 0
item 6 Import
item 1 XYZ Data File
item 1 Magnetics Data
at 1 581 831
at 1120 712 644
key 13
at 1 699 7
at 1 421 438
)"},
    // The mirror check took a column one pixel wide of the colour fill's
    // cells, beside a body's outline drawn five pixels wide (the user's line
    // width), for a stroke the reversed drawing lacked: reversed, the
    // outline rounds a pixel the other way and covers the column, whose
    // colour stands mirrored beyond the outline. It allowed for that beside
    // an outline of the usual width only. A rounding of the pixel grid, no
    // other picture of the model.
    {"a-column-of-fill-beside-a-wide-outline-mirrors-beyond-it", 1797353716003, R"(
click mainc 120 261 1
item 5 Properties
click dlg 93 57 0
type 1256 10
type 1256 10
at 1090 500 500
type 1256 5
key 13
click prof 358 17 0
ctrl 83
click mainc 120 163 0
click mainc 120 261 1
item 0 Delete Profile
key 13
key 123
bar prof 1
key 27
key 27
click profc 95 296 1
item 3 Free Z Movement
drag profc 494 308 266 321 0 0
bar prof 2
item 6 Data
drag profc 646 151 667 132 700 1
item 0 Fix X Movement
drag profc 178 119 162 124 100 1
drag profc 247 152 287 145 100 0
bar main 0
item 0 New
item 1 Profile
item 0 Gravity Profile
clip 1002 463 560 67
at 7 646 497
at 1134 259 208
at 1 538 887
sheet 2
header 1111 6
at 1037 169 668
click dlg 182 121 0
at 2 500 500
click main 48 523 0
click mainc 316 163 0
bar main 2
item 0 Zoom
frame main max
bar prof 4
key 27
key 27
click profc 286 153 1
item 1 Free X Movement
bar prof 1
item 4 Data Parameters
combo 1105 3
click dlg 394 37 0
at 2 500 500
drag profc 231 150 226 120 100 0
bar prof 2
key 27
key 27
drag mainc 703 356 701 322 0 0
bar prof 1
item 3 Data
at 1 500 500
drag profc 444 232 630 303 700 0
shift 117
drag profc 155 227 -7 226 700 0
frame prof max
)"},
    // The mirror check took a property label's box for a stroke of 90
    // pixels the reversed drawing lacked. The section was zoomed in to four
    // millimetres at a distance of 3.2 kilometres, where the distances a
    // float holds lie 36 pixels apart: the reversed axis's first distance,
    // the forward axis's last one rounded to a float, stands 14 pixels off
    // it, and the label, standing at a distance, moves with it. No other
    // picture of the model.
    {"a-label-zoomed-in-far-from-distance-0-mirrors-as-far-as-a-float-holds", 1797357737021, R"(
at 1 604 885
click mainc 476 232 0
bar prof 4
item 0 Contents
at 1 111 36
click prof 357 7 0
click profc 497 198 0
click dlg 195 90 0
at 1 593 974
click prof 580 566 0
key 48
bar prof 3
item 1 Inverse...
item 0 Single Iteration
key 13
bar prof 1
item 4 Data Parameters
at 1128 787 749
click dlg 397 315 0
bar prof 1
item 4 Data Parameters
at 1127 500 500
at 1128 569 566
at 1127 500 500
at 1 500 500
dclick profc 724 157
click prof 550 2 0
dclick profc 244 309
at 1 489 510
click profc 288 309 1
item 6 Lock Edge
at 1 554 343
bar prof 1
item 0 Copy Model
drag profc 453 121 572 245 700 1
item 4 Cancel
drag profc 662 249 244 389 250 0
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 203 348
bar prof 1
item 6 Model Parameters
type 1081 99999
at 2 500 500
click profc 691 249 0
close
key 109
bar prof 0
item 6 Save
drag profc 497 322 357 5 250 0
click profc 139 249 1
item 1 Unmask Point
click profc 333 121 0
at 1 613 154
bar main 0
item 1 Open
key 27
click profc 303 176 0
key 27
click profc 453 402 1
item 3 Free Z Movement
click main 191 17 0
drag profc 199 247 172 200 100 1
click profc 453 362 0
drag profc 572 245 540 250 250 1
key 9
click dlg 102 26 0
at 1 258 738
frame prof max
click profc 923 175 0
bar main 0
bar main 1
bar main 1
click profc 592 165 0
at 1 261 64
dclick profc 439 403
at 1 198 3
click profc 846 568 1
item 3 Free Z Movement
bar main 0
key 89
click profc 694 97 1
item 2 Delete Point
drag profc 571 605 549 604 0 1
bar main 0
bar prof 1
item 10 Delete All Labels
type 1117 1e-30
at 1 7 292
click profc 490 545 1
item 9 Cancel
drag profc 643 97 637 117 0 0
bar prof 1
item 6 Model Parameters
board 21
at 1020 210 789
at 1 627 190
at 2 556 572
frame main max
bar prof 0
item 12 Export
item 0 ASCII Data File
at 2 239 422
dclick profc 923 709
at 1 435 542
drag profc 923 639 900 635 100 0
click main 52 7 0
click profc 414 685 0
key 27
click main 325 8 0
bar prof 1
item 7 Regional
at 1019 500 500
at 2 733 217
at 1 379 974
bar prof 1
item 7 Regional
at 2 500 500
bar prof 0
item 9 Transfer Synthetic to Data
clip 1117 65 648 86
type 1117 1e
click dlg 21 64 0
key 27
click profc 338 436 0
at 1 295 521
bar main 1
dclick profc 617 124
at 1 696 459
dclick profc 1075 439
at 1 584 259
click profc 516 310 1
item 1 Unmask Point
click profc 1152 439 1
item 0 Mask Point
click profc 796 263 1
item 1 Unmask Point
bar prof 0
item 7 Save_As
type 1136 -1e39
key 13
bar prof 3
item 6 AutoCalculate While Moving
key 9
click profc 1177 439 0
at 1 500 500
key 113
click mainc 476 232 1
item 0 New Label
at 2 500 500
click profc 719 124 0
at 1 644 366
bar main 3
click profc 958 208 1
item 3 Cancel
drag profc 210 439 541 263 100 0
bar main 3
click mainc 335 232 0
bar prof 4
item 0 Contents
at 1 681 793
drag profc 821 310 798 330 700 0
click prof 839 14 0
bar prof 2
item 0 Zoom
click mainc 335 337 0
click profc 516 310 1
item 0 Mask Point
bar prof 4
item 0 Contents
at 1 772 810
drag profc 719 124 692 128 0 0
click profc 116 788 0
key 77
ctrl 67
drag profc 414 417 185 439 100 1
click profc 643 97 1
item 2 Delete Point
drag profc 567 214 536 251 250 1
item 2 Delete Points
type 1117 1e39
at 2 218 19
click mainc 335 337 1
item 1 Properties
click profc 821 310 1
at 1090 500 500
at 2 161 438
bar main 2
drag profc 388 426 974 433 250 1
item 1 Unmask Points
drag profc 1101 439 1152 439 0 1
drag mainc 195 232 195 232 100 0
key 32
wheel profc 622 154 -120
frame main min
drag mainc 476 232 476 337 100 0
click profc 835 637 0
click profc 745 165 1
item 4 Cancel
dclick profc 835 637
click profc 414 615 0
click profc 999 436 0
at 1 255 622
wait 1486
drag profc 516 310 510 292 100 1
click profc 261 439 0
at 1 87 743
drag profc 414 417 541 263 0 1
click profc 668 87 0
bar prof 1
item 6 Model Parameters
click dlg 162 196 0
at 2 863 95
drag mainc 335 232 327 211 250 0
drag mainc 335 126 371 148 700 0
drag profc 1089 618 1121 597 250 0
bar main 1
bar main 0
drag profc 955 566 988 530 700 0
wheel mainc 335 126 120
drag profc 17 636 382 318 700 0
click prof 42 982 0
click profc 170 223 0
click profc 502 9 0
bar prof 1
item 7 Regional
at 1 500 500
bar prof 1
item 7 Regional
header 1219 2
gridwheel 1219 -360
at 1019 500 500
at 1 12 963
at 1019 500 500
click dlg 124 20 0
clip 1117 114 502 67
at 2 500 500
cell 1219 860 943 1e39
at 1020 500 500
at 1 80 561
board 60
at 2 500 500
click profc 674 305 1
item 0 New Label
close
drag profc 262 203 287 182 0 0
click profc 1024 676 0
key 33
click profc 77 881 1
bar prof 0
item 14 Check Model
at 1 415 801
drag profc 1131 699 284 438 0 1
drag profc 1273 316 1291 301 100 0
click profc 827 148 1
item 1 Properties
at 1090 500 500
click profc 967 769 1
key 27
click profc 721 555 0
drag profc 422 506 266 249 100 0
click profc 618 876 0
bar main 3
bar prof 3
item 3 Remove Regional
frame prof max
click profc 382 184 1
item 1 Properties
type 1115 20.32
drag profc 399 493 179 265 0 1
click profc 597 522 0
type 1115 0.6858
drag profc 51 467 45 464 100 1
key 27
bar prof 4
key 27
key 27
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
click profc 495 141 0
drag profc 226 158 224 184 100 0
key 73
key 107
key 27
click prof 411 21 0
click profc 522 347 1
item 0 Edit Background Properties
key 13
click prof 226 7 0
click profc 258 141 0
key 117
key 35
click profc 727 77 0
bar prof 4
key 27
key 27
bar prof 3
item 1 Inverse...
item 0 Single Iteration
bar prof 1
key 27
bar main 0
click profc 193 25 0
frame main max
key 45
click profc 528 178 0
drag mainc 1075 440 1075 440 250 0
key 66
ctrl 78
click profc 537 395 0
drag mainc 507 831 523 836 700 0
drag mainc 513 229 550 211 700 0
key 80
dclick profc 221 262
drag profc 548 493 548 493 100 1
click profc 244 24 1
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
at 1 144 653
wheel profc 343 40 120
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 322 660
click profc 330 307 1
item 4 Label Background
)"},
    // The mirror check took a column one pixel wide of a green line drawn
    // under a body's slanting outline, where the outline stood four pixels
    // across a row, for a stroke the reversed drawing lacked: it allowed for
    // a column beside no more than three. Mirrored, the lines round the
    // other way and the column stands beyond the outline. The one step whose
    // target was not there is a key 16.
    {"a-column-beside-two-slanting-outlines-mirrors-beyond-them", 1797357737037, R"(
at 1 34 720
drag profc 581 245 657 249 0 0
click profc 703 249 0
click profc 338 121 0
key 9
at 1 445 849
click main 478 520 0
wheel mainc 153 245 -120
bar main 2
item 0 Zoom
bar prof 0
item 7 Save_As
type 1117 12abc
at 1 332 749
click main 21 36 0
click dlg 136 133 0
bar prof 4
item 0 Contents
at 1 303 533
ctrl 88
key 118
drag profc 520 215 676 270 100 1
drag profc 247 389 186 248 100 0
click main 400 512 0
bar prof 1
item 10 Delete All Labels
key 13
bar prof 1
item 4 Data Parameters
at 1 500 500
bar prof 1
item 4 Data Parameters
key 27
click profc 216 245 1
item 1 Unmask Point
key 65
click profc 140 249 1
item 5 Color Fill Properties
click dlg 116 76 0
at 1122 500 500
at 1 500 500
key 16
click mainc 316 367 1
item 0 Delete Profile
at 1 339 225
drag profc 125 249 260 228 700 0
bar main 3
item 1 About
click dlg 329 154 0
at 1 62 672
bar prof 1
item 8 Geometry
type 1234 1,5
at 2 256 490
wheel profc 638 81 -120
bar prof 0
item 4 Rename Profile
type 1117 1e
click dlg 175 11 0
key 27
drag profc 73 506 517 194 250 1
item 1 Free X Movement
bar prof 3
item 5 AutoCalculate on Detach
dclick profc 336 242
at 1 725 537
click prof 442 10 0
click mainc 479 245 1
item 3 Rename Profile
type 1136 0.0
type 1136 -90
click dlg 208 60 0
wheel profc 396 234 120
bar prof 1
item 6 Model Parameters
at 1019 283 53
at 1 926 233
at 1 916 711
bar prof 1
item 6 Model Parameters
type 1068 1,5
cell 1106 378 575 inf
at 2 470 280
click profc 95 249 0
key 119
click prof 607 27 0
key 121
bar prof 4
key 27
key 27
drag profc 403 451 246 85 100 0
click main 114 14 0
at 1056 777 997
key 9
at 1056 346 560
at 1075 462 833
at 2 500 500
drag profc 379 305 415 267 700 0
dclick profc 421 374
drag profc 643 100 393 470 250 1
at 1 989 355
bar prof 1
item 7 Regional
at 1 754 737
bar prof 1
item 7 Regional
at 1 500 500
bar prof 1
item 7 Regional
cell 1219 238 399 10
at 2 362 235
click main 245 16 0
at 2 810 19
bar main 0
item 9 Print
at 1057 66 121
key 13
click profc 742 516 0
frame main max
bar main 1
item 0 Paste Model to All
at 1 223 420
bar prof 4
item 0 Contents
at 1 345 791
click profc 597 169 0
bar prof 1
item 4 Data Parameters
at 1 500 500
bar prof 1
item 7 Regional
at 2 301 171
drag mainc 341 429 1065 429 0 0
key 113
drag profc 321 234 663 64 250 0
click mainc 341 429 0
bar prof 4
item 0 Contents
at 1 800 589
drag profc 95 234 657 298 100 0
bar main 2
item 9 Image File...
combo 1136 4
type 1152 OUT.MDL
at 1120 187 486
at 2 501 792
drag profc 326 410 352 425 100 0
click profc 143 354 1
item 8 Split Body
drag profc 499 212 513 195 700 0
at 1 912 919
at 2 702 963
click profc 143 354 1
key 27
bar prof 3
item 1 Inverse...
item 0 Single Iteration
bar prof 3
key 27
key 27
bar main 2
item 0 Zoom
click profc 276 195 0
drag profc 592 199 456 308 700 0
drag profc 277 408 240 392 100 1
ctrl 83
click mainc 341 429 1
bar prof 2
item 1 Unzoom Data
drag profc 517 215 121 275 100 0
key 50
bar prof 4
item 0 Contents
at 1 848 848
bar prof 2
item 10 Free Vertices (F)
dclick profc 366 70
at 1 572 338
bar main 2
item 1 Unzoom
click profc 351 94 1
item 4 Cancel
bar main 1
item 0 Paste Model to All
at 1 550 507
click mainc 1065 755 0
at 6 863 597
drag profc 155 249 517 215 0 1
click main 147 29 0
click dlg 143 34 0
key 67
bar main 2
item 7 Properties
type 1115 -32768
key 27
bar main 2
item 0 Zoom
dclick profc 245 236
key 27
bar prof 1
item 4 Data Parameters
at 1 500 500
drag profc 638 249 609 245 100 1
bar prof 2
item 6 Data
ctrl 67
)"},
    // The mirror check took a column one pixel wide, of the fill beside a
    // body's outline in a narrow window, for a stroke the other drawing
    // lacked: the outline and the line beside it round the other way when
    // mirrored and touch there, leaving no gap. The steps whose target was
    // not there are a key 16.
    {"a-gap-between-two-lines-side-by-side-mirrors-closed", 1797357737065, R"(
at 1 19 128
click profc 528 367 0
at 1 444 33
click profc 117 58 0
at 1 873 637
click profc 437 359 0
at 1 60 617
frame main max
key 84
click profc 528 348 1
item 1 Free X Movement
drag profc 171 301 315 201 250 0
wheel profc 193 481 -120
drag mainc 268 356 1138 356 250 0
key 13
key 32
bar prof 1
item 6 Model Parameters
at 1019 249 831
type 1062 abc
clip 1062 195 492 88
type 1117 10
key 13
at 1 613 18
key 27
click dlg 405 69 0
key 33
click profc 625 387 0
click profc 589 298 1
key 16
click profc 627 105 0
at 1 253 353
click profc 779 296 0
type 1002 -1
key 9
type 1002 99999
close
frame prof max
wheel profc 992 199 -120
bar prof 1
item 8 Geometry
at 1053 500 500
key 13
at 1 500 500
drag profc 595 396 1056 186 250 1
key 27
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
click profc 876 297 0
click dlg 42 88 0
at 1 48 801
key 16
click profc 851 323 1
item 0 Mask Point
click profc 768 623 0
bar prof 1
item 7 Regional
at 1020 500 500
at 2 570 618
at 1020 500 500
clip 1117 571 351 88
at 1 727 286
at 2 855 69
bar main 2
item 6 Data
click profc 1280 253 0
click prof 637 970 0
click mainc 268 465 0
bar main 3
item 6 AutoCalculate While Moving
bar main 3
item 0 Forward
click prof 425 975 0
click profc 544 366 1
item 4 Free X Movement
drag profc 1184 258 1200 298 250 0
bar prof 1
item 3 Data
at 1 500 500
click profc 454 284 0
bar prof 3
item 1 Inverse...
item 0 Single Iteration
click profc 633 412 1
item 8 Delete Body
at 2 496 558
click main 212 32 0
drag profc 825 348 684 418 250 0
bar main 1
item 7 Regional
at 1019 841 898
click dlg 247 58 0
at 1 500 500
cell 1219 221 653 1e6
at 2 469 16
bar prof 2
item 20 Color Fill Properties
at 1 692 42
click prof 347 2 0
bar prof 0
item 9 Transfer Synthetic to Data
at 2 223 584
key 50
frame main max
bar main 0
item 6 Import
item 0 ASCII Data File
item 0 Gravity Data
type 1002 10
at 2 222 898
click profc 444 229 1
item 3 Fix X Movement
shift 112
wait 152
click main 899 6 0
shift 49
bar prof 1
item 5 Body
at 1 371 115
at 1 500 500
shift 40
drag profc 201 100 201 100 700 0
click main 8 35 0
click dlg 171 54 0
at 6 285 390
click main 1054 13 0
drag profc 399 279 76 226 250 0
bar prof 1
item 10 Delete All Labels
at 2 845 171
bar prof 2
key 27
key 27
dclick profc 342 267
click profc 95 249 1
item 4 Free X Movement
click profc 722 226 0
drag profc 665 231 687 202 250 0
bar prof 0
item 3 Delete Profile
clip 1117 361 122 67
type 1117 1e
at 2 800 154
bar prof 4
item 0 Contents
at 1 360 78
click profc 779 228 0
drag profc 760 228 95 226 250 0
click profc 80 243 0
click mainc 703 465 1
item 3 Rename Profile
at 1 917 597
click profc 66 279 1
item 10 Lock This Vertex To Another
click profc 63 346 0
drag profc 84 227 45 249 700 1
)"},
    // The mirror check took the column one pixel wide of a body's edge that
    // showed beside another body's edge drawn over it a pixel apart for a
    // stroke the other drawing lacked: mirrored, the edge drawn last covers
    // it whole. The steps whose target was not there are a key 16.
    {"an-edge-beside-another-drawn-over-it-mirrors-covered", 1797357737051, R"(
key 13
drag mainc 195 337 156 310 700 1
wait 1595
bar prof 1
item 5 Body
type 1117 -1
at 1 904 905
at 1 500 500
key 16
bar prof 1
item 6 Model Parameters
at 1020 500 500
type 1117 abc
at 2 345 585
at 1 656 473
bar prof 1
item 6 Model Parameters
cell 1106 327 865 
at 2 997 150
wait 870
drag profc 551 236 588 197 700 0
click profc 292 389 0
bar prof 3
item 5 AutoCalculate on Detach
bar prof 1
item 7 Regional
at 2 971 233
click profc 338 389 0
click dlg 165 83 0
click profc 307 176 1
item 0 Mask Point
click prof 297 579 0
click profc 315 369 0
click main 12 512 0
frame main max
drag profc 505 362 523 344 700 0
click prof 44 561 0
frame main min
bar prof 1
item 5 Body
type 1167 1000
close
frame prof max
click profc 364 433 0
at 1 500 500
frame prof min
frame main back
key 84
click main 19 41 0
click dlg 191 104 0
frame main max
bar prof 1
click profc 518 310 0
frame prof back
frame prof max
key 35
click mainc 195 232 1
item 2 Select Profile
at 7 532 744
click profc 244 349 1
item 1 Free X Movement
bar main 1
item 0 Paste Model to All
at 1 663 618
shift 82
bar main 0
item 6 Import
item 0 ASCII Data File
item 2 KERVO ASCII Data File
key 27
click profc 333 121 0
at 1 560 828
frame main max
wheel profc 542 362 -120
wheel profc 587 89 -120
click profc 393 349 0
bar prof 0
item 16 Print
at 1257 425 846
at 1 479 401
key 13
click prof 540 1 0
click mainc 821 347 0
bar prof 3
item 3 Remove Regional
bar prof 2
item 4 Autoscale Fill Colors
click profc 542 402 1
item 3 Free Z Movement
key 54
click profc 453 198 1
item 1 Unmask Point
click mainc 1075 651 1
item 0 Delete Profile
at 2 715 871
bar prof 0
item 0 New Model
at 1 245 842
click profc 139 199 1
item 2 Delete Point
click prof 182 4 0
click profc 423 197 0
at 1 929 318
click profc 124 199 0
click dlg 117 61 0
at 1 741 814
click profc 438 197 1
item 2 Delete Point
key 79
click profc 542 199 1
item 1 Unmask Point
key 75
drag profc 542 199 453 198 700 0
click profc 274 199 0
at 1 57 869
bar main 0
item 6 Import
item 2 KERVO File (*.ZAF)
key 13
click dlg 55 45 0
at 1120 489 296
at 2 473 450
wheel profc 497 199 120
click mainc 513 651 0
key 68
click profc 557 199 0
click dlg 176 71 0
bar prof 1
item 0 Copy Model
click mainc 1075 651 0
drag profc 247 369 267 337 0 1
key 39
click profc 581 245 0
at 1 44 311
click profc 459 121 1
item 2 Delete Point
bar main 2
item 1 Unzoom
drag profc 429 70 446 48 0 0
click profc 703 249 0
key 39
frame main max
click profc 459 353 0
at 1 434 174
key 67
bar main 0
item 4 Save_As
at 1 500 500
at 1120 568 462
at 2 500 500
click profc 660 249 0
click mainc 335 337 0
shift 123
ctrl 89
click main 528 527 0
click main 16 29 0
click dlg 11 53 0
bar prof 1
item 6 Model Parameters
at 1020 500 500
clip 1117 726 213 67
at 1 104 922
at 1019 500 500
type 1117 1e6
key 16
clip 1117 924 720 67
at 1 20 735
at 1 500 500
key 16
click mainc 535 304 0
bar prof 1
item 4 Data Parameters
at 1139 411 214
at 1135 437 420
click dlg 320 251 0
wheel profc 304 345 120
click profc 288 215 1
item 0 Mask Point
click profc 482 401 1
item 13 Snap and Lock to Nearest
click profc 547 215 0
at 1 425 77
click prof 548 10 0
click profc 272 228 0
at 1 923 57
click profc 628 247 0
click dlg 309 0 0
at 1 632 694
drag profc 256 369 353 393 700 0
bar prof 0
item 3 Delete Profile
key 27
key 71
click profc 579 236 1
item 1 Unmask Point
key 112
bar prof 4
item 0 Contents
close
bar main 2
key 27
key 27
key 116
drag profc 676 249 704 209 250 0
click prof 45 25 0
click profc 692 249 0
click profc 741 249 0
bar prof 4
item 0 Contents
at 1 535 752
click mainc 491 366 1
at 1 433 752
drag profc 563 228 162 474 250 0
bar main 0
item 7 Export
item 4 SVG Graphics File
at 2 333 399
click profc 418 49 0
key 54
drag profc 466 397 563 228 100 0
click main 166 39 0
click dlg 1 34 0
at 2 415 350
bar prof 3
item 6 AutoCalculate While Moving
ctrl 78
click profc 514 176 0
at 1 880 731
drag profc 579 353 611 346 250 0
bar prof 1
item 7 Regional
at 1 500 500
bar prof 1
item 7 Regional
at 1019 500 500
at 2 707 660
at 1 894 469
bar prof 1
item 7 Regional
cell 1219 792 771 -90
at 1019 821 18
at 2 834 231
key 27
dclick profc 288 215
at 1 634 759
drag mainc 476 126 443 133 700 1
click profc 422 149 0
wheel profc 191 248 -120
drag profc 337 149 350 160 0 0
drag profc 490 355 463 338 0 0
)"},
    // The colour-bar check took a free vertex's box, drawn whole around a
    // vertex on the section's right edge and reaching over the colour bar
    // in the red that is the ramp's first colour, for the bar's colour
    // beside a body painted near the ramp's other end. The steps whose
    // target was not there are a key 16.
    {"a-free-vertex-box-over-the-colour-bar-is-no-colour-of-the-bar", 1797365640031, R"(
key 16
key 16
at 1 396 439
click prof 669 577 0
key 89
key 34
click profc 224 114 0
at 1 904 271
frame prof min
click main 108 35 0
key 16
key 123
click mainc 120 310 0
key 48
click mainc 316 261 1
item 0 Delete Profile
type 1117 -1e39
click dlg 102 4 0
key 13
click mainc 512 261 0
click profc 393 324 0
at 1 904 493
bar main 3
item 0 Contents
at 1 522 176
drag profc 374 362 357 366 250 0
shift 65
click profc 614 105 0
drag mainc 316 163 120 310 250 0
click profc 147 143 0
at 1 534 447
shift 88
bar main 0
item 1 Open
key 13
at 2 390 940
drag profc 147 143 164 112 250 0
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
key 27
frame main max
drag profc 109 143 77 116 0 0
drag profc 169 296 133 326 700 0
click profc 557 89 0
at 1 1 737
click profc 598 297 0
bar prof 4
item 0 Contents
at 1 706 476
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 125 603
click profc 262 324 1
item 1 Free X Movement
wait 1394
click profc 577 298 1
item 3 Free Z Movement
click main 63 33 0
click dlg 216 21 0
at 2 421 897
drag profc 95 143 71 113 100 1
drag profc 766 296 768 264 100 1
click mainc 268 248 1
item 7 Cancel
bar prof 2
item 6 Data
ctrl 89
click profc 579 166 0
at 1 929 349
click profc 729 143 1
bar prof 1
item 3 Data
type 1013 --1
at 1039 159 542
at 1019 500 500
type 1062 .
click dlg 131 3 0
at 2 810 345
at 1019 500 500
clip 1062 751 152 86
at 1 658 371
close
click profc 617 154 0
click dlg 226 62 0
at 1 106 14
click profc 206 166 1
item 3 Free Z Movement
click profc 214 164 1
item 6 Free Z Movement
)"},
    // An export of the profile's data given the name of the database in use,
    // the question whether to replace it answered Yes: the export took the
    // database's file while the program still counted the database saved
    // there. An export may not replace the database in use.
    {"an-export-onto-the-database-in-use-is-refused", 1797367935002, R"(
bar prof 0
item 12 Export
item 0 ASCII Data File
type 1152 KINDS.TQM
key 13
key 13
)"},
    // The mirror check took the letters of a label's text drawn tall, beyond
    // the reach it gave a letter, for a stroke with no mirror image: a text's
    // letters stand unmirrored where its layout puts them. A letter now
    // reaches twice its height. The steps whose target was not there are a
    // key 16.
    {"a-tall-labels-letters-are-text-not-strokes-to-mirror", 1797367935011, R"(
at 1 517 880
key 40
click profc 551 322 0
at 1 773 590
click profc 315 369 0
drag profc 429 70 417 79 0 0
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 142 53
bar prof 3
item 6 AutoCalculate While Moving
key 75
drag mainc 195 232 212 270 100 0
click profc 247 309 0
at 1 735 253
click profc 505 362 1
item 9 Cancel
key 49
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
at 1 704 316
key 37
click mainc 335 337 0
bar prof 4
item 0 Contents
at 1 281 877
click profc 247 236 1
item 1 Unmask Point
click profc 423 165 1
item 1 Properties
wheel profc 338 345 -120
at 2 619 42
bar prof 1
item 4 Data Parameters
at 1 500 500
bar prof 1
item 4 Data Parameters
at 1139 287 781
key 13
dclick profc 475 149
at 1 58 686
bar prof 3
item 6 AutoCalculate While Moving
frame main max
dclick profc 459 401
click dlg 252 82 0
at 1 395 624
dclick profc 687 249
drag profc 334 464 383 55 700 0
drag mainc 794 440 513 440 100 0
click profc 703 249 1
key 74
drag profc 512 203 549 208 100 0
click profc 642 249 1
item 5 Color Fill Properties
type 1009 1500
at 1122 268 891
at 1122 500 500
at 1 500 500
key 16
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 544 613
key 54
key 71
click main 294 4 0
drag mainc 962 184 987 168 250 0
click profc 502 401 0
wait 1673
click mainc 513 440 0
bar prof 1
item 7 Regional
at 1019 179 962
close
key 27
click mainc 1099 455 1
key 9
type 1256 10
type 1256 1
type 1115 20.32
type 1115 inf
at 1090 500 500
type 1256 2
at 2 500 500
drag profc 577 245 426 70 0 0
bar main 1
item 0 Paste Model to All
click dlg 283 15 0
at 1 96 694
key 53
drag profc 291 369 305 363 100 0
bar prof 0
item 4 Rename Profile
type 1136 10
type 1136 5
clip 1117 240 222 86
type 1136 360
clip 1136 48 479 67
click dlg 36 37 0
at 1 132 984
click profc 457 377 0
drag profc 532 228 497 223 250 0
click mainc 1192 772 0
at 2 280 57
key 56
click profc 547 401 1
item 7 Edit Body
ctrl 86
at 1019 500 500
type 1117 abc
type 1062 -1e39
at 1 500 500
at 1 920 90
type 1117 5
type 1117 1
at 2 913 543
gridwheel 1106 -360
ctrl 86
board 5
ctrl 86
key 27
bar prof 3
item 0 Forward
frame prof max
bar prof 1
item 7 Regional
click dlg 23 54 0
at 2 695 205
key 74
bar prof 4
item 0 Contents
at 1 225 870
click profc 492 608 0
bar prof 0
item 0 New Model
at 1 68 771
click prof 865 976 0
bar prof 4
item 0 Contents
click dlg 160 54 0
at 1 346 597
drag mainc 1192 779 1165 771 0 0
drag profc 672 87 669 126 700 0
bar prof 3
item 6 AutoCalculate While Moving
key 81
click mainc 1202 786 0
click mainc 1192 772 1
key 117
wheel profc 313 438 120
drag profc 416 417 1004 436 700 0
bar prof 0
key 27
key 27
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
at 1 500 500
click mainc 1211 779 0
click mainc 1202 772 0
dclick profc 211 439
at 1 82 935
bar prof 0
item 16 Print
at 1257 968 216
close
drag mainc 751 571 711 531 700 1
at 1 389 568
click mainc 1202 786 1
click profc 1184 439 0
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 499 50
click mainc 1192 772 0
key 112
click profc 390 427 1
item 0 Mask Point
wait 358
click prof 1211 3 0
click profc 800 264 0
at 1 5 753
dclick profc 830 282
key 115
wheel profc 1190 134 120
click profc 544 264 0
at 1 896 84
bar prof 1
item 8 Geometry
at 1 500 500
bar prof 4
item 0 Contents
at 1 143 471
click mainc 1039 812 0
ctrl 90
click profc 467 380 0
key 13
dclick profc 620 124
key 27
drag profc 902 402 928 442 100 0
bar prof 4
item 0 Contents
at 1 905 575
drag profc 467 380 1056 439 0 0
click prof 920 967 0
bar main 3
item 5 AutoCalculate on Detach
dclick profc 1081 439
at 1 855 165
click profc 620 124 1
item 0 Mask Point
click mainc 1202 772 0
bar prof 1
item 4 Data Parameters
at 1138 500 500
at 1127 286 442
at 1128 500 500
key 27
bar prof 2
item 14 Color Fill Bodies (C)
click mainc 1192 779 0
frame main max
click profc 547 215 0
at 1 292 460
bar prof 1
item 7 Regional
at 1019 796 402
at 2 978 78
close
bar prof 2
item 3 Last Zoom
dclick profc 418 49
click mainc 1192 772 0
type 1002 -3
close
drag profc 514 176 724 249 700 1
item 2 Delete Points
at 2 776 991
ctrl 88
click main 625 18 0
key 123
click profc 337 149 0
click dlg 237 14 0
at 1 133 189
bar prof 4
item 0 Contents
at 1 654 140
click profc 272 228 0
key 27
wheel profc 482 121 -120
bar prof 3
item 5 AutoCalculate on Detach
bar prof 1
item 7 Regional
at 1019 500 500
at 2 554 477
at 2 500 500
click prof 523 577 0
drag profc 191 248 579 236 0 1
drag profc 466 94 595 242 100 1
click profc 175 249 1
item 2 New Label
click dlg 293 24 0
at 2 453 166
bar main 3
item 0 Contents
at 1 664 209
click profc 175 249 1
item 5 Color Fill Properties
clip 1011 994 24 67
at 1122 500 500
at 1 500 500
key 16
click profc 1 403 1
click profc 256 236 0
at 1 445 599
key 40
shift 83
bar prof 2
item 14 Color Fill Bodies (C)
drag mainc 1211 772 1234 771 700 1
bar main 2
item 2 Last Zoom
click profc 490 176 0
at 1 108 38
shift 86
click profc 611 248 1
item 0 Mask Point
key 67
click profc 353 121 1
item 2 Delete Point
drag profc 272 228 476 502 0 0
drag profc 498 149 191 248 0 1
click profc 579 236 0
click dlg 129 71 0
at 1 243 165
key 79
bar main 2
item 4 Grid
item 0 Major on Map
frame prof max
click prof 343 7 0
click profc 649 124 0
at 1 664 169
key 40
bar main 2
item 20 Color Fill Properties
at 1 772 64
bar main 2
item 20 Color Fill Properties
at 1376 971 26
type 1008 --1
type 1011 90
at 1122 500 500
at 1 500 500
key 16
click prof 160 20 0
click profc 1220 439 1
item 2 Delete Point
click profc 840 264 1
item 0 Mask Point
bar prof 0
item 12 Export
item 10 SVG Graphics File
combo 1136 4
at 1120 185 282
click dlg 220 124 0
at 1 283 1
at 1 349 735
at 2 297 656
click mainc 450 593 1
item 4 Label Background
click profc 187 439 1
item 2 Delete Point
wheel profc 1136 697 -120
click profc 1139 439 1
item 0 Mask Point
click prof 821 978 0
bar prof 3
item 1 Inverse...
item 0 Single Iteration
at 1 968 694
frame main max
click profc 267 336 0
at 1 88 381
click main 963 15 0
dclick profc 194 523
drag profc 385 70 368 106 0 0
key 53
drag profc 676 249 256 236 700 0
click prof 154 563 0
click mainc 1192 779 1
item 2 Select Profile
at 6 945 719
bar prof 3
item 0 Forward
click profc 321 198 0
at 1 363 195
key 53
click profc 401 197 0
key 9
click dlg 251 92 0
at 1 323 979
click profc 676 199 0
click dlg 37 78 0
at 1 386 651
click profc 579 322 0
at 1 296 895
bar prof 1
item 0 Copy Model
shift 33
shift 84
click profc 466 341 0
at 2 227 578
click prof 164 7 0
drag profc 466 341 240 199 700 0
)"},
    // The mirror check took the colour fill of a section zoomed to 3 mm at
    // 3331 m, where the distances a float holds lie 80 pixels apart, for a
    // stroke with no mirror image: the cells stand where their sampled
    // distances round to, which way the axis runs. Such a picture is not
    // judged.
    {"a-section-zoomed-past-the-floats-distances-is-not-judged-as-a-mirror", 1797380596025, R"(
at 1 318 238
drag profc 292 389 292 309 0 1
bar main 3
item 1 About
at 1 949 98
drag profc 338 389 341 401 250 0
key 33
drag profc 459 121 247 309 700 1
item 2 Delete Points
type 1117 0.001
key 27
bar prof 4
item 0 Contents
at 1 260 284
bar main 0
item 9 Print
at 1056 288 636
at 1080 148 153
key 13
bar main 2
item 1 Unzoom
drag mainc 476 126 335 232 0 0
key 13
dclick profc 581 245
at 1 261 214
click profc 338 349 1
item 5 Insert Vertex
key 27
click main 92 0 0
drag profc 551 236 575 275 250 0
drag profc 630 516 605 493 250 0
key 66
click profc 292 309 0
click profc 551 402 0
at 1 906 657
bar prof 3
item 0 Forward
at 1 592 697
key 122
drag profc 292 349 258 384 0 0
dclick mainc 535 121
drag profc 95 249 399 49 0 0
key 86
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
at 1 791 6
click profc 155 249 0
drag profc 68 182 81 145 700 0
drag profc 338 309 551 362 700 0
drag mainc 476 337 195 337 0 0
bar main 2
item 0 Zoom
drag mainc 112 252 132 263 100 0
drag profc 611 248 571 259 700 0
wait 981
click profc 331 99 1
item 0 New Label
click dlg 76 32 0
clip 1136 695 584 88
at 2 188 252
click profc 297 245 1
item 4 Cancel
drag profc 647 408 350 49 700 0
drag profc 714 274 528 303 700 0
drag profc 277 318 320 268 100 1
dclick profc 601 512
bar main 2
item 9 Image File...
at 1 311 177
at 1120 915 423
at 2 223 218
bar prof 0
item 16 Print
click dlg 174 30 0
at 1 66 262
at 2 2 940
drag profc 61 454 71 457 250 1
bar prof 0
item 12 Export
item 9 EPS Graphics File
at 1 20 441
clip 1152 187 620 88
at 1 605 266
close
bar prof 2
item 4 Autoscale Fill Colors
click profc 436 191 0
frame prof max
drag profc 414 128 414 128 100 0
shift 35
bar prof 1
item 4 Data Parameters
at 1139 596 877
at 1133 190 566
at 1133 819 584
combo 1105 2
choose 1105 0
at 1134 332 779
at 1133 500 500
at 1228 135 577
at 1127 705 404
key 27
drag mainc 335 126 328 94 100 0
click profc 979 713 0
drag mainc 476 232 466 203 0 0
click profc 124 687 0
click profc 1277 621 1
bar main 1
bar prof 3
item 6 AutoCalculate While Moving
key 121
key 27
key 32
click profc 983 523 1
item 5 Color Fill Properties
type 1009 25
at 1122 500 500
at 1 500 500
key 107
wait 1403
wheel profc 605 78 120
click profc 325 255 1
item 1 Properties
drag profc 851 53 686 439 700 0
key 27
drag profc 150 233 182 264 700 0
drag profc 1248 661 586 172 700 0
click profc 71 110 0
click mainc 297 202 1
key 27
bar main 2
drag profc 894 44 552 271 700 0
key 65
click profc 113 120 0
click profc 316 539 1
item 7 Cancel
click profc 192 927 1
click profc 1053 195 1
item 3 Cancel
drag profc 1173 617 647 756 250 0
key 36
click profc 448 293 0
key 76
drag profc 652 119 834 802 700 0
wait 1345
click profc 114 630 1
click profc 948 244 1
item 0 New Label
at 2 86 857
bar prof 1
item 7 Regional
at 1 135 812
bar prof 1
item 7 Regional
key 13
key 13
key 27
drag profc 1275 750 807 112 250 0
drag profc 287 615 44 696 250 0
key 52
click profc 1004 539 1
item 1 New Layer
at 1120 967 667
drag profc 955 102 995 75 100 0
click profc 1202 743 1
drag profc 922 730 924 728 700 0
drag profc 144 527 972 317 700 0
click profc 500 449 1
click profc 739 125 1
at 1342 617 994
drag profc 1236 409 1159 716 0 0
at 1120 380 59
dclick profc 440 828
dclick profc 1079 28
click profc 805 79 1
at 1249 323 175
at 1348 831 947
click profc 1128 217 1
click dlg 304 33 0
click dlg 295 164 0
click dlg 237 176 0
at 1 829 747
click profc 633 778 0
click profc 631 567 0
drag profc 1077 402 415 869 700 0
click profc 267 675 0
drag profc 30 117 223 448 700 0
at 1249 375 845
click profc 707 363 0
at 1349 210 439
at 1120 941 601
at 1248 112 340
drag profc 416 207 365 457 250 0
drag profc 52 258 931 750 250 0
at 1247 440 377
drag profc 753 258 591 807 700 1
at 1 356 588
click profc 1262 650 1
drag profc 662 268 695 303 100 0
drag profc 509 748 1195 174 250 0
at 1088 296 922
type 1062 1e-30
type 1117 5
key 9
key 13
click profc 27 606 0
click profc 120 645 1
item 5 Color Fill Properties
type 1008 100
at 1122 823 718
at 1 500 500
click mainc 335 232 0
bar prof 2
item 20 Color Fill Properties
at 1 500 500
bar prof 2
item 20 Color Fill Properties
at 1122 500 500
type 1011 --1
at 1122 500 500
key 27
at 1 500 500
key 27
type 1011 2
at 1122 500 500
at 1 500 500
key 85
bar prof 3
item 1 Inverse...
item 1 Multiple Iterations
at 1 517 804
click profc 544 778 0
at 1 510 289
)"},
};

// The replays PELK_REPLAY_SHARD ("K/N") names: every N-th from the K-th,
// so that several processes share them; all without it.
bool inThisShard(std::size_t index) {
    const char* shard = std::getenv("PELK_REPLAY_SHARD");
    unsigned k = 0, n = 1;
    if (!shard || std::sscanf(shard, "%u/%u", &k, &n) != 2 || n == 0) return true;
    return index % n == k;
}

TEST_F(ExplorerTest, ShrunkJourneysOfPastFaultsPass) {
    for (std::size_t i = 0; i < std::size(kReplays); ++i) {
        if (!inThisShard(i)) continue;
        const Replay& r = kReplays[i];
        const std::vector<std::string> steps = explorer::fromReplayText(r.steps);
        const Outcome out = replay(r.seed, steps);
        EXPECT_FALSE(out.failed()) << r.name << ": " << out.invariant << ": " << out.message;
        EXPECT_EQ(out.steps.size(), steps.size()) << r.name << ": steps not played";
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
    const char* openedMissing = R"(
bar main 0
item 1 Open
type 1152 MISSING.TQM
key 13
key 13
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
        {"a database that is not there opened, told once", openedMissing},
        {"a database that is not there opened, told four times", openedMissing, 1,
         [] {
             files::MessageBoxes& boxes = files::messageBoxes();
             boxes.information = [tell = boxes.information](std::string_view text) {
                 for (int k = 0; k < 4; ++k)
                     tell(text);
             };
         },
         "message-flood"},
        {"a database that is not there opened, told twice in a row", openedMissing, 1,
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

// A background's value label dragged across the section reads what lies
// where its arrow (with no arrow, its centre) now stands. A value label's
// text is read from the model where it is drawn, not kept: no text left
// from before can be planted in it.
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
// by the Up key. Planted: Apply greyed after the step, the field holding
// another number than it shows, and the typing replaced by a number. The
// same journeys with nothing planted pass.
TEST_F(ExplorerTest, TheSpinCheckFindsAStepThatIsNotWhatTypingGives) {
    const std::string arrow = "click mainc 250 150 1\nspin " + std::to_string(IDC_LINEWIDTH) + " 0\n";
    const std::string key = "click mainc 250 150 1\nspin " + std::to_string(IDC_LINEWIDTH) + " 3\n";
    const std::string noNumber = "bar prof 1\nitem 5 Body\ntype " + std::to_string(IDC_INTEGERVALUE) +
                                 " 12-\nspin " + std::to_string(IDC_INTEGERVALUE) + " 2\n";
    const auto field = [](int id) { return win::GetDlgItem(explorer::frontDialog(), id); };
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
    };
    for (const auto& c : cases) {
        const Outcome out = replay(0, steps, plant(c.fault));
        expectOutcome(out, c.what, c.found, steps.size());
        EXPECT_THAT(out.reached, testing::Contains("checked the profile window's mirror image")) << c.what;
    }
}

// The colour fill's Autoscale on a new model without bodies, from the
// View menu and from Color Fill Properties (then OK), and on the two
// bodies of the first line. Planted: the empty range the menu's Autoscale
// set, and the one the dialog's offered, on a model of one property; the
// dialog's OK then refusing what its Autoscale filled in (the empty range
// tolerated, so that the journey reaches the OK).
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
        {"the dialog's Autoscale on a new model, an empty range offered and OK'd", fromDialog, emptyOffered,
         {"fill-range"}, "filled-accepted", okChecked},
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
// as 0.000, are `misfit-told`.
TEST_F(ExplorerTest, TheUnitChecksFindSyntheticsOfAnotherQuantityAndAMisfitToldAsNought) {
    tolerated_ = {"current-synthetics"};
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
    const std::uint64_t seed = std::getenv("PELK_EXPLORE_SEED") ? std::strtoull(std::getenv("PELK_EXPLORE_SEED"), nullptr, 10) : 0;
    const std::vector<std::string> steps = explorer::fromReplayText(readFile(path));
    tolerated_ = toleratedFromEnvironment();
    const int shrinkSeconds = std::getenv("PELK_EXPLORE_SHRINK") ? std::atoi(std::getenv("PELK_EXPLORE_SHRINK")) : 300;
    const Outcome out = replay(seed, steps);
    for (const std::string& m : out.missed) std::cout << "target not there: " << m << "\n";
    std::cout << "played " << out.steps.size() << " of " << steps.size() << " steps\n";
    EXPECT_FALSE(out.failed()) << describe(seed, out, shrinkSeconds);
}

}  // namespace
}  // namespace shell::test

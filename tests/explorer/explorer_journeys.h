#pragma once
// The explorer's journeys as its tests play them: one journey in a child
// process from the fixture folder, a written-down journey replayed with a
// fault planted, and the planted cases' outcomes. Shared by the files of
// planted cases.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "calc/inversion_host.h"
#include "explorer.h"
#include "files/view_settings.h"
#include "shell/editing_test_support.h"

namespace shell::test {

using explorer::Options;
using explorer::Outcome;

// The folder a journey starts in, and the database of more bodies than the
// model editors' grids hold (explorer_test.cpp).
void writeFixtureFolder();
void writeManyBodies(const std::string& name);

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
            << "as tests/explorer/replays/<what-it-shows>.replay:\n"
            << explorer::asReplayFile(seed, o.invariant + ": " + o.message, steps);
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

}  // namespace shell::test

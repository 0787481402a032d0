#pragma once
// The explorer: random journeys through the whole program, played by the
// robot from a seed, with the program's invariants checked after every step.
// A step is one line of text (what the user did, in window pixels and
// control numbers), so a journey can be written down, shrunk and replayed.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/profile_line.h"
#include "model/synthetics_record.h"
#include "platform/robot/robot.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "util/axis_record.h"

namespace explorer {

// What one run does: new steps from a seed, or a written-down journey.
struct Options {
    std::uint64_t seed = 1;
    int steps = 100;                      // new steps to take (ignored when replaying)
    bool replaying = false;
    std::vector<std::string> journey;     // the steps to replay
    std::string logPath;                  // where steps and findings are written as they happen
    std::set<std::string> tolerated;      // invariants only recorded, not failed (faults known elsewhere)
    // A fault planted by a test: called with the number of steps taken,
    // after each was played and before the invariants are checked.
    std::function<void(int)> plant;
};

// What a run left in its log.
struct Outcome {
    int status = 0;                   // the run's exit status; 0 when it passed
    std::string invariant;            // the invariant that failed, "crash" or "exit", empty when none
    std::string message;
    std::vector<std::string> steps;   // steps taken, in order
    std::vector<std::string> missed;  // steps whose target was not there
    std::vector<std::string> reached; // commands and dialogs reached ("cmd ...", "dlg ...")
    std::vector<std::string> tolerated;  // findings of tolerated invariants
    bool failed() const { return status != 0; }
};

// A finding that ends the run: an invariant that does not hold.
struct Failure {
    std::string invariant;
    std::string message;
};

// --- the steps (explorer_steps.cpp) ---
// A new step for what is on the screen now.
std::string chooseStep(std::mt19937_64& rng);
// The robot's steps that play a step; a target that is gone makes the rest a
// no-op. `whileMoving` runs after each move of a drag, its button held.
win::robot::Script playStep(const std::string& step, const std::function<void()>& whileMoving = {});
// A target of the step played last was not there (a control, window, menu
// item or title gone), so part of it was not played.
bool lastStepMissed();
// The view a step's mouse gesture is made on ("mainc", "profc"), or "" when
// the step is no gesture (a command, a dialog, a key, a press beside the view).
std::string gestureView(const std::string& step);
// What a step reached, for the coverage report ("" when nothing named).
std::string reachedBy(const std::string& step);
// What kind of step a step is, for grouping findings: its verb, and for a
// menu item the item ("drag", "item Mask Point").
std::string stepKind(const std::string& step);
// The steps that leave every dialog and menu and end the program.
std::string exitStep(int attempt);

// --- the invariants (explorer_invariants.cpp) ---
struct Snapshot {
    std::vector<std::uint64_t> slotData;  // observed data of each profile slot
    std::uint64_t workingData = 0;
    std::uint64_t workingModel = 0;  // the working model's vertices and properties
    int profiles = 0;
    int current = 0;
    // Each slot's stations (their count and places) and the elevations it
    // holds for them, the working profile's last.
    std::vector<std::uint64_t> stations, elevations;
    std::string frontDialog;  // the title of the dialog in front, "" when none
};
Snapshot takeSnapshot();
// `sensor-elevation`: a step taken on the views, a menu or Data Parameters
// keeps the elevations every profile holds for stations it keeps. They are
// the user's (measured ones above all): only the data editor, the files and
// the questions that lead to them give stations their elevations, and the
// calculation places the sensors by the mode where it uses them.
void checkElevationsKept(const Snapshot& before, const Snapshot& after,
                         const std::function<void(const Failure&)>& report);
// Every invariant; `gesture` names the view the step's mouse gesture was
// made on ("" for no gesture). Calls `report` for each broken one.
void checkInvariants(const Snapshot& before, const std::string& gesture, bool redraw,
                     const std::function<void(const Failure&)>& report);

// The invariants on what a profile holds (explorer_values.cpp):
// `current-synthetics`, every column the data graph draws of synthetics
// shown as current (the synthetics of its first `drawnComponents`
// components, the regional at each station) and their misfit equal a fresh
// calculation of the profile as it stands; `model-check`, the bad-model flag
// is what the model check says; `finite-values`, no real stored in a profile
// or its model is infinite or not a number; `layer-reach`, every layer is
// closed at the one reach.
void checkValues(const std::function<void(const Failure&)>& report,
                 int drawnComponents = model::kSyntheticComponents);
// `current-synthetics` while a gesture's button is held (a drag's moves
// recalculate the synthetics); answers whether a drag of the model showed
// synthetics as current.
bool checkWhileMoving(const std::function<void(const Failure&)>& report);

// `lock-ring` (explorer_values.cpp): every vertex's chain of leaders ends,
// within the vertex count, at a vertex that leads itself.
std::optional<Failure> lockRing(const model::ProfileLine& p, const std::string& which);

// --- the dialogs (explorer_dialogs.cpp) ---
// What a save would write: every profile of the database with its name, the
// working profile while one is current, and the map's axes as the user set
// them; compared as the database file holds them (files/unsaved_changes).
struct SavedForm {
    std::vector<model::ProfileLine> profiles;
    std::vector<std::string> names;
    int current = 0;
    std::optional<model::ProfileLine> working;
    util::AxisRecord mapAxis{};
};
SavedForm savedFormNow();
// "" when a save would write the two alike, else what differs.
std::string savedFormDifference(const SavedForm& a, const SavedForm& b);

// A typed text as a user means it, whatever the program makes of it.
using NumberKind = tk::NumberKind;
struct Reading {
    enum Kind { Blank, Number, NotKept, NoNumber } kind = Blank;
    double value = 0.0;  // the number a field of the kind holds (integers toward zero)
};
Reading readStrictly(const std::string& text, NumberKind kind);
// `typed-value` of a number field whose text OK took without a word, the
// field reading it as `read` (none: no number): found unless the text is
// blank or a number the field holds, read as that number.
std::optional<Failure> fieldTakenAtOk(const std::string& where, const std::string& text, NumberKind kind,
                                      std::optional<double> read);

// The most message boxes one command may show: more is a box per item,
// where one message with a count belongs.
inline constexpr std::size_t kMostBoxesOfACommand = 3;

// Before a step is played, what the dialog invariants need of the screen
// as it stands; after it, the invariants `ok-unchanged`, `changed-back`,
// `shown-kept`, `typed-value`, `lit-column` and `message-flood`.
void watchBefore(const std::string& step);
// `reached` hears what was checked, for the coverage report.
void watchAfter(const std::string& step, const std::function<void(const Failure&)>& report,
                const std::function<void(const std::string&)>& reached);
// The dialogs a journey has seen are forgotten (at its start).
void forgetDialogs();
// The cell a `cell` step clicked, as the click left the grid, and then
// what the cell's editor held when the step left it.
void cellClicked(win::HWND grid);
void cellTyped();
// A step the dialogs seen suggest: a control set back to what its dialog
// showed when opened, or the steps that opened a dialog just OK'd, to open
// it again; "" when none.
std::string memoryStep(std::mt19937_64& rng);

// --- the files (explorer_files.cpp) ---
// `read-back`: the database as a save would write it (the working profile
// in its slot), saved to a new file by the program's own writer, read back
// by its own reader into a fresh database and written again: every profile
// and station kept, nothing said, and the same bytes.
void checkSavedFileReadsBack(const std::function<void(const Failure&)>& report);

// --- the runs (explorer_run.cpp) ---
// Runs the program under the explorer in this process (the caller gives the
// program's start: `run(commandLine, script)`), writing the log; the exit status.
int exploreHere(const Options& options,
                const std::function<int(const std::string&, win::robot::Script)>& run);
// Reads a run's log.
Outcome readLog(const std::string& path, int status);
// Runs `body` in a child process; the child's exit status (128 + signal when
// it died, 124 when it hung: nothing written to `progressPath` for five
// minutes, or, without one, ten minutes in all). A body that answers 0 ends
// the child as a program ends, so that the leak checker runs then.
int inChild(const std::function<int()>& body, bool quiet, const std::string& progressPath = {});
// A failure's kind: its invariant and message, numbers aside (pixel counts
// vary; the windows on the screen or the place of a sanitizer's report do not).
std::string kindOf(const Outcome& o);
// The journey shortened to the fewest steps that still fail the same way
// (of the same kind).
std::vector<std::string> shrink(std::vector<std::string> steps, const Outcome& failed,
                                const std::function<Outcome(const std::vector<std::string>&)>& replay,
                                int budgetSeconds);
// The journey as the lines of a replay test.
std::string asReplayText(const std::vector<std::string>& steps);
std::vector<std::string> fromReplayText(const std::string& text);

}  // namespace explorer

#pragma once
// The explorer: random journeys through the whole program, played by the
// robot from a seed, with the program's invariants checked after every step.
// A step is one line of text (what the user did, in window pixels and
// control numbers), so a journey can be written down, shrunk and replayed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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

namespace tk {
struct GridColumnRecord;
struct GridRecord;
struct ImagePixelArray;
}  // namespace tk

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
// Steps in a dialog that the dialogs seen ask for (memoryStep): a push
// button other than OK and Cancel pressed, Cancel (its button, Escape or
// the close box), and a number at one end of a field's or a grid column's
// range typed in; "" when the dialog has none.
std::string pushButtonStep(std::mt19937_64& rng, win::HWND dialog);
std::string cancelStep(std::mt19937_64& rng, win::HWND dialog);
std::string rangeEndStep(std::mt19937_64& rng, win::HWND dialog);

// --- the invariants (explorer_invariants.cpp) ---
// `lock-follow` (explorer_values.cpp): a step that moves a leader moves
// each of its followers in another body by as much (a shared corner stays
// shared), however the leader was moved: a drag, an editor, a paste, the
// inversion. A follower may move alone, and a body's own vertices locked
// together turn with it about its pivot. The model's vertices, links and
// bodies, before and after a step:
struct Locks {
    std::vector<float> x, z;
    std::vector<int> leader, body;
    std::string units;  // the profile's length units
    std::vector<float> pivotX, pivotZ;  // each body's pivot (model::kNotSet: none)
};
Locks locksOf(const model::ProfileLine& p);
std::optional<Failure> followerLeftBehind(const Locks& before, const Locks& after, const std::string& which);
// `lock-apart`: a lock a step made ties no vertex it laid on its leader's
// point to a leader in its own body (an edge folded to nothing): Snap and
// Lock and every lock join corners of different bodies.
std::optional<Failure> followerFolded(const Locks& before, const Locks& after, const std::string& which);
// `lock-kept`: a step that deletes vertices or bodies leaves the vertices
// that shared one leader sharing one (the deleted leader's followers are
// handed to one of them), wherever the vertices left are surely known.
std::optional<Failure> lockLostWithDeletion(const Locks& before, const Locks& after, const std::string& which);
// `insert-on-edge` (explorer_shapes.cpp): a step that only adds vertices to
// bodies (Insert Vertex from an edge's pop-up, a click mode's click on an
// edge), every vertex it kept where it was, puts each on the edge it was
// added to: every body's outline covers the same area as before.
std::optional<Failure> vertexOffItsEdge(const Locks& before, const Locks& after, const std::string& which);
// `pivot-carried`: a body whose vertices a step moved all by one shift (a
// body carried whole) has its pivot moved by that shift: the pivot keeps its
// offset from the body's vertices.
std::optional<Failure> pivotLeftBehind(const Locks& before, const Locks& after, const std::string& which);
// `split-shared`: the halves of a split body share their cut: each vertex of
// the new half lying where a vertex of the old half lies is tied to it by a
// lock (one follows the other, or both one leader), so that the cut's ends
// move together.
std::optional<Failure> cutNotShared(const Locks& before, const Locks& after, const std::string& which);

struct Snapshot {
    std::vector<std::uint64_t> slotData;  // observed data of each profile slot
    std::uint64_t workingData = 0;
    std::uint64_t workingModel = 0;  // the working model's vertices and properties
    int profiles = 0;
    int current = 0;
    // Each slot's stations (their count and places) and the elevations it
    // holds for them, the working profile's last.
    std::vector<std::uint64_t> stations, elevations;
    std::vector<int> stationCounts;  // each slot's station count, the working profile's last
    std::string frontDialog;  // the title of the dialog in front, "" when none
    Locks workingLocks;       // the working model's vertices and locks
    bool splitting = false;   // Split Body waits for the cut's second vertex
};
Snapshot takeSnapshot();
// `sensor-elevation`: a step taken on the views, a menu or Data Parameters
// keeps the elevations every profile holds for stations it keeps. They are
// the user's (measured ones above all): only the data editor, the files and
// the questions that lead to them give stations their elevations, and the
// calculation places the sensors by the mode where it uses them.
void checkElevationsKept(const Snapshot& before, const Snapshot& after,
                         const std::function<void(const Failure&)>& report);
// `station-kept`: a profile that held a station holds one after every step
// (Delete Point, Delete Points, the data editor's OK): the data editor and
// the imports never make a profile of none, and its graphs need one.
void checkStationsKept(const Snapshot& before, const Snapshot& after,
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
// recalculate the synthetics, in parts: rounding at the largest size they
// passed through since the press is allowed); answers whether a drag of the
// model showed synthetics as current.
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
// The same of two profiles: "" or what differs ("its data (DAT(3) 1 -> 2)").
std::string savedProfileDifference(const model::ProfileLine& before, const model::ProfileLine& after);

// What a dialog shows, by control: every field's text, each combo box's
// and list's choice, each mark, and every cell of its grids ("1106 cell
// 2,1", columns and rows from 1), with "1106 column 2 rows" the rows a
// column fills.
using Shown = std::map<std::string, std::string>;
// What a greyed or hidden control shows: nothing in force.
inline const std::string kShownOff = "(greyed or hidden)";
// Two texts a dialog shows for one value are the same value: as numbers
// when both are numbers, to the precision the coarser shows.
bool sameShown(const std::string& a, const std::string& b);
// The push button a step presses in the dialog, or 0.
int pressedButton(win::HWND dialog, const std::string& step);
// What a dialog shows now, and what differs between two showings ("" when
// nothing: numbers to the precision the coarser text shows).
Shown shownIn(win::HWND dialog);
std::string shownChange(const Shown& was, const Shown& is);
// A message box: a text and its answer buttons, nothing else.
bool isMessageBox(win::HWND h);

// `one-value` (explorer_shared.cpp): an editor opened shows each value it
// shares with another editor as the working profile holds it (a
// declination typed in the model parameters shows in the body editor).
bool sharesValues(const std::string& title);
std::optional<Failure> sharedValueUnshown(const std::string& title, const Shown& shown);

// `rows-weighed`: with the body editor in front, Delete Row is at hand
// exactly while the X column holds more vertices than the body or layer
// must keep (the cell being typed not counted until left).
void checkDeleteRowWeighed(const std::function<void(const Failure&)>& report,
                           const std::function<void(const std::string&)>& reached);

// A grid's cells as the explorer reads them: a cell's value as text ("" for
// none; a check box's mark as its number), whether row `r` (from 0) holds a
// number and which; the grid a paste at the focus goes into (null when
// none, `id` its control); the clipboard's text as a grid's paste reads it,
// rows of cells.
std::string cellText(const tk::GridColumnRecord& c, int row);
// A grid's columns as they hold what the grid shows: a check-box or menu
// cell being edited holds its editor's mark or option, stored into the
// cell when the editor closes (a click or a space shows at once).
std::vector<tk::GridColumnRecord> heldColumns(const tk::GridRecord& g);
bool holdsNumber(const tk::GridColumnRecord& c, int r);
double cellNumber(const tk::GridColumnRecord& c, int r);
tk::GridRecord* gridOfFocus(win::HWND dialog, int& id);
std::vector<std::vector<std::string>> clipboardRows();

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

// The screen driver's request that draws a string, which the picture
// checks read the screen's texts from.
inline constexpr int kTextRequest = 22;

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

// --- keeping the user's work (explorer_keeping.cpp) ---
// `declined-restores`: a No to the working profile's "Save Changes" leaves
// the database's list, names and slots as they were before the declined
// edits. `other-profile`: a command from the map's menu on another
// profile's line (Delete, Rename, Properties) leaves the working profile's
// saved form and the click mode's points as they were. Before a step is
// played, what they need of the screen; after it, the checks.
void keepingBefore(const std::string& step);
// The step gives Cancel to a dialog that offers one (its button, Escape or
// the close box).
bool cancelling(win::HWND dialog, const std::string& step);
void keepingAfter(const std::function<void(const Failure&)>& report,
                  const std::function<void(const std::string&)>& reached);
void forgetKeeping();

// `cancel-keeps-points`: Cancel (its button, Escape or the close box) of a
// dialog that offers one, in front while a body or layer is digitised,
// keeps the points clicked and the digitising. `cancel-writes-nothing`:
// Cancel of any dialog that offers one writes no file into the journey's
// folder and prints no page; the caller acts as "not confirmed". Both are
// judged in keepingBefore/keepingAfter.

// The files a step may write, by name, with their size and time: those of
// the journey's folder and its printed pages (the data folder), not the
// explorer's own nor the settings and logs the program keeps for itself.
using JourneyFiles = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
JourneyFiles filesNow();
// The files of `now` that are not in `before`, or were written since.
std::vector<std::string> filesWritten(const JourneyFiles& before, const JourneyFiles& now);

// `export-readable` (explorer_exports.cpp): an image export (BMP, PNG,
// PCX) that wrote a file wrote one the toolkit's decoder reads whole, of
// the size of the window exported. `export-holds`: Export Regional Data
// writes a file whose rows read back as the regional held (one point at
// least), or writes nothing and says why. Before a step, what they need;
// after it, the checks once the command is done.
void exportBefore(const std::string& step);
void exportAfter(const std::function<void(const Failure&)>& report,
                 const std::function<void(const std::string&)>& reached);
// `fill-under-bodies` (explorer_fill_page.cpp): a picture of the profile
// window with Color Fill on (an image export read back) shows a body's fill
// colour only over a body of that colour, up to a cell's and a pixel's
// rounding at its outline, the background's only within the section's
// frame, and no fill colour outside the frame but in the colour bar.
std::optional<Failure> fillOutsideBodies(const tk::ImagePixelArray& image, const std::string& what,
                                         const std::function<void(const std::string&)>& reached);

// `paste-kind` (explorer_paste.cpp): a model pasted into a line (Paste
// Model, Paste Model to All) copied from a line of the other kind comes
// with body properties of 0 there, never with the numbers it had.
// `paste-told`: a paste of cells into an editor's grid (Ctrl+V) puts every
// piece into its cell or tells what it left out in one box; a check-box
// cell it reaches shows Yes, No or nothing.
void pasteBefore(const std::string& step);
// Whether a model paste was asked for and its step is not yet judged: the
// paste puts another model in the place of the one edited, whose locks it
// neither keeps nor moves.
bool modelPasteUnderWay();
void pasteAfter(const std::function<void(const Failure&)>& report,
                const std::function<void(const std::string&)>& reached);

// `print-named` (explorer_printing.cpp): every print job kept in the print
// folder is named after the database of the map it printed or after the
// profile, never "document" nor nothing before its time. Before a step,
// the folder's files; after it, the names of those written.
void printingBefore();
void printingAfter(const std::function<void(const Failure&)>& report,
                   const std::function<void(const std::string&)>& reached);
// The print folder's files, as the journey's files name them.
JourneyFiles printedNow();
// `printed-cells` (explorer_printed_cells.cpp): every cell of a table the
// profile window prints holds the value the program holds, as a number that
// reads back as it to the digits printed, or is empty where the value is
// not there (as the editors show it). Before a step, the print folder;
// after it, the documents written.
void printedCellsBefore();
void printedCellsAfter(const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached);

// --- saying so (explorer_telling.cpp) ---
// `lock-silent`: a click in a lock mode that ends the mode makes a lock or
// says why not. `calc-silent`: Forward on synthetics not current, Single
// Iteration or Multiple Iterations, done with nothing left in front and no
// box shown, changed something of the working profile. `ok-tells`: OK (its
// button or Return) in a dialog of OK and Cancel that leaves the dialog in
// front, once the boxes it showed are answered, showed exactly one box that
// told why (a question asked on the way is the user's to answer), and the
// dialog shows the values as typed.
void tellingBefore(const std::string& step);
void tellingAfter(const std::function<void(const Failure&)>& report,
                  const std::function<void(const std::string&)>& reached);

// --- the station read-out (explorer_readout.cpp) ---
// `readout-current`: after a gesture on the profile window, a status bar
// reading "N Point" shows station N's distance and reading of the working
// profile as the read-out formats them (the reading of any component a data
// panel draws: the one whose point is under the pointer).
void checkReadoutCurrent(const std::string& step, const std::function<void(const Failure&)>& report,
                         const std::function<void(const std::string&)>& reached);
// `readout-units`: the read-outs name the working profile's units (XUNIT
// for distances, ZUNIT for elevations) after every step, and the distance
// read out at the pointer after a gesture on the profile window says XUNIT.
void checkReadoutUnits(const std::string& step, const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached);
// `label-told`: a value label of the section a gesture on the profile
// window moved reads the property where its arrow points.
void readoutBefore();
void checkValueLabels(const std::string& step, const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached);

// `label-body` (explorer_label_body.cpp): a value label tells the body it
// was made for after every step that leaves its arrow where it was: the
// same body, followed to its new number when one before it was deleted,
// or "body deleted" when the step deleted it; its text read as a number is
// that body's property.
void labelBodyBefore();
void checkLabelBody(const std::function<void(const Failure&)>& report,
                    const std::function<void(const std::string&)>& reached);

// --- the model check's findings (explorer_findings.cpp) ---
// `bad-vertices-inside`: each point the "Bad Vertices" finding lists lies
// inside (or on) the other body it names.
void checkBadVertices(const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached);

// --- the files (explorer_files.cpp) ---
// `read-back`: the database as a save would write it (the working profile
// in its slot), saved to a new file by the program's own writer, read back
// by its own reader into a fresh database and written again: every profile
// and station kept, nothing said, and the same bytes.
void checkSavedFileReadsBack(const std::function<void(const Failure&)>& report);

// `save-reads-back` (explorer_files.cpp): a database file a step wrote,
// read back by the program's reader, holds the database the program holds
// (names, stations, data, masks, models with hidden bodies, labels); and
// `label-told` of what it keeps: each value label's text in the file is
// what the model reads where its arrow points. Before a step, the files.
void savedBefore();
void checkSavedFiles(const std::function<void(const Failure&)>& report,
                     const std::function<void(const std::string&)>& reached);

// --- gestures, grids and imports ---
// `carried-press` (explorer_carried.cpp): after a drag carried beyond a
// click's few pixels on a view, however quickly let go, nothing a click
// does follows (a record box, a click's pop-up menu, a dialog, a profile
// taken up from the map, a point or lock of a click mode).
void carriedBefore(const std::string& step);
void carriedAfter(const std::function<void(const Failure&)>& report,
                  const std::function<void(const std::string&)>& reached);
// The view a gesture step's press lands on (the window lying in front where
// the map and the profile window overlap), and whether it lands on a
// control or a dialog lying over that view rather than on the view itself.
std::string viewPressed(const std::string& step, const std::string& named);
bool pressTakenByAnotherWindow(const std::string& step, const std::string& view);
// `still-press` (explorer_still_press.cpp): a press on a view let go where
// it was pressed, however long held and with either button, is a click:
// outside the click modes it moves no vertex, pivot or label, changes no
// body and no view's extent.
void stillBefore(const std::string& step);
void stillAfter(const std::function<void(const Failure&)>& report,
                const std::function<void(const std::string&)>& reached);
// `scroll-keeps` (explorer_scroll.cpp): a grid scrolled by the wheel or its
// scroll bar keeps what is lit, the text typed into its current cell and
// every cell's value.
void scrollBefore(const std::string& step);
void scrollAfter(const std::function<void(const Failure&)>& report,
                 const std::function<void(const std::string&)>& reached);
// `window-states` (explorer_window_states.cpp): a window maximised,
// minimised or restored by its frame's boxes ("frame main max", "frame prof
// min", "frame main back" from its icon) comes back to the normal place and
// size it had, the placement kept at exit is that normal one throughout, and
// a maximised window lies on the screen, status bar and all.
std::string windowStateStep(std::mt19937_64& rng);
bool frameStep(const std::string& step, std::string& window, std::string& box);
// Where the step's box is pressed: the caption's box, or the icon.
win::POINT frameBoxPoint(const std::string& window, const std::string& box);
void forgetWindowStates();
void windowStatesBefore(const std::string& step);
void windowStatesAfter(const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached);
// `import-told` (explorer_imports.cpp): an import seen through takes every
// record of its file whole or shows a box.
void importBefore(const std::string& step);
void importAfter(const std::function<void(const Failure&)>& report,
                 const std::function<void(const std::string&)>& reached);
// `sheet-read` (explorer_sheet_oracle.cpp): a sheet the journey wrote from
// numbers it chose, in a form it chose (`sheetfile SEED SEP ENCODING MARK
// EOL QUOTES`), imported through File > Import > ASCII Data File with the
// columns it knows, comes in record by record as written, an empty reading
// missing, or is refused in a box where its form cannot be told.
std::string sheetFileStep(std::mt19937_64& rng);
// The step's inputs, one a robot step: a target not there throws.
std::vector<std::function<void()>> sheetFileActions(const std::string& step);
void sheetReadAfter(const std::function<void(const Failure&)>& report,
                    const std::function<void(const std::string&)>& reached);
// `paste-number` (explorer_pasted_numbers.cpp): a number the journey chose,
// written as another program writes it and pasted by Ctrl+V over a number
// field (`pastenumber FIELD SEED`), leaves the number written in the field,
// or the field as it was; never another number.
std::string pastedNumberStep(std::mt19937_64& rng, const std::string& field);
bool pastable(win::HWND field);  // shown, enabled and not read-only
std::vector<std::function<void()>> pastedNumberActions(const std::string& step);
void pastedNumberAfter(const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached);
// `paste-lines` (explorer_pasted_lines.cpp): lines of values the journey
// chose, written as a CSV file holds them (commas, semicolons or tabs, a
// decimal point or comma) and pasted by Ctrl+V into an editor's grid
// (`pastelines GRID SEED`), put each value into its own cell as written,
// or leave the cells with a word; never another number.
std::string pastedLinesStep(std::mt19937_64& rng, const std::string& grid);
std::vector<std::function<void()>> pastedLinesActions(const std::string& step);
void pastedLinesAfter(const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached);
// The fault a test plants after such a paste: each line read as one cell
// with a decimal comma, the next column left as it was.
void plantLinesAsOneCell();
// `import-direction` (explorer_import_direction.cpp): a profile an open,
// an import or a paste brought in runs the way its stations do. Judged where `import-told` sees the step
// through: the lines before it, and after it what the command brought in
// (from the file OK'd, if any).
using LinesSeen = std::vector<std::string>;
LinesSeen linesNow();
void directionsAfter(const LinesSeen& before, const std::string& command, const std::string& file,
                     const std::function<void(const Failure&)>& report,
                     const std::function<void(const std::string&)>& reached);
// The fixture folder as the journey starts: a file written since may hold
// any direction the user gave.
void rememberStartingFiles();

// `last-zoom` (explorer_zoom.cpp): Last Zoom from a window's View menu
// gives back the view shown just before the last change of view the user
// asked for there (a zoom box, an unzoom, axes typed into View Properties
// or the map's); a change of view the user did not ask for leaves nothing
// to judge by. `zoom-within`: a zoom box, let go anywhere (even beyond its
// window), shows no more than was shown, but for the whole division it is
// rounded out to.
void zoomBefore(const std::string& step);
void zoomAfter(const std::function<void(const Failure&)>& report,
               const std::function<void(const std::string&)>& reached);
// The views kept for Last Zoom are forgotten (the program started again).
void forgetZoom();

// `bar-colour` (explorer_colour_bar.cpp): with Color Fill on, beside the
// property of each body whose property lies in the fill range the colour
// bar shows the colour the body is painted in (both read from the window's
// picture), within the ramp steps a pixel of the bar spans.
void checkColourBar(const std::function<void(const Failure&)>& report,
                    const std::function<void(const std::string&)>& reached);

// `export-text-height` (explorer_export_text.cpp): the texts of a vector
// export (SVG, EPS) of a window, drawn by the file's own reader at the
// window's size, stand as tall as the same texts on the window. Before a
// step, what it needs; after it, the check once the command is done.
void exportTextBefore(const std::string& step);
void exportTextAfter(const std::function<void(const Failure&)>& report,
                     const std::function<void(const std::string&)>& reached);

// `popup-target` (explorer_popup.cpp): a command of a grid's pop-up menu
// changes only the cell its right click pointed at, or the lit block when
// the click was inside it (and what a paste of several cells reaches from
// there), and a copy puts that block or a part of that cell's text on the
// clipboard. `popupStep` is a right click on a cell in view of the grid
// ("rclick ID FX FY"), inside its lit block half the time; "" when none.
std::string popupStep(std::mt19937_64& rng, win::HWND grid);
void popupBefore(const std::string& step);
void popupAfter(const std::function<void(const Failure&)>& report,
                const std::function<void(const std::string&)>& reached);

// `spin-typed` (explorer_spin.cpp): after a step of a spin field (an arrow
// clicked, the Up or Down key) the dialog holds what typing the shown text
// and leaving would give it (its value, Apply lit by a change), and typing
// that is no number is left as typed. `spinStep` is such a step on FIELD
// ("spin ID WAY") half the time, "" else and when the field has no arrows.
std::string spinStep(std::mt19937_64& rng, win::HWND field);
void spinBefore(const std::string& step);
void spinAfter(const std::function<void(const Failure&)>& report,
               const std::function<void(const std::string&)>& reached);

// `refusal-still` (explorer_refusing.cpp): a step that leaves a number
// field holding typing that is no number for another control of its dialog
// (a press, Tab, Enter) changes nothing the dialog shows, moves no grid and
// opens no pop-up: it only says why.
void refusingBefore(const std::string& step);
void refusingAfter(const std::function<void(const Failure&)>& report,
                   const std::function<void(const std::string&)>& reached);

// Cells copied in a spreadsheet as it puts them on the clipboard (quoted
// cells, line breaks and tabs in quotes, doubled quotes, no last line end):
// the count of texts and text K (explorer_sheets.cpp).
int spreadsheetTexts();
std::string spreadsheetText(int k);

// `reading-unit` (explorer_reading_units.cpp): synthetics shown as current
// are the anomaly of the quantity the profile's data type reads, by the
// explorer's own table of types. `misfit-told`: every misfit shown (the
// status bar's, the inversion's best) reads, to its digits, as the root mean
// square of data less synthetics, per metre for a gradient. `target-unit`:
// Multiple Iterations that stop after their first step of several, having
// improved the fit, without a word, reached the target in the readings' unit.
void unitsBefore();
void unitsAfter(const std::string& step, const std::function<void(const Failure&)>& report,
                const std::function<void(const std::string&)>& reached);

// `offered-kind` (explorer_offered_property.cpp): a property a question
// offers by itself (the density or susceptibility asked at Finish) is of
// the kind of the working profile's model: nought, or a value the journey
// gave such a question on a profile of that kind.
void offeredAfter(const std::function<void(const Failure&)>& report,
                  const std::function<void(const std::string&)>& reached);

// `mirror-picture` (explorer_mirror.cpp): the profile window drawn with
// its distance axis running the other way is the mirror image of the
// window as it stands within each graph's frame, every text there standing
// where the mirror image puts it; drawn as it stands again, it is the
// picture it was. Checked on each picture of the window not yet checked.
void checkMirrorPicture(const std::function<void(const Failure&)>& report,
                        const std::function<void(const std::string&)>& reached);
// Faults a test plants into the check's drawings: a text request left out,
// and pixels changed once a drawing is done, told whether the axis was
// reversed for it.
struct MirrorPlant {
    std::function<bool(bool reversed)> dropText;
    std::function<void(bool reversed)> afterDrawing;
};
void plantInMirror(MirrorPlant plant);
// The model section's frame on the profile window, in the pixels its lines
// are drawn on, from the section's axis record; none when not shown.
std::optional<win::RECT> sectionFrame(win::HWND client);

// `marks-in-frame` (explorer_marks_frame.cpp): every mark the profile window
// draws on the section's vertices in the pens of the marks (a lock's boxes
// and line, a free vertex's box, a waiting lock mode's boxes, a pivot) lies
// within the section's frame. Judged from the picture: drawn once as it is,
// once with the marks' pens changed and once with the pivots and locks
// hidden, the pixels that differ are the marks'.
void checkMarksInFrame(const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached);
// `drawn-at-size` (explorer_drawn_at_size.cpp): the main and the profile
// window hold a picture drawn at their size after every step, an editor
// waiting in the program's loop or not.
void checkDrawnAtSize(const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached);
// A fault a test plants: drawn after each drawing of the check, in the
// marks' pen, as an unsound mark would be.
void plantInMarks(std::function<void()> drawMark);

// Marks of a mode or a rubber band stand on the profile window, drawn over
// its picture (a fresh drawing would take them away).
bool profileTracesShown();

// `clipped-text` (explorer_clipped_text.cpp): a text the drawing area's
// edge cuts on the profile window shows each character left where the
// whole string, drawn with nothing cut, draws it: none shifted, squeezed or
// doubled. Checked on each picture of the window not yet checked.
void checkClippedText(const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached);
// A fault a test plants: the places across of a cut string's characters
// (of the whole string WHOLE) moved as an unsound layout would.
struct TextLayoutPlant {
    std::function<void(const std::string& whole, std::vector<float>& x)> moveCut;
};
void plantInTextLayout(TextLayoutPlant plant);

// `fill-range` (explorer_autoscale.cpp): an Autoscale of the colour fill
// (View > Autoscale Fill Colors, or Color Fill Properties' Autoscale
// Colors) leaves a range from a lower to a higher number, in force or
// offered, on any model. `filled-accepted`: what a dialog's push button
// filled in itself (an Autoscale, a strike set from the data), nothing
// typed over it, its OK takes without a refusal. Before a step, what they
// need; after it, the checks.
void autoscaleBefore(const std::string& step);
void autoscaleAfter(const std::function<void(const Failure&)>& report,
                    const std::function<void(const std::string&)>& reached);
// A step the fill-in buttons of the dialog in front suggest: one pressed,
// or OK on what one filled in; "" when none.
std::string fillStep(std::mt19937_64& rng);

// `nothing-asked` (explorer_nothing_asked.cpp): what was only shown asks
// nothing when left. A dialog left by Tab, Cancel (its button, Escape or the
// close box) or, in an editor of what is held, OK, with nothing done in it
// since it was shown (no step but Tab, and it shows what it showed), brings
// up no box and no question; the save question names no line that holds
// what it was taken up with, nor the database while everything is as it was
// read at the start and no file was written since. `askingStarted` at each
// start of the program.
void askingStarted();
void askingBefore(const std::string& step);
void askingAfter(const std::function<void(const Failure&)>& report,
                 const std::function<void(const std::string&)>& reached);

// `settings-kept` (explorer_settings_kept.cpp): after a `restart` step
// (File > Exit, No to the save questions, and the program started again in
// the same folders), every setting the program keeps across a start is what
// it was when the program ended: `settingsAtExit` once it has ended, the
// check once it has started again.
void settingsAtExit();
void checkSettingsKept(const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached);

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

// A replay of a past fault as its file holds it (tests/explorer/replays):
// named by the file, what went wrong in its '#' head, "seed N", the steps.
struct ReplayFile {
    std::string name;
    std::uint64_t seed = 0;
    std::vector<std::string> steps;
    std::string error;  // why the file is no replay, when it is none
};
ReplayFile readReplayFile(const std::string& path);
// Every *.replay of the folder, in the order of their names.
std::vector<ReplayFile> replayFiles(const std::string& folder);
// The text of a replay file: `what` as its head, the seed, the steps.
std::string asReplayFile(std::uint64_t seed, const std::string& what, const std::vector<std::string>& steps);

}  // namespace explorer

#pragma once
// Helpers of the import and export tests: a dialog manager that answers like
// a user, and profiles and databases to import into.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/profile_database.h"
#include "model/profile_line.h"
#include "test_support.h"

namespace files_test {

// Stands in for the dialog manager while it lives. Loading a dialog fills
// its fields with the template's defaults; `user` may then change fields as
// a person would before `button` closes the dialog.
class FakeDialog {
  public:
    FakeDialog();
    ~FakeDialog();
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;

    int button = 1;  // 1 OK, 2 Cancel
    std::function<void(FakeDialog&)> user;

    // The user sets the columns of the columns dialog (easting, northing,
    // elevation, distance, data and the sixth) before pressing the button.
    void chooseColumns(int e, int n, int z, int d, int v, int sixth = 0);
    // The user chooses OPTION (from 1) in the list FIELD of the dialog shown,
    // which tells the dialog's handler of such changes, as a list does.
    void chooseOption(int field, int option);

    std::vector<int> loaded;
    int shows = 0, hides = 0;
    // Fields the user emptied: they read as the dialog manager reads an
    // empty field, and a question that requires numbers refuses them.
    std::set<int> emptied;
    int refusals = 0;
    std::map<int, int> integers;
    std::map<int, std::string> texts;
    std::map<int, int> states;
    std::map<int, int> checks;
    std::map<int, int> menus;  // the option selected, from 1
    std::map<int, std::vector<std::string>> options;
    std::function<void(int field)> onListChange;  // while the program keeps one
};

// Records the calls of the view routines while it lives.
class ViewLog {
  public:
    ViewLog();
    ~ViewLog();
    ViewLog(const ViewLog&) = delete;
    ViewLog& operator=(const ViewLog&) = delete;
    int rescales = 0, sectionScales = 0;
};

// Words a file may hold where a number belongs that are no number the
// program can keep: NaN, the infinities, beyond single precision, the "*"
// with which a column file marks a missing reading, the program's own
// missing value, which is no position, and the station labels of a survey
// sheet, which Fortran input would read as 1500E+001 and 250E-001.
inline constexpr std::array<std::string_view, 9> kUnusableWords = {
    "NaN", "INF", "-INFINITY", "1.0E+39", "-1.0E+39", "*", "1.0E+20", "1500+001", "250-001"};

// A line of `count` numbers (7, 14, ...) with WORD in place of the one in
// `column` (from 1), each followed by a blank.
inline std::string lineWithWord(int count, int column, std::string_view word) {
    std::string line;
    for (int k = 1; k <= count; ++k)
        line += (k == column ? std::string(word) : std::to_string(7 * k)) + " ";
    return line;
}
// Whether a reading takes WORD for the missing value, where its format lets a
// reading be missing.
inline bool meansMissing(std::string_view word) {
    return word == "NaN" || word == "*" || word == "1.0E+20";
}

// A profile as the new-profile dialogs leave the next free slot.
model::ProfileLine newSlot(int ielev = 1);

// A database of 100 slots holding `count` profiles.
std::unique_ptr<model::ProfileDatabase> database(int count = 0);

// A gravity import of the file offered, as the column import (into a new
// profile) or the XYZ import (into an empty database) reads it.
struct GravityImport {
    explicit GravityImport(bool xyz);
    bool xyz;
    model::ProfileLine profile = newSlot();
    std::unique_ptr<model::ProfileDatabase> db = database();
    int status = 99;
    // The profile read: the XYZ import's first; ask db->NPROF first.
    const model::ProfileLine& line() const { return xyz ? db->profile(1) : profile; }
};

// Restores the column choices and rows of the view settings when it ends.
class SettingsGuard {
  public:
    SettingsGuard();
    ~SettingsGuard();
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;
};

// What a test of an import or export stands in: the view settings kept, a
// folder of its own, the messages told, and the toolkit, dialogs and views
// answered as a user would.
struct ImportWorld {
    SettingsGuard settings;
    TempFolder folder;
    MessageLog log;
    FakeToolkit toolkit;
    FakeDialog dialog;
    ViewLog views;
};

// The lines of a text, split at CR LF (true when every line had it).
std::vector<std::string> crlfLines(const std::string& text, bool& allCrLf);
// The lines of a file the program wrote, every one ended by CR LF.
std::vector<std::string> crlfLinesOf(const std::string& path);

}  // namespace files_test

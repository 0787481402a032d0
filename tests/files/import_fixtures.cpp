/*
 * Stands in for the dialog manager and the view routines during import tests, and builds the
 * profiles, databases and imports those tests start from. FakeDialog and ViewLog each replace the
 * program's global call tables when constructed and restore them when destroyed. While a
 * FakeDialog lives, every dialog the code loads reads from and writes to its maps. The `user`
 * callback runs when a dialog is shown, acting as the person at the keyboard. crlfLines and
 * crlfLinesOf check that a written file ends each line with CR LF.
 */
#include "import_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "files/column_import.h"
#include "files/dialog_calls.h"
#include "files/view_services.h"
#include "files/xyz_import.h"
#include "files/view_settings.h"
#include "model/session_state.h"
#include "test_support.h"

namespace files_test {

namespace {

// What the dialog manager reads from an empty integer field.
constexpr int kEmptyFieldInteger = -999;

// Field defaults of the dialog templates.
std::map<int, int> templateIntegers(int id) {
    // An unknown dialog id gives an empty map, so each field then reads as 0 through
    // `integers[f]`.
    if (id == 182)
        return {{1275, 1}, {1277, 2}, {1281, 3}, {1280, 4},
                {1283, 5}, {1245, 0}, {1047, 1}, {1049, 1000}};
    if (id == 147) return {{1227, 1}, {1226, 2}, {1225, 0}, {1047, 1}, {1049, 1000}};
    return {};
}

}  // namespace

FakeDialog::FakeDialog() {
    auto& d = files::dialogCalls();
    // Each load replaces the integers with the template's defaults and resets two check boxes, so
    // edits made in an earlier dialog do not carry over.
    d.DlgLoad = [this](int id) {
        loaded.push_back(id);
        integers = templateIntegers(id);
        checks = {{1046, 0}, {1048, 0}};
        return true;
    };
    d.DlgPutInteger = [this](int f, int v) { integers[f] = v; };
    d.DlgPutString = [this](int f, std::string_view t) { texts[f] = std::string(t); };
    d.DlgFieldState = [this](int f, int s) { states[f] = s; };
    d.DlgPutCheckBox = [this](int f, int s) { checks[f] = s; };
    // `user` runs after the load has filled in the defaults, so the values it sets override the
    // template values.
    d.DlgShow = [this](int, int, int, int) {
        ++shows;
        if (user) user(*this);
    };
    d.DialogInfoQuery = [this](int selector) { return selector == 1 ? button : 0; };
    d.DlgGetInteger = [this](int f, int& v) {
        // An emptied field reads as -999 whatever is stored for it; a field never set reads as 0,
        // because `operator[]` inserts it.
        v = emptied.count(f) ? kEmptyFieldInteger : integers[f];
    };
    d.DlgGetCheckBox = [this](int f, int& s) { s = checks[f]; };
    d.DlgPutMenu = [this](int f, std::span<const std::string> o, int selected) {
        options[f].assign(o.begin(), o.end());
        menus[f] = selected;
    };
    d.DlgGetMenu = [this](int f, int& selected) { selected = menus[f]; };
    d.DlgHide = [this] { ++hides; };
    d.DlgOnListChange = [this](std::function<void(int)> handler) { onListChange = std::move(handler); };
    // Reports the first emptied field in the order the caller gives and counts one refusal. For
    // example, fields {1275, 1277} with 1277 emptied return 1277 and make `refusals` 1; with none
    // emptied the result is 0.
    d.FieldRefusingNumber = [this](std::span<const int> fields) {
        const auto refused = std::find_if(fields.begin(), fields.end(), [this](int f) { return emptied.count(f) > 0; });
        if (refused == fields.end()) return 0;
        ++refusals;
        return *refused;
    };
}

void FakeDialog::chooseColumns(int e, int n, int z, int d, int v, int sixth) {
    // The values are captured by copy so they outlive this call, and any earlier `user` is
    // replaced.
    user = [=](FakeDialog& dlg) {
        dlg.integers[1275] = e;
        dlg.integers[1277] = n;
        dlg.integers[1281] = z;
        dlg.integers[1280] = d;
        dlg.integers[1283] = v;
        dlg.integers[1245] = sixth;
    };
}

void FakeDialog::chooseOption(int field, int option) {
    // The selection is stored before the handler runs, so a handler that calls DlgGetMenu sees the
    // new option.
    menus[field] = option;
    if (onListChange) onListChange(field);
}

FakeDialog::~FakeDialog() {
    files::resetDialogCalls();
}

ViewLog::ViewLog() {
    auto& v = files::viewServices();
    v.DATARESCALEPL = [this](model::ProfileLine&) { ++rescales; };
    v.SCALE_BY = [this](util::AxisRecord&, model::PolygonModel&, model::ProfileLine&) {
        ++sectionScales;
    };
}

ViewLog::~ViewLog() {
    files::resetViewServices();
}

model::ProfileLine newSlot(int ielev) {
    model::ProfileLine p = model::profileTemplate();
    p.DTYPE = std::string_view("Gravity Data");
    p.DUNIT[0] = std::string_view("mgal");
    p.XUNIT = std::string_view("M");
    p.ZUNIT = std::string_view("M");
    p.IELEV = ielev;
    return p;
}

std::unique_ptr<model::ProfileDatabase> database(int count) {
    auto db = std::make_unique<model::ProfileDatabase>();
    model::allocateDatabase(*db);
    db->NPROF = count;
    return db;
}

// The import runs during construction, after the member initializers have set up `profile`, `db`
// and `status` to 99.
GravityImport::GravityImport(bool xyzImport) : xyz(xyzImport) {
    if (xyz)
        files::XYZINGRAVMAGVLF(*db, status, "Grav");
    else
        files::ACIINGRAVMAGVLF(profile, status, "Grav");
}

SettingsGuard::SettingsGuard() {
    // Resetting on entry as well as on exit keeps a test from seeing settings left behind by an
    // earlier one.
    files::viewSettings().reset();
    model::resetSessionState();
}

SettingsGuard::~SettingsGuard() {
    files::viewSettings().reset();
    model::resetSessionState();
}

// For example, "a\r\nb\n" gives {"a", "b"} with allCrLf false. A last line without a newline also
// clears allCrLf. An empty text gives no lines and leaves allCrLf true.
std::vector<std::string> crlfLines(const std::string& text, bool& allCrLf) {
    std::vector<std::string> lines;
    allCrLf = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            allCrLf = false;
            lines.push_back(text.substr(start));
            break;
        }
        // Checking `end == start` first keeps `text[end - 1]` from reading before the start of the
        // text.
        if (end == start || text[end - 1] != '\r') {
            allCrLf = false;
            lines.push_back(text.substr(start, end - start));
        } else {
            lines.push_back(text.substr(start, end - start - 1));
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> crlfLinesOf(const std::string& path) {
    bool crlf = false;
    std::vector<std::string> lines = crlfLines(readText(path), crlf);
    // EXPECT_TRUE does not stop the test on failure, so the lines are still returned for further
    // checks.
    EXPECT_TRUE(crlf) << path;
    return lines;
}

}  // namespace files_test

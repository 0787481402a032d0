// Every number field and every number column of an editor's grid, dialog by
// dialog as the program's resources list them and as its source builds them
// in code (the page set-up's margins), holding typing that is no
// number, a number beyond its range or nothing, left by every way out of
// one list: each says why once in the field's words, keeps the focus and the
// typing, and changes nothing else the dialog shows, no pop-up opened.
//
// A first run of the program opens each dialog and reads what the table
// needs of it (which fields show, their ranges, the grids' rows); the
// second plays the cells.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "code_built_dialogs.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/resources/resource_api.h"
#include "platform/robot/finder.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "views/view_properties_fields.h"

namespace shell::test {
namespace {

constexpr win::WORD kDialogType = 5;
constexpr const char* kMapTitle = "View Properties - Map";
constexpr const char* kData = "Gravity/Magnetics Data Entry/Edit";
constexpr const char* kNumber = "Get Floating Point Number";

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isNumberClass(const std::string& c) { return c == "integeredit" || c == "integerspin" || c == "realedit"; }
bool isIntegerClass(const std::string& c) { return c == "integeredit" || c == "integerspin"; }

// The resources' dialogs holding a number field or a grid: their controls.
struct Listed {
    std::vector<int> all;     // every control
    std::vector<int> fields;  // number fields
    std::set<int> integers;   // of them, those of whole numbers
    std::vector<int> grids;
    std::vector<int> combos;  // drop-down lists
};

std::map<int, Listed> listedDialogs() {
    std::map<int, Listed> out;
    for (const win::ResourceEntry* e : win::resourcesOfType(kDialogType)) {
        win::dialogs::DialogTemplate t;
        if (e->name || !win::dialogs::parseTemplate(e->data, t)) continue;
        Listed l;
        for (const auto& item : t.items) {
            const std::string c = lower(item.className);
            l.all.push_back(item.id);
            if (isNumberClass(c)) l.fields.push_back(item.id);
            if (isIntegerClass(c)) l.integers.insert(item.id);
            if (c == "vorariz") l.grids.push_back(item.id);
            if (c == "combobox") l.combos.push_back(item.id);
        }
        if (!l.fields.empty() || !l.grids.empty()) out[e->nameId] = l;
    }
    return out;
}

// The number fields of the dialogs the program builds in code, found in its
// source: by the file that makes the dialog's template (its name without
// ".cpp"), the names of the items laid out as number fields (ES_NUMBER, or
// of the class the program's number fields take there).
std::map<std::string, std::set<std::string>> codeNumberFields() {
    static const std::regex numberClass(R"((\w+)\s*=\s*commdlg::numberFieldClass\(\))");
    std::map<std::string, std::set<std::string>> all;
    for (const CodeBuiltDialog& d : codeBuiltDialogs()) {
        std::smatch m;
        const std::string number = std::regex_search(d.text, m, numberClass) ? m[1].str() : "";
        for (const CodeBuiltItem& i : d.items)
            if (i.className == number || i.style.find("ES_NUMBER") != std::string::npos)
                all[d.name].insert(i.id);
    }
    return all;
}

// How a dialog is opened, and, for a page of a tabbed dialog, the page.
struct Opening {
    int dialog;
    const char* title;
    void (*open)(Script&);
    int page = 0;             // the page's template when the fields are a page's
    const char* under = nullptr;  // a dialog the opening leaves beneath it
    int line = 1;             // the profile line it is opened for
};

constexpr const char* kProperties = "View Properties";
constexpr const char* kNewProfile = "New Profile Parameters";
constexpr const char* kBackground = "Edit Background";
constexpr const char* kRegionalColumns = "Flat ASCII File Columns";

void openMap(Script& s) {
    s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
}
void openMapEasting(Script& s) {
    openMap(s);
    s.clickAt([] { return tabOf(kMapTitle, IDC_MAPTABS, 1); });
}
void openColumns(Script& s) { importXyzGravity(s, "SURVEY.XYZ"); }
void openInteger(Script& s) { chooseProfileMenu(s, "Edit", "Body"); }
void openBody(Script& s) {
    chooseProfileMenu(s, "Edit", "Body");
    typeInto(s, "Get Integer", IDC_INTEGERVALUE, "1");
    clickField(s, "Get Integer", win::IDOK);
}
void openData(Script& s) { chooseProfileMenu(s, "Edit", "Data"); }
void openNumber(Script& s) {
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, 6, 1); });
    clickField(s, kData, IDC_MULTIPLYBY);
}
void openModel(Script& s) { chooseProfileMenu(s, "Edit", "Model Parameters"); }
void openRegional(Script& s) { chooseProfileMenu(s, "Edit", "Regional"); }
void openGeometry(Script& s) { chooseProfileMenu(s, "Edit", "Geometry"); }
void openFill(Script& s) { chooseProfileMenu(s, "View", "Color Fill Properties"); }
void openColours(Script& s) { chooseMenu(s, "View", "Colors"); }
// The section's background, between the bodies and above the layer.
void openBackground(Script& s) { popupItem(s, atModel(200, -50), "Edit Background Properties"); }
void openProfileTab(Script& s, int tab) {
    chooseProfileMenu(s, "View", "Properties");
    s.clickAt([tab] { return tabOf(kProperties, IDC_PROFILETABS, tab); });
}
void openDistance(Script& s) { openProfileTab(s, 0); }
void openField(Script& s) { openProfileTab(s, 1); }
void openElevation(Script& s) { openProfileTab(s, 2); }
void openNewProfile(Script& s, const char* kind) {
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("New");
    s.clickMenuItem("Profile");
    s.clickMenuItem(kind);
}
void openNewGravity(Script& s) { openNewProfile(s, "Gravity Profile"); }
void openNewMagnetics(Script& s) { openNewProfile(s, "Magnetics Profile"); }
void openRegionalColumns(Script& s) {
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "Regional Data"}, "ASCII Data File", "REGIONAL.DAT");
}

// The main window's File > Print: the printer's page set-up.
void openPageSetup(Script& s) {
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Print");
}

// The fixture's lines: gravity, magnetics, and gravity with its sensor
// given at each station.
constexpr int kGravity = 1, kMagnetics = 2, kSensor = 3;

const Opening kOpenings[] = {
    {IDD_MAPPROPERTIES, kMapTitle, openMap},
    {IDD_NORTHINGPAGE, kMapTitle, openMap, IDD_NORTHINGPAGE},
    {IDD_EASTINGPAGE, kMapTitle, openMapEasting, IDD_EASTINGPAGE},
    {IDD_XYZCOLUMNS, "XYZ File Columns", openColumns},
    {IDD_NEWGRAVITY, kNewProfile, openNewGravity},
    {IDD_NEWMAGNETICS, kNewProfile, openNewMagnetics},
    {IDD_INTEGER, "Get Integer", openInteger},
    {IDD_NUMBER, kNumber, openNumber, 0, kData},
    {IDD_BODYGRAV, "Edit Body", openBody},
    {IDD_DATAEDIT, kData, openData},
    {IDD_MODELPARAMSGRAV, "Edit Model Parameters", openModel},
    {IDD_BACKGROUNDGRAV, kBackground, openBackground},
    {IDD_REGIONAL, "Edit Regional Field", openRegional},
    {IDD_REGIONALCOLUMNS, kRegionalColumns, openRegionalColumns},
    {IDD_GEOMETRY, "Edit Profile/Strike Geometry", openGeometry},
    {IDD_COLORFILL, "Color Fill Properties", openFill},
    {IDD_PLOTCOLORS, "Plot Colors", openColours},
    {IDD_PROFILEPROPERTIES, kProperties, openDistance},
    {IDD_DISTANCEPAGE, kProperties, openDistance, IDD_DISTANCEPAGE},
    {IDD_DATAPAGE, kProperties, openField, IDD_DATAPAGE},
    {IDD_ELEVATIONPAGE, kProperties, openElevation, IDD_ELEVATIONPAGE},
    {IDD_BODYMAG, "Edit Body", openBody, 0, nullptr, kMagnetics},
    {IDD_MODELPARAMSMAG, "Edit Model Parameters", openModel, 0, nullptr, kMagnetics},
    {IDD_BACKGROUNDMAG, kBackground, openBackground, 0, nullptr, kMagnetics},
    {IDD_DATAEDITSENSOR, kData, openData, 0, nullptr, kSensor},
};

// The dialogs built in code with number fields: their source, their number
// fields by name and identifier, and the opening (a number of its own, below
// the resources').
struct CodeOpening {
    const char* source;
    std::vector<std::pair<std::string, int>> fields;
    Opening opening;
};
constexpr int kPageSetupRow = -1;
const CodeOpening kCodeOpenings[] = {
    {"page_setup",
     {{"kMarginLeft", win::kMarginLeft},
      {"kMarginTop", win::kMarginTop},
      {"kMarginRight", win::kMarginRight},
      {"kMarginBottom", win::kMarginBottom}},
     {kPageSetupRow, "Page Setup", openPageSetup}},
};
struct CodeLeftOut {
    const char* source;
    const char* why;
};
const CodeLeftOut kCodeLeftOut[] = {{"colour_dialog", "no command of the program opens it"}};

// A dialog built in code as it stands open: its controls, its number fields
// (named by its opening), its drop-down lists.
Listed listedOpen(const CodeOpening& c) {
    Listed l;
    const win::HWND d = dialogTitled(c.opening.title);
    for (win::HWND h = win::GetWindow(d, win::GW_CHILD); h; h = win::GetWindow(h, win::GW_HWNDNEXT)) {
        l.all.push_back(win::GetDlgCtrlID(h));
        char name[32] = {};
        win::GetClassNameA(h, name, sizeof name);
        if (lower(name) == "combobox") l.combos.push_back(win::GetDlgCtrlID(h));
    }
    for (const auto& f : c.fields)
        l.fields.push_back(f.second);
    return l;
}

// The dialogs of the resources the table does not open, and why.
struct LeftOut {
    int dialog;
    const char* why;
};
const LeftOut kLeftOut[] = {
    {IDD_SECTIONDISPLAY, "no command opens it"},
    {IDD_PRINTFONT, "no command opens it"},
    {IDT_DATASENSORCOLUMNS, "a grid's column template, played as the grid's columns"},
    {IDT_DATACOLUMNS, "a grid's column template, played as the grid's columns"},
    {IDT_BODYGRAVCOLUMNS, "a grid's column template, played as the grid's columns"},
    {IDT_BODYMAGCOLUMNS, "a grid's column template, played as the grid's columns"},
    {IDT_MODELGRAVCOLUMNS, "a grid's column template, played as the grid's columns"},
    {IDT_MODELMAGCOLUMNS, "a grid's column template, played as the grid's columns"},
    {IDT_REGIONALCOLUMNS, "a grid's column template, played as the grid's columns"},
};

// The opening of a dialog from the line the last one left current: the
// line is chosen first from the main window's list when it is another.
void openFrom(Script& s, int& line, const Opening& o) {
    if (o.line != line) {
        s.clickOn(profileList);
        for (int i = line; i != o.line; i += o.line > line ? 1 : -1)
            s.key(o.line > line ? win::VK_DOWN : win::VK_UP);
        s.key(win::VK_RETURN);
        s.check([o] { ASSERT_EQ(currentProfile(), o.line) << o.title; });
        line = o.line;
    }
    o.open(s);
}

// SITE.TQM: the two lines of the model fixture, the magnetic line's model
// of three bodies (rows for a grid's keys to move between), and a third
// line whose sensor is given at each station; a survey to import, a
// regional to import.
void writeFixture(const fs::path& dir) {
    model::ProfileDatabase db;
    fillTwoLines(db);
    model::PolygonModel& m = db.profile(kMagnetics).MODEL;
    addBody(m, {{250, 350, 350, 250}, {-20, -20, -80, -80}, false, 0.01f});
    addBody(m, {{150, 250, 250, 150}, {-100, -100, -150, -150}, false, 0.02f});
    model::FDAREA(m);
    bool changed = false;
    model::BOLEVL(m, changed);
    model::ProfileLine& p = db.profile(kSensor);
    fillProfile(p, true);
    p.PNAME.assign("Sensor Line");
    p.IELEV = 3;
    for (int k = 1; k <= p.NSTA; ++k)
        p.NORT(k) = 7000.0f;
    p.NFIRST = p.NLAST = 7000.0f;
    db.name(kSensor) = model::listName(p.PNAME);
    db.NPROF = 3;
    saveDatabase(db, "SITE");
    std::ofstream(dir / "SURVEY.XYZ") << "5000 100 20 0 1.5\n5050 100 21 50 1.7\n";
    std::ofstream(dir / "REGIONAL.DAT") << "0 1.0\n200 1.2\n400 1.4\n";
}

// From here the toolkit's own dialogs (its grid editor window's and its
// output drivers' options), which the program never opens.
constexpr int kToolkitDialogs = 32000;

// What the first run reads of a field or a grid's number column.
struct Played {
    int id = 0;          // the field, or the grid
    int column = 0;      // the grid's column (from 1), 0 for a field
    bool integer = false;
    bool spin = false;
    bool ranged = false;
    double minimum = 0.0, maximum = 0.0;
    bool scrolls = false;     // a grid's rows beyond those in view
    bool lastColumn = false;  // the grid's last column, where Tab ends
};

struct Surveyed {
    std::vector<Played> played;
    std::vector<std::string> notPlayed;  // a field greyed or hidden when opened, a grid of too few rows
    int grid = 0;                        // a grid of the dialog, to press on beside a field
    int other = 0;                       // another control to click
    int combo = 0;                       // a drop-down list to press on
    bool ok = false;                     // an OK button to click
};

win::HWND dialogOf(const Opening& o) {
    return o.page ? tk::dialogWindowOf(o.page) : dialogTitled(o.title);
}
win::HWND controlOf(const Opening& o, int id) { return win::GetDlgItem(dialogOf(o), id); }
// A page's OK is its tabbed dialog's.
win::HWND okOf(const Opening& o) { return win::GetDlgItem(dialogTitled(o.title), win::IDOK); }

bool usable(win::HWND h) { return h && win::IsWindowVisible(h) && win::IsWindowEnabled(h); }

Surveyed survey(const Opening& o, const Listed& l) {
    Surveyed v;
    for (int id : l.grids) {
        tk::GridRecord* g = tk::gridRecordOfWindow(controlOf(o, id));
        if (!g || !usable(controlOf(o, id)) || g->readOnly()) {
            v.notPlayed.push_back("grid " + std::to_string(id) + ": greyed, hidden or read-only when opened");
            continue;
        }
        if (!v.grid) v.grid = id;
        if (g->rowCount < 3) {
            v.notPlayed.push_back("grid " + std::to_string(id) + ": fewer than three rows to move between");
            continue;
        }
        for (int c = 0; c < g->columnCount; ++c) {
            const tk::GridColumnRecord& col = g->columns[static_cast<std::size_t>(c)];
            if (col.kind != tk::KindReal && col.kind != tk::KindInteger) continue;
            if (col.settings.readOnly) {
                v.notPlayed.push_back("grid " + std::to_string(id) + " column " + std::to_string(c + 1) +
                                      ": read-only, no typing to refuse");
                continue;
            }
            Played p{id,
                     c + 1,
                     col.kind == tk::KindInteger,
                     false,
                     col.settings.minimum <= col.settings.maximum,
                     col.settings.minimum,
                     col.settings.maximum,
                     g->rowCount > g->visibleRows,
                     c + 1 == g->columnCount};
            v.played.push_back(p);
        }
    }
    for (int id : l.fields) {
        const win::HWND h = controlOf(o, id);
        const tk::FieldRecord* r = h ? tk::fieldRecordOf(h) : nullptr;
        if (!r || !usable(h) || (win::GetWindowLongA(h, win::GWL_STYLE) & win::ES_READONLY)) {
            v.notPlayed.push_back("field " + std::to_string(id) + ": greyed, hidden or read-only when opened");
            continue;
        }
        if (!v.other) v.other = id;
        v.played.push_back({id, 0, l.integers.count(id) > 0, r->buddy && usable(r->buddy), r->hasRange(),
                            r->minimum, r->maximum});
    }
    for (int id : l.combos)
        if (!v.combo && usable(controlOf(o, id))) v.combo = id;
    v.ok = usable(okOf(o));
    return v;
}

// The typings a field is played with.
struct Typing {
    const char* kind;
    std::string text;
};

std::string numberText(double v, bool integer) {
    char buf[40];
    if (integer) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.6G", v);
    return buf;
}

// Beyond the range: below its lower end where that is near, else above.
std::vector<Typing> typingsOf(const Played& p) {
    std::vector<Typing> t{{"no number", "-"}};
    if (!p.ranged) return t;
    const double beyond = p.minimum > -1.0E9 ? p.minimum - std::max(1.0, std::abs(p.minimum))
                                             : p.maximum + std::max(1.0, std::abs(p.maximum));
    t.push_back({"beyond its range", numberText(beyond, p.integer)});
    if (!p.column) t.push_back({"emptied", ""});
    return t;
}

// The words a refusal says for a typing.
void expectWords(const std::string& told, const Typing& t, const std::string& name) {
    if (t.text == "-") {
        EXPECT_EQ(told, "Please enter a valid number instead of \"-\"") << name;
        return;
    }
    EXPECT_EQ(told.rfind("Please enter a number from ", 0), 0u) << name << ": " << told;
    if (t.text.empty())
        EXPECT_EQ(told.find(" instead of "), std::string::npos) << name << ": " << told;
    else
        EXPECT_TRUE(told.ends_with(" instead of \"" + t.text + "\"")) << name << ": " << told;
}

enum class Way { Tab, ShiftTab, Up, Down, Enter, ClickOk, ClickOther, ComboPress, SpinArrow, ClickCell, RightCell, Header, Wheel };

const char* nameOf(Way w) {
    static const char* const names[] = {"Tab",
                                        "Shift+Tab",
                                        "Up",
                                        "Down",
                                        "Enter",
                                        "a click on OK",
                                        "a click on another control",
                                        "a press on a drop-down list",
                                        "a click on its spin arrow",
                                        "a click on a cell",
                                        "a right click on a cell",
                                        "a click on a header",
                                        "the wheel over the grid"};
    return names[static_cast<int>(w)];
}

constexpr Way kWays[] = {Way::Tab,        Way::ShiftTab,   Way::Up,        Way::Down,      Way::Enter,
                         Way::ClickOk,    Way::ClickOther, Way::ComboPress, Way::SpinArrow, Way::ClickCell,
                         Way::RightCell,  Way::Header,     Way::Wheel};

// Whether a way out is a door of this field: the arrows move a grid's
// current cell and move nothing in a plain field; a spin field's steps
// (its arrows, Up and Down) step a number, in range or beyond it, into its
// range as typing does, and refuse only typing that is no number.
bool isDoor(Way w, const Played& p, const Typing& t, const Surveyed& v) {
    const bool stepRefused = p.spin && t.text == "-";
    switch (w) {
        case Way::Tab:
            // Tab in a grid's last column moves nothing: the grid's end.
            return !p.lastColumn;
        case Way::Up:
        case Way::Down:
            return p.column || stepRefused;
        case Way::SpinArrow:
            return stepRefused;
        case Way::ClickOk:
            return v.ok;
        case Way::ClickOther:
            return v.other && v.other != p.id;
        case Way::ComboPress:
            return v.combo != 0;
        case Way::ClickCell:
        case Way::RightCell:
        case Way::Header:
            return v.grid != 0;
        case Way::Wheel:
            // Over a grid beside a field the wheel turns the field's window,
            // which has the keys, and moves nothing; nor over a grid whose
            // rows are all in view.
            return p.column != 0 && p.scrolls;
        default:
            return true;
    }
}

// The cell typed into is in the second row, so that Up and Down both
// move; another cell is in the third.
constexpr int kTypedRow = 2;
win::POINT otherCell(const Opening& o, const Played& p, int grid) {
    return gridCell(dialogOf(o), grid, p.column == 2 ? 3 : 2, kTypedRow + 1);
}

void leave(Script& s, const Opening& o, const Played& p, const Surveyed& v, Way w) {
    const int grid = p.column ? p.id : v.grid;
    switch (w) {
        case Way::Tab:
            s.key(win::VK_TAB);
            break;
        case Way::ShiftTab:
            s.chord({win::VK_SHIFT, win::VK_TAB});
            break;
        case Way::Up:
            s.key(win::VK_UP);
            break;
        case Way::Down:
            s.key(win::VK_DOWN);
            break;
        case Way::Enter:
            s.key(win::VK_RETURN);
            break;
        case Way::ClickOk:
            s.clickOn([o] { return okOf(o); });
            break;
        case Way::ClickOther:
            s.clickOn([o, v] { return controlOf(o, v.other); });
            break;
        case Way::ComboPress:
            s.clickOn([o, v] { return controlOf(o, v.combo); });
            break;
        case Way::SpinArrow:
            s.clickAt([o, p] {
                const win::RECT r = win::robot::screenRect(tk::fieldRecordOf(controlOf(o, p.id))->buddy);
                return win::POINT{(r.left + r.right) / 2, r.top + (r.bottom - r.top) / 4};
            });
            break;
        case Way::ClickCell:
            s.clickAt([o, p, grid] { return otherCell(o, p, grid); });
            break;
        case Way::RightCell:
            s.clickAt([o, p, grid] { return otherCell(o, p, grid); }, win::robot::Button::Right);
            break;
        case Way::Header:
            s.clickAt([o, p, grid] { return gridHeader(dialogOf(o), grid, p.column == 2 ? 3 : 2); });
            break;
        case Way::Wheel:
            s.wheelAt([o, grid] { return win::robot::centreOf(tk::gridRecordOfWindow(controlOf(o, grid))->cellArea); },
                      -120);
            break;
    }
}

// What the dialog shows beside the field played: every control's text and
// every grid's cells, current cell, lit block and rows in view, every
// drop-down list's state.
struct Shown {
    std::vector<std::string> texts;
    std::vector<GridState> grids;
    std::vector<win::LRESULT> dropped;
    bool operator==(const Shown&) const = default;
};

Shown shownOf(const Opening& o, const Listed& l, const Played& p) {
    Shown s;
    for (int id : l.all)
        if (p.column || id != p.id) s.texts.push_back(win::robot::windowText(controlOf(o, id)));
    for (int g : l.grids)
        s.grids.push_back(stateOf(o.title, g));
    for (int c : l.combos)
        s.dropped.push_back(win::SendMessageA(controlOf(o, c), win::CB_GETDROPPEDSTATE, 0, 0));
    return s;
}

// The field's window that holds the typing: the field, or the cell's editor.
win::HWND typingWindow(const Opening& o, const Played& p) {
    if (!p.column) return controlOf(o, p.id);
    tk::GridRecord* g = tk::gridRecordOfWindow(controlOf(o, p.id));
    return g && g->editor ? g->editor->window() : nullptr;
}

void typeIntoPlayed(Script& s, const Opening& o, const Played& p, const Typing& t) {
    if (p.column)
        s.clickAt([o, p] { return gridCell(dialogOf(o), p.id, p.column, kTypedRow); });
    else
        s.clickOn([o, p] { return controlOf(o, p.id); });
    s.chord({win::VK_CONTROL, 'A'});
    if (t.text.empty())
        s.key(win::VK_DELETE);
    else
        s.text(t.text);
}

void closeDialog(Script& s, const Opening& o) {
    clickField(s, o.title, win::IDCANCEL);
    if (o.under) clickField(s, o.under, win::IDCANCEL);
    s.check([o] {
        EXPECT_FALSE(dialogTitled(o.title)) << o.title;
        if (o.under) {
            EXPECT_FALSE(dialogTitled(o.under)) << o.under;
        }
    });
}

TEST_F(ProgramTest, EveryNumberFieldOfEveryDialogRefusesAlikeAtEveryWayOut) {
    std::map<int, Listed> listed = listedDialogs();
    ASSERT_GT(listed.size(), 20u) << "the program's dialogs were not found";
    // Every dialog the source builds with a number field is opened or left
    // out, its number fields as the opening names them.
    const auto built = codeNumberFields();
    ASSERT_FALSE(built.empty()) << "no number field of a dialog built in code was found";
    for (const auto& [source, names] : built) {
        const auto opened = std::find_if(std::begin(kCodeOpenings), std::end(kCodeOpenings),
                                         [&](const CodeOpening& c) { return c.source == source; });
        const bool leftOut = std::any_of(std::begin(kCodeLeftOut), std::end(kCodeLeftOut),
                                         [&](const CodeLeftOut& c) { return c.source == source; });
        EXPECT_NE(opened != std::end(kCodeOpenings), leftOut)
            << source << ".cpp builds number fields: opened or left out, not both";
        if (opened == std::end(kCodeOpenings)) continue;
        std::set<std::string> named;
        for (const auto& f : opened->fields)
            named.insert(f.first);
        EXPECT_EQ(named, names) << source;
    }
    std::vector<Opening> openings(std::begin(kOpenings), std::end(kOpenings));
    for (const CodeOpening& c : kCodeOpenings)
        openings.push_back(c.opening);
    // The page set-up is File > Print's, on the printer of the tests.
    const fs::path prints = dir_ / "prints";
    fs::create_directories(prints);
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", prints.c_str(), 1);
    struct Unset {
        ~Unset() {
            ::unsetenv("PELK_PRINTER");
            ::unsetenv("PELK_PRINT_DIR");
        }
    } unset;
    // Every dialog of the resources with a number field or a grid is opened or left out, not both.
    std::set<int> named;
    for (const Opening& o : kOpenings)
        named.insert(o.dialog);
    for (const LeftOut& l : kLeftOut)
        EXPECT_TRUE(named.insert(l.dialog).second) << "dialog " << l.dialog << " both opened and left out";
    for (const auto& [id, l] : listed)
        EXPECT_TRUE(named.count(id) || id >= kToolkitDialogs) << "dialog " << id << " is neither opened nor left out";

    writeFixture(dir_);
    auto surveyed = std::make_shared<std::map<int, Surveyed>>();
    auto openListed = std::make_shared<std::map<int, Listed>>();
    {
        Script s;
        int line = kGravity;
        for (const Opening& o : kOpenings) {
            const Listed& l = listed.at(o.dialog);
            openFrom(s, line, o);
            s.check([o, l, surveyed] {
                ASSERT_TRUE(dialogTitled(o.title)) << o.title;
                (*surveyed)[o.dialog] = survey(o, l);
            });
            closeDialog(s, o);
        }
        for (const CodeOpening& c : kCodeOpenings) {
            openFrom(s, line, c.opening);
            s.check([&c, surveyed, openListed] {
                ASSERT_TRUE(dialogTitled(c.opening.title)) << c.opening.title;
                (*openListed)[c.opening.dialog] = listedOpen(c);
                (*surveyed)[c.opening.dialog] = survey(c.opening, openListed->at(c.opening.dialog));
            });
            closeDialog(s, c.opening);
        }
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    }
    ASSERT_EQ(surveyed->size(), openings.size());
    // A number field the program builds in code is one as its own are.
    for (const CodeOpening& c : kCodeOpenings)
        EXPECT_EQ(surveyed->at(c.opening.dialog).played.size(), c.fields.size())
            << c.opening.title << ": a number field not made as the program's own";
    listed.insert(openListed->begin(), openListed->end());
    resetAll();

    auto played = std::make_shared<int>(0);
    int cells = 0, fields = 0;
    std::set<Way> ways;
    Script s;
    int line = kGravity;
    for (const Opening& o : openings) {
        const Listed& l = listed.at(o.dialog);
        const Surveyed& v = surveyed->at(o.dialog);
        for (const std::string& n : v.notPlayed)
            std::cout << "not played: dialog " << o.dialog << " (" << o.title << ") " << n << "\n";
        for (const Played& p : v.played) {
            ++fields;
            for (const Typing& t : typingsOf(p)) {
                openFrom(s, line, o);
                typeIntoPlayed(s, o, p, t);
                for (const Way w : kWays) {
                    if (!isDoor(w, p, t, v)) continue;
                    ++cells;
                    ways.insert(w);
                    const std::string name = std::string(o.title) + " " + std::to_string(p.id) +
                                             (p.column ? " column " + std::to_string(p.column) : "") + ", " +
                                             t.kind + " \"" + t.text + "\", left by " + nameOf(w);
                    auto before = std::make_shared<Shown>();
                    auto window = std::make_shared<win::HWND>();
                    s.check([o, l, p, before, window] {
                        win::testing::resetMessageBoxes();
                        *before = shownOf(o, l, p);
                        *window = dialogOf(o);
                    });
                    s.answerMessageBox(win::IDOK);
                    leave(s, o, p, v, w);
                    s.check([o, l, p, t, name, before, window, played] {
                        ASSERT_TRUE(dialogTitled(o.title)) << name;
                        EXPECT_EQ(dialogOf(o), *window) << name << ": the dialog was closed and shown anew";
                        EXPECT_EQ(win::robot::openPopupMenus(), std::vector<win::HWND>{}) << name;
                        ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << name;
                        expectWords(lastMessage(), t, name);
                        const win::HWND h = typingWindow(o, p);
                        EXPECT_TRUE(h && win::GetFocus() == h) << name << ": the focus is on " << win::GetDlgCtrlID(win::GetFocus()) << " " << win::robot::windowText(win::GetFocus());
                        EXPECT_EQ(h ? win::robot::windowText(h) : "", t.text) << name;
                        EXPECT_TRUE(shownOf(o, l, p) == *before) << name << ": something else changed";
                        ++*played;
                    });
                }
                closeDialog(s, o);
            }
        }
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, cells);
    EXPECT_EQ(ways.size(), std::size(kWays)) << "a way out of the list was played nowhere";
    std::cout << "dialogs " << openings.size() << " opened (" << std::size(kCodeOpenings) << " built in code), "
              << std::size(kLeftOut) + std::size(kCodeLeftOut) << " left out (" << std::size(kCodeLeftOut)
              << " built in code); fields "
              << fields << "; ways out " << std::size(kWays) << "; cells " << cells << "\n";
}

}  // namespace
}  // namespace shell::test

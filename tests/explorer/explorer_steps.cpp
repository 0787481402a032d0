// The explorer's steps: what a user may do with what is on the screen now,
// chosen at random, written as one line, and played by the robot.
//
//   bar W I            click title I of window W's menu bar (W: main, prof, dlg)
//   item I LABEL       click item I of the innermost open pop-up menu
//   key VK / ctrl VK / shift VK
//   click W X Y B      click button B (0 left, 1 right) at client point X,Y of W
//   dclick W X Y       double click
//   drag W X0 Y0 X1 Y1 HOLD B   press, hold HOLD ms, move, release
//   wheel W X Y D
//   wait MS
//   at ID FX FY        click the front dialog's control ID at per-mille FX,FY of it
//   type ID TEXT       select all of control ID and type TEXT
//   cell ID FX FY TEXT click a grid cell, select all, type TEXT, Tab
//   clip ID FX FY VK   click control ID (a field or a grid cell), select all, Ctrl+VK
//   combo ID N         open combo box ID, N times down, Return
//   choose ID K        open combo box ID, Home, K times down, Return (choice K, from 0)
//   header ID ITEM     click item ITEM of grid ID's header (1 the first column: it lights the column)
//   gridwheel ID D     turn the wheel by D over grid ID's cells (negative scrolls down)
//   gridbar ID PART    click grid ID's vertical scroll bar: 0 its up arrow, 1 its down
//                      arrow, 2 its track just above the down arrow (a page down)
//   board N            another program copies a column of N numbers to the clipboard
//   sheet K            a spreadsheet copies cells to the clipboard (text K of spreadsheetText)
//   sheetfile SEED SEP ENC MARK EOL QUOTES
//                      the journey writes a sheet of its own numbers in that form and imports
//                      it by File > Import > ASCII Data File > Gravity Data (sheet-read)
//   rclick ID FX FY    right click on control ID at per-mille FX,FY of it (a grid's pop-up)
//   spin ID WAY        step spin field ID: 0 its up arrow, 1 its down arrow, 2 Up key, 3 Down key
//   close              click the front window's close box (a window without one is left alone)
//   quit / exit        File > Exit of the main window / its close box (the end of a journey)
//   restart            File > Exit, No to the save questions, and the program started again
//                      in the same folders (played by the journey's loop, explorer_run.cpp)

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "explorer.h"
#include "explorer_windows.h"
#include "model/profile_geometry.h"
#include "model/vertex_locks.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/robot/finder.h"
#include "platform/window/clock.h"
#include "platform/window/input_queue.h"
#include "platform/window/menu_internal.h"
#include "platform/window/clipboard_api.h"
#include "support/clipboard_text.h"
#include "shell/editing_test_support.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/numeric_edit.h"

namespace explorer {

namespace {

using shell::test::screenOfInches;

int pick(std::mt19937_64& rng, int n) {
    return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<std::uint64_t>(n));
}

template <typename T>
const T& oneOf(std::mt19937_64& rng, const std::vector<T>& v) {
    return v[static_cast<std::size_t>(pick(rng, static_cast<int>(v.size())))];
}

// Field values: good ones, edge ones and ones nobody can read.
const std::vector<std::string>& fieldValues() {
    static const std::vector<std::string> v = {
        "0", "1", "2.5", "-3", "10", "100", "1000", "0.001", "45", "2", "5", "-0.2", "2.67",
        "-1", "1e6", "-1e6", "360", "-90", "90", "99999", "0.0", "1e-30", "32767", "-32768",
        "", "-", "1e39", "-1e39", "abc", "1,5", "--1", "nan", "inf", " ", "12abc", "1e", "."};
    return v;
}

// Names typed into the file selector: the fixture folder's good, cut and
// junk files of every format, new names, and names of files that are not there.
const std::vector<std::string>& fileNames() {
    static const std::vector<std::string> v = {
        "SITE.TQM",       "BASIN.TQM",       "RICH.TQM",       "BASIN-GRAVITY.XYZ", "BASIN-MAGNETICS.XYZ",
        "LINE3-GRAVITY.DAT", "LINE3-GRAVITY.MDL", "LINE3-REGIONAL.DAT", "REGIONAL.DAT",
        "MODEL.MDL",      "LINE.ZAF",        "CUT.TQM",           "CUT.XYZ",
        "CUT.MDL",        "CUT.DAT",         "CUT.ZAF",           "JUNK.TQM",
        "JUNK.XYZ",       "JUNK.MDL",        "JUNK.DAT",          "JUNK.ZAF",
        "EMPTY.TQM",      "EMPTY.XYZ",       "MISSING.TQM",       "MISSING.XYZ",
        "NEW.TQM",        "OUT.XYZ",         "OUT.MDL",           "OUT.DAT",
        "OUT.PNG",        "OUT.WMF",         "OUT.PLT",           "OUT.DXF",
        "",               "NONAME",
        // What a reader may leave out, many times over: more survey lines
        // than a database has slots, survey lines without records, a model
        // whose vertices are free and locked; a model of more bodies than
        // an editor's grid holds.
        "MANY-LINES.XYZ", "EMPTY-LINES.XYZ", "FREE-LOCKED.MDL", "MANY-BODIES.TQM",
        // A regional field at every station.
        "STATION-REGIONAL.DAT",
        // A gravity gradient, gravity and magnetics together, a magnetic gradient.
        "KINDS.TQM",
        // Lines running north or west: a database, an older sibling file, a column file.
        "TURNED.TQM", "OLD.ZAF", "NORTH-GRAVITY.DAT"};
    return v;
}

const std::vector<int>& viewKeys() {
    static const std::vector<int> v = [] {
        std::vector<int> k;
        for (int c = 'A'; c <= 'Z'; ++c) k.push_back(c);
        for (int c = '0'; c <= '9'; ++c) k.push_back(c);
        for (int c : {win::VK_DELETE, win::VK_ESCAPE, win::VK_RETURN, win::VK_SPACE, win::VK_TAB,
                      win::VK_BACK, win::VK_INSERT, win::VK_HOME, win::VK_END, win::VK_PRIOR,
                      win::VK_NEXT, win::VK_LEFT, win::VK_RIGHT, win::VK_UP, win::VK_DOWN,
                      win::VK_ADD, win::VK_SUBTRACT})
            k.push_back(c);
        for (int f = win::VK_F1; f <= win::VK_F12; ++f) k.push_back(f);
        return k;
    }();
    return v;
}

win::POINT clientOfScreen(win::HWND client, win::POINT p) {
    win::ScreenToClient(client, &p);
    return p;
}

// A point of the page near enough to be on the screen: a layer's closing
// vertices lie far beyond either end of the section, where no pixel is.
bool nearThePage(float xin, float yin) {
    return std::fabs(xin) < 1000.0f && std::fabs(yin) < 1000.0f;
}

// Points of the profile window worth aiming at: vertices (those that lead
// others twice over), edge middles, body middles, pivots, data points, the
// middles, corners and arrow ends of labels, and anywhere.
std::vector<win::POINT> profileTargets(std::mt19937_64& rng) {
    std::vector<win::POINT> out;
    const win::HWND client = windowNamed("profc");
    if (!client) return out;
    const model::ProfileLine& p = shell::workingProfile();
    const util::AxisRecord& a = p.AXES[4];
    auto atModel = [&](float x, float z) {
        const float xin = util::PLOFX(x, a) + a.originX, yin = util::PLOFY(z, a) + a.originY;
        if (nearThePage(xin, yin)) out.push_back(clientOfScreen(client, screenOfInches(client, xin, yin)));
    };
    const model::PolygonModel& m = p.MODEL;
    for (int b = 1; b <= m.NBOD && m.IV1.has(b) && m.IV2.has(b); ++b) {
        float sx = 0, sz = 0;
        int n = 0;
        for (int v = m.IV1(b); v <= m.IV2(b) && m.XVRT.has(v); ++v) {
            atModel(m.XVRT(v), m.ZVRT(v));
            if (model::LOCKSPRESENT(m, v)) atModel(m.XVRT(v), m.ZVRT(v));
            const int w = v < m.IV2(b) ? v + 1 : m.IV1(b);
            if (m.XVRT.has(w)) atModel(0.5f * (m.XVRT(v) + m.XVRT(w)), 0.5f * (m.ZVRT(v) + m.ZVRT(w)));
            sx += m.XVRT(v);
            sz += m.ZVRT(v);
            ++n;
        }
        if (n) atModel(sx / static_cast<float>(n), sz / static_cast<float>(n));
        if (m.XPIVOT.has(b) && m.XPIVOT(b) != model::kNotSet) atModel(m.XPIVOT(b), m.ZPIVOT(b));
    }
    const util::AxisRecord& d = p.AXES[0];
    for (int k = 1; k <= p.NSTA && p.STAT.has(k) && p.DAT.has(k, 1); ++k) {
        const float xin = util::PLOFX(p.STAT(k), d) + d.originX, yin = util::PLOFY(p.DAT(k, 1), d) + d.originY;
        if (nearThePage(xin, yin)) out.push_back(clientOfScreen(client, screenOfInches(client, xin, yin)));
    }
    const model::LabelSet& l = p.LABELS;
    for (int k = 0; k < std::min(l.NLAB, model::kLabelLimit); ++k) {
        // A label lies on the data graph (1) or the model section (3).
        const util::AxisRecord& g = l.IWINDOW[k] == 1 ? p.AXES[0] : a;
        auto atGraph = [&](float x, float y) {
            const float xin = util::PLOFX(x, g) + g.originX, yin = util::PLOFY(y, g) + g.originY;
            if (nearThePage(xin, yin)) out.push_back(clientOfScreen(client, screenOfInches(client, xin, yin)));
        };
        atGraph(l.XCLAB[k], l.YCLAB[k]);
        atGraph(l.XCLAB[k] + 0.5f * l.WDLAB[k], l.YCLAB[k] + 0.5f * l.HILAB[k]);
        atGraph(l.XARRO[k], l.YARRO[k]);
    }
    win::RECT r{};
    win::GetClientRect(client, &r);
    for (int i = 0; i < 6; ++i)
        out.push_back({pick(rng, std::max(1L, static_cast<long>(r.right))),
                       pick(rng, std::max(1L, static_cast<long>(r.bottom)))});
    return out;
}

// Points of the map: the ends and middles of the profile lines, and anywhere.
std::vector<win::POINT> mapTargets(std::mt19937_64& rng) {
    std::vector<win::POINT> out;
    const win::HWND client = windowNamed("mainc");
    if (!client) return out;
    const util::AxisRecord& a = shell::mainLoop().MapAxis;
    const model::ProfileDatabase& db = shell::database();
    auto atMap = [&](float e, float n) {
        const float xin = util::PLOFX(e, a) + a.originX, yin = util::PLOFY(n, a) + a.originY;
        if (nearThePage(xin, yin)) out.push_back(clientOfScreen(client, screenOfInches(client, xin, yin)));
    };
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i) {
        const model::LineEnds e = model::lineEnds(db.profile(i));
        atMap(e.eastFirst, e.northFirst);
        atMap(e.eastLast, e.northLast);
        atMap(0.5f * (e.eastFirst + e.eastLast), 0.5f * (e.northFirst + e.northLast));
    }
    win::RECT r{};
    win::GetClientRect(client, &r);
    for (int i = 0; i < 4; ++i)
        out.push_back({pick(rng, std::max(1L, static_cast<long>(r.right))),
                       pick(rng, std::max(1L, static_cast<long>(r.bottom)))});
    return out;
}

// Only points a user can reach: on the window or just beside it.
std::vector<win::POINT> onWindow(win::HWND client, std::vector<win::POINT> points) {
    win::RECT r{};
    win::GetClientRect(client, &r);
    std::erase_if(points, [&](const win::POINT& p) {
        return p.x < -20 || p.y < -20 || p.x > r.right + 20 || p.y > r.bottom + 20;
    });
    return points;
}

std::string pointStep(const std::string& verb, const std::string& window, win::POINT p) {
    return verb + " " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y);
}

std::string gestureStep(std::mt19937_64& rng, const std::string& window,
                        const std::vector<win::POINT>& targets) {
    const win::POINT p = oneOf(rng, targets);
    const int roll = pick(rng, 100);
    if (roll < 30) return pointStep("click", window, p) + " 0";
    if (roll < 55) return pointStep("click", window, p) + " 1";
    if (roll < 62) return pointStep("dclick", window, p);
    if (roll < 67) return pointStep("wheel", window, p) + (pick(rng, 2) ? " 120" : " -120");
    // A drag: a vertex, body, label or pivot dragged, or a rubber box.
    win::POINT q = pick(rng, 2) ? oneOf(rng, targets)
                                : win::POINT{p.x + pick(rng, 81) - 40, p.y + pick(rng, 81) - 40};
    static const std::array<int, 4> holds = {0, 100, 250, 700};
    return pointStep("drag", window, p) + " " + std::to_string(q.x) + " " + std::to_string(q.y) +
           " " + std::to_string(holds[static_cast<std::size_t>(pick(rng, 4))]) + " " +
           (pick(rng, 4) == 0 ? "1" : "0");
}

std::string keyStep(std::mt19937_64& rng) {
    const int vk = oneOf(rng, viewKeys());
    const int roll = pick(rng, 10);
    if (roll == 0) {
        static const std::vector<int> ctrl = {'C', 'V', 'X', 'Z', 'Y', 'A', 'S', 'O', 'N', 'P'};
        return "ctrl " + std::to_string(oneOf(rng, ctrl));
    }
    if (roll == 1) return "shift " + std::to_string(vk);
    return "key " + std::to_string(vk);
}

std::string barStep(std::mt19937_64& rng, const std::string& window) {
    const win::HMENU menu = win::GetMenu(windowNamed(window));
    const int n = win::GetMenuItemCount(menu);
    if (n <= 0) return keyStep(rng);
    return "bar " + window + " " + std::to_string(pick(rng, n));
}

// A click on a random point of a control of a frame (tool bar, profile list, status bar).
std::string frameControlStep(std::mt19937_64& rng, const std::string& window) {
    std::vector<win::HWND> controls;
    for (win::HWND c : controlsOf(windowNamed(window)))
        if (c != windowNamed(window == "main" ? "mainc" : "profc")) controls.push_back(c);
    if (controls.empty()) return keyStep(rng);
    const win::HWND c = oneOf(rng, controls);
    win::RECT r{};
    win::GetClientRect(c, &r);
    win::POINT p{pick(rng, std::max(1L, static_cast<long>(r.right))),
                 pick(rng, std::max(1L, static_cast<long>(r.bottom)))};
    win::ClientToScreen(c, &p);
    win::ScreenToClient(windowNamed(window), &p);
    return pointStep("click", window, p) + " 0";
}

std::string itemLabel(const win::detail::Menu& m, int i) {
    return win::detail::labelPart(
        win::detail::displayText(m.items[static_cast<std::size_t>(i)].text));
}

// Items the explorer seeks out: the inversion and what it works on (free
// parameters, masked stations) and the editors lie deep in menus and
// pop-ups, where an even choice seldom comes; one time in three an open
// menu that holds them gives one of them.
bool sought(const std::string& label) {
    static const std::set<std::string> items = {
        "Inverse...",   "Single Iteration", "Multiple Iterations", "Mask Point",
        "Unmask Point", "Mask Points",      "Unmask Points",
        // The editors, whose OK keeps what they show.
        "Data Parameters", "Model Parameters", "Regional", "Body", "Data",
        // The imports, whose files may hold what a reader leaves out.
        "Import", "ASCII Data File", "XYZ Data File", "Gravity Data", "Magnetics Data", "ASCII Model File",
        "Regional Data",
        // What is printed and exported, whose cells and texts must be the program's.
        "Print", "Export", "EPS Graphics File", "SVG Graphics File", "BMP Image File", "PNG Image File",
        "PCX Image File",
        // The colour fill's range, worked out by the program.
        "Autoscale Fill Colors", "Color Fill Properties"};
    return items.count(label) > 0 || label.rfind("Free ", 0) == 0;
}

// The title of window W's menu bar that reads `label`, clicked.
std::string titleStep(std::mt19937_64& rng, const std::string& window, const std::string& label) {
    const win::HMENU menu = win::GetMenu(windowNamed(window));
    win::detail::Menu* m = win::detail::findMenu(menu);
    for (int i = 0; m && i < static_cast<int>(m->items.size()); ++i)
        if (itemLabel(*m, i) == label) return "bar " + window + " " + std::to_string(i);
    return barStep(rng, window);
}

std::string viewStep(std::mt19937_64& rng) {
    const bool profile = windowNamed("prof") != nullptr;
    // A window maximised, minimised or brought back now and then; one left
    // minimised is soon brought back, as a user would.
    const bool iconic = win::IsIconic(windowNamed("main")) || (profile && win::IsIconic(windowNamed("prof")));
    if (pick(rng, iconic ? 4 : 40) == 0) return windowStateStep(rng);
    const int roll = pick(rng, 100);
    if (roll < 18) return barStep(rng, profile && pick(rng, 3) ? "prof" : "main");
    if (roll < 30) return keyStep(rng);
    if (roll < 38) return frameControlStep(rng, profile && pick(rng, 2) ? "prof" : "main");
    if (roll < 48) return gestureStep(rng, "mainc", onWindow(windowNamed("mainc"), mapTargets(rng)));
    // A wait, or now and then a sheet the journey wrote imported (through
    // the main window's menus, so not while it is an icon).
    if (roll < 49)
        return pick(rng, 2) || iconic ? "wait " + std::to_string(100 + pick(rng, 2000)) : sheetFileStep(rng);
    // The inversion's menu and the editors', sought out as their items are.
    if (profile && roll < 51) return titleStep(rng, "prof", "Calculate");
    if (profile && roll < 53) return titleStep(rng, "prof", "Edit");
    if (profile) return gestureStep(rng, "profc", onWindow(windowNamed("profc"), profileTargets(rng)));
    return barStep(rng, "main");
}

std::string menuStep(std::mt19937_64& rng) {
    const std::vector<win::HWND> open = win::robot::openPopupMenus();
    // A menu bar in menu mode with nothing dropped down: another title, or Escape.
    if (open.empty()) {
        const std::string w = windowNamed("prof") && pick(rng, 2) ? "prof" : "main";
        return pick(rng, 3) == 0 ? barStep(rng, w) : "key " + std::to_string(win::VK_ESCAPE);
    }
    win::detail::Menu* m = win::detail::findMenu(win::detail::popupWindowMenu(open.back()));
    if (!m || pick(rng, 12) == 0) return "key " + std::to_string(win::VK_ESCAPE);
    // Exit ends the journey: it is left to the journey's end but now and then.
    const bool mayExit = pick(rng, 8) == 0;
    std::vector<int> items;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (!(m->items[i].type & win::MF_SEPARATOR) &&
            (mayExit || itemLabel(*m, static_cast<int>(i)) != "Exit"))
            items.push_back(static_cast<int>(i));
    if (items.empty()) return "key " + std::to_string(win::VK_ESCAPE);
    std::vector<int> wanted;
    for (int i : items)
        if (sought(itemLabel(*m, i))) wanted.push_back(i);
    const int i = !wanted.empty() && pick(rng, 3) == 0 ? oneOf(rng, wanted) : oneOf(rng, items);
    return "item " + std::to_string(i) + " " + itemLabel(*m, i);
}

// The controls of a dialog a user may touch. The file selector's folder list
// stays untouched, and so does any tree of folders: the explorer never leaves
// its own folder.
std::vector<win::HWND> touchable(win::HWND dialog) {
    std::vector<win::HWND> out;
    for (win::HWND c : controlsOf(dialog)) {
        const std::string cls = classOf(c);
        const int id = win::GetDlgCtrlID(c);
        if (!win::IsWindowEnabled(c) || id <= 0 || id == 0xFFFF) continue;
        if (cls == "Static" || cls == "SysTreeView32" || cls == "#32770") continue;
        if (isFileSelector(dialog) && id == win::kFolderList) continue;
        if (win::GetDlgItem(dialog, id) != c) continue;  // only what its number finds
        out.push_back(c);
    }
    return out;
}

std::string perMille(std::mt19937_64& rng) {
    return std::to_string(pick(rng, 1000)) + " " + std::to_string(pick(rng, 1000));
}

// The clipboard's keys on a field or a grid cell: copy, cut or paste what is
// selected there.
std::string clipboardStep(std::mt19937_64& rng, const std::string& id) {
    static const std::vector<int> keys = {'C', 'X', 'V'};
    return "clip " + id + " " + perMille(rng) + " " + std::to_string(oneOf(rng, keys));
}

// A name of the selector's own kind when it saves a drawing or a picture
// ("OUT.PNG" in "PNG image file"), or nothing: names drawn from the list
// seldom match the kind, and an export's checks read only files of it.
std::string nameOfItsKind(win::HWND dialog) {
    const std::string title = win::robot::windowText(dialog);
    if (title.find(' ') != 3 || !(title.ends_with(" image file") || title.ends_with(" graphics file"))) return "";
    return "OUT." + title.substr(0, 3);
}

std::string controlStep(std::mt19937_64& rng, win::HWND dialog, win::HWND c) {
    const std::string cls = classOf(c);
    const std::string id = std::to_string(win::GetDlgCtrlID(c));
    const bool field =
        cls == "Edit" || cls == "RichEdit20A" || cls == "RICHEDIT50W" || tk::isNumericField(c);
    const bool editable = field || cls == "VORARIZ";
    if (editable && pick(rng, 4) == 0) return clipboardStep(rng, id);
    if (tk::isNumericField(c) && pastable(c) && pick(rng, 12) == 0) return pastedNumberStep(rng, id);
    if (const std::string step = spinStep(rng, c); !step.empty()) return step;
    if (field) {
        if (isFileSelector(dialog) && win::GetDlgCtrlID(c) == win::kFileNameEdit) {
            if (const std::string own = nameOfItsKind(dialog); !own.empty() && pick(rng, 2) == 0)
                return "type " + id + " " + own;
            return "type " + id + " " + oneOf(rng, fileNames());
        }
        return "type " + id + " " + oneOf(rng, fieldValues());
    }
    if (cls == "ComboBox") return "combo " + id + " " + std::to_string(pick(rng, 6));
    if (cls == "VORARIZ") return "cell " + id + " " + perMille(rng) + " " + oneOf(rng, fieldValues());
    return "at " + id + " " + perMille(rng);
}

// The grid of a dialog, scrolled, lit a column at a time by its header and
// given the commands that act on what is lit: Add To, Multiply By, a paste
// of a column copied from another program or of cells from a spreadsheet,
// and a right click on a cell for its pop-up's commands.
std::string gridStep(std::mt19937_64& rng, win::HWND dialog) {
    win::HWND grid = nullptr;
    for (win::HWND c : controlsOf(dialog))
        if (tk::gridRecordOfWindow(c) && win::IsWindowEnabled(c) && win::GetDlgItem(dialog, win::GetDlgCtrlID(c)) == c) {
            grid = c;
            break;
        }
    if (!grid) return "";
    const std::string id = std::to_string(win::GetDlgCtrlID(grid));
    const tk::GridRecord* g = tk::gridRecordOfWindow(grid);
    // A lit block is right clicked often, inside it or beside it, before
    // another step puts its light out.
    if (g->hasSelection() && pick(rng, 2) == 0)
        if (const std::string step = popupStep(rng, grid); !step.empty()) return step;
    switch (pick(rng, 8)) {
        case 0:
            if (pick(rng, 2) == 0) return "gridbar " + id + " " + std::to_string(pick(rng, 3));
            return "gridwheel " + id + (pick(rng, 4) == 0 ? " 120" : " -360");
        case 1: {
            const int items = g->header ? static_cast<int>(win::SendMessageA(g->header, win::HDM_GETITEMCOUNT, 0, 0)) : 0;
            if (items < 2) return "";
            return "header " + id + " " + std::to_string(1 + pick(rng, items - 1));
        }
        case 2:
            return "ctrl " + std::to_string('V');
        case 3: {
            static const std::array<int, 4> lines = {5, 21, 41, 60};
            if (pick(rng, 3) == 0) return pastedLinesStep(rng, id);
            if (pick(rng, 2) == 0) return "sheet " + std::to_string(pick(rng, spreadsheetTexts()));
            return "board " + std::to_string(lines[static_cast<std::size_t>(pick(rng, 4))]);
        }
        case 7:
            return popupStep(rng, grid);
        default: {
            std::vector<int> commands;
            for (win::HWND c : controlsOf(dialog)) {
                std::string text = win::robot::windowText(c);
                std::erase(text, '&');
                if ((text == "Add To" || text == "Multiply By") && win::IsWindowEnabled(c))
                    commands.push_back(win::GetDlgCtrlID(c));
            }
            if (commands.empty()) return "";
            return "at " + std::to_string(oneOf(rng, commands)) + " 500 500";
        }
    }
}

std::string dialogStep(std::mt19937_64& rng) {
    const win::HWND dialog = frontDialog();
    const int roll = pick(rng, 100);
    if (roll < 6) return "key " + std::to_string(win::VK_ESCAPE);
    if (roll < 10) return "key " + std::to_string(win::VK_RETURN);
    if (roll < 12 && hasCloseBox(dialog)) return "close";
    if (roll < 14) return "key " + std::to_string(win::VK_TAB);
    const int buttons[] = {win::IDOK, win::IDCANCEL, win::IDYES, win::IDNO};
    if (roll < 22) {
        const int b = buttons[pick(rng, 4)];
        if (win::GetDlgItem(dialog, b)) return "at " + std::to_string(b) + " 500 500";
    }
    if (roll < 26 && win::GetMenu(dialog) && win::GetMenuItemCount(win::GetMenu(dialog)) > 0)
        return barStep(rng, "dlg");
    if (roll >= 80)
        if (const std::string g = gridStep(rng, dialog); !g.empty()) return g;
    const std::vector<win::HWND> controls = touchable(dialog);
    if (controls.empty() || roll < 28) {
        win::RECT r{};
        win::GetClientRect(dialog, &r);
        return pointStep("click", "dlg",
                         {pick(rng, std::max(1L, static_cast<long>(r.right))),
                          pick(rng, std::max(1L, static_cast<long>(r.bottom)))}) +
               " 0";
    }
    return controlStep(rng, dialog, oneOf(rng, controls));
}

// --- playing ---

// A column of numbers copied in another program (a spreadsheet's column of
// readings), as the clipboard then holds it.
void copyColumnElsewhere(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += std::to_string(10 + 3 * i) + ".25\r\n";
    test_support::setClipboard(text);
}

using win::robot::Script;

// The robot's steps of one explorer step share this: once a target is
// missing, the rest of the step does nothing.
struct StepState {
    bool gone = false;
    win::POINT at{};
};

void guarded(Script& s, std::shared_ptr<StepState> st, std::function<void()> f) {
    s.check([st, f] {
        if (st->gone) return;
        try {
            f();
        } catch (const std::runtime_error&) {
            st->gone = true;
        }
    });
}

win::HWND need(win::HWND h) {
    if (!h) throw std::runtime_error("gone");
    return h;
}

win::POINT screenPoint(const std::string& window, int x, int y) {
    win::POINT p{x, y};
    win::ClientToScreen(need(windowNamed(window)), &p);
    return p;
}

win::POINT controlPoint(int id, int fx, int fy) {
    const win::HWND c = need(win::GetDlgItem(need(frontDialog()), id));
    if (!win::IsWindowVisible(c)) throw std::runtime_error("hidden");
    const win::RECT r = win::robot::screenRect(c);
    return {r.left + (r.right - r.left) * fx / 1000, r.top + (r.bottom - r.top) * fy / 1000};
}

void press(Script& s, std::shared_ptr<StepState> st, std::function<win::POINT()> where, int b) {
    guarded(s, st, [st, where, b] {
        st->at = where();
        win::injectMouseMove(st->at.x, st->at.y);
        win::injectMouseButton(st->at.x, st->at.y, b, true);
    });
}

void release(Script& s, std::shared_ptr<StepState> st, int b) {
    guarded(s, st, [st, b] { win::injectMouseButton(st->at.x, st->at.y, b, false); });
}

void keyPress(Script& s, std::shared_ptr<StepState> st, std::vector<int> keys) {
    guarded(s, st, [keys] {
        for (int k : keys) win::injectKey(k, true);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) win::injectKey(*it, false);
    });
}

void typeText(Script& s, std::shared_ptr<StepState> st, const std::string& text) {
    keyPress(s, st, {win::VK_CONTROL, 'A'});
    if (!text.empty()) guarded(s, st, [text] { win::injectText(text); });
}

void waitMs(Script& s, std::shared_ptr<StepState> st, unsigned ms) {
    guarded(s, st, [ms] {
        win::Clock& c = win::currentClock();
        c.sleepUntil(c.nowMs() + ms);
    });
}

std::string restOf(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return rest;
}

void playMouse(Script& s, std::shared_ptr<StepState> st, const std::string& verb,
               std::istringstream& in, const std::function<void()>& whileMoving) {
    std::string w;
    int x = 0, y = 0;
    in >> w >> x >> y;
    auto at = [w, x, y] { return screenPoint(w, x, y); };
    if (verb == "click" || verb == "dclick") {
        int b = 0;
        if (verb == "click") in >> b;
        press(s, st, at, b);
        release(s, st, b);
        if (verb == "dclick") {
            press(s, st, at, b);
            release(s, st, b);
        }
    } else if (verb == "wheel") {
        int d = 0;
        in >> d;
        guarded(s, st, [at, d] {
            const win::POINT p = at();
            win::injectMouseMove(p.x, p.y);
            win::injectMouseWheel(p.x, p.y, d);
        });
    } else {  // drag
        int x1 = 0, y1 = 0, hold = 0, b = 0;
        in >> x1 >> y1 >> hold >> b;
        press(s, st, at, b);
        if (hold) waitMs(s, st, static_cast<unsigned>(hold));
        for (int i = 1; i <= 4; ++i) {
            guarded(s, st, [st, w, x, y, x1, y1, i] {
                const win::POINT p = screenPoint(w, x + (x1 - x) * i / 4, y + (y1 - y) * i / 4);
                st->at = p;
                win::injectMouseMove(p.x, p.y);
            });
            // Once the program has taken the move, with the button still held.
            if (whileMoving) guarded(s, st, whileMoving);
        }
        release(s, st, b);
    }
}

// A point of a grid's vertical scroll bar, which the window's frame holds
// beside its cells: PART 0 its up arrow, 1 its down arrow, 2 its track
// just above the down arrow.
win::POINT scrollBarPoint(win::HWND grid, int part) {
    const auto style = static_cast<win::DWORD>(win::GetWindowLongA(grid, win::GWL_STYLE));
    if (!(style & win::WS_VSCROLL)) throw std::runtime_error("no scroll bar");
    win::RECT r{};
    win::GetWindowRect(grid, &r);
    const int border = (style & win::WS_BORDER) ? 1 : 0;
    const int arrow = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int below = (style & win::WS_HSCROLL) ? win::GetSystemMetrics(win::SM_CYHSCROLL) : 0;
    const int x = r.right - border - arrow / 2 - 1;
    const int bottom = r.bottom - border - below;
    if (part == 0) return {x, r.top + border + arrow / 2};
    if (part == 1) return {x, bottom - arrow / 2 - 1};
    return {x, bottom - arrow - arrow / 2};
}

void playDialog(Script& s, std::shared_ptr<StepState> st, const std::string& verb, std::istringstream& in) {
    int id = 0;
    in >> id;
    if (verb == "at") {
        int fx = 500, fy = 500;
        in >> fx >> fy;
        press(s, st, [id, fx, fy] { return controlPoint(id, fx, fy); }, 0);
        release(s, st, 0);
    } else if (verb == "type") {
        const std::string text = restOf(in);
        press(s, st, [id] { return controlPoint(id, 500, 500); }, 0);
        release(s, st, 0);
        typeText(s, st, text);
    } else if (verb == "cell") {
        int fx = 500, fy = 500;
        in >> fx >> fy;
        const std::string text = restOf(in);
        press(s, st, [id, fx, fy] { return controlPoint(id, fx, fy); }, 0);
        release(s, st, 0);
        guarded(s, st, [id] { cellClicked(need(win::GetDlgItem(need(frontDialog()), id))); });
        typeText(s, st, text);
        guarded(s, st, [] { cellTyped(); });
        keyPress(s, st, {win::VK_TAB});
    } else if (verb == "clip") {
        int fx = 500, fy = 500, vk = 'C';
        in >> fx >> fy >> vk;
        press(s, st, [id, fx, fy] { return controlPoint(id, fx, fy); }, 0);
        release(s, st, 0);
        keyPress(s, st, {win::VK_CONTROL, 'A'});
        keyPress(s, st, {win::VK_CONTROL, vk});
    } else if (verb == "choose") {
        int k = 0;
        in >> k;
        press(s, st, [id] { return controlPoint(id, 500, 500); }, 0);
        release(s, st, 0);
        keyPress(s, st, {win::VK_HOME});
        for (int i = 0; i < k; ++i) keyPress(s, st, {win::VK_DOWN});
        keyPress(s, st, {win::VK_RETURN});
    } else if (verb == "header") {
        int item = 1;
        in >> item;
        press(s, st, [id, item] {
            const tk::GridRecord* g = tk::gridRecordOfWindow(need(win::GetDlgItem(need(frontDialog()), id)));
            if (!g || !g->header) throw std::runtime_error("no header");
            win::RECT r{};
            if (!win::SendMessageA(g->header, win::HDM_GETITEMRECT, static_cast<win::WPARAM>(item),
                                   reinterpret_cast<win::LPARAM>(&r)))
                throw std::runtime_error("no header item");
            win::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            win::ClientToScreen(g->header, &p);
            return p;
        }, 0);
        release(s, st, 0);
    } else if (verb == "gridwheel") {
        int delta = 0;
        in >> delta;
        guarded(s, st, [id, delta] {
            const tk::GridRecord* g = tk::gridRecordOfWindow(need(win::GetDlgItem(need(frontDialog()), id)));
            if (!g || !g->cellArea) throw std::runtime_error("no cells");
            const win::POINT p = win::robot::centreOf(g->cellArea);
            win::injectMouseMove(p.x, p.y);
            win::injectMouseWheel(p.x, p.y, delta);
        });
    } else if (verb == "rclick") {
        int fx = 500, fy = 500;
        in >> fx >> fy;
        press(s, st, [id, fx, fy] { return controlPoint(id, fx, fy); }, 1);
        release(s, st, 1);
    } else if (verb == "spin") {
        int way = 0;
        in >> way;
        if (way < 2) {
            // A point on the upper or lower arrow beside the field.
            press(s, st, [id, way] {
                const tk::FieldRecord* r = tk::fieldRecordOf(need(win::GetDlgItem(need(frontDialog()), id)));
                if (!r || !r->buddy || !win::IsWindowVisible(r->buddy)) throw std::runtime_error("no arrows");
                const win::RECT rc = win::robot::screenRect(r->buddy);
                const int quarter = (rc.bottom - rc.top) / 4;
                return win::POINT{(rc.left + rc.right) / 2, way == 0 ? rc.top + quarter : rc.bottom - quarter};
            }, 0);
            release(s, st, 0);
        } else {
            press(s, st, [id] { return controlPoint(id, 500, 500); }, 0);
            release(s, st, 0);
            keyPress(s, st, {way == 2 ? win::VK_UP : win::VK_DOWN});
        }
    } else if (verb == "gridbar") {
        int part = 0;
        in >> part;
        press(s, st, [id, part] { return scrollBarPoint(need(win::GetDlgItem(need(frontDialog()), id)), part); }, 0);
        release(s, st, 0);
    } else {  // combo
        int n = 0;
        in >> n;
        press(s, st, [id] { return controlPoint(id, 500, 500); }, 0);
        release(s, st, 0);
        for (int i = 0; i < n; ++i) keyPress(s, st, {win::VK_DOWN});
        keyPress(s, st, {win::VK_RETURN});
    }
}

}  // namespace

std::string chooseStep(std::mt19937_64& rng) {
    if (const std::string m = memoryStep(rng); !m.empty()) return m;
    if (const std::string f = fillStep(rng); !f.empty()) return f;
    switch (front()) {
        case Front::Menu:
            return menuStep(rng);
        case Front::Dialog:
            // A click mode's dialog stands beside the profile it is for: the
            // mode's clicks go there, the dialog only ends it.
            if (modeDialog(frontDialog()) && windowNamed("profc") && pick(rng, 3) != 0)
                return gestureStep(rng, "profc", onWindow(windowNamed("profc"), profileTargets(rng)));
            // Now and then a window is maximised, minimised or brought back
            // while an editor waits in the program's loop: told by a later
            // number, so that the journeys keep their steps otherwise.
            if (frontDialog() == tk::dialogTable().semiModelessTop) {
                std::mt19937_64 ahead = rng;
                ahead.discard(11);
                if (pick(ahead, 25) == 0) {
                    rng();
                    return windowStateStep(rng);
                }
            }
            return dialogStep(rng);
        case Front::Views:
            break;
    }
    // Now and then the program is ended and started again (settings-kept):
    // told by a later number of the generator, so that a journey without a
    // restart takes the steps it took before there were restarts.
    std::mt19937_64 ahead = rng;
    ahead.discard(7);
    if (pick(ahead, 150) == 0) {
        rng();
        return "restart";
    }
    return viewStep(rng);
}

namespace {

bool isPushButton(win::HWND c) {
    if (classOf(c) != "Button") return false;
    const auto type = static_cast<win::DWORD>(win::GetWindowLongA(c, win::GWL_STYLE)) & win::BS_TYPEMASK;
    return type == win::BS_PUSHBUTTON || type == win::BS_DEFPUSHBUTTON;
}

// A number as typed at a range's end: no sign in the exponent, which a
// number field need not take as a key.
std::string rangeText(double v) {
    std::ostringstream out;
    out.precision(7);
    out << v;
    std::string text = out.str();
    if (const std::size_t e = text.find("e+"); e != std::string::npos) text.erase(e + 1, 1);
    return text;
}

// The steps typing each end of the ranges of a grid's number columns, into
// the cell of the first row in view.
void gridRangeEnds(win::HWND grid, std::vector<std::string>& steps) {
    const tk::GridRecord* g = tk::gridRecordOfWindow(grid);
    if (!g || !g->cellArea || g->rowHeight <= 0) return;
    const win::RECT r = win::robot::screenRect(grid);
    if (r.right <= r.left || r.bottom <= r.top) return;
    int x = 0;
    for (int col = g->firstColumn; col < static_cast<int>(g->columns.size()) && col <= g->lastColumn; ++col) {
        const tk::GridColumnRecord& c = g->columns[static_cast<std::size_t>(col)];
        const bool number = c.kind == tk::KindReal || c.kind == tk::KindDouble || c.kind == tk::KindInteger;
        win::POINT p{x + c.width / 2, g->rowHeight / 2};
        x += c.width - 1;
        if (!number || c.settings.readOnly || c.settings.minimum > c.settings.maximum) continue;
        win::ClientToScreen(g->cellArea, &p);
        const std::string at = std::to_string((p.x - r.left) * 1000 / (r.right - r.left)) + " " +
                               std::to_string((p.y - r.top) * 1000 / (r.bottom - r.top));
        for (const double end : {c.settings.minimum, c.settings.maximum})
            steps.push_back("cell " + std::to_string(win::GetDlgCtrlID(grid)) + " " + at + " " + rangeText(end));
    }
}

}  // namespace

std::string pushButtonStep(std::mt19937_64& rng, win::HWND dialog) {
    std::vector<std::string> steps;
    for (const win::HWND c : touchable(dialog)) {
        const int id = win::GetDlgCtrlID(c);
        if (isPushButton(c) && id != win::IDOK && id != win::IDCANCEL)
            steps.push_back("at " + std::to_string(id) + " 500 500");
    }
    return steps.empty() ? "" : oneOf(rng, steps);
}

std::string cancelStep(std::mt19937_64& rng, win::HWND dialog) {
    std::vector<std::string> steps = {"at " + std::to_string(win::IDCANCEL) + " 500 500",
                                      "key " + std::to_string(win::VK_ESCAPE)};
    if (hasCloseBox(dialog)) steps.push_back("close");
    return oneOf(rng, steps);
}

std::string rangeEndStep(std::mt19937_64& rng, win::HWND dialog) {
    std::vector<std::string> steps;
    for (const win::HWND c : touchable(dialog)) {
        if (tk::isNumericField(c)) {
            const tk::FieldRecord* f = tk::fieldRecordOf(c);
            if (!f || f->state != tk::StateEnabled || f->minimum > f->maximum) continue;
            for (const double end : {f->minimum, f->maximum})
                steps.push_back("type " + std::to_string(win::GetDlgCtrlID(c)) + " " + rangeText(end));
        } else if (tk::gridRecordOfWindow(c)) {
            gridRangeEnds(c, steps);
        }
    }
    return steps.empty() ? "" : oneOf(rng, steps);
}

std::string exitStep(int attempt) {
    switch (front()) {
        case Front::Menu:
            return "key " + std::to_string(win::VK_ESCAPE);
        case Front::Dialog: {
            const win::HWND d = frontDialog();
            // The save question is answered No; other boxes and dialogs are cancelled.
            if (win::GetDlgItem(d, win::IDNO)) return "at " + std::to_string(win::IDNO) + " 500 500";
            if (attempt % 3 == 2 && hasCloseBox(d)) return "close";
            if (win::GetDlgItem(d, win::IDCANCEL) && attempt % 3 == 1)
                return "at " + std::to_string(win::IDCANCEL) + " 500 500";
            return "key " + std::to_string(win::VK_ESCAPE);
        }
        case Front::Views:
            break;
    }
    // File > Exit as a user ends, and now and then the close box.
    return attempt % 4 == 3 ? "exit" : "quit";
}

namespace {

// The state of the step played last, to tell whether all of it was played.
std::shared_ptr<StepState>& lastStep() {
    static std::shared_ptr<StepState> last;
    return last;
}

}  // namespace

bool lastStepMissed() {
    return lastStep() && lastStep()->gone;
}

win::robot::Script playStep(const std::string& step, const std::function<void()>& whileMoving) {
    Script s;
    auto st = std::make_shared<StepState>();
    lastStep() = st;
    std::istringstream in(step);
    std::string verb;
    in >> verb;
    if (verb == "bar") {
        std::string w;
        int i = 0;
        in >> w >> i;
        press(s, st, [w, i] {
            win::RECT r{};
            if (!win::detail::menuBarItemScreenRect(need(windowNamed(w)), i, r))
                throw std::runtime_error("no title");
            return win::robot::centreOf(r);
        }, 0);
        release(s, st, 0);
    } else if (verb == "item") {
        int i = 0;
        in >> i;
        const std::string label = restOf(in);
        guarded(s, st, [st, i, label] {
            const std::vector<win::HWND> open = win::robot::openPopupMenus();
            if (open.empty()) throw std::runtime_error("no menu");
            win::detail::Menu* m = win::detail::findMenu(win::detail::popupWindowMenu(open.back()));
            if (!m || i >= static_cast<int>(m->items.size())) throw std::runtime_error("no item");
            // A replayed item is the one written down, not whatever sits at its place now.
            if (!label.empty() && itemLabel(*m, i) != label) throw std::runtime_error("other item");
            win::RECT wr{};
            win::GetWindowRect(open.back(), &wr);
            const win::RECT& r = m->items[static_cast<std::size_t>(i)].rect;
            st->at = {wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2};
            win::injectMouseMove(st->at.x, st->at.y);
        });
        guarded(s, st, [st] { win::injectMouseButton(st->at.x, st->at.y, 0, true); });
        release(s, st, 0);
    } else if (verb == "key" || verb == "ctrl" || verb == "shift") {
        int vk = 0;
        in >> vk;
        if (verb == "key") keyPress(s, st, {vk});
        else keyPress(s, st, {verb == "ctrl" ? win::VK_CONTROL : win::VK_SHIFT, vk});
    } else if (verb == "click" || verb == "dclick" || verb == "drag" || verb == "wheel") {
        playMouse(s, st, verb, in, whileMoving);
    } else if (verb == "wait") {
        unsigned ms = 0;
        in >> ms;
        waitMs(s, st, ms);
    } else if (verb == "at" || verb == "type" || verb == "cell" || verb == "clip" ||
               verb == "combo" || verb == "choose" || verb == "header" || verb == "gridwheel" ||
               verb == "gridbar" || verb == "rclick" || verb == "spin") {
        playDialog(s, st, verb, in);
    } else if (verb == "sheet") {
        int k = 0;
        in >> k;
        guarded(s, st, [k] { test_support::setClipboard(spreadsheetText(k)); });
    } else if (verb == "sheetfile") {
        for (std::function<void()>& action : sheetFileActions(step)) guarded(s, st, std::move(action));
    } else if (verb == "pastenumber") {
        for (std::function<void()>& action : pastedNumberActions(step)) guarded(s, st, std::move(action));
    } else if (verb == "pastelines") {
        for (std::function<void()>& action : pastedLinesActions(step)) guarded(s, st, std::move(action));
    } else if (verb == "board") {
        int lines = 0;
        in >> lines;
        guarded(s, st, [lines] { copyColumnElsewhere(lines); });
    } else if (verb == "close") {
        // What the close box sends; a window without one cannot be closed so.
        guarded(s, st, [] {
            const win::HWND d = need(frontDialog());
            if (hasCloseBox(d)) win::PostMessageA(d, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
        });
    } else if (verb == "quit") {
        press(s, st, [] {
            win::RECT r{};
            if (!win::detail::menuBarItemScreenRect(need(windowNamed("main")), 0, r))
                throw std::runtime_error("no title");
            return win::robot::centreOf(r);
        }, 0);
        release(s, st, 0);
        press(s, st, [] {
            win::RECT r{};
            if (!win::robot::openMenuItemRect("Exit", r)) throw std::runtime_error("no item");
            return win::robot::centreOf(r);
        }, 0);
        release(s, st, 0);
    } else if (verb == "frame") {
        // A box of the frame's caption pressed, or its icon double-clicked.
        std::string w, box;
        in >> w >> box;
        auto at = [w, box] { return frameBoxPoint(w, box); };
        press(s, st, at, 0);
        release(s, st, 0);
        if (box == "back") {
            press(s, st, [st] { return st->at; }, 0);
            release(s, st, 0);
        }
    } else if (verb == "exit") {
        guarded(s, st, [] {
            win::PostMessageA(need(windowNamed("main")), win::WM_CLOSE, 0, 0);
        });
    }
    return s;
}

std::string gestureView(const std::string& step) {
    std::istringstream in(step);
    std::string verb, window;
    win::POINT p{};
    in >> verb >> window >> p.x >> p.y;
    const bool mouse = verb == "click" || verb == "dclick" || verb == "drag" || verb == "wheel";
    if (!mouse || (window != "mainc" && window != "profc")) return "";
    // A press beside the view lands on what is there, such as a toolbar
    // button, whose command is no gesture on the view.
    win::RECT r{};
    if (const win::HWND client = windowNamed(window)) win::GetClientRect(client, &r);
    const bool inside = p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom;
    return inside ? window : "";
}

std::string stepKind(const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    in >> verb;
    if (verb != "item") return verb;
    int i = 0;
    in >> i;
    return verb + " " + restOf(in);
}

std::string reachedBy(const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    in >> verb;
    if (verb == "item") {
        int i = 0;
        in >> i;
        const std::string label = restOf(in);
        return label.empty() ? "" : "cmd " + label;
    }
    if (verb == "key" || verb == "ctrl" || verb == "shift") return step;
    if (verb == "clip") {
        std::string id, fx, fy, vk;
        in >> id >> fx >> fy >> vk;
        return "clip " + vk;
    }
    if (verb == "header" || verb == "gridwheel" || verb == "gridbar" || verb == "board" || verb == "choose" ||
        verb == "sheet" || verb == "rclick")
        return "grid " + verb;
    if (verb == "sheetfile") return "sheet file imported";
    if (verb == "pastenumber") return "number pasted into a field";
    if (verb == "pastelines") return "lines pasted into a grid";
    if (verb == "spin") return "spin";
    return "";
}

}  // namespace explorer

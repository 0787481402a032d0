// sheet-read: a sheet the journey wrote itself, from numbers it chose, in
// a form a spreadsheet, a logger or an editor writes (cells between commas,
// semicolons, tabs or blanks; UTF-8 with or without its mark, UTF-16 of
// either byte order with its mark, or the code page; decimal points or
// decimal commas; CR LF or LF; cells in quotes; a station's name first, an
// hour or a flag no column is chosen for, a heading, readings left empty),
// imported by File > Import > ASCII Data File > Gravity Data with the
// columns the journey knows, comes in as written: the profile made holds,
// station by station, each position, elevation, distance and reading the
// number its cell says (to single precision), an empty reading missing
// (1.0E20), never another cell's number. A record left out must have been
// told, and the program may refuse a sheet in a box only where its form
// cannot be told: a decimal comma that each number could as well be a
// thousands mark of ("12,345"), or a database with no free slot.
//
// The numbers and the form come from the step's line alone, so that the
// step replays: `sheetfile SEED SEP ENCODING MARK EOL QUOTES`, the rest of
// the sheet drawn from SEED by the explorer's own writer, never by the
// program's: its low bits say whether it has a name column (1), an hour
// (2), a flag (4), a heading (8), empty readings (16), a title line holding
// the separator and a decimal comma (32), numbers of a thousand or more
// written with their thousands marks (64) and one record written in the
// other decimal mark (128), the rest the records, their numbers and the
// order of the columns. A title is no record; the record in the other
// mark may be left out where it is told.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/missing_value.h"
#include "explorer.h"
#include "explorer_seeded_draw.h"
#include "explorer_windows.h"
#include "files/survey_line_store.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/controls_api.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "platform/window/input_queue.h"
#include "shell/editing_test_support.h"
#include "shell/resources/resource_ids.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// What the cells of a record are: the five chosen, and those chosen for nothing.
enum class Cell { East, North, Elevation, Distance, Reading, Hour, Name, Flag };

const char* nameOf(Cell c) {
    switch (c) {
        case Cell::East: return "easting";
        case Cell::North: return "northing";
        case Cell::Elevation: return "elevation";
        case Cell::Distance: return "distance";
        case Cell::Reading: return "reading";
        case Cell::Hour: return "hour";
        case Cell::Name: return "name";
        case Cell::Flag: return "flag";
    }
    return "";
}

// A number as written: UNITS in steps of 10^-DECIMALS.
struct Written {
    long long units = 0;
    int decimals = 0;
    bool empty = false;
    double value() const { return static_cast<double>(units) / std::pow(10.0, decimals); }
};

struct Form {
    std::string separator = "comma", encoding = "utf8", mark = "point", eol = "lf", quotes = "plain";
    char sep() const {
        return separator == "comma" ? ',' : separator == "semicolon" ? ';' : separator == "tab" ? '\t' : ' ';
    }
    bool decimalComma() const { return mark == "comma"; }
};

// The sheet the journey wrote, kept for the check after the import.
struct Sheet {
    std::string step, file;
    Form form;
    std::vector<Cell> columns;                    // the sheet's columns in order
    std::vector<std::vector<Written>> records;    // per record, the numbers of the five chosen cells and the hour
    bool ambiguous = false;                       // every decimal comma could be a thousands mark
    int odd = 0;                                  // the record written in the other mark (from 1; 0: none)
    int profilesBefore = 0;
    std::size_t boxesBefore = 0;
    bool full = false;                            // no free slot before
    bool played = false;
};

std::optional<Sheet>& pending() {
    static std::optional<Sheet> s;
    return s;
}

constexpr Cell kNumbers[] = {Cell::East, Cell::North, Cell::Elevation, Cell::Distance, Cell::Reading, Cell::Hour};

int slotOf(Cell c) {
    return static_cast<int>(c);  // East..Hour are 0..5
}

std::string digits(const Written& w, bool decimalComma) {
    if (w.empty) return "";
    const long long a = w.units < 0 ? -w.units : w.units;
    long long scale = 1;
    for (int k = 0; k < w.decimals; ++k) scale *= 10;
    std::string text = (w.units < 0 ? "-" : "") + std::to_string(a / scale);
    if (w.decimals > 0) {
        std::string frac = std::to_string(a % scale);
        frac.insert(0, static_cast<std::size_t>(w.decimals) - frac.size(), '0');
        text += (decimalComma ? "," : ".") + frac;
    }
    return text;
}

// Whether a decimal comma's number could as well be written with a
// thousands mark: one to three digits, the first no 0, a comma, three digits.
bool thousandsLike(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string before = text[0] == '-' ? text.substr(1, comma - 1) : text.substr(0, comma);
    return !before.empty() && before.size() <= 3 && before[0] != '0' && text.size() - comma - 1 == 3;
}

// The number written with its thousands marks (of the decimal mark's form)
// where it has a thousand or more and decimals, which say its mark.
std::string withThousands(const Written& w, bool decimalComma) {
    std::string text = digits(w, decimalComma);
    if (w.empty || w.decimals == 0) return text;
    const std::size_t start = text[0] == '-' ? 1 : 0;
    std::size_t end = text.find(decimalComma ? ',' : '.');
    while (end > start + 3) {
        end -= 3;
        text.insert(end, 1, decimalComma ? '.' : ',');
    }
    return text;
}

// The cell as the sheet's writer puts it: in quotes where it holds the
// separator or where every cell is quoted (an empty one too), its quotes
// doubled.
std::string quoted(const std::string& cell, const Form& f) {
    const bool needs = cell.find(f.sep()) != std::string::npos || cell.find('"') != std::string::npos;
    if (!needs && f.quotes != "quoted") return cell;
    std::string out = "\"";
    for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The sheet's column of a quantity, from 1 (0: none).
int columnOf(const Sheet& s, Cell c) {
    const auto it = std::find(s.columns.begin(), s.columns.end(), c);
    return it == s.columns.end() ? 0 : static_cast<int>(it - s.columns.begin()) + 1;
}

// The text of the sheet in UTF-8, as the step draws it from its seed.
std::string sheetText(std::uint64_t seed, Sheet& sheet) {
    std::uint64_t st = seed ^ 0x9e3779b97f4a7c15ULL;
    const Form& f = sheet.form;
    const int n = 3 + static_cast<int>(seededDraw(st, 9));
    // What the sheet holds besides its five numbers, by the bits of SEED.
    const bool names = seed & 1, hour = seed & 2, flag = seed & 4, heading = seed & 8, gaps = seed & 16;
    std::vector<Cell> numbers = {Cell::East, Cell::North, Cell::Elevation, Cell::Distance, Cell::Reading};
    if (hour) numbers.push_back(Cell::Hour);
    for (std::size_t k = numbers.size(); k > 1; --k) std::swap(numbers[k - 1], numbers[seededDraw(st, k)]);
    if (names) sheet.columns.push_back(Cell::Name);
    sheet.columns.insert(sheet.columns.end(), numbers.begin(), numbers.end());
    if (flag) sheet.columns.push_back(Cell::Flag);
    int decimals[5];
    for (int& d : decimals) d = static_cast<int>(seededDraw(st, 4));
    const int nameStyle = static_cast<int>(seededDraw(st, 3));
    const std::string eol = f.eol == "crlf" ? "\r\n" : "\n";
    std::string text;
    if (heading) {
        std::string line;
        for (std::size_t k = 0; k < sheet.columns.size(); ++k) {
            static const char* const titles[] = {"Ost",       "Nord",        "H\xC3\xB6he", "Abstand",
                                                 "g \xC2\xB5Gal", "Zeit", "Station", "Flag"};
            line += (k ? std::string(1, f.sep()) : "") + quoted(titles[static_cast<int>(sheet.columns[k])], f);
        }
        text += line + eol;
    }
    const bool title = seed & 32, thousands = seed & 64, oddRecord = seed & 128;
    if (title) text += "Messung der Linie" + std::string(1, f.sep()) + "Dichte 2,67" + eol;
    for (int i = 1; i <= n; ++i) {
        std::vector<Written> rec(6);
        // A line running east by north, its readings rising through 0; the
        // hour of each record a quarter after the last.
        const long long base[5] = {512000 + 25LL * i, -7200 - 40LL * i, 120 + 3LL * i, 50LL * i, 3LL * i - 12};
        for (int s = 0; s < 5; ++s) {
            long long scale = 1;
            for (int k = 0; k < decimals[s]; ++k) scale *= 10;
            rec[static_cast<std::size_t>(s)] = {
                base[s] * scale + static_cast<long long>(seededDraw(st, static_cast<std::uint64_t>(scale))), decimals[s]};
        }
        rec[static_cast<std::size_t>(slotOf(Cell::Hour))] = {900 + 25LL * i, 2};
        if (gaps && (i == 2 || seededDraw(st, 3) == 0)) rec[static_cast<std::size_t>(slotOf(Cell::Reading))].empty = true;
        sheet.records.push_back(rec);
    }
    // How a number of record I is written: in the sheet's mark, or in the
    // other where that record is the odd one and the number no thousands
    // mark could be read into.
    const auto numberText = [&](const Written& w, int i) {
        const std::string asSheet = thousands ? withThousands(w, f.decimalComma()) : digits(w, f.decimalComma());
        if (i != sheet.odd) return asSheet;
        const std::string other = digits(w, !f.decimalComma());
        return thousandsLike(other) || other.find(f.sep()) != std::string::npos ? asSheet : other;
    };
    bool unambiguous = false, anyComma = false;
    for (const std::vector<Written>& rec : sheet.records)
        for (Cell c : kNumbers) {
            const Written& w = rec[static_cast<std::size_t>(slotOf(c))];
            if (w.empty || w.decimals == 0 || !f.decimalComma() || columnOf(sheet, c) == 0) continue;
            anyComma = true;
            unambiguous = unambiguous || !thousandsLike(numberText(w, 0));
        }
    sheet.ambiguous = anyComma && !unambiguous;
    // One record in the other mark, where the others tell the sheet's.
    if (oddRecord && !sheet.ambiguous) sheet.odd = 1 + static_cast<int>((seed >> 8) % static_cast<std::uint64_t>(n));
    for (int i = 1; i <= n; ++i) {
        const std::vector<Written>& rec = sheet.records[static_cast<std::size_t>(i - 1)];
        std::string line;
        for (std::size_t k = 0; k < sheet.columns.size(); ++k) {
            const Cell c = sheet.columns[k];
            std::string cell;
            if (c == Cell::Name) {
                const std::string num = std::to_string(i);
                cell = nameStyle == 0 ? "A" + num : nameStyle == 1 ? "250-" + num : "Stn" + std::string(1, f.sep()) + num;
                if (nameStyle == 2 && f.sep() == ' ') cell = "M\xC3\xBChle " + num;
            } else if (c == Cell::Flag) {
                cell = i % 2 ? "ok" : "F";
            } else {
                const Written& w = rec[static_cast<std::size_t>(slotOf(c))];
                cell = numberText(w, i);
                // Blanks make no empty cell: such a sheet marks a missing reading "*".
                if (w.empty && f.sep() == ' ') cell = "*";
            }
            line += (k ? std::string(1, f.sep()) : "") + quoted(cell, f);
        }
        text += line + (i < n || seededDraw(st, 2) ? eol : "");
    }
    return text;
}

// UTF-8 (of characters of the first plane) as UTF-16 code units.
std::vector<unsigned> utf16Of(const std::string& s) {
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            i += 1;
        } else if (b < 0xE0) {
            out.push_back(((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu));
            i += 2;
        } else {
            out.push_back(((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(s[i + 2]) & 0x3Fu));
            i += 3;
        }
    }
    return out;
}

std::string encoded(const std::string& utf8, const std::string& encoding) {
    if (encoding == "utf8") return utf8;
    if (encoding == "utf8bom") return "\xEF\xBB\xBF" + utf8;
    std::string out;
    const std::vector<unsigned> units = utf16Of(utf8);
    if (encoding == "cp1252") {
        // The writer's characters are all of Latin-1's upper half, where
        // the code page puts them at their own numbers.
        for (unsigned u : units) out += static_cast<char>(u < 256 ? u : '?');
        return out;
    }
    const bool little = encoding == "utf16le";
    out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (unsigned u : units) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

Form formOf(std::istringstream& in) {
    Form f;
    in >> f.separator >> f.encoding >> f.mark >> f.eol >> f.quotes;
    return f;
}

void writeSheet(const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    std::uint64_t seed = 0;
    in >> verb >> seed;
    Sheet sheet;
    sheet.step = step;
    sheet.form = formOf(in);
    sheet.file = "S" + std::to_string(seed % 100000) + ".DAT";
    const std::string text = encoded(sheetText(seed, sheet), sheet.form.encoding);
    std::ofstream(sheet.file, std::ios::binary) << text;
    const model::ProfileDatabase& db = shell::database();
    sheet.profilesBefore = db.NPROF;
    sheet.full = files::databaseFull(db);
    sheet.boxesBefore = win::testing::messageBoxes().size();
    pending() = sheet;
}

// --- playing: one user input an action, in the order the dialogs come ---

win::HWND need(win::HWND h) {
    if (!h) throw std::runtime_error("gone");
    return h;
}

win::POINT centre(const win::RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void clickAt(win::POINT p) {
    win::injectMouseMove(p.x, p.y);
    win::injectMouseButton(p.x, p.y, 0, true);
    win::injectMouseButton(p.x, p.y, 0, false);
}

void keys(std::initializer_list<int> vks) {
    for (int k : vks) win::injectKey(k, true);
    for (auto it = std::rbegin(vks); it != std::rend(vks); ++it) win::injectKey(*it, false);
}

// How far the dialogs of the import have been played.
struct Progress {
    std::size_t field = 0;
    bool done = false;
};

std::string titleOf(win::HWND h) {
    return win::robot::windowText(h);
}

// One input to whatever dialog of the import is in front: No to keeping
// the changed profile (it is the user's to drop), the new profile's
// parameters as they stand, the sheet's name, then the columns the sheet
// has and every row, and OK. A box in front, or the views again, ends it.
void answerFront(Progress& p) {
    if (p.done || !pending()) return;
    const Sheet& s = *pending();
    const win::HWND d = frontDialog();
    if (front() != Front::Dialog || !d) {
        p.done = true;
        return;
    }
    const std::string title = titleOf(d);
    if (title == "Save Changes Dialog") {
        clickAt(win::robot::centreOf(win::robot::screenRect(need(win::GetDlgItem(d, IDNOBUTTON)))));
    } else if (title == "New Profile Parameters") {
        keys({win::VK_RETURN});
    } else if (isFileSelector(d)) {
        clickAt(win::robot::centreOf(win::robot::screenRect(need(win::GetDlgItem(d, win::kFileNameEdit)))));
        keys({win::VK_CONTROL, 'A'});
        win::injectText(s.file);
        keys({win::VK_RETURN});
    } else if (title == "XYZ File Columns") {
        const std::pair<int, int> fields[] = {{IDC_EASTCOLUMN, columnOf(s, Cell::East)},
                                              {IDC_NORTHCOLUMN, columnOf(s, Cell::North)},
                                              {IDC_ELEVCOLUMN, columnOf(s, Cell::Elevation)},
                                              {IDC_STATIONCOLUMN, columnOf(s, Cell::Distance)},
                                              {IDC_DATACOLUMN, columnOf(s, Cell::Reading)},
                                              {IDC_SIXTHCOLUMN, 0}};
        while (p.field < std::size(fields)) {
            const auto [id, column] = fields[p.field++];
            const win::HWND c = need(win::GetDlgItem(d, id));
            if (!win::IsWindowVisible(c)) continue;
            clickAt(win::robot::centreOf(win::robot::screenRect(c)));
            keys({win::VK_CONTROL, 'A'});
            win::injectText(std::to_string(column));
            return;
        }
        // The form as found: a list an earlier step left at another choice
        // is set back, as a choice is kept for the file it was made for.
        for (const int list : {IDC_SEPARATOR, IDC_DECIMALMARK, IDC_ENCODING}) {
            const win::HWND c = need(win::GetDlgItem(d, list));
            if (win::SendMessageA(c, win::CB_GETCURSEL, 0, 0) <= 0) continue;
            clickAt(win::robot::centreOf(win::robot::screenRect(c)));
            keys({win::VK_HOME});
            keys({win::VK_RETURN});
            return;
        }
        // Every row: the start and stop boxes cleared.
        for (const int box : {IDC_STARTROWBOX, IDC_STOPROWBOX})
            if (win::robot::stateOf(need(win::GetDlgItem(d, box))).checked == 1) {
                clickAt(win::robot::centreOf(win::robot::screenRect(win::GetDlgItem(d, box))));
                return;
            }
        clickAt(win::robot::centreOf(win::robot::screenRect(need(win::GetDlgItem(d, win::IDOK)))));
        p.done = true;
    } else {
        p.done = true;
    }
}

// --- the check ---

// The spacing of single precision at X: what a reading of X's text may be off by.
double spacing(double x) {
    const float f = static_cast<float>(x);
    return std::nextafter(std::abs(f), 3.0e38f) - std::abs(f);
}

// The quantity whose written number V is (other than EXPECTED's), for the finding.
std::string whose(const std::vector<Written>& rec, float v, Cell expected) {
    for (Cell c : kNumbers)
        if (c != expected && !rec[static_cast<std::size_t>(slotOf(c))].empty &&
            std::abs(rec[static_cast<std::size_t>(slotOf(c))].value() - v) <=
                spacing(rec[static_cast<std::size_t>(slotOf(c))].value()))
            return std::string(" (the ") + nameOf(c) + "'s number)";
    return "";
}

// The first cell of station I that is not the record's number, "" when all are.
std::string differs(const model::ProfileLine& p, int i, const std::vector<Written>& rec) {
    const std::pair<Cell, float> held[] = {{Cell::East, p.EAST(i)},      {Cell::North, p.NORT(i)},
                                           {Cell::Elevation, p.ELEV(i)}, {Cell::Distance, p.STAT(i)},
                                           {Cell::Reading, p.DAT(i, 1)}};
    for (const auto& [c, v] : held) {
        const Written& w = rec[static_cast<std::size_t>(slotOf(c))];
        if (w.empty) {
            if (v != base::kMissingValue)
                return std::string(nameOf(c)) + " left empty, taken as " + std::to_string(v) + whose(rec, v, c);
            continue;
        }
        if (std::abs(static_cast<double>(v) - w.value()) > spacing(w.value()))
            return std::string(nameOf(c)) + " " + digits(w, false) + " written, " + std::to_string(v) + " taken" +
                   whose(rec, v, c);
    }
    return "";
}

bool hasGap(const std::vector<Written>& rec) {
    return rec[static_cast<std::size_t>(slotOf(Cell::Reading))].empty;
}

std::string boxesSince(std::size_t before) {
    const auto& boxes = win::testing::messageBoxes();
    std::string out;
    for (std::size_t k = before; k < boxes.size(); ++k) out += " \"" + boxes[k].text + "\"";
    return out;
}

void judge(const Sheet& s, const Report& report) {
    const model::ProfileDatabase& db = shell::database();
    const bool told = win::testing::messageBoxes().size() > s.boxesBefore;
    const std::string what = s.step + " (" + s.file + ")";
    if (db.NPROF <= s.profilesBefore) {
        if (told && (s.ambiguous || s.full)) return;
        report({"sheet-read", what + ": no profile made, " +
                                  (told ? "refused with" + boxesSince(s.boxesBefore) : std::string("and nothing said"))});
        return;
    }
    const int slot = s.profilesBefore + 1;
    const model::ProfileLine& p = shell::currentProfile() == slot ? shell::workingProfile() : db.profile(slot);
    int i = 0;
    for (std::size_t r = 0; r < s.records.size(); ++r) {
        const std::vector<Written>& rec = s.records[r];
        const std::string wrong = i < p.NSTA ? differs(p, i + 1, rec) : "no station";
        if (wrong.empty()) {
            ++i;
            continue;
        }
        // A record of an empty reading, or in the other mark, may be left out, told.
        if ((hasGap(rec) || static_cast<int>(r) + 1 == s.odd) && told) continue;
        report({"sheet-read", what + ": record " + std::to_string(r + 1) + " (station " + std::to_string(i + 1) +
                                  " of " + std::to_string(p.NSTA) + "): " + wrong});
        return;
    }
    if (i != p.NSTA)
        report({"sheet-read", what + ": " + std::to_string(p.NSTA) + " stations made of " +
                                  std::to_string(s.records.size()) + " records"});
}

}  // namespace

std::string sheetFileStep(std::mt19937_64& rng) {
    static const char* const separators[] = {"comma", "semicolon", "tab", "blank"};
    static const char* const encodings[] = {"utf8", "utf8bom", "utf16le", "utf16be", "cp1252"};
    const std::string sep = separators[rng() % 4];
    const std::string mark = sep != "comma" && rng() % 2 ? "comma" : "point";
    return "sheetfile " + std::to_string(rng() % 1000000) + " " + sep + " " + encodings[rng() % 5] + " " + mark +
           (rng() % 2 ? " crlf" : " lf") + (rng() % 2 ? " quoted" : " plain");
}

std::vector<std::function<void()>> sheetFileActions(const std::string& step) {
    std::vector<std::function<void()>> out;
    out.emplace_back([step] { writeSheet(step); });
    // File > Import > ASCII Data File > Gravity Data of the main window.
    auto at = std::make_shared<win::POINT>();
    out.emplace_back([at] {
        win::RECT r{};
        if (!win::robot::menuBarItemRect(need(windowNamed("main")), "File", r)) throw std::runtime_error("no title");
        *at = centre(r);
        win::injectMouseMove(at->x, at->y);
        win::injectMouseButton(at->x, at->y, 0, true);
    });
    out.emplace_back([at] { win::injectMouseButton(at->x, at->y, 0, false); });
    for (const char* item : {"Import", "ASCII Data File", "Gravity Data"}) {
        out.emplace_back([at, label = std::string(item)] {
            win::RECT r{};
            if (!win::robot::openMenuItemRect(label, r)) throw std::runtime_error("no item");
            *at = centre(r);
            win::injectMouseMove(at->x, at->y);
            win::injectMouseButton(at->x, at->y, 0, true);
        });
        out.emplace_back([at] { win::injectMouseButton(at->x, at->y, 0, false); });
    }
    auto progress = std::make_shared<Progress>();
    for (int k = 0; k < 16; ++k) out.emplace_back([progress] { answerFront(*progress); });
    out.emplace_back([] {
        if (pending()) pending()->played = true;
    });
    return out;
}

void sheetReadAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    std::optional<Sheet>& p = pending();
    if (!p || !p->played || front() != Front::Views) return;
    const Sheet s = *p;
    p.reset();
    reached("checked a sheet read as written");
    reached(shell::database().NPROF > s.profilesBefore ? "sheet made a profile" : "sheet refused");
    judge(s, report);
}

}  // namespace explorer

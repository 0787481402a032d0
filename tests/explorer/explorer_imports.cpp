// import-told: an import (XYZ, column or regional file, model file) that
// the user saw through (no Cancel on the way) takes every record of the
// file whole, or tells the user: a survey's station, a control point or a
// body read in part or not at all without a word leaves him believing the
// file is in the program. The records of a file are counted as a reader
// of its kind sees them: of a column file (XYZ, column, regional) its
// non-blank lines that are no heading, within the rows the user chose and
// past the lines he chose to skip; of a model file its bodies. What was
// taken: the stations of the profiles the import added, the control points
// of the regional, the bodies of the model read. A box tells: when part of
// the file was taken, with the count left out or the count taken.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "files/column_chooser.h"
#include "files/regional_file.h"
#include "files/text_lines.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "shell/editing_test_support.h"
#include "shell/resources/resource_ids.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// Other: a command that brings profiles in (open, sibling file, paste)
// whose records are not counted here.
enum class Kind { Survey, Columns, Regional, Model, Other };

std::optional<Kind> importOf(unsigned command) {
    switch (command) {
        case CMD_IMPORTXYZGRAV:
        case CMD_IMPORTXYZMAG:
            return Kind::Survey;
        case CMD_IMPORTCOLGRAV:
        case CMD_IMPORTCOLMAG:
            return Kind::Columns;
        case CMD_IMPORTREGIONAL:
            return Kind::Regional;
        case CMD_IMPORTMODEL:
            return Kind::Model;
        case CMD_OPEN:
        case CMD_IMPORTZAF:
        case CMD_IMPORTMOG:
        case CMD_PASTEMODEL:
        case CMD_PASTETOALL:
            return Kind::Other;
        default:
            return std::nullopt;
    }
}

struct Import {
    Kind kind = Kind::Survey;
    std::string command;
    std::size_t boxes = 0;
    int profiles = 0;  // the database's count before
    std::string file;  // the name OK'd in the file selector
    bool cancelled = false;
    // The working profile before a regional or model import: one the file
    // left as it was took nothing from it, whatever regional or bodies it
    // held already.
    model::ProfileLine working;
    LinesSeen lines;  // every profile before, for import-direction
};

std::optional<Import>& pending() {
    static std::optional<Import> i;
    return i;
}

std::string textOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The records of a column file as its reader takes them.
int columnRecords(const std::string& text, int skip) {
    const files::ChosenRows rows = files::chosenRows();
    base::LineCursor lines = files::textLines(text, files::kImportLineLimit);
    const base::SheetDialect form = base::findDialect(text).dialect;
    int records = 0;
    while (const auto raw = lines.next()) {
        if (rows.before(lines.number())) continue;
        if (rows.after(lines.number())) break;
        const files::ImportLine line = files::cleanImportLine(*raw, form);
        if (line.heading || files::isBlankLine(line.words)) continue;
        ++records;
        for (int k = 1; k < skip && lines.next(); ++k) {
        }
    }
    return records;
}

// The records of each survey line of an XYZ file that holds a chosen
// record, in the file's order, as its reader stores them, each line the
// profile of a slot: a LINE or TIE line starts one, a comment ("/" in
// column 1 or 2) is passed over.
std::vector<int> surveyLineRecords(const std::string& text) {
    const files::ChosenRows rows = files::chosenRows();
    base::LineCursor lines = files::textLines(text, files::kImportLineLimit);
    std::vector<int> out;
    const base::SheetDialect form = base::findDialect(text).dialect;
    bool started = false, counted = false;
    while (const auto raw = lines.next()) {
        if (rows.after(lines.number())) break;
        const files::ImportLine line = files::cleanImportLine(*raw, form);
        const std::string& w = line.text;
        if (files::isBlankLine(w) || w[0] == '/' || (w.size() > 1 && w[1] == '/')) continue;
        int pos = 1;
        const bool starts = w.find("LINE") != std::string::npos ||
                            files::nextWord(w, static_cast<int>(w.size()), pos) == "TIE";
        if (starts) {
            started = true;
            counted = false;
        } else if (started && !line.heading && !rows.before(lines.number())) {
            if (!counted) out.push_back(0);
            ++out.back();
            counted = true;
        }
    }
    return out;
}

// The survey lines a full database left out: the last lines of the file,
// after those the import added, when their records are all that is
// missing; 0 otherwise.
int linesLeftOut(const Import& i, const std::string& text, int recordsLeftOut) {
    if (i.kind != Kind::Survey) return 0;
    const std::vector<int> perLine = surveyLineRecords(text);
    const std::size_t added = static_cast<std::size_t>(shell::database().NPROF - i.profiles);
    if (added >= perLine.size()) return 0;
    int records = 0;
    for (std::size_t k = added; k < perLine.size(); ++k)
        records += perLine[k];
    return records == recordsLeftOut ? static_cast<int>(perLine.size() - added) : 0;
}

int modelBodies(const std::string& text) {
    std::istringstream in(text);
    int bodies = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("BODY:", 0) == 0 && line.find("BACKGROUND") == std::string::npos) ++bodies;
    return bodies;
}

int recordsOf(const Import& i, const std::string& text) {
    switch (i.kind) {
        case Kind::Model:
            return modelBodies(text);
        case Kind::Regional:
            return columnRecords(text, std::max(1, files::regionalSkipLines()));
        default:
            return columnRecords(text, 1);
    }
}

// What the import took: the stations of the profiles it added, the
// regional's control points, the model's bodies.
int takenBy(const Import& i) {
    const model::ProfileDatabase& db = shell::database();
    switch (i.kind) {
        case Kind::Model:
            return shell::workingProfile().MODEL.NBOD;
        case Kind::Regional:
            return shell::workingProfile().NREG;
        default: {
            int stations = 0;
            for (int n = i.profiles + 1; n <= db.NPROF; ++n)
                stations += db.profile(n).NSTA;
            return stations;
        }
    }
}

// The counts a text tells: its whole numbers, but for those that name a
// body, vertex, line, station or point ("body 1 crosses the ground").
std::vector<int> countsIn(const std::string& text) {
    std::vector<int> out;
    std::string previous;
    std::istringstream words(text);
    for (std::string w; words >> w; previous = w) {
        std::string naming;
        for (char c : previous) naming += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool names = naming == "body" || naming == "vertex" || naming == "line" || naming == "station" ||
                           naming == "point" || naming == "row";
        if (!names && !w.empty() && std::isdigit(static_cast<unsigned char>(w[0])))
            out.push_back(std::atoi(w.substr(0, 9).c_str()));
    }
    return out;
}

void judge(const Import& i, const Report& report, const std::function<void(const std::string&)>& reached) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (i.kind == Kind::Other || i.cancelled || i.file.empty() || !fs::is_regular_file(i.file, ec)) return;
    reached("checked an import told what it left out");
    const std::string text = textOfFile(i.file);
    const int records = recordsOf(i, text);
    const bool intoWorking = i.kind == Kind::Regional || i.kind == Kind::Model;
    const int taken = intoWorking && shell::workingProfile() == i.working ? 0 : takenBy(i);
    if (taken >= records) return;
    const std::string what = i.command + " of " + i.file + " took " + std::to_string(taken) + " of its " +
                             std::to_string(records) + " records";
    const auto& boxes = win::testing::messageBoxes();
    if (boxes.size() == i.boxes) {
        report({"import-told", what + " and said nothing"});
        return;
    }
    // Nothing taken: a box on the way told why (the file refused, the
    // question answered No). Part taken: a box counts what was left out, or
    // what was taken.
    if (taken == 0) return;
    const int lines = linesLeftOut(i, text, records - taken);
    for (std::size_t k = i.boxes; k < boxes.size(); ++k)
        for (const int n : countsIn(boxes[k].text))
            if (n == records - taken || n == taken || (lines > 0 && n == lines)) return;
    report({"import-told", what + " and told neither count: \"" + boxes.back().text + "\""});
}

std::string typedName(win::HWND selector) {
    return win::robot::windowText(win::GetDlgItem(selector, win::kFileNameEdit));
}

}  // namespace

void importBefore(const std::string& step) {
    std::optional<Import>& p = pending();
    if (p) {
        const win::HWND d = frontDialog();
        if (front() != Front::Dialog || !d) return;
        if (cancelling(d, step)) p->cancelled = true;
        else if (isFileSelector(d) && pressedButton(d, step) == win::IDOK) p->file = typedName(d);
        return;
    }
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int item = -1;
    std::sscanf(step.c_str(), "item %d", &item);
    const std::optional<Kind> kind = importOf(openMenuItemId(item));
    if (!kind || openMenuItemGreyed(item)) return;
    p = Import{*kind, "\"" + openMenuItemLabel(item) + "\"", win::testing::messageBoxes().size(),
               shell::database().NPROF, "", false, shell::workingProfile(), linesNow()};
}

void importAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    std::optional<Import>& p = pending();
    if (!p || front() != Front::Views) return;
    const Import i = *p;
    p.reset();
    judge(i, report, reached);
    // A cancelled command brought nothing in (what a No to saving on the
    // way gave back is the profile as it was kept).
    if (!i.cancelled) directionsAfter(i.lines, i.command, i.file, report, reached);
}

}  // namespace explorer

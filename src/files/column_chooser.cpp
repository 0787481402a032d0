#include "files/column_chooser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "base/line_cursor.h"
#include "base/outside_number.h"
#include "base/sheet_cells.h"
#include "base/user_text.h"
#include "files/dialog_calls.h"
#include "files/messages.h"
#include "files/view_settings.h"
#include "util/dialog_wrappers.h"
#include "util/text_clean.h"

namespace files {

namespace {

constexpr int kColumnsDialog = 182;
constexpr int kPreviewField = 1043;
constexpr std::size_t kPreviewLimit = 32767;
constexpr std::array<int, 6> kColumnFields = {1275, 1277, 1281, 1280, 1283, 1245};
constexpr int kDataLabel = 1282, kElevationLabel = 1278, kSixthLabel = 1244;
constexpr int kStartBox = 1046, kStartRow = 1047, kStopBox = 1048, kStopRow = 1049;
constexpr int kPercentButton = 1335, kPpmButton = 1098;
constexpr int kFormFound = 1450, kSeparatorList = 1451, kMarkList = 1452, kEncodingList = 1453;

// The lists' options, in the order the settings number them from 1.
constexpr std::array<char, 4> kSeparators = {'\t', ';', ',', ' '};
const std::array<std::string, 5> kSeparatorOptions = {"As found", "Tab", "Semicolon", "Comma",
                                                      "Blanks"};
const std::array<std::string, 3> kMarkOptions = {"As found", "Point", "Comma"};
const std::array<std::string, 5> kEncodingOptions = {"As found", "Windows-1252", "UTF-8",
                                                     "UTF-16 LE", "UTF-16 BE"};

std::string separatorName(char separator) {
    switch (separator) {
        case '\t': return "tab";
        case ';': return "semicolon";
        case ',': return "comma";
        default: return "blank";
    }
}

std::string markName(base::DecimalMark mark) {
    return mark == base::DecimalMark::Comma ? "decimal comma" : "decimal point";
}

// What the form found of a file is, as the line above the lists tells it,
// judged by the cells of COLUMNS; and where a form kept for the file
// (KEPT) says other than its records agree on, that it does.
std::string formFoundText(std::string_view text, base::TextEncoding read,
                          const std::vector<int>& columns, const base::ChosenForm& kept) {
    const base::DialectFound found = base::findDialect(text, {}, columns);
    std::string told = "Found: " + separatorName(found.dialect.separator) + " separated, ";
    told += found.found() ? markName(found.dialect.mark) : "decimal mark undecided";
    told += ", " + std::string(base::encodingName(read));
    if (kept.separator && *kept.separator != found.dialect.separator)
        told += ". The records are not " + separatorName(*kept.separator) + " separated";
    if (found.found() && kept.mark && *kept.mark != found.dialect.mark)
        told += ". The records show no " + markName(*kept.mark);
    return told;
}

// The beginning of TEXT as the columns dialogs preview it: each line's
// cells as the form FOUND splits them and reads their numbers, between
// bars, so that the user sees the columns the import reads; a comment line
// as it is written.
std::string previewText(std::string_view text, const base::DialectFound& found) {
    std::string shown;
    base::LineCursor lines = textLines(text, kPreviewLimit);
    while (shown.size() < kPreviewLimit) {
        const std::optional<std::string_view> line = lines.next();
        if (!line) break;
        if (line->starts_with('/')) {
            shown += *line;
        } else {
            const std::vector<std::string> cells = base::sheetCells(*line, found.dialect);
            for (std::size_t k = 0; k < cells.size(); ++k) {
                if (k > 0) shown += " | ";
                shown += found.found() ? base::pointWord(cells[k], found.dialect, k) : cells[k];
            }
        }
        shown += "\r\n";
    }
    return shown.substr(0, kPreviewLimit);
}

// The form and the encoding the lists choose, by the options selected
// (0: as found), as the settings keep them.
struct ListedForm {
    base::ChosenForm form;
    base::TextEncoding encoding = base::TextEncoding::Found;
};

ListedForm listedForm(int separator, int mark, int encoding) {
    ListedForm listed;
    if (separator >= 1 && separator <= static_cast<int>(kSeparators.size()))
        listed.form.separator = kSeparators[static_cast<std::size_t>(separator - 1)];
    if (mark == 1) listed.form.mark = base::DecimalMark::Point;
    if (mark == 2) listed.form.mark = base::DecimalMark::Comma;
    if (encoding >= 0 && encoding < static_cast<int>(kEncodingOptions.size()))
        listed.encoding = static_cast<base::TextEncoding>(encoding);
    return listed;
}

// The forms the user chose, in the lists' options (separator, mark,
// encoding; 0: as found), each with the file it was chosen for: kept for
// the run, a choice is read again for its own file alone, and any other
// file opens as found.
using Options = std::array<int, 3>;
std::map<std::string, Options>& fileForms() {
    static std::map<std::string, Options> kept;
    return kept;
}

// The options kept for the file at PATH; all "as found" for another.
Options keptOptions(const std::string& path) {
    const auto kept = fileForms().find(path);
    return kept == fileForms().end() ? Options{} : kept->second;
}

ListedForm keptForm(const std::string& path) {
    const Options o = keptOptions(path);
    return listedForm(o[0], o[1], o[2]);
}

// The preview of the file at PATH in the form LISTED: of its TEXT, read
// as READ, where that is given and the encoding chosen; else of its bytes
// read again, in the encoding chosen, or why they cannot be.
void putPreview(DialogCalls& d, const std::string& path, std::optional<std::string_view> text,
                base::TextEncoding read, const ListedForm& listed, const std::vector<int>& columns) {
    base::ByteBuffer bytes;
    base::UserText decoded;
    if (!text || (listed.encoding != base::TextEncoding::Found && listed.encoding != read)) {
        if (!readTextBytes(path, bytes, base::TextEncoding::CodePage)) {
            d.DlgPutString(kPreviewField, "The file can no longer be read.");
            return;
        }
        decoded = base::decodeUserText(textOf(bytes), listed.encoding);
        if (!decoded.read()) {
            d.DlgPutString(kPreviewField, "It cannot be read as " +
                                              std::string(base::encodingName(listed.encoding)) +
                                              ": " + decoded.refusal + ".");
            return;
        }
        text = decoded.changed ? std::string_view(decoded.text) : textOf(bytes);
    }
    const std::string shown = previewText(*text, base::findDialect(*text, listed.form, columns));
    util::PUTDLGSTRING(kPreviewField, shown, static_cast<int>(shown.size()), putDialogString);
}

// The lists as the user has them now, in the dialog shown.
ListedForm selectedForm(DialogCalls& d) {
    const auto selected = [&d](int field) {
        int option = 0;
        d.DlgGetMenu(field, option);
        return option - 1;
    };
    return listedForm(selected(kSeparatorList), selected(kMarkList), selected(kEncodingList));
}

// The option a list shows for a choice the settings keep (0: as found).
int shownOption(int kept, std::size_t options) {
    return kept >= 0 && kept < static_cast<int>(options) ? kept + 1 : 1;
}

std::string dataLabel(std::string_view key) {
    if (key == "Grav" || key == "GMag") return "Column for Grav:";
    if (key == "Mag ") return "Column for Mag:";
    return "Col for Tilt Angle:";
}

// A cell as the import reads it: non-printing bytes become blanks and
// letters capitals.
std::string cleanedCell(std::string cell) {
    std::span<char> chars(cell.data(), cell.size());
    const int n = static_cast<int>(cell.size());
    util::NCHRCK(chars, n);
    util::LCTOUC(chars, n);
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// A record's cells as blank-separated words, each in its column: an empty
// cell is the missing mark "*", a blank inside a cell (a quoted name) is
// no separator, and a number is written with its decimal point.
std::string recordWords(const std::vector<std::string>& cells, const base::SheetDialect& dialect) {
    std::string words;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::string& cell = cells[k];
        std::string word = cell.empty() ? std::string("*") : base::pointWord(cell, dialect, k);
        std::replace(word.begin(), word.end(), ' ', '_');
        if (!words.empty()) words += ' ';
        words += word;
    }
    return words;
}

// The filled cells of a line between blanks, as a heading or a keyword
// line (LINE, TIE, a comment) is read.
std::string filledCells(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) {
        if (cell.empty()) continue;
        if (!text.empty()) text += ' ';
        text += cell;
    }
    return text;
}

}  // namespace

int firstFilledColumn(const LineCells& cells) {
    const auto first =
        std::find_if(cells.begin(), cells.end(), [](std::string_view c) { return !c.empty(); });
    return first == cells.end() ? 0 : static_cast<int>(first - cells.begin()) + 1;
}

bool firstCellIsText(const LineCells& cells) {
    const int k = firstFilledColumn(cells);
    return k > 0 && readColumnWord(cells[static_cast<std::size_t>(k - 1)]).isText();
}

ImportLine cleanImportLine(std::string_view raw, const base::SheetDialect& dialect,
                           const HeadingTest& isHeading) {
    raw = raw.substr(0, std::min(raw.size(), kImportLineLimit));
    std::vector<std::string> cells = base::sheetCells(raw, dialect);
    for (std::string& cell : cells) cell = cleanedCell(std::move(cell));
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    // A cell written with what numbers are written with is no heading's word
    // even where it does not read in the file's form (a record typed in
    // another decimal mark): its record is read, and told if it cannot be.
    std::vector<std::string> read;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        std::string word = base::pointWord(cells[k], dialect, k);
        if (base::writtenAsNumber(cells[k]) && readColumnWord(word).isText()) word = "*";
        read.push_back(std::move(word));
    }
    const LineCells views(read.begin(), read.end());
    ImportLine out;
    out.text = filledCells(cells);
    out.heading = firstFilledColumn(views) > 0 && isHeading(views);
    out.words = out.heading ? out.text : recordWords(cells, dialect);
    return out;
}

ImportLine cleanImportLine(std::string_view raw, const HeadingTest& isHeading) {
    return cleanImportLine(raw, base::findDialect(raw).dialect, isHeading);
}

std::optional<base::SheetDialect> importDialect(std::string_view text, const ChosenFile& file,
                                                const std::vector<int>& columns) {
    const base::DialectFound found = base::findDialect(text, chosenForm(file.path), columns);
    if (found.found()) return found.dialect;
    showInformation("CANNOT READ FILE: " + std::string(file.name.trimmed()) +
                    "\r\nIts form cannot be told: " + found.refusal + ".");
    return std::nullopt;
}

bool isBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

std::string nextWord(std::string_view line, int n, int& pos) {
    n = std::min<int>(n, static_cast<int>(line.size()));
    if (pos < 1 || pos > n) return {};
    int s = pos;
    while (s <= n && line[static_cast<std::size_t>(s - 1)] == ' ')
        ++s;
    if (s > n) return {};
    int e = s;
    while (e <= n && line[static_cast<std::size_t>(e - 1)] != ' ')
        ++e;
    pos = std::min(e + 1, n + 1);
    return std::string(
        line.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(e - s)));
}

LineWords::LineWords(std::string_view line) {
    base::forEachWord(line, [this](std::string_view w) { words_.push_back(w); });
}

std::string_view LineWords::operator[](int column) const {
    if (column < 1 || column > count()) return {};
    return words_[static_cast<std::size_t>(column - 1)];
}

std::optional<float> ColumnWord::position() const {
    if (kind != Kind::Value || !base::isPlaceValue(value)) return std::nullopt;
    return value;
}

std::optional<float> ColumnWord::reading() const {
    if (kind == Kind::Missing) return kMissingValue;
    if (kind != Kind::Value) return std::nullopt;
    return base::readingOrMissing(value);
}

namespace {

ColumnWord columnWordOf(const base::OutsideWord& w) {
    switch (w.kind) {
        case base::OutsideKind::Value:
            return {ColumnWord::Kind::Value, static_cast<float>(w.value)};
        case base::OutsideKind::NotANumber:
            // Drawn or compared, a NaN would pass for a number: it is no reading.
            return {ColumnWord::Kind::Missing, 0.0f};
        case base::OutsideKind::Unheld:
        case base::OutsideKind::NotPlain:
            return {ColumnWord::Kind::Unusable, 0.0f};
        case base::OutsideKind::Text:
            break;
    }
    return {};
}

bool marksMissing(std::string_view text) {
    return text.find('*') != std::string_view::npos;
}

}  // namespace

ColumnWord readColumnWord(std::string_view word) {
    if (isBlankLine(word)) return {ColumnWord::Kind::Value, 0.0f};
    if (marksMissing(word)) return {ColumnWord::Kind::Missing, 0.0f};
    return columnWordOf(base::readOutsideWord(word, base::Held::Single));
}

ColumnWord readColumnField(std::string_view field, int decimals) {
    if (marksMissing(field)) return {ColumnWord::Kind::Missing, 0.0f};
    return columnWordOf(base::readOutsideField(field, decimals, base::Held::Single));
}

ColumnWord readCoordinateWord(std::string_view word) {
    const ColumnWord asWritten = readColumnWord(word);
    if (asWritten.kind == ColumnWord::Kind::Value || asWritten.kind == ColumnWord::Kind::Missing)
        return asWritten;
    std::string digits(word);
    bool negative = false;
    for (char& c : digits) {
        if (c == 'S' || c == 'W') negative = true;
        if (c == 'S' || c == 'W' || c == 'N' || c == 'E') c = ' ';
    }
    // The letters may stand between digits: the blanks they leave are not read.
    // Letters alone ("E", a heading's) are no number, not a position of 0.
    std::erase(digits, ' ');
    if (digits.empty()) return asWritten;
    ColumnWord w = readColumnWord(digits);
    if (w.kind == ColumnWord::Kind::Value && negative) w.value = -w.value;
    // "550E" is no number as it stands, "1500+001" none with its letters out.
    return asWritten.isText() || w.kind == ColumnWord::Kind::Value ? w : asWritten;
}

ColumnWord LFRXYZ(std::string_view line, int n, int& pos) {
    return readColumnWord(nextWord(line, n, pos));
}

bool LFINDK(std::string_view line, std::string_view word, std::string_view key, int& pos,
            std::span<char> text, int n) {
    if (key.empty() || word.find(key) == std::string_view::npos) return false;
    auto at = line.find(':');
    if (at == std::string_view::npos) at = line.find('=');
    pos = at == std::string_view::npos ? 1 : static_cast<int>(at) + 2;
    while (pos <= static_cast<int>(line.size()) && line[static_cast<std::size_t>(pos - 1)] == ' ')
        ++pos;
    const std::size_t count = std::min<std::size_t>(std::max(n, 0), text.size());
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t from = static_cast<std::size_t>(pos - 1) + k;
        text[k] = from < line.size() ? line[from] : ' ';
    }
    return true;
}

void GETCOLSXYZGRAVMAGVLF(ColumnChoices columns, const ChosenFile& file, std::string_view key,
                          int ielev, int& lines, int& status) {
    const std::string name(file.name.trimmed());
    // An empty file, or none: what else a name may stand for (a pipe, a
    // folder) has no size to tell, and its reader below says what it is.
    if (fileSize(file.path) == 0 || !fileExists(file.path)) {
        showInformation("FILE HAS NO LENGTH: " + name);
        status = -1;
    }
    base::ByteBuffer bytes;
    base::TextEncoding encoding = base::TextEncoding::Found;
    if (const base::FileOutcome read =
            readTextBytes(file.path, bytes, base::TextEncoding::Found, &encoding);
        !read) {
        tellNotRead(name, read, "CANNOT OPEN FILE: " + name);
        status = -1;
        return;
    }
    lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));

    auto& d = dialogCalls();
    if (!d.DlgLoad || !d.DlgLoad(kColumnsDialog)) {
        status = -1;
        return;
    }
    const FormLists form(d, file, textOf(bytes), encoding,
                         askedColumns({columns.easting, columns.northing, columns.elevation,
                                       columns.station, columns.data,
                                       ielev >= 3 ? columns.sixth : 0}));
    base::ByteBuffer().swap(bytes);

    const std::array<int*, 6> values = {&columns.easting, &columns.northing, &columns.elevation,
                                        &columns.station, &columns.data,     &columns.sixth};
    for (std::size_t k = 0; k < values.size(); ++k)
        if (*values[k] >= 0) d.DlgPutInteger(kColumnFields[k], *values[k]);

    d.DlgPutString(kDataLabel, dataLabel(key));
    if (ielev >= 3) {
        d.DlgPutString(kElevationLabel,
                       ielev >= 4 ? "Col for Sensor Elev:" : "Col for Sensor Height:");
        d.DlgFieldState(kColumnFields[5], kFieldEnabled);
        d.DlgFieldState(kSixthLabel, kFieldEnabled);
    } else {
        d.DlgPutString(kElevationLabel, "Column for Elevation:");
        d.DlgFieldState(kColumnFields[5], kFieldHidden);
        d.DlgFieldState(kSixthLabel, kFieldHidden);
    }
    const int vlfState = key == "VLF " ? kFieldEnabled : kFieldHidden;
    d.DlgFieldState(kPercentButton, vlfState);
    d.DlgFieldState(kPpmButton, vlfState);
    const ShownRows shownRows = putChosenRows(d);

    std::vector<int> numbers = {kColumnFields.begin(), kColumnFields.end() - 1};
    if (ielev >= 3) numbers.push_back(kColumnFields.back());  // shown only then
    numbers.insert(numbers.end(), {kStartRow, kStopRow});
    const int button = showModalForNumbers(-1, -1, numbers);
    if (button == kButtonOk) {
        for (std::size_t k = 0; k < values.size(); ++k)
            d.DlgGetInteger(kColumnFields[k], *values[k]);
        takeChosenRows(d, shownRows);
        form.take();
        status = 0;
    } else {
        status = -1;
    }
    if (d.DlgHide) d.DlgHide();
}

bool sixthColumnIsSurface(int ielev, int sixth) {
    return (ielev == 3 || ielev == 4) && sixth > 0;
}

ChosenRows chosenRows() {
    const auto& vs = viewSettings();
    ChosenRows rows;
    if (vs.FirstRow > 0) rows.first = vs.FirstRow;
    if (vs.LastRow > 0) rows.last = vs.LastRow;
    return rows;
}

ShownRows putChosenRows(DialogCalls& d) {
    const auto& vs = viewSettings();
    d.DlgPutInteger(kStartRow, std::abs(vs.FirstRow));
    d.DlgPutCheckBox(kStartBox, vs.FirstRow > 0 ? 1 : 0);
    if (vs.LastRow != 0) d.DlgPutInteger(kStopRow, std::abs(vs.LastRow));
    d.DlgPutCheckBox(kStopBox, vs.LastRow > 0 ? 1 : 0);
    ShownRows shown;
    d.DlgGetInteger(kStartRow, shown.start);
    d.DlgGetInteger(kStopRow, shown.stop);
    return shown;
}

void takeChosenRows(DialogCalls& d, const ShownRows& shown) {
    const auto taken = [&d](int rowField, int boxField, int kept, int shownRow) {
        int row = 0, box = 0;
        d.DlgGetInteger(rowField, row);
        d.DlgGetCheckBox(boxField, box);
        // A row is kept with its box by its sign, so a ticked row 0 (or
        // one typed below it) would come back with its box cleared: reading
        // from there is reading from the first row, kept and shown so.
        if (box > 0) return std::max(row, 1);
        // No row chosen (0) shows the template's row: left as shown with
        // its box off, it is still none, and OK changes no setting.
        if (kept <= 0 && row == shownRow) return kept;
        return -std::abs(row);
    };
    auto& vs = viewSettings();
    vs.FirstRow = taken(kStartRow, kStartBox, vs.FirstRow, shown.start);
    vs.LastRow = taken(kStopRow, kStopBox, vs.LastRow, shown.stop);
}

base::ChosenForm chosenForm(const std::string& path) {
    return keptForm(path).form;
}

base::TextEncoding chosenEncoding(const std::string& path) {
    return keptForm(path).encoding;
}

std::vector<int> askedColumns(std::initializer_list<int> columns) {
    std::vector<int> asked;
    for (int k : columns)
        if (k > 0) asked.push_back(k);
    return asked;
}

FormLists::FormLists(DialogCalls& d, const ChosenFile& file, std::string_view text,
                     base::TextEncoding read, std::vector<int> columns)
    : d_(d), path_(file.path) {
    const Options kept = keptOptions(file.path);
    d.DlgPutString(kFormFound, formFoundText(text, read, columns, keptForm(file.path).form));
    if (d.DlgPutMenu) {
        d.DlgPutMenu(kSeparatorList, kSeparatorOptions, shownOption(kept[0], kSeparatorOptions.size()));
        d.DlgPutMenu(kMarkList, kMarkOptions, shownOption(kept[1], kMarkOptions.size()));
        d.DlgPutMenu(kEncodingList, kEncodingOptions, shownOption(kept[2], kEncodingOptions.size()));
    }
    putPreview(d, file.path, text, read, keptForm(file.path), columns);
    if (!d.DlgOnListChange || !d.DlgGetMenu) return;
    d.DlgOnListChange([&d, path = file.path, columns](int field) {
        if (field == kSeparatorList || field == kMarkList || field == kEncodingList)
            putPreview(d, path, std::nullopt, base::TextEncoding::Found, selectedForm(d), columns);
    });
}

FormLists::~FormLists() {
    if (d_.DlgOnListChange) d_.DlgOnListChange({});
}

void FormLists::take() const {
    if (!d_.DlgGetMenu) return;
    const auto taken = [this](int field, std::size_t options) {
        int selected = 0;
        d_.DlgGetMenu(field, selected);
        return selected >= 1 && selected <= static_cast<int>(options) ? selected - 1 : 0;
    };
    fileForms()[path_] = {taken(kSeparatorList, kSeparatorOptions.size()),
                          taken(kMarkList, kMarkOptions.size()),
                          taken(kEncodingList, kEncodingOptions.size())};
}

std::string readErrorMessage(const ChosenFile& file, int line) {
    return std::string("READ ERROR ON INPUT FILE:") + std::string(kCrLf) +
           std::string(file.name.trimmed()) + std::string(kCrLf) + "LINE:" + rightAligned(line, 5);
}

bool chosenFileFound(const ChosenFile& file) {
    if (fileExists(file.path)) return true;
    showInformation("FILE NOT FOUND: " + std::string(file.name.trimmed()));
    return false;
}

std::optional<TextFile> readImportFile(const ChosenFile& file, std::string_view readError) {
    TextFile text = readTextFile(file.path, chosenEncoding(file.path));
    const std::string name(file.name.trimmed());
    if (text.outcome.problem == base::FileProblem::CannotRead) {
        showWarning(readError);
        return std::nullopt;
    }
    if (!text.read()) {
        tellNotRead(name, text.outcome, "CANNOT OPEN FILE: " + name);
        return std::nullopt;
    }
    return text;
}

}  // namespace files

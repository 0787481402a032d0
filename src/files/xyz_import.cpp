#include "files/xyz_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "files/column_chooser.h"
#include "files/messages.h"
#include "files/profile_names.h"
#include "files/survey_line_store.h"
#include "files/view_services.h"
#include "files/view_settings.h"
#include "model/map_transforms.h"
#include "model/profile_geometry.h"
#include "model/sensor_elevation.h"
#include "model/session_state.h"
#include "util/message_tally.h"

namespace files {

namespace {

bool holds(std::string_view text, std::string_view what) {
    return text.find(what) != std::string_view::npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isExponentSign(const std::string& s, std::size_t i) {
    if (i < 2) return false;
    const char e = s[i - 1], m = s[i - 2];
    return (e == 'E' || e == 'D') && (isDigit(m) || m == '.');
}

// A minus sign right after a number written with its point ("1234.50-567.25")
// begins the next number: a writer of fixed fields leaves no blank before
// a negative value that fills its field. After digits alone the minus is
// inside a station label ("250-21", "250-001"), which stays whole. BEFORE
// is the record up to the minus sign, the minus signs before it separated.
bool followsNumberWithPoint(std::string_view before) {
    const std::size_t blank = before.rfind(' ');
    if (blank != std::string_view::npos) before.remove_prefix(blank + 1);
    if (before.empty() || !(isDigit(before.back()) || before.back() == '.')) return false;
    std::string_view mantissa = before.substr(0, before.find_first_of("ED"));
    if (mantissa.size() < before.size()) {
        std::string_view exponent = before.substr(mantissa.size() + 1);
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
            exponent.remove_prefix(1);
        if (exponent.empty() || !std::all_of(exponent.begin(), exponent.end(), isDigit))
            return false;
    }
    if (!mantissa.empty() && (mantissa.front() == '+' || mantissa.front() == '-'))
        mantissa.remove_prefix(1);
    return std::count(mantissa.begin(), mantissa.end(), '.') == 1 &&
           std::all_of(mantissa.begin(), mantissa.end(), [](char c) { return isDigit(c) || c == '.'; });
}

class XyzReader {
  public:
    XyzReader(model::ProfileDatabase& db, const ChosenFile& file, std::string_view key)
        : db_(db), file_(file), key_(key) {
        const auto& vs = viewSettings();
        cols_ = {vs.EastingColumn, vs.NorthingColumn, vs.ElevationColumn,
                 vs.PDistColumn,   vs.DataColumn,     vs.ColumnIncrement};
        // The new-profile dialogs filled the next free slot: every survey
        // line of the file starts from those values.
        const int next = db_.NPROF + 1;
        if (next <= static_cast<int>(db_.PROFS.size())) head_ = db_.profile(next);
        // A second component takes the sixth column whatever the mode.
        const bool twoComponents = key_ == "GMag" || key_ == "VLF ";
        groundSixth_ = sixthColumnIsSurface(head_.IELEV, cols_[Sixth]) && !twoComponents;
        // Otherwise the chooser hid the sixth column: a choice left there by
        // an earlier import is none of this one's.
        if (!groundSixth_ && !twoComponents) cols_[Sixth] = 0;
    }

    // Runs over the lines; the final status. What the lines meet one after
    // another (survey lines without records, stations that cannot be
    // stored) is told once.
    int run(std::string_view text) {
        const util::MessageTally tally;
        const auto dialect = importDialect(
            text, file_, askedColumns({cols_[0], cols_[1], cols_[2], cols_[3], cols_[4], cols_[5]}));
        if (!dialect) return status_;
        dialect_ = *dialect;
        readLines(textLines(text, kImportLineLimit));
        tellUnusableRecords(unusable_, firstUnusable_);
        // Records there were, but none was read: as the column import, the
        // file holds no data, after the records refused were told.
        if (status_ != 0 && unusable_ > 0) showWarning(kNoDataFound);
        names_.tell();
        if (linesLeftOut_ > 0)
            showWarning(std::string(kTooManyProfiles) +
                        "\r\nSURVEY LINES LEFT OUT: " + std::to_string(linesLeftOut_));
        return status_;
    }

  private:
    enum Column { East, North, Elev, Dist, Data, Sixth };

    // A text line (a heading repeated, a note) has no number in its first
    // filled chosen column; a record may begin with a label in a column
    // not chosen. A line with no chosen cell is told by its first word.
    template <typename Cells>
    bool firstChosenIsText(const Cells& cells) const {
        return readColumnWord(firstChosen(cells)).isText();
    }
    template <typename Cells>
    std::string_view firstChosen(const Cells& cells) const {
        std::array<int, 6> chosen = cols_;
        std::sort(chosen.begin(), chosen.end());
        bool marked = false;
        for (int k : chosen) {
            if (k <= 0 || k > cellCount(cells)) continue;
            const std::string_view cell = cellAt(cells, k);
            if (!cell.empty() && cell != "*") return cell;
            marked = marked || cell == "*";
        }
        // Chosen cells that are all marks (of numbers in another form than
        // the file's, or missing) make a record, not a line told by its label.
        return marked ? std::string_view("*") : cellAt(cells, 1);
    }
    static int cellCount(const LineCells& cells) { return static_cast<int>(cells.size()); }
    static int cellCount(const LineWords& words) { return words.count(); }
    static std::string_view cellAt(const LineCells& cells, int k) {
        return k <= cellCount(cells) ? cells[static_cast<std::size_t>(k - 1)] : std::string_view();
    }
    static std::string_view cellAt(const LineWords& words, int k) { return words[k]; }

    void readLines(base::LineCursor lines) {
        const ChosenRows rows = chosenRows();
        while (const auto raw = lines.next()) {
            if (rows.after(lines.number())) break;
            raw_ = *raw;
            const ImportLine line = cleanImportLine(
                raw_, dialect_, [this](const LineCells& cells) { return firstChosenIsText(cells); });
            if (rows.before(lines.number())) {
                above(line.text);
                continue;
            }
            if (!handle(line, lines.number())) return;
        }
        // The last survey line ends with the file; a file without one is told so.
        if (inside_ || status_ != 0) endLine();
        if (status_ == 0 && leftOut_ > 0)
            showInformation("RECORDS BEFORE THE FIRST LINE KEYWORD WERE LEFT OUT: " +
                            std::to_string(leftOut_));
    }

    // A "/" in column 1 or 2.
    static bool isComment(const std::string& line) {
        return line[0] == '/' || (line.size() > 1 && line[1] == '/');
    }

    // A LINE line, or a TIE line that starts a tie line of the survey.
    static bool startsALine(const std::string& line) {
        int pos = 1;
        return holds(line, "LINE") || nextWord(line, static_cast<int>(line.size()), pos) == "TIE";
    }

    // A line above the start row: its records are not chosen, but a LINE
    // line there names the survey line the chosen records belong to, and a
    // UNIT comment their unit. A survey line given no record is no survey
    // line the user chose, and passes without a word.
    void above(const std::string& line) {
        if (isBlankLine(line)) return;
        if (isComment(line))
            comment(line);
        else if (startsALine(line)) {
            startLine(line);
            namedAbove_ = true;
        }
    }

    // False when the import ends here. A comment or a text line (a header
    // repeated, a note) inside a survey line does not end it: the records
    // after it belong to the same line.
    bool handle(const ImportLine& cleaned, int lineNo) {
        const std::string& line = cleaned.text;
        if (isBlankLine(line)) return true;
        if (isComment(line)) {
            comment(line);
            return true;
        }
        if (startsALine(line)) {
            // A survey line named above the start row whose records all lie
            // there is no line the user chose: it ends without a word.
            const bool unchosen = namedAbove_ && !hasData_;
            namedAbove_ = false;
            if (inside_ && !unchosen && !endLine()) return false;
            startLine(line);
            return true;
        }
        // A heading or a title is passed over as its cells show it: its
        // text split again at its blanks ("TRAVERSE 3" of one cell) would
        // put a word where the record's numbers stand.
        if (cleaned.heading) return true;
        // Numbers run together only in a file whose fields blanks separate.
        const std::string record =
            dialect_.separator == ' ' ? separateMinusSigns(cleaned.words) : cleaned.words;
        if (isBlankLine(record)) return true;
        if (!inside_) {
            // Records with no line to go to are counted for the user.
            if (!firstChosenIsText(LineWords(record))) ++leftOut_;
            return true;
        }
        return dataRecord(record, lineNo);
    }

    void comment(std::string line) {
        for (std::size_t k = 0; k < 2 && k < line.size(); ++k)
            if (line[k] == '/') line[k] = ' ';
        const int n = static_cast<int>(line.size());
        int pos = 1;
        const std::string first = nextWord(line, n, pos);
        if (holds(std::string_view(first).substr(0, 5), "UNIT")) {
            const std::string unitWord = nextWord(line, n, pos);
            unit_ =
                std::string_view(holds(std::string_view(unitWord).substr(0, 8), "F") ? "ft" : "m");
        }
        // A DATE comment carries the survey date, which nothing uses.
    }

    void startLine(const std::string& line) {
        int pos = 1;
        const int n = static_cast<int>(line.size());
        const bool tie = nextWord(line, n, pos) == "TIE" && !holds(line, "LINE");
        const std::string word = nextWord(line, n, pos);
        // A tie line crosses the survey lines: its name says so, and gives
        // no coordinate to the records.
        name_ = tie ? "TIE " + word : quotedName().value_or(word);
        const auto coordinate = tie ? std::nullopt : readCoordinateWord(name_).position();
        coordRead_ = coordinate.has_value();
        coord_ = coordinate.value_or(0.0f);
        inside_ = true;
        hasData_ = false;
        lineUnusable_ = 0;
        work_.clear();
    }

    // A name in double quotes after the LINE keyword (as the program's own
    // export writes a name with blanks or small letters) is taken as it
    // stands. Quotes around the keyword too are a spreadsheet's around its
    // cell ("LINE L7;2" of a cell holding the separator): the name is then
    // the cell's, as the same cell unquoted gives it.
    std::optional<std::string> quotedName() const {
        const std::size_t keyword = raw_.find("LINE");
        if (keyword == std::string_view::npos) return std::nullopt;
        const std::size_t open = raw_.find_first_not_of(" \t", keyword + 4), close = raw_.rfind('"');
        if (open == std::string_view::npos || raw_[open] != '"' || close == open) return std::nullopt;
        return std::string(raw_.substr(open + 1, close - open - 1));
    }

    // A record, or a text line (first word not a number), which is passed
    // over. A record whose position, distance or reading is no number the
    // program can hold is no station: it is counted for the user.
    // A column beyond the record's last word is a missing word: a reading
    // there is missing.
    bool dataRecord(const std::string& record, int lineNo) {
        const LineWords words(record);
        // A number written in another form than the file's (a decimal comma
        // among decimal points) makes no text line: its record is told.
        const std::string_view first = firstChosen(words);
        if (readColumnWord(first).isText() && !base::writtenAsNumber(first)) return true;
        std::array<float, 6> v = {0.0f, 0.0f, 0.0f, 0.0f, kMissingValue, 0.0f};
        // A record cut before a chosen place (a position, its distance or
        // elevation) has none there: it is no station.
        bool usable = std::none_of(cols_.begin(), cols_.begin() + Data,
                                   [&](int c) { return c > words.count(); }) &&
                      !(groundSixth_ && cols_[Sixth] > words.count());
        // Only the chosen columns are read: a column no choice names (a
        // station's label, a flag) is no part of the station.
        for (std::size_t q = 0; q < cols_.size(); ++q) {
            const int k = cols_[q];
            if (k <= 0 || k > words.count()) continue;
            // A word that is no number where a number belongs (a number in
            // another form, a spreadsheet's "n. a." or "#N/A") makes its
            // record no station, told with its line as the column import
            // tells it: the survey lines around it are read.
            const ColumnWord word = readColumnWord(words[k]);
            if (word.isText()) {
                usable = false;
                continue;
            }
            const bool reading = q == Data || (q == Sixth && !groundSixth_);
            const auto value = reading ? word.reading() : word.position();
            usable = usable && value.has_value();
            if (value) v[q] = *value;
        }
        if (!usable) {
            if (unusable_++ == 0) firstUnusable_ = lineNo;
            ++lineUnusable_;
            return true;
        }
        // A record that ends before a reading's column has no reading there.
        for (Column c : {Data, Sixth})
            if (cols_[c] > words.count()) v[c] = kMissingValue;
        if (coordRead_) {
            if (cols_[East] <= 0 && cols_[North] > 0) v[East] = coord_;
            if (cols_[North] <= 0 && cols_[East] > 0) v[North] = coord_;
        }
        // A UNIT comment holds for the lines whose records come after it.
        if (!hasData_) lineUnit_ = unit_;
        work_.append(v[East], v[North], v[Elev], v[Dist], v[Data], v[Sixth]);
        hasData_ = true;
        return true;
    }

    // Ends the survey line, at a LINE or TIE line or the end of the file.
    // False when the import stops. A line of a single station is a profile
    // like any other: the program reads, draws and calculates one-station
    // profiles. A line whose records were all refused is no missing
    // keyword: its records are told with their lines, and the lines after
    // it are read.
    bool endLine() {
        const int n = work_.size();
        const bool refused = lineUnusable_ > 0;
        if (hasData_ && n >= 1)
            store();
        else if (!refused)
            showWarning("NO LINE KEYWORD EXISTS FOR INPUT DATA");
        if (n > 0) status_ = 0;
        work_.clear();
        inside_ = false;
        hasData_ = false;
        lineUnusable_ = 0;
        return status_ == 0 || (refused && n == 0);
    }

    void store() {
        // Once the database is full, the lines after are only counted: the
        // user is told once how many were left out, the profiles stored stay.
        if (linesLeftOut_ > 0 || databaseFull(db_)) {
            ++linesLeftOut_;
            return;
        }
        if (cols_[Dist] <= 0) model::PDISTGEN(work_.east, work_.north, work_.dist, work_.size());
        const int next = db_.NPROF + 1;
        if (next <= static_cast<int>(db_.PROFS.size())) {
            model::clearSlot(db_, next);
            static_cast<model::ProfileHeader&>(db_.profile(next)) = head_;
        }
        const auto taken = [this](std::string_view name) {
            for (int k = 1; k <= db_.NPROF; ++k)
                if (db_.profile(k).PNAME.trimmed() == name) return true;
            return false;
        };
        if (!STOREPROFILE(db_, work_, names_.take(name_, taken), key_, lineUnit_)) return;
        db_.NPROF += 1;
        model::sessionState().CurrentProfile = db_.NPROF;
        status_ = 0;
        model::ProfileLine& p = db_.profile(db_.NPROF);
        setUpModel(p);
        if (groundSixth_) standOnMeasuredSurface(p, work_.sixth);
        model::SETGEOMETRY(p);
        rescaleData(p);
        scaleSection(sectionAxis(p, 1), p.MODEL, p);
    }

    static void setUpModel(model::ProfileLine& p) {
        model::PolygonModel& m = p.MODEL;
        model::DEALLOCPG(m);
        m.NBOD = 0;
        m.NTOPO = p.NSTA;
        m.NVCAP = 10;
        m.NBCAP = 1;
        if (!model::ALLOCPG(m, 10, 1) || m.ZTOPO.size() < p.NSTA + 4) return;
        for (int i = 1; i <= p.NSTA; ++i) {
            m.XTOPO(i) = p.STAT(i);
            m.ZTOPO(i) = p.ELEV(i);
        }
        m.ZTOPO(p.NSTA + 1) = p.ELEV(p.NSTA);
        m.ZTOPO(p.NSTA + 4) = p.ELEV(1);
        p.NLGRAF = 1;
        // The file's elevations are the ground; the sensors stand where the
        // profile's mode puts them over it.
        model::placeSensors(p);
    }

    model::ProfileDatabase& db_;
    model::ProfileHeader head_;
    const ChosenFile& file_;
    std::string key_;
    std::array<int, 6> cols_{};
    SurveyLine work_;
    base::SheetDialect dialect_;
    std::string_view raw_;  // the line being read, as the file has it
    std::string name_;      // whole, as the file gives it
    NewProfileNames names_;
    float coord_ = 0.0f;
    bool coordRead_ = false;
    base::FixedString<4> unit_;
    base::FixedString<4> lineUnit_;
    bool groundSixth_ = false;  // the sixth column is the surface under the stations
    bool inside_ = false;
    bool namedAbove_ = false;
    bool hasData_ = false;
    int status_ = -1;
    int leftOut_ = 0;
    int unusable_ = 0, firstUnusable_ = 0;
    int lineUnusable_ = 0;  // records of the survey line being read that were refused
    int linesLeftOut_ = 0;  // survey lines the full database could not take
};

}  // namespace

std::string separateMinusSigns(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 8);
    const std::string in(line);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '-' && !isExponentSign(in, i) && followsNumberWithPoint(out)) out += ' ';
        out += in[i];
    }
    return out;
}

void importXyzFile(model::ProfileDatabase& db, const ChosenFile& file, std::string_view key,
                   int& status) {
    status = -1;
    if (!chosenFileFound(file)) return;
    auto& vs = viewSettings();
    const int next = db.NPROF + 1;
    const int ielev =
        next >= 1 && next <= static_cast<int>(db.PROFS.size()) ? db.profile(next).IELEV : 0;
    int lineCount = 0;
    GETCOLSXYZGRAVMAGVLF({vs.EastingColumn, vs.NorthingColumn, vs.ElevationColumn, vs.PDistColumn,
                          vs.DataColumn, vs.ColumnIncrement},
                         file, key, ielev, lineCount, status);
    if (status != 0) return;
    status = -1;
    const auto text =
        readImportFile(file, "READ ERROR ON INPUT FILE:;" + std::string(file.name.trimmed()) +
                                 "LINE:" + rightAligned(1, 5));
    if (text) status = readXyzText(db, text->text(), file, key);
}

int readXyzText(model::ProfileDatabase& db, std::string_view text, const ChosenFile& file,
                std::string_view key) {
    XyzReader reader(db, file, key);
    return reader.run(text);
}

void XYZINGRAVMAGVLF(model::ProfileDatabase& db, int& status, std::string_view key) {
    status = -1;
    const auto file =
        selectFileToRead("ASCII XYZ-Format Data File|*.XYZ|", "ASCII XYZ-Format Data File");
    if (file) importXyzFile(db, *file, key, status);
}

}  // namespace files

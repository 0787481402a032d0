/*
 * Reads an ABEM WADI VLF file into a profile. readVlfFile reads the file whole and takes its first
 * record as the profile name. WadReader then walks the line blocks: a header with the line number
 * and direction, a frequency record, a count record and that many reading records. Each reading
 * goes through PUTPNT into VlfTables, which keep lines and stations in ascending order and open a
 * column or row wherever a new value falls. A bad record throws Stop, and its message is shown.
 * Only a complete read is copied by copyInto into a copy of the profile, which then replaces the
 * caller's profile.
 */
#include "files/vlf_reader.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "files/column_chooser.h"
#include "files/messages.h"
#include "files/text_fields.h"
#include "files/view_services.h"
#include "util/array_routines.h"
#include "util/message_tally.h"

namespace files {

namespace {

// Each record counts only its first 80 characters; anything past them is dropped before any word
// is read.
constexpr std::size_t kRecordWidth = 80;

// Index at which X belongs in the ascending table A(1:N): the index of an
// equal entry, else the place to insert it (N + 1 to append).
int placeIn(const std::vector<float>& a, int n, float x, bool& equal) {
    // Linear scan with a shortcut for appending. For a = {10, 20, 30} and n = 3: x = 20 gives 2
    // with equal set, x = 25 gives 3, and x = 35 gives 4 through the shortcut. An empty table
    // gives 1.
    equal = false;
    if (n == 0) return 1;
    if (x > a[static_cast<std::size_t>(n - 1)]) return n + 1;
    for (int i = 1; i <= n; ++i) {
        const float v = a[static_cast<std::size_t>(i - 1)];
        if (v == x) {
            equal = true;
            return i;
        }
        if (v > x) return i;
    }
    return n + 1;
}

// Makes room at `from` in a table of `capacity` entries; the caller writes the new entry at `from`
// straight after.
void shiftTable(std::vector<float>& a, int from, int capacity) {
    util::SHIFTF(std::span<float>(a).subspan(static_cast<std::size_t>(from - 1)),
                 capacity - from + 1, 1);
}

// Opens line column K of GRID: columns K.. move one place on, K becomes missing.
void openColumn(std::vector<float>& grid, int stations, int lines, int k) {
    // The grid stores one column of `stations` cells per line. Columns are moved from the last one
    // back toward k, so none is overwritten before it has moved. With lines = 3 and k = 1: column
    // 3 takes column 2, column 2 takes column 1, and column 1 is then set to missing.
    const auto column = static_cast<std::size_t>(stations);
    for (int c = lines; c > k; --c)
        std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>((c - 2) * column), column,
                    grid.begin() + static_cast<std::ptrdiff_t>((c - 1) * column));
    std::fill_n(grid.begin() + static_cast<std::ptrdiff_t>((k - 1) * column), column,
                kMissingValue);
}

// Thrown anywhere inside the reader; read() catches it, shows the message and returns false. Any
// other exception passes through.
struct Stop {
    std::string message;
};

class WadReader {
  public:
    // RECORDS after the title record.
    WadReader(base::LineCursor records, const ChosenFile& file) : records_(records), file_(file) {}

    // Reads the line blocks; false when the read was stopped by a message.
    bool read(model::ProfileLine& p, VlfTables& work) {
        try {
            readBlocks(p, work);
            return true;
        } catch (const Stop& stop) {
            showInformation(stop.message);
            return false;
        }
    }

  private:
    void readBlocks(model::ProfileLine& p, VlfTables& work) {
        // The first block sets p.LVDIR; every later block must have the same direction, or the
        // read stops.
        bool first = true;
        while (!records_.atEnd()) {
            const std::string header = record();
            // A blank record between blocks or after the last one is no line:
            // read as line 0, it took the next block's header for its
            // frequency, or ended the file with an error.
            if (firstWord(header).empty()) continue;
            lineName_ = firstWord(header);
            // Padded to 10 characters so the messages line up.
            lineName_.resize(10, ' ');
            bool eastWest = false;
            const float coordinate = lineCoordinate(firstWord(header), eastWest);
            if (!first && eastWest != p.LVDIR) {
                throw Stop{"CANNOT CHANGE DIRECTION OF LINES:" + std::string(kCrLf) + lineName_ +
                           " AT RECORD " + rightAligned(recordNo_, 5)};
            }
            p.LVDIR = eastWest;
            first = false;
            // After the header come the frequency record, the count record and `count` reading
            // records. Running out of records inside a block stops the read with an end-of-file
            // message.
            const float frequency = realWord(nextRecord(), "FREQUENCY ");
            const std::string countRecord = nextRecord();
            const auto count = readIntegerField(firstWord(countRecord));
            // badWord never returns, so *count is only read after a successful parse. A negative
            // count runs no readings.
            if (!count) badWord("NO. POINTS", firstWord(countRecord), countRecord);
            for (int r = 0; r < *count; ++r) {
                const std::string reading = nextRecord();
                // pos is a 1-based cursor that nextWord moves past each word it returns.
                int pos = 1;
                const int n = static_cast<int>(reading.size());
                // A record cut before its station is no reading of any
                // station; one cut before its readings has them missing.
                const std::string stationWord = nextWord(reading, n, pos);
                if (stationWord.empty()) badWord("STATION # ", stationWord, reading);
                const float station = realWord(reading, "STATION # ", stationWord);
                const float inPhase = readingWord(reading, "IN-PHASE  ", nextWord(reading, n, pos));
                const float quad = readingWord(reading, "QUADRATURE", nextWord(reading, n, pos));
                // PUTPNT's status is not used here; the third reading is 0.
                int unused = 0;
                PUTPNT(work, coordinate, frequency, station, inPhase, quad, 0.0f, unused);
            }
        }
    }

    // recordNo_ is counted before the read, so the first block's header is record 2. last_ keeps
    // the uncut line for messages, and a cursor at its end gives an empty record.
    std::string record() {
        ++recordNo_;
        last_ = records_.next().value_or(std::string_view());
        return std::string(last_.substr(0, kRecordWidth));
    }

    std::string nextRecord() {
        if (records_.atEnd())
            throw Stop{"READ ERROR OR END OF FILE" + std::string(kCrLf) + "WHILE READING LINE " +
                       lineName_};
        return record();
    }

    static std::string firstWord(const std::string& r) {
        int pos = 1;
        return nextWord(r, static_cast<int>(r.size()), pos);
    }

    // The letters E, W, N and S are blanked out. S or W makes the value negative, and E or W marks
    // an east-west line. For example, "120W" gives -120 with eastWest true, and "35N" gives 35
    // with eastWest left as the caller set it.
    float lineCoordinate(const std::string& word, bool& eastWest) {
        std::string digits = word;
        bool negative = false;
        for (char& c : digits) {
            if (c == 'S' || c == 'W') negative = true;
            if (c == 'E' || c == 'W') eastWest = true;
            if (c == 'E' || c == 'W' || c == 'N' || c == 'S') c = ' ';
        }
        const auto v = readColumnField(digits, 0).position();
        if (!v) badWord("LINE NUMBR", word, std::string(last_));
        // -abs keeps a signed entry such as "-120W" at -120 instead of flipping it to +120.
        return negative ? -std::abs(*v) : *v;
    }

    float realWord(const std::string& r, const char* item) {
        return realWord(r, item, firstWord(r));
    }
    float realWord(const std::string& r, const char* item, const std::string& word) {
        const auto v = readColumnWord(word).position();
        if (!v) badWord(item, word, r);
        return *v;
    }

    float readingWord(const std::string& r, const char* item, const std::string& word) {
        // A record cut before this word leaves the reading missing rather than failing.
        return word.empty() ? kMissingValue : realWord(r, item, word);
    }

    // The offending word is quoted padded to 20 characters, and the record is quoted with its
    // trailing blanks removed.
    [[noreturn]] void badWord(const char* item, const std::string& word, const std::string& r) {
        const std::string crlf(kCrLf);
        std::string quoted = word;
        quoted.resize(20, ' ');
        std::string trimmed = r;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        throw Stop{"READ ERROR OR BAD DATA WHILE READING " + std::string(item) + crlf +
                   "FROM LINE " + lineName_ + ". ERROR AT RECORD " + rightAligned(recordNo_, 5) +
                   crlf + "FROM FILE " + file_.name.str() + crlf + " \"" + quoted + "\"" + crlf +
                   "\"" + trimmed + "\""};
    }

    base::LineCursor records_;
    std::string_view last_;  // the record read last, as the file has it
    const ChosenFile& file_;
    // Record 1 is the title, so the first call to record() numbers the first header 2.
    int recordNo_ = 1;  // record 1 is the title
    std::string lineName_ = std::string(10, ' ');
};

// Sizes the profile to the lines and stations in use and sets two data graphs, the first labelled
// on the left and the second on the right. It returns false when an allocation fails, and copies
// nothing in that case.
bool copyInto(model::ProfileLine& p, const VlfTables& work) {
    const int ns = work.NVSTA, nl = work.NVLIN;
    p.DTYPE = std::string_view("VLF In-Phase/Quad");
    p.SRCNAME = std::string_view("ABEM WADI");
    p.NVSTA = ns;
    p.NVLIN = nl;
    p.MVSTA = ns;
    p.MVLIN = nl;
    p.NDGRAF = 2;
    p.NLGRAF = 0;
    dataAxis(p, 1).yLabelsLeft = true;
    dataAxis(p, 1).yLabelsRight = false;
    dataAxis(p, 2).yLabelsLeft = false;
    dataAxis(p, 2).yLabelsRight = true;
    if (!(p.VINPH.allocate(ns, nl) && p.VQUAD.allocate(ns, nl) && p.VTHRD.allocate(ns, nl) &&
          p.EAST.allocate(nl) && p.VLFREQ.allocate(nl) && p.NORT.allocate(ns)))
        return false;
    for (int k = 1; k <= nl; ++k) {
        p.EAST(k) = work.EAST[static_cast<std::size_t>(k - 1)];
        p.VLFREQ(k) = work.VLFREQ[static_cast<std::size_t>(k - 1)];
        for (int j = 1; j <= ns; ++j) {
            // The work grids step by MVSTA (the capacity) per line, not by NVSTA, so cells past
            // the stations in use are skipped.
            const std::size_t at =
                static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(work.MVSTA) +
                static_cast<std::size_t>(j - 1);
            p.VINPH(j, k) = work.VINPH[at];
            p.VQUAD(j, k) = work.VQUAD[at];
            p.VTHRD(j, k) = work.VTHRD[at];
        }
    }
    for (int j = 1; j <= ns; ++j)
        p.NORT(j) = work.NORT[static_cast<std::size_t>(j - 1)];
    return true;
}

}  // namespace

// Sets the capacities, empties the counts and leaves the grids empty so they can grow one column
// per line. Running out of memory returns false.
bool VlfTables::allocate(int lines, int stations) {
    MVLIN = lines;
    MVSTA = stations;
    NVLIN = NVSTA = 0;
    try {
        EAST.assign(static_cast<std::size_t>(lines), 0.0f);
        VLFREQ.assign(static_cast<std::size_t>(lines), 0.0f);
        NORT.assign(static_cast<std::size_t>(stations), 0.0f);
        // The grids grow a column with each line filed: a file of a few lines
        // does not pay for a thousand.
        for (auto* g : {&VINPH, &VQUAD, &VTHRD})
            g->clear();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Each line's column starts at (line - 1) * stationCapacity; only its part from station j on is
// touched.
void SHIFTVL(std::vector<float>& grid, int stationCapacity, int lineCount, int j, int k) {
    for (int line = 1; line <= lineCount; ++line) {
        std::span<float> column(grid.data() + static_cast<std::size_t>(line - 1) *
                                                  static_cast<std::size_t>(stationCapacity),
                                static_cast<std::size_t>(stationCapacity));
        auto rest = column.subspan(static_cast<std::size_t>(j - 1));
        util::SHIFTF(rest, stationCapacity - j + 1, k);
        util::ADDTO(rest, k, kMissingValue, 1.0E-10f);
    }
}

void PUTPNT(VlfTables& w, float line, float frequency, float station, float inPhase,
            float quadrature, float third, int& /*status*/) {
    // A line coordinate above 1e10 files nothing.
    if (line > 1.0E10f) return;
    bool equal = false;
    const int k = placeIn(w.EAST, w.NVLIN, line, equal);
    if (!equal) {
        // With the table full, the reading is dropped and a message is shown.
        if (w.NVLIN >= w.MVLIN) {
            showInformation("TOO MANY LINES IN DATA SET");
            return;
        }
        // The grids hold the lines in use: one more column, all missing.
        for (auto* g : {&w.VINPH, &w.VQUAD, &w.VTHRD})
            g->resize(static_cast<std::size_t>(w.NVLIN + 1) * static_cast<std::size_t>(w.MVSTA),
                      kMissingValue);
        if (k <= w.NVLIN) {
            shiftTable(w.EAST, k, w.MVLIN);
            shiftTable(w.VLFREQ, k, w.MVLIN);
            for (auto* g : {&w.VINPH, &w.VQUAD, &w.VTHRD})
                openColumn(*g, w.MVSTA, w.NVLIN + 1, k);
        }
        w.NVLIN += 1;
    }
    // A later block with an equal line coordinate reuses column k, and its frequency replaces the
    // earlier one.
    w.EAST[static_cast<std::size_t>(k - 1)] = line;
    w.VLFREQ[static_cast<std::size_t>(k - 1)] = frequency;

    const int j = placeIn(w.NORT, w.NVSTA, station, equal);
    if (!equal) {
        // When stations overflow, a line just opened keeps this reading's place as missing.
        if (w.NVSTA >= w.MVSTA) {
            showInformation("TOO MANY STATIONS IN DATA SET");
            return;
        }
        if (j <= w.NVSTA) {
            shiftTable(w.NORT, j, w.MVSTA);
            for (auto* g : {&w.VINPH, &w.VQUAD, &w.VTHRD})
                SHIFTVL(*g, w.MVSTA, w.NVLIN, j, 1);
        }
        w.NVSTA += 1;
    }
    w.NORT[static_cast<std::size_t>(j - 1)] = station;
    // A reading of 1e10 or more leaves the cell as it was, which is missing or an earlier block's
    // value.
    if (inPhase < 1.0E10f) w.cell(w.VINPH, j, k) = inPhase;
    if (quadrature < 1.0E10f) w.cell(w.VQUAD, j, k) = quadrature;
    if (third < 1.0E10f) w.cell(w.VTHRD, j, k) = third;
}

void readVlfFile(model::ProfileLine& profile, const ChosenFile& file, int& status) {
    // status stays -1 on every failure and becomes 0 only after the profile is replaced.
    status = -1;
    const std::string quoted = "\"" + std::string(file.name.trimmed()) + "\"";
    if (!fileExists(file.path)) {
        showInformation("FILE NOT FOUND: " + quoted);
        return;
    }
    const TextFile text = readTextFile(file.path);
    if (!text.read()) {
        tellNotRead(quoted, text.outcome, "CANNOT OPEN FILE: " + quoted);
        return;
    }
    VlfTables work;
    // Room for up to 1000 lines and 1000 stations; the grids only take space as lines are filed.
    if (!work.allocate(1000, 1000)) {
        showInformation("Allocation error in WADIIN");
        return;
    }
    // Read into a copy: a read that stops leaves the record as it was, not
    // named after a file it does not hold.
    model::ProfileLine filled = profile;
    base::LineCursor records = text.lines(kImportLineLimit);
    // The title is cut to 20 characters. An empty file leaves the name unchanged, and the read
    // then finds no data.
    if (const auto title = records.next()) filled.PNAME = title->substr(0, 20);
    {
        // A file of more lines or stations than the tables take says so once.
        const util::MessageTally tally;
        WadReader reader(records, file);
        if (!reader.read(filled, work)) return;
    }
    // No line was filed: every block was empty, or the file held no blocks.
    if (work.NVLIN == 0) {
        showWarning(kNoDataFound);
        return;
    }
    if (!copyInto(filled, work)) {
        showInformation("Allocation error in WADIIN");
        return;
    }
    // Only a complete read reaches this point and replaces the caller's profile; rescaleData then
    // fits its data graph if that service is bound.
    profile = std::move(filled);
    rescaleData(profile);
    status = 0;
}

void WADIIN(model::ProfileLine& profile, int& status) {
    // A cancelled choice leaves status at 0, unlike a failed read, which sets it to -1.
    status = 0;
    const auto file =
        selectFileToRead("ABEM WADI format data files|*.WAD|", "ABEM WADI format data file");
    if (file) readVlfFile(profile, *file, status);
}

}  // namespace files

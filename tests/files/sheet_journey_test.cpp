// Sheets as spreadsheets, loggers and editors write them, played against
// the column, XYZ and regional imports: each sheet is written here from values the
// test chose, in a form it chose, and each import either reads exactly
// those values or refuses the sheet with its reason.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/column_import.h"
#include "files/model_file.h"
#include "files/regional_file.h"
#include "files/xyz_import.h"
#include "import_fixtures.h"
#include "test_support.h"

namespace {

enum class Encoding { Utf8, Utf8Mark, Utf16Le, Utf16Be, CodePage };
enum class EmptyAt { None, First, Middle, Last };
enum class Names { None, Plain, Dashed };
// What a careful user's sheet may hold besides its records: a title holding
// the separator and a digit, or a decimal comma; the northings with a
// thousands mark; the last record in the other decimal mark; the second
// record's name an empty pair of quotes.
enum class Oddity { None, TitleSeparator, TitleComma, Thousands, OtherMark, EmptyName };
constexpr int kOddities = 6;

struct Sheet {
    char separator;  // '\t', ',', ';' or ' '
    Encoding encoding;
    bool decimalComma;
    bool crlf;
    bool quoted;  // names and headings in quotes, the separator inside them
    EmptyAt empty;
    Names names;
    bool flags;  // a flag word right after the last chosen column
    Oddity oddity = Oddity::None;

    std::string what() const {
        static const char* odd[] = {"", " title-sep", " title-comma", " thousands",
                                    " other-mark", " empty-name"};
        return form() + odd[static_cast<int>(oddity)];
    }
    std::string form() const {
        static const char* enc[] = {"utf8", "utf8-mark", "utf16le", "utf16be", "cp1252"};
        static const char* at[] = {"none", "first", "middle", "last"};
        static const char* nm[] = {"no", "plain", "dashed"};
        return std::string("sep=") + (separator == '\t' ? "tab" : std::string(1, separator)) +
               " enc=" + enc[static_cast<int>(encoding)] + (decimalComma ? " comma" : " point") +
               (crlf ? " crlf" : " lf") + (quoted ? " quoted" : "") + " empty=" +
               at[static_cast<int>(empty)] + " names=" + nm[static_cast<int>(names)] +
               (flags ? " flags" : "");
    }
};

constexpr int kRecords = 3;
constexpr int kEmptyRecord = 2;  // the record whose reading is an empty cell

// The values chosen for record K (from 1), as written with a point.
std::vector<std::string> valuesOf(int k) {
    char e[32], n[32], z[32], d[32], g[32];
    std::snprintf(e, sizeof e, "%.2f", 200.5 + k);
    std::snprintf(n, sizeof n, "%.2f", 5000.25 + 2 * k);
    std::snprintf(z, sizeof z, "%.1f", 10.5 + k);
    std::snprintf(d, sizeof d, "%.2f", 100.0 * k + 0.75);
    std::snprintf(g, sizeof g, "%.3f", 1.2 + 0.125 * k);
    return {e, n, z, d, g};
}

// The columns of the sheet: the reading first, in the middle or last of
// the chosen five (so that its empty cell stands there), after a name
// column when there is one. Index into valuesOf for each chosen column.
std::vector<int> orderOf(EmptyAt at) {
    if (at == EmptyAt::First) return {4, 0, 1, 2, 3};
    if (at == EmptyAt::Middle) return {0, 1, 4, 2, 3};
    return {0, 1, 2, 3, 4};
}

std::string utf16(const std::string& utf8, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        unsigned cp = b;
        if (b >= 0xC0) {  // two-byte sequences only: the sheets hold no more
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            i += 2;
        } else {
            ++i;
        }
        const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

std::string encoded(const std::string& utf8, Encoding e) {
    switch (e) {
        case Encoding::Utf8:
            return utf8;
        case Encoding::Utf8Mark:
            return "\xEF\xBB\xBF" + utf8;
        case Encoding::Utf16Le:
            return utf16(utf8, true);
        case Encoding::Utf16Be:
            return utf16(utf8, false);
        case Encoding::CodePage: {
            std::string out;
            for (std::size_t i = 0; i < utf8.size(); ++i) {
                const auto b = static_cast<unsigned char>(utf8[i]);
                if (b >= 0xC0) {
                    out += static_cast<char>(((b & 0x1F) << 6) |
                                             (static_cast<unsigned char>(utf8[++i]) & 0x3F));
                } else {
                    out += utf8[i];
                }
            }
            return out;
        }
    }
    return utf8;
}

struct Written {
    std::string bytes;
    std::vector<std::string> chosen;  // "E,N,Z,D,G" columns, 1-based as text
    std::vector<int> columns;         // easting, northing, elevation, distance, reading
};

std::string cell(const Sheet& s, std::string text, bool isText, bool otherMark = false) {
    const bool comma = s.decimalComma != otherMark;
    if (!isText && comma)
        for (char& c : text)
            if (c == '.') c = ',';
    // A number whose comma is the separator too can only be written quoted.
    const bool quote = (isText && s.quoted) ||
                       (!isText && text.find(',') != std::string::npos && s.separator == ',');
    return quote ? "\"" + text + "\"" : text;
}

// A number written with a thousands mark in the sheet's form: "5,002.25",
// "5.002,25".
std::string withThousands(const Sheet& s, const std::string& pointText) {
    std::string text = pointText;
    const std::size_t point = text.find('.');
    if (point != std::string::npos && point > 3) text.insert(point - 3, ",");
    if (s.decimalComma)
        for (char& c : text) c = c == ',' ? '.' : c == '.' ? ',' : c;
    return s.separator == ',' && text.find(',') != std::string::npos ? "\"" + text + "\"" : text;
}

// The line of the record the other decimal mark was written in.
int otherMarkLine(bool xyz) {
    return (xyz ? 1 : 0) + 1 + kRecords;
}

Written write(const Sheet& s, bool xyz) {
    Written w;
    const std::vector<int> order = orderOf(s.empty);
    const int first = s.names == Names::None ? 1 : 2;
    w.columns.assign(5, 0);
    for (std::size_t c = 0; c < order.size(); ++c)
        w.columns[static_cast<std::size_t>(order[c])] = first + static_cast<int>(c);
    const std::string sep(1, s.separator);
    const std::string eol = s.crlf ? "\r\n" : "\n";
    static const char* heads[] = {"East", "North", "H\xC3\xB6he", "Dist", "Grav"};
    std::string text = xyz ? "LINE 7" + eol : "";
    if (s.oddity == Oddity::TitleSeparator)
        text += "Gravity traverse 3" + (s.separator == ' ' ? std::string(",") : sep) +
                " May survey by the team" + eol;
    // A title holding the separator is quoted in a comma sheet, as a
    // spreadsheet writes it: unquoted, its number would stand in a column.
    if (s.oddity == Oddity::TitleComma)
        text += std::string(s.separator == ',' ? "\"Dichte der 2,67 Platte aus dem Basalt\""
                                                : "Dichte der 2,67 Platte aus dem Basalt") + eol;
    std::vector<std::string> row;
    // A heading in the sheet's own form; quoted, each holds the separator.
    const std::string inside = s.quoted ? sep + "x" : "";
    if (s.names != Names::None) row.push_back(cell(s, "Name" + inside, true));
    for (int v : order) row.push_back(cell(s, heads[v] + inside, true));
    if (s.flags) row.push_back(cell(s, "Flag", true));
    for (std::size_t c = 0; c < row.size(); ++c) text += (c ? sep : "") + row[c];
    text += eol;
    for (int k = 1; k <= kRecords; ++k) {
        const std::vector<std::string> values = valuesOf(k);
        row.clear();
        if (s.names == Names::Plain)
            row.push_back(s.oddity == Oddity::EmptyName && k == kEmptyRecord
                              ? std::string("\"\"")
                              : cell(s, "A" + std::to_string(k) + inside, true));
        if (s.names == Names::Dashed) row.push_back(cell(s, "250-" + std::to_string(20 + k), true));
        for (int v : order) {
            const bool emptied = s.empty != EmptyAt::None && v == 4 && k == kEmptyRecord;
            const std::string& value = values[static_cast<std::size_t>(v)];
            if (emptied)
                row.push_back(std::string());
            else if (s.oddity == Oddity::Thousands && v == 1)
                row.push_back(withThousands(s, value));
            else
                row.push_back(cell(s, value, false, s.oddity == Oddity::OtherMark && k == kRecords));
        }
        if (s.flags) row.push_back(cell(s, k % 2 ? "OK" : "X", true));
        for (std::size_t c = 0; c < row.size(); ++c) text += (c ? sep : "") + row[c];
        text += eol;
    }
    w.bytes = encoded(text, s.encoding);
    return w;
}

// Every separator, encoding, decimal mark and line end together; with each
// of those, three of the forty-eight ways of quoting, empty cells, names
// and flags, in turn, so that each of those meets every separator.
std::vector<Sheet> allSheets() {
    std::vector<Sheet> sheets;
    int base = 0;
    for (char sep : {'\t', ',', ';', ' '})
        for (int enc = 0; enc < 5; ++enc)
            for (bool comma : {false, true})
                for (bool crlf : {false, true}) {
                    for (int t = 0; t < 3; ++t) {
                        const int way = (base + 16 * t) % 48;
                        const bool quoted = way % 2, flags = way / 2 % 2;
                        const int names = way / 4 % 3;
                        // Blanks cannot write an empty cell.
                        const int at = sep == ' ' ? 0 : way / 12;
                        sheets.push_back({sep, static_cast<Encoding>(enc), comma, crlf, quoted,
                                          static_cast<EmptyAt>(at), static_cast<Names>(names),
                                          flags});
                    }
                    ++base;
                }
    // Each of the oddities in every separator and decimal mark, with and
    // without a name column (always with one for an empty name).
    for (char sep : {'\t', ',', ';', ' '})
        for (bool comma : {false, true})
            for (int odd = 1; odd < kOddities; ++odd)
                for (bool named : {false, true}) {
                    const Oddity oddity = static_cast<Oddity>(odd);
                    if (oddity == Oddity::EmptyName && !named) continue;
                    sheets.push_back({sep, Encoding::Utf8, comma, named, false, EmptyAt::None,
                                      named ? Names::Plain : Names::None, false, oddity});
                }
    return sheets;
}

float valueOf(const std::string& pointText) {
    return std::strtof(pointText.c_str(), nullptr);
}

// The stations of a profile against the values written, record by record;
// the record in the other decimal mark left out.
void expectWritten(const model::ProfileLine& p, const Sheet& s) {
    const int records = s.oddity == Oddity::OtherMark ? kRecords - 1 : kRecords;
    ASSERT_EQ(p.NSTA, records);
    for (int k = 1; k <= records; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string> v = valuesOf(k);
        EXPECT_EQ(p.EAST(k), valueOf(v[0]));
        EXPECT_EQ(p.NORT(k), valueOf(v[1]));
        EXPECT_EQ(p.ELEV(k), valueOf(v[2]));
        EXPECT_EQ(p.STAT(k), valueOf(v[3]));
        const bool emptied = s.empty != EmptyAt::None && k == kEmptyRecord;
        EXPECT_EQ(p.DAT(k, 1), emptied ? 1.0E20f : valueOf(v[4]));
    }
}

class SheetJourney : public ::testing::Test, protected files_test::ImportWorld {
  protected:
    // Nothing told of a sheet read as written; of one with a record in the
    // other decimal mark, that record by its line, in one message.
    void expectToldByLine(const Sheet& s, int line) {
        const std::vector<std::string> told = log.all();
        if (s.oddity != Oddity::OtherMark) {
            EXPECT_TRUE(told.empty()) << ::testing::PrintToString(told);
            return;
        }
        ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told) << line;
        const std::string at = std::to_string(line);
        EXPECT_TRUE(told[0].find("LINE " + at) != std::string::npos ||
                    told[0].find("LINE:" + std::string(5 - at.size(), ' ') + at) != std::string::npos)
            << told[0];
    }

    void choose(const Written& w) {
        const auto& c = w.columns;
        dialog.chooseColumns(c[0], c[1], c[2], c[3], c[4]);
    }
    void offer(const std::string& name, const std::string& bytes) {
        files_test::writeBytes(folder.file(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        toolkit.selection = folder.file(name);
    }
    struct Case {
        const char* what;
        bool xyz;
        std::vector<int> columns;  // easting, northing, elevation, distance, reading
        std::string bytes;
        std::vector<std::vector<float>> stations;  // each E, N, Z, D, reading
    };
    // Each case's sheet imported with its columns: its stations, read as
    // written, and nothing told.
    template <std::size_t N>
    void expectRead(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const auto& k = c.columns;
            dialog.chooseColumns(k[0], k[1], k[2], k[3], k[4]);
            offer(c.xyz ? "sheet.xyz" : "sheet.dat", c.bytes);
            log.information.clear();
            log.warnings.clear();
            const files_test::GravityImport read(c.xyz);
            const model::ProfileLine& p = read.line();
            EXPECT_EQ(read.status, 0) << ::testing::PrintToString(log.all());
            EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
            EXPECT_EQ(p.NSTA, static_cast<int>(c.stations.size()));
            if (p.NSTA != static_cast<int>(c.stations.size())) continue;
            for (int i = 1; i <= p.NSTA; ++i) {
                const std::vector<float>& v = c.stations[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(p.EAST(i), v[0]) << i;
                EXPECT_EQ(p.NORT(i), v[1]) << i;
                EXPECT_EQ(p.ELEV(i), v[2]) << i;
                EXPECT_EQ(p.STAT(i), v[3]) << i;
                EXPECT_EQ(p.DAT(i, 1), v[4]) << i;
            }
        }
    }
};

TEST_F(SheetJourney, EveryImportReadsTheNumbersWrittenOrRefusesTheSheet) {
    for (const Sheet& s : allSheets()) {
        SCOPED_TRACE(s.what());
        {
            const Written w = write(s, false);
            choose(w);
            offer("sheet.dat", w.bytes);
            model::ProfileLine profile = files_test::newSlot();
            int status = 99;
            log.information.clear();
            log.warnings.clear();
            files::ACIINGRAVMAGVLF(profile, status, "Grav");
            ASSERT_EQ(status, 0) << ::testing::PrintToString(log.all());
            expectToldByLine(s, otherMarkLine(false));
            expectWritten(profile, s);
        }
        {
            const Written w = write(s, true);
            choose(w);
            offer("sheet.xyz", w.bytes);
            auto db = files_test::database();
            int status = 99;
            log.information.clear();
            log.warnings.clear();
            files::XYZINGRAVMAGVLF(*db, status, "Grav");
            ASSERT_EQ(status, 0) << ::testing::PrintToString(log.all());
            expectToldByLine(s, otherMarkLine(true));
            ASSERT_EQ(db->NPROF, 1);
            EXPECT_EQ(db->profile(1).PNAME, "7");
            expectWritten(db->profile(1), s);
        }
        {
            // The regional import: control points at the distances, of the
            // readings. A point without its reading is no point: refused,
            // told with its line.
            const Written w = write(s, false);
            offer("sheet.txt", w.bytes);
            dialog.user = [&w](files_test::FakeDialog& d) {
                d.integers[1227] = w.columns[3];
                d.integers[1226] = w.columns[4];
                d.integers[1225] = 0;
            };
            model::ProfileLine profile = files_test::newSlot();
            int status = 99;
            log.information.clear();
            log.warnings.clear();
            files::ACIINREGIONAL(profile, status);
            dialog.user = nullptr;
            if (s.empty != EmptyAt::None || s.oddity == Oddity::OtherMark) {
                EXPECT_EQ(status, -1);
                EXPECT_EQ(profile.NREG, 0);
                EXPECT_FALSE(log.all().empty()) << "refused without a reason";
                if (s.oddity == Oddity::OtherMark)
                    expectToldByLine(s, otherMarkLine(false));
            } else {
                ASSERT_EQ(status, 0) << ::testing::PrintToString(log.all());
                EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
                ASSERT_EQ(profile.NREG, kRecords);
                for (int k = 1; k <= kRecords; ++k) {
                    const std::vector<std::string> v = valuesOf(k);
                    EXPECT_EQ(profile.XREG[static_cast<std::size_t>(k - 1)], valueOf(v[3])) << k;
                    EXPECT_EQ(profile.YREG[static_cast<std::size_t>(k - 1)], valueOf(v[4])) << k;
                }
            }
        }
        if (HasFatalFailure()) return;
    }
}

// Sheets each of which an import once took for other numbers than were
// written, without a word: the stations the import now makes, or the
// reason it gives for none.
TEST_F(SheetJourney, SheetsOnceMisreadReadAsWritten) {
    const std::string le = utf16("200,5000,10,100,1.5\r\n201,5001,11,110,1.6\r\n", true);
    std::string remarks;
    for (int k = 0; k < 5; ++k) remarks += "Instrument CG-5, serial 40213, drift corrected\n";
    const Case cases[] = {
        {"an empty cell between tabs", false, {1, 2, 3, 4, 5},
         "E\tN\tZ\tD\tG\tHOUR\n200\t5000\t10\t100\t\t9.5\n201\t5001\t11\t110\t1.6\t9.6\n",
         {{200, 5000, 10, 100, 1.0E20f}, {201, 5001, 11, 110, 1.6f}}},
        {"UTF-16 with its mark", false, {1, 2, 3, 4, 5}, le,
         {{200, 5000, 10, 100, 1.5f}, {201, 5001, 11, 110, 1.6f}}},
        {"UTF-16 LE without its mark", false, {1, 2, 3, 4, 5}, le.substr(2),
         {{200, 5000, 10, 100, 1.5f}, {201, 5001, 11, 110, 1.6f}}},
        {"UTF-16 BE without its mark", false, {1, 2, 3, 4, 5},
         utf16("200;5000;10,5;100;1,5\n201;5001;11,5;110;1,6\n", false).substr(2),
         {{200, 5000, 10.5f, 100, 1.5f}, {201, 5001, 11.5f, 110, 1.6f}}},
        {"decimal commas between tabs", false, {1, 2, 3, 4, 5},
         "200\t5000\t10,5\t100\t1,2\n201\t5001\t11,5\t110\t1,3\n",
         {{200, 5000, 10.5f, 100, 1.2f}, {201, 5001, 11.5f, 110, 1.3f}}},
        {"decimal commas between semicolons", true, {1, 2, 3, 4, 5},
         "LINE 7\n200;5000;10,5;100;1,2\n201;5001;11,5;110;1,3\n",
         {{200, 5000, 10.5f, 100, 1.2f}, {201, 5001, 11.5f, 110, 1.3f}}},
        {"a station name first", false, {2, 3, 4, 5, 6},
         "A1 200 5000 10 100 1.5\nA2 201 5001 11 110 1.6\n",
         {{200, 5000, 10, 100, 1.5f}, {201, 5001, 11, 110, 1.6f}}},
        {"an XYZ flag after the last column", true, {1, 2, 3, 4, 5},
         "LINE 7\n200 5000 10 100 1.5 OK\n201 5001 11 110 1.6 BAD\n",
         {{200, 5000, 10, 100, 1.5f}, {201, 5001, 11, 110, 1.6f}}},
        // Remarks above the records, each holding commas and a number,
        // outnumbering them: the records decide the separator.
        {"remarks above the records", false, {1, 2, 3, 4, 5},
         remarks + "200.5 5000 10 100 1.5\n201.5 5001 11 110 1.6\n202.5 5002 12 120 1.7\n",
         {{200.5f, 5000, 10, 100, 1.5f}, {201.5f, 5001, 11, 110, 1.6f}, {202.5f, 5002, 12, 120, 1.7f}}},
        {"remarks above an XYZ line's records", true, {1, 2, 3, 4, 5},
         remarks + "LINE 7\n200.5 5000 10 100 1.5\n201.5 5001 11 110 1.6\n202.5 5002 12 120 1.7\n",
         {{200.5f, 5000, 10, 100, 1.5f}, {201.5f, 5001, 11, 110, 1.6f}, {202.5f, 5002, 12, 120, 1.7f}}},
        {"an XYZ label with a dash", true, {2, 3, 4, 5, 6},
         "LINE 7\n250-21 200 5000 10 100 1.5\n250-22 201 5001 11 110 1.6\n",
         {{200, 5000, 10, 100, 1.5f}, {201, 5001, 11, 110, 1.6f}}},
    };
    expectRead(cases);
}

// Remarks above the records that split by blanks into two numbers or more
// ("serial 40213 drift 0.012") still outvote them: five such lines make
// the semicolon records one cell each, and a form they do not share
// decides the mark of records written with blanks (decimal commas read as
// no numbers).
TEST_F(SheetJourney, RemarksOfNumbersAboveTheRecordsDoNotDecideTheForm) {
    std::string remarks, dated;
    for (int k = 0; k < 5; ++k) remarks += "Instrument CG-5 serial 40213 drift 0.012\n";
    for (int k = 0; k < 4; ++k) dated += "Line 3 of 12 stations on 17.12.2026\n";
    const std::vector<std::vector<float>> stations = {{200.5f, 5000.25f, 10.5f, 100, 1.5f},
                                                      {201.5f, 5001.25f, 11.5f, 110, 1.6f},
                                                      {202.5f, 5002.25f, 12.5f, 120, 1.7f}};
    const std::string semicolons = "200,5;5000,25;10,5;100;1,5\n201,5;5001,25;11,5;110;1,6\n"
                                   "202,5;5002,25;12,5;120;1,7\n";
    const std::string blanks = "200,5 5000,25 10,5 100 1,5\n201,5 5001,25 11,5 110 1,6\n"
                               "202,5 5002,25 12,5 120 1,7\n";
    const Case cases[] = {
        {"remarks of numbers above semicolon records", false, {1, 2, 3, 4, 5}, remarks + semicolons, stations},
        {"remarks of numbers above an XYZ line's semicolon records", true, {1, 2, 3, 4, 5},
         remarks + "LINE 7\n" + semicolons, stations},
        {"remarks of numbers above records of blanks", false, {1, 2, 3, 4, 5}, remarks + blanks, stations},
        {"dated remarks above records of blanks", false, {1, 2, 3, 4, 5}, dated + blanks, stations},
    };
    expectRead(cases);
}

// A sheet whose form cannot be told is refused with the reason, before a
// station is made of it.
TEST_F(SheetJourney, SheetsOfNoFormToTellAreRefusedWithTheirReason) {
    std::string noOrder;  // zeros in both places of each pair: UTF-16 of no byte order
    for (char c : std::string("200 5000 10 100 1.5\n")) noOrder += std::string{c, '\0', '\0', '\0'};
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"zero bytes of no byte order", noOrder, "no byte order"},
        {"the UTF-8 mark before other bytes", "\xEF\xBB\xBF" "200\t5000\t10\t100\t1\xE9\n",
         "no such text"},
        {"commas of decimals or thousands", "200\t5000\t10\t100\t512,345\n",
         "decimals or thousands"},
        // A date in a column not chosen does not vote for the decimal point.
        {"a date beside commas of decimals or thousands",
         "512,345;712,500;125;0;1,325;17.12.2026\n513,345;712,600;126;10;1,425;17.12.2026\n"
         "514,345;712,700;127;20;1,525;17.12.2026\n",
         "decimals or thousands"},
        // Nor one record typed with a point.
        {"one record typed with a point among commas of decimals or thousands",
         "512,345;712,500;125;0;1,325\n513,345;712,600;126;10;1,425\n514,345;712,700;127;20;1.125\n",
         "decimals or thousands"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.chooseColumns(1, 2, 3, 4, 5);
        offer("sheet.dat", c.bytes);
        log.information.clear();
        model::ProfileLine profile = files_test::newSlot();
        int status = 99;
        files::ACIINGRAVMAGVLF(profile, status, "Grav");
        EXPECT_EQ(status, -1);
        EXPECT_EQ(profile.NSTA, 0);
        EXPECT_EQ(log.information.size(), 1u) << ::testing::PrintToString(log.all());
        if (log.information.empty()) continue;
        EXPECT_NE(log.information[0].find(c.reason), std::string::npos) << log.information[0];
    }
}

// A record typed in the other decimal mark than the sheet's is told with
// its line and left out, never read as a number with thousands ("1,125" in
// a sheet of decimal points, "1.125" in one of decimal commas, were stored
// as 1125), by the column and the XYZ imports alike.
TEST_F(SheetJourney, ARecordInTheOtherMarkIsToldByItsLine) {
    const struct {
        const char* what;
        const char* records;  // the second in the other mark
    } cases[] = {
        {"blanks and decimal points", "200.5 5000.5 10 100 1.5\n201.5 5001.5 11 110 1,125\n202.5 5002.5 12 120 1.7\n"},
        {"semicolons and decimal commas",
         "200,5;5000,5;10;100;1,5\n201,5;5001,5;11;110;1.125\n202,5;5002,5;12;120;1,7\n"},
    };
    for (const auto& c : cases) {
        for (const bool xyz : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (xyz ? " xyz" : " columns"));
            dialog.chooseColumns(1, 2, 3, 4, 5);
            offer(xyz ? "sheet.xyz" : "sheet.dat", (xyz ? std::string("LINE 7\n") : std::string()) + c.records);
            log.information.clear();
            log.warnings.clear();
            const files_test::GravityImport read(xyz);
            ASSERT_EQ(read.status, 0) << ::testing::PrintToString(log.all());
            const model::ProfileLine& p = read.line();
            ASSERT_EQ(p.NSTA, 2);
            EXPECT_EQ(p.EAST(2), 202.5f);
            EXPECT_EQ(p.DAT(2, 1), 1.7f);
            const std::vector<std::string> told = log.all();
            ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
            EXPECT_NE(told[0].find(xyz ? "LINE 3" : "LINE 2"), std::string::npos) << told[0];
        }
    }
}

}  // namespace

// Sheets a spreadsheet program wrote of one survey day (real-sheets/, whose
// README gives the values every file holds), read by every import that
// takes such a sheet, with the columns a user chooses: easting 2, northing
// 3, elevation 4 and the reading 5. Each record is held to the values the
// README gives: read as written, never refused, never another number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/column_import.h"
#include "files/regional_file.h"
#include "files/view_settings.h"
#include "files/xyz_import.h"
#include "import_fixtures.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSheets = fs::path(PELK_SOURCE_DIR) / "tests/files/real-sheets";

// A record's values as the README's table gives them.
struct Record {
    float east, north, elevation, gravity;
};

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The numbers of the rows "| k | name | number | number | ..." of the
// table in README, from the first after the name (COUNT of them).
std::vector<std::vector<float>> readmeTable(const fs::path& readme, std::size_t count) {
    std::vector<std::vector<float>> rows;
    std::istringstream lines(contents(readme));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| ", 0) != 0 || line.size() < 3 || line[2] < '1' || line[2] > '9') continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '|');) fields.push_back(cell);
        if (fields.size() < 3 + count) continue;
        std::vector<float>& row = rows.emplace_back();
        for (std::size_t k = 3; k < 3 + count; ++k) row.push_back(std::strtof(fields[k].c_str(), nullptr));
    }
    return rows;
}

// The rows "| k | name | easting | northing | elevation | gravity | ..." of
// the README's table.
std::vector<Record> readmeRecords() {
    std::vector<Record> records;
    for (const std::vector<float>& n : readmeTable(kSheets / "README.md", 4))
        records.push_back({n[0], n[1], n[2], n[3]});
    return records;
}

std::vector<fs::path> sheetFiles(const fs::path& folder = kSheets) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The sheet as an XYZ file: a LINE line above its heading, in the sheet's
// own encoding (UTF-16 after its byte-order mark).
std::string withLineKeyword(const std::string& bytes) {
    const bool utf16 = bytes.rfind("\xFF\xFE", 0) == 0;
    if (!utf16) return "LINE 7\n" + bytes;
    std::string line;
    for (char c : std::string("LINE 7\n")) line += std::string{c, '\0'};
    return bytes.substr(0, 2) + line + bytes.substr(2);
}

class RealSheets : public ::testing::Test, protected files_test::ImportWorld {
  protected:
    void offer(const std::string& name, const std::string& bytes) {
        files_test::writeBytes(folder.file(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        toolkit.selection = folder.file(name);
        log.information.clear();
        log.warnings.clear();
    }
    void expectStations(const model::ProfileLine& p, const std::vector<Record>& records) {
        ASSERT_EQ(p.NSTA, static_cast<int>(records.size()));
        for (int i = 1; i <= p.NSTA; ++i) {
            SCOPED_TRACE(i);
            const Record& r = records[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(p.EAST(i), r.east);
            EXPECT_EQ(p.NORT(i), r.north);
            EXPECT_EQ(p.ELEV(i), r.elevation);
            EXPECT_EQ(p.DAT(i, 1), r.gravity);
        }
    }
    // The sheet's BYTES read by the column, XYZ and regional imports, each
    // held to RECORDS; READ counts the imports that read it as written.
    void readByEveryImport(const std::string& bytes, const std::vector<Record>& records, int& read) {
        {
            offer("day.dat", bytes);
            dialog.chooseColumns(2, 3, 4, 0, 5);
            model::ProfileLine profile = files_test::newSlot();
            int status = 99;
            files::ACIINGRAVMAGVLF(profile, status, "Grav");
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
            expectStations(profile, records);
            read += status == 0 && !HasFailure();
        }
        {
            offer("day.xyz", withLineKeyword(bytes));
            dialog.chooseColumns(2, 3, 4, 0, 5);
            auto db = files_test::database();
            int status = 99;
            files::XYZINGRAVMAGVLF(*db, status, "Grav");
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
            ASSERT_EQ(db->NPROF, 1);
            expectStations(db->profile(1), records);
            read += status == 0 && !HasFailure();
        }
        {
            // The regional at the eastings of the first four records (the
            // fifth returns to the first station): rows 2 to 5.
            offer("day.txt", bytes);
            dialog.user = [](files_test::FakeDialog& d) {
                d.integers[1227] = 2;
                d.integers[1226] = 5;
                d.integers[1225] = 0;
                d.checks[1048] = 1;
                d.integers[1049] = 5;
            };
            model::ProfileLine profile = files_test::newSlot();
            int status = 99;
            files::ACIINREGIONAL(profile, status);
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
            ASSERT_EQ(profile.NREG, 4);
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(profile.XREG[k], records[k].east) << k;
                EXPECT_EQ(profile.YREG[k], records[k].gravity) << k;
            }
            read += status == 0 && !HasFailure();
            files::viewSettings().LastRow = 0;  // the next imports read every row
        }
    }
};

TEST_F(RealSheets, EveryImportReadsEverySheetAsTheSpreadsheetWroteIt) {
    const std::vector<Record> records = readmeRecords();
    ASSERT_EQ(records.size(), 5u);
    const std::vector<fs::path> sheets = sheetFiles();
    ASSERT_EQ(sheets.size(), 45u);
    int read = 0;
    for (const fs::path& sheet : sheets) {
        SCOPED_TRACE(sheet.filename().string());
        readByEveryImport(contents(sheet), records, read);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(read, 45 * 3);
}

// The same survey day written by the spreadsheet in more locales
// (real-sheets/locales/, made as the README says): Swiss apostrophes,
// French and Swedish no-break spaces, and the Indian grouping by lakhs
// and crores ("5,12,345.678", "71,00,250.125"), which the spreadsheet
// writes for en-IN and hi-IN.
TEST_F(RealSheets, SheetsOfMoreLocalesReadAsWritten) {
    const std::vector<Record> records = readmeRecords();
    for (const char* name : {"de-CH_group1_tab_shown_utf8.csv", "fr-FR_group1_semicolon_shown_utf8.csv",
                             "sv-SE_group1_comma_shown_utf8.csv", "en-IN_group1_comma_shown_utf8.csv",
                             "en-IN_group1_tab_shown_utf8.csv", "en-IN_group1_semicolon_shown_utf16.csv",
                             "fr-FR_group1_tab_shown_utf16.csv"}) {
        SCOPED_TRACE(name);
        int read = 0;
        readByEveryImport(contents(kSheets / "locales" / name), records, read);
        EXPECT_EQ(read, 3);
    }
}

// Whole distances the spreadsheet shows grouped ("1.250", "1,250": format
// #,##0) in a column of their own beside numbers with decimals: no cell
// shows its grouping by itself, yet the sheet's decimal mark is the other
// columns' and every distance is grouped alike. Read as written, not
// refused, by the regional, the column and the XYZ imports.
TEST_F(RealSheets, WholeNumbersGroupedInTheirOwnColumnReadAsWritten) {
    const float distances[] = {0.0f, 1250.0f, 2500.0f, 3750.0f, 5000.0f};
    const float regional[] = {-12.5f, 3.25f, 10.75f, 0.5f, -1.25f};
    for (const char* name : {"regional_de-DE_semicolon_shown_utf8.csv", "regional_en-US_comma_shown_utf8.csv"}) {
        SCOPED_TRACE(name);
        offer("regional.txt", contents(kSheets / "locales" / name));
        dialog.user = [](files_test::FakeDialog& d) {
            d.integers[1227] = 1;
            d.integers[1226] = 2;
            d.integers[1225] = 0;
        };
        model::ProfileLine profile = files_test::newSlot();
        int status = 99;
        files::ACIINREGIONAL(profile, status);
        dialog.user = nullptr;
        EXPECT_EQ(status, 0) << ::testing::PrintToString(log.all());
        EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
        ASSERT_EQ(profile.NREG, 5);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(profile.XREG[k], distances[k]) << k;
            EXPECT_EQ(profile.YREG[k], regional[k]) << k;
        }
    }
    // A survey day with the distance in column 2: distance, easting,
    // northing, elevation and gravity as the README's table gives them.
    const std::vector<std::vector<float>> table = readmeTable(kSheets / "locales" / "README.md", 5);
    ASSERT_EQ(table.size(), 5u);
    std::vector<Record> records;
    for (const std::vector<float>& n : table) records.push_back({n[1], n[2], n[3], n[4]});
    for (const char* name : {"distance_de-DE_semicolon_shown_utf8.csv", "distance_en-US_comma_shown_utf8.csv"}) {
        for (const bool xyz : {false, true}) {
            SCOPED_TRACE(std::string(name) + (xyz ? " xyz" : " columns"));
            const std::string bytes = contents(kSheets / "locales" / name);
            offer(xyz ? "day.xyz" : "day.dat", xyz ? withLineKeyword(bytes) : bytes);
            dialog.chooseColumns(3, 4, 5, 2, 6);
            const files_test::GravityImport read(xyz);
            EXPECT_EQ(read.status, 0);
            EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
            if (xyz) {
                ASSERT_EQ(read.db->NPROF, 1);
            }
            const model::ProfileLine& p = read.line();
            expectStations(p, records);
            for (int i = 1; i <= p.NSTA; ++i) EXPECT_EQ(p.STAT(i), table[static_cast<std::size_t>(i - 1)][0]) << i;
        }
    }
}

// A record whose easting the user typed as text ("n. a.") in a sheet the
// spreadsheet wrote: the column and XYZ imports alike leave that record out,
// tell it with its line, and read the four others as written (the XYZ
// import ended there, storing nothing).
TEST_F(RealSheets, ARecordOfTextWhereANumberBelongsIsToldAndTheOthersRead) {
    std::vector<Record> records = readmeRecords();
    records.erase(records.begin() + 2);
    const std::string bytes = contents(kSheets / "locales" / "odd_de-DE_semicolon_shown_utf8.csv");
    for (const bool xyz : {false, true}) {
        SCOPED_TRACE(xyz ? "xyz" : "columns");
        offer(xyz ? "day.xyz" : "day.dat", xyz ? withLineKeyword(bytes) : bytes);
        dialog.chooseColumns(3, 4, 5, 2, 6);
        const files_test::GravityImport read(xyz);
        EXPECT_EQ(read.status, 0);
        EXPECT_TRUE(log.warnings.empty()) << ::testing::PrintToString(log.warnings);
        const std::string line = xyz ? "5" : "4";
        EXPECT_EQ(log.information, std::vector<std::string>{
                                       "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 1\r\n"
                                       "THE FIRST IS AT LINE " + line + "."});
        if (xyz) {
            ASSERT_EQ(read.db->NPROF, 1);
        }
        expectStations(read.line(), records);
    }
}

// An XYZ survey whose LINE cells the spreadsheet wrote, quoted where the
// cell holds the separator: each survey line is named by its cell alike in
// every file ("LINE L7;2" quoted was named "LINE L7;2", keyword and all).
TEST_F(RealSheets, LineCellsNameTheirSurveyLinesAlikeQuotedOrNot) {
    const std::vector<Record> records = readmeRecords();
    std::vector<std::string> second;
    for (const char* name : {"lines_de-DE_semicolon_shown_utf8.csv", "lines_de-DE_tab_shown_utf8.csv",
                             "lines_en-US_comma_shown_utf8.csv"}) {
        SCOPED_TRACE(name);
        offer("day.xyz", contents(kSheets / "locales" / name));
        dialog.chooseColumns(3, 4, 5, 2, 6);
        auto db = files_test::database();
        int status = 99;
        files::XYZINGRAVMAGVLF(*db, status, "Grav");
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
        ASSERT_EQ(db->NPROF, 2);
        EXPECT_EQ(db->profile(1).PNAME, "L7;2");
        second.emplace_back(db->profile(2).PNAME.view());
        expectStations(db->profile(1), {records.begin(), records.begin() + 2});
        expectStations(db->profile(2), {records.begin() + 2, records.end()});
    }
    EXPECT_EQ(second[0], second[1]);
    EXPECT_EQ(second[2], second[1]);
}

}  // namespace

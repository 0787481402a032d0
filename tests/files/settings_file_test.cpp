#include "files/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "files/session_state.h"
#include "files/view_settings.h"
#include "test_support.h"

namespace {

using files::SessionState;
using files::ViewSettings;
using files_test::FakeToolkit;
using files_test::readText;
using files_test::ScopedEnv;
using files_test::TempFolder;
using files_test::writeText;

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        files::viewSettings().reset();
        files::sessionState().reset();
    }
    void TearDown() override {
        files::viewSettings().reset();
        files::sessionState().reset();
    }
    std::string configFolder() const { return temp.path() + "/pelk-gm"; }
    std::string iniPath() const { return configFolder() + "/PELK-GM.INI"; }
    std::string inwPath() const { return configFolder() + "/PELK-GM.INW"; }
    void putSettings(const std::string& path, std::string_view text) {
        std::filesystem::create_directories(configFolder());
        writeText(path, text);
    }

    TempFolder temp;
    ScopedEnv config{"XDG_CONFIG_HOME", temp.path()};
    ScopedEnv site{"XDG_CONFIG_DIRS", temp.path() + "/site"};
    FakeToolkit toolkit;
};

// Reads `text` into fresh settings and returns them.
struct ReadResult {
    ViewSettings view;
    SessionState session;
    base::FixedString<24> lastFile{"UNTOUCHED"};
};
ReadResult readFrom(std::string_view text) {
    ReadResult r;
    files::readSettings(text, files::SettingFields{r.view, r.session, r.lastFile});
    return r;
}

std::set<std::string> listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().string());
    return names;
}

// The settings-like files of a folder (*.INI and *.INW, any case): the
// program's folder is shared with tests running beside this one, which
// write files of their own there.
std::set<std::string> settingsLike(const std::string& folder) {
    std::set<std::string> names;
    for (const std::string& name : listing(folder)) {
        std::string ext = std::filesystem::path(name).extension().string();
        for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext == ".INI" || ext == ".INW") names.insert(name);
    }
    return names;
}

TEST_F(SettingsFile, DefaultsAreWrittenExactlyAsTheGoldenFile) {
    auto exeFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    auto before = settingsLike(exeFolder);
    files::sessionState().SETTINGS_WRITE = true;

    ASSERT_EQ(files::LASTDIR("SITE"), "");

    EXPECT_EQ(readText(iniPath()), readText(files_test::goldenPath("settings_defaults.ini")));
    EXPECT_EQ(settingsLike(exeFolder), before) << "no settings may be written beside the program";
    EXPECT_EQ(listing(configFolder()), std::set<std::string>{iniPath()});
}

TEST_F(SettingsFile, WhatIsWrittenReadsBack) {
    ViewSettings& v = files::viewSettings();
    SessionState& s = files::sessionState();
    v.K_GRID = 13;
    v.K_BODY = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6};
    v.HIDATV = 0.3125f;
    v.OFFMODH = -1.5f;
    v.ProfileWindowPlacement = {2, 300, 500, 10, 20};
    v.MainWindowPlacement = {1, 700, 900, 5, 6};
    v.IPDataColumn = 7;
    v.DataColumn = 8;
    v.LCOLFILL = false;
    v.LVIEWREG = false;
    v.LPREG = true;
    v.AxisLabels(23).assign("Chargeability (ms)");
    v.AxisLabels(4).assign("Height above datum (ft)");
    s.Illegal = 2;
    s.LVLabels = true;
    s.LVLocks = true;
    s.DialogY = -1;
    s.CSVOutput = true;
    s.SETTINGS_WRITE = true;
    ViewSettings wantView = v;
    SessionState wantSession = s;
    ASSERT_EQ(files::LASTDIR("C:\\DATA\\SITE"), "");

    v.reset();
    s.reset();
    base::FixedString<24> lastFile;
    files::INIIN(lastFile);

    EXPECT_EQ(lastFile, base::FixedString<24>("C:\\DATA\\SITE"));
    EXPECT_TRUE(s.SETTINGS_WRITE);
    EXPECT_EQ(v.K_GRID, 13);
    EXPECT_EQ(v.K_BODY, wantView.K_BODY);
    EXPECT_EQ(v.HIDATV, 0.3125f);
    EXPECT_EQ(v.OFFMODH, -1.5f);
    EXPECT_EQ(v.ProfileWindowPlacement, wantView.ProfileWindowPlacement);
    EXPECT_EQ(v.MainWindowPlacement, wantView.MainWindowPlacement);
    EXPECT_EQ(v.IPDataColumn, 7);
    EXPECT_EQ(v.DataColumn, 8);
    EXPECT_FALSE(v.LCOLFILL);
    EXPECT_FALSE(v.LVIEWREG);
    EXPECT_TRUE(v.LPREG);
    EXPECT_EQ(v.AxisLabels, wantView.AxisLabels);
    EXPECT_EQ(s.Illegal, 2);
    EXPECT_TRUE(s.LVLabels);
    EXPECT_TRUE(s.LVLocks);
    EXPECT_EQ(s.DialogY, -1);
    EXPECT_TRUE(s.CSVOutput);
    EXPECT_EQ(toolkit.folderChanges, std::vector<std::string>{toolkit.folder});
}

TEST_F(SettingsFile, MapTitleSizesReadBack) {
    files::viewSettings().HIMAPH = 0.5f;
    files::viewSettings().HIMAPV = 0.3f;
    files::viewSettings().OFFMAPV = 0.25f;
    files::viewSettings().OFFMAPH = -0.125f;
    files::sessionState().SETTINGS_WRITE = true;
    ASSERT_EQ(files::LASTDIR(""), "");
    EXPECT_NE(readText(iniPath()).find("HIMAPH=    0.5000\r\n"), std::string::npos);

    files::viewSettings().reset();
    base::FixedString<24> lastFile;
    files::INIIN(lastFile);
    EXPECT_EQ(files::viewSettings().HIMAPH, 0.5f);
    EXPECT_EQ(files::viewSettings().HIMAPV, 0.3f);
    EXPECT_EQ(files::viewSettings().OFFMAPV, 0.25f);
    EXPECT_EQ(files::viewSettings().OFFMAPH, -0.125f);
}

// Values the dialogs accept but which are wider than the usual fields: each
// comes back as it was, and so does every setting written after it.
TEST_F(SettingsFile, WideValuesReadBackAndKeepTheSettingsAfterThem) {
    ViewSettings& v = files::viewSettings();
    SessionState& s = files::sessionState();
    v.FirstRow = -10000;  // a start row whose box is off
    v.LastRow = 2147483647;
    v.DataColumn = 100000;
    v.MainWindowPlacement.x = -32768;
    v.ProfileWindowPlacement.width = 32767;
    v.HIDATV = 7.999999f;
    v.OFFMODH = -9.876543f;
    v.HICNAME = 0.00001f;
    v.OFFDATV = 0.123456f;
    v.K_BODY = {15, 0, 7, 8, 9, 10, 11, 12, 13, 14};
    v.K_GRID = 13;
    s.LVLabels = true;
    s.SETTINGS_WRITE = true;
    const ViewSettings want = v;
    ASSERT_EQ(files::LASTDIR("SITE"), "");
    EXPECT_EQ(readText(iniPath()).find("*****"), std::string::npos) << readText(iniPath());

    v.reset();
    s.reset();
    base::FixedString<24> lastFile;
    files::INIIN(lastFile);
    EXPECT_EQ(v.FirstRow, -10000);
    EXPECT_EQ(v.LastRow, 2147483647);
    EXPECT_EQ(v.DataColumn, 100000);
    EXPECT_EQ(v.MainWindowPlacement, want.MainWindowPlacement);
    EXPECT_EQ(v.ProfileWindowPlacement, want.ProfileWindowPlacement);
    EXPECT_EQ(v.HIDATV, 7.999999f);
    EXPECT_EQ(v.OFFMODH, -9.876543f);
    EXPECT_EQ(v.HICNAME, 0.00001f);
    EXPECT_EQ(v.OFFDATV, 0.123456f);
    EXPECT_EQ(v.K_BODY, want.K_BODY);
    EXPECT_EQ(v.K_GRID, 13);
    EXPECT_TRUE(s.LVLabels);
    EXPECT_EQ(lastFile, base::FixedString<24>("SITE"));
}

// A number of the settings (of a list, its first) with its range and a step
// beyond it; none for the keys that hold no number.
struct Number {
    double value, lowest, highest, step;
};
std::optional<Number> numberOf(const files::SettingTarget& target) {
    if (const auto* i = std::get_if<files::RangedInteger>(&target))
        return Number{double(*i->field), double(i->range.lowest), double(i->range.highest), 1.0};
    if (const auto* r = std::get_if<files::RangedReal>(&target))
        return Number{*r->field, r->range.lowest, r->range.highest, 0.5};
    if (const auto* c = std::get_if<files::RangedColours>(&target))
        return Number{double(c->field->front()), double(c->range.lowest), double(c->range.highest),
                      1.0};
    return std::nullopt;
}

// The lines that give KEY the value TEXT; a placement key stands in its
// block after the keys before it, each with a value every placement takes.
std::string linesGiving(std::string_view key, const std::string& text) {
    const auto window = files::windowKeys();
    if (std::find(window.begin(), window.end(), key) == window.end())
        return std::string(key) + text + "\n";
    std::string lines = "[Windows]\n";
    for (std::string_view before : window) {
        if (before == key) break;
        lines += std::string(before) + "    1\n";
    }
    return lines + std::string(key) + text + "\n";
}

// Every number of the settings at the ends of its range and beyond them:
// the ends are taken, a value beyond keeps the field's default. Walking the
// whole vocabulary, a key added later is held to its range as well.
TEST(SettingsReader, EveryNumberIsHeldToItsRange) {
    ReadResult defaults;
    std::vector<std::string_view> keys(files::windowKeys().begin(), files::windowKeys().end());
    keys.insert(keys.end(), files::readerKeys().begin(), files::readerKeys().end());
    int numbers = 0;
    for (std::string_view key : keys) {
        const files::SettingTarget target =
            files::targetOf(key, {defaults.view, defaults.session, defaults.lastFile});
        const auto before = numberOf(target);
        if (!before) continue;
        ++numbers;
        struct Case {
            double value, want;
        };
        for (Case c : {Case{before->lowest, before->lowest}, Case{before->highest, before->highest},
                       Case{before->lowest - before->step, before->value},
                       Case{before->highest + before->step, before->value}}) {
            std::ostringstream text;
            text.precision(17);
            text << c.value;
            ReadResult r;
            files::readSettings(linesGiving(key, text.str()), {r.view, r.session, r.lastFile});
            const auto got = numberOf(files::targetOf(key, {r.view, r.session, r.lastFile}));
            ASSERT_TRUE(got) << key;
            EXPECT_EQ(got->value, c.want) << key << text.str();
        }
    }
    EXPECT_GT(numbers, 0) << "the walk met the numbers of the vocabulary";
}

TEST(SettingsReader, ALoneKeyChangesOnlyItsField) {
    ReadResult r = readFrom("K_GRID=    9\r\n");
    ViewSettings want;
    want.K_GRID = 9;
    EXPECT_EQ(r.view.K_GRID, 9);
    r.view.K_GRID = want.K_GRID;
    EXPECT_EQ(files::settingsText({r.view, r.session, r.lastFile}, "/x"),
              files::settingsText({want, r.session, r.lastFile}, "/x"));
}

TEST(SettingsReader, ShortBodyColourListFillsTheRestWithZero) {
    ReadResult r = readFrom("K_BODY=    5    6\n");
    EXPECT_EQ(r.view.K_BODY, (std::array<int, 10>{5, 6, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A word that is not a number ends the list but not the file.
    r = readFrom("K_BODY=    5  abc    7\nK_GRID=   12\n");
    EXPECT_EQ(r.view.K_BODY, (std::array<int, 10>{5, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(r.view.K_GRID, 12);
}

// A colour the colour dialog cannot name keeps the default; in the list
// of body colours the others are taken all the same.
TEST(SettingsReader, ColourOutsideThePaletteKeepsItsDefault) {
    EXPECT_EQ(readFrom("K_DATA=   42\n").view.K_DATA, ViewSettings().K_DATA);
    EXPECT_EQ(readFrom("K_BODY=   16   -1    9\n").view.K_BODY,
              (std::array<int, 10>{2, 3, 9, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SettingsReader, WindowBlockIsOrderedAndEndsAtTheFirstStrangeLine) {
    ReadResult r = readFrom(
        "[Windows]\r\nDialog X=   11\r\nDialog Y=   12\r\nK_GRID=    9\r\n"
        "Window X=   77\r\nWindow Y=   78\r\n");
    EXPECT_EQ(r.session.DialogX, 11);
    EXPECT_EQ(r.session.DialogY, 12);
    EXPECT_EQ(r.view.K_GRID, 9) << "the line that ended the block is read by the other rules";
    EXPECT_EQ(r.view.MainWindowPlacement, ViewSettings().MainWindowPlacement)
        << "placement keys count only inside the block";
}

TEST(SettingsReader, BlankLineAfterWindowsHeaderEndsTheBlockAtOnce) {
    ReadResult r = readFrom("[Windows]\n \nDialog X=   11\nDialog Y=   12\n");
    EXPECT_EQ(r.session.DialogX, 0);
    EXPECT_EQ(r.session.DialogY, 0);
}

TEST(SettingsReader, FullWindowBlockSetsEveryPlacement) {
    std::string text = "[Windows]\n";
    int n = 1;
    // A state is 1 or 2 (normal or maximised); the places and sizes count on.
    for (std::string_view key : files::windowKeys()) {
        text += std::string(key) + std::to_string(key.ends_with("State=") ? n % 2 + 1 : n) + "\n";
        ++n;
    }
    ReadResult r = readFrom(text);
    EXPECT_EQ(r.session.DialogX, 1);
    EXPECT_EQ(r.session.DialogY, 2);
    EXPECT_EQ(r.view.MainWindowPlacement, (files::WindowPlacement{2, 6, 5, 4, 3}));
    EXPECT_EQ(r.view.WellLogPlacement, (files::WindowPlacement{1, 11, 10, 9, 8}));
    EXPECT_EQ(r.view.SoundingPlacement, (files::WindowPlacement{2, 16, 15, 14, 13}));
    EXPECT_EQ(r.view.ProfileWindowPlacement, (files::WindowPlacement{1, 21, 20, 19, 18}));
}

TEST(SettingsReader, IpDataColumnLeavesDataColumnAlone) {
    ReadResult r = readFrom("IP Data Column=    9\nData Column=    6\n");
    EXPECT_EQ(r.view.IPDataColumn, 9);
    EXPECT_EQ(r.view.DataColumn, 6);
    r = readFrom("IP Data Column=    9\n");
    EXPECT_EQ(r.view.DataColumn, 5);
}

TEST(SettingsReader, ABadValueKeepsItsFieldAndCostsNoOther) {
    struct Case {
        const char* text;
        const char* why;
    };
    for (Case c : {Case{"K_GRID=    9\nLine Width=  abc\nK_DATA=   10\n", "integer"},
                   Case{"K_GRID=    9\nLine Width=*****\nK_DATA=   10\n", "asterisks"},
                   Case{"K_GRID=    9\nHIDATV=1.2.3\nK_DATA=   10\n", "real"},
                   Case{"K_GRID=    9\nLCOLFILL=Y\nK_DATA=   10\n", "switch"},
                   Case{"K_GRID=    9\n  K_LABL=    4\nK_DATA=   10\n", "indented key"},
                   Case{"K_GRID=    9\nHeight Column=    x\nK_DATA=   10\n", "discarded key"},
                   Case{"K_GRID=    9\nLine Width=99999999999\nK_DATA=   10\n", "too large"},
                   Case{"K_GRID=    9\nLine Width=429496730\nK_DATA=   10\n", "no pen width"},
                   Case{"K_GRID=    9\nLine Width=   -5\nK_DATA=   10\n", "a negative width"},
                   Case{"K_GRID=    9\nLine Width=    0\nK_DATA=   10\n", "a width of none"},
                   Case{"K_GRID=    9\nHIDATV=NaN\nK_DATA=   10\n", "NaN"},
                   Case{"K_GRID=    9\nHIDATV=INF\nK_DATA=   10\n", "infinity"},
                   Case{"K_GRID=    9\nHIDATV=-Infinity\nK_DATA=   10\n", "minus infinity"},
                   Case{"K_GRID=    9\nHIDATV=1.0E+39\nK_DATA=   10\n", "beyond a real"}}) {
        ReadResult r = readFrom(c.text);
        EXPECT_EQ(r.view.K_GRID, 9) << c.why;
        EXPECT_EQ(r.view.K_DATA, 10) << c.why;
        EXPECT_EQ(r.view.K_LABL, ViewSettings().K_LABL) << c.why;
        EXPECT_TRUE(r.view.LCOLFILL) << c.why;
        EXPECT_EQ(r.view.HIDATV, ViewSettings().HIDATV) << c.why;
        EXPECT_EQ(r.view.LineWidth, 2) << c.why;
    }
    // Inside the placement block the values after a bad one are read too.
    ReadResult r = readFrom("[Windows]\nDialog X=*****\nDialog Y=   12\nWindow X=   77\n");
    EXPECT_EQ(r.session.DialogX, 0);
    EXPECT_EQ(r.session.DialogY, 12);
    EXPECT_EQ(r.view.MainWindowPlacement.x, 77);
}

TEST(SettingsReader, ValuesAreTakenFromTheirWords) {
    ReadResult r = readFrom(
        "HICNAME=       .5\nHIDATH=2E-1\nEasting Column=\nLVIEWPIVOT=True\n"
        "CLPFEM=Chargeability  (ms)\nLast File=C:\\A\\VERY LONG DATABASE NAME.TQM\n"
        "LVIEWVERT=f\n");
    EXPECT_EQ(r.view.HICNAME, 0.5f);
    EXPECT_EQ(r.view.HIDATH, 0.2f);
    EXPECT_EQ(r.view.EastingColumn, 0) << "a missing number reads as 0";
    EXPECT_TRUE(r.view.LVIEWPIVOT);
    EXPECT_FALSE(r.view.LVIEWVERT);
    EXPECT_EQ(r.view.AxisLabels(23), files::AxisTitle("Chargeability  (ms)"));
    EXPECT_EQ(r.view.AxisLabels(24), files::AxisTitle("IP Effect"));
    EXPECT_EQ(r.lastFile, base::FixedString<24>("C:\\A\\VERY LONG DATABASE "));
}

TEST_F(SettingsFile, FolderAndDatabasePathsOf200CharactersAreKeptWhole) {
    const std::string longFolder = "/" + std::string(120, 'd') + "/" + std::string(78, 'e');
    ASSERT_EQ(longFolder.size(), 200u);
    readFrom("[Directories]\r\nLastDir=" + longFolder + "\r\n");
    ASSERT_EQ(toolkit.folderChanges.size(), 1u);
    EXPECT_EQ(toolkit.folderChanges[0], longFolder);

    // Written and read back: the folder and the database's whole path.
    ReadResult written;
    written.session.DatabasePath = longFolder + "/A DATABASE NAME LONGER THAN 24.TQM";
    const std::string text =
        files::settingsText({written.view, written.session, written.lastFile}, longFolder);
    toolkit.folderChanges.clear();
    ReadResult back = readFrom(text);
    ASSERT_EQ(toolkit.folderChanges.size(), 1u);
    EXPECT_EQ(toolkit.folderChanges[0], longFolder);
    EXPECT_EQ(back.session.DatabasePath, written.session.DatabasePath);
    EXPECT_EQ(back.lastFile, written.lastFile);

    toolkit.folderChanges.clear();
    ReadResult r = readFrom("[Directories]\nK_GRID=    9\n");
    EXPECT_TRUE(toolkit.folderChanges.empty());
    EXPECT_EQ(r.view.K_GRID, 9) << "a line other than the folder is examined again";
}

// Every text the settings keep reads back as the one value it was: a line
// break, another control character, a blank at the end, a "%", or a header
// or a key among its words neither ends its line nor becomes a setting.
TEST_F(SettingsFile, EveryTextValueReadsBackAsTheOneValueItWas) {
    const std::string values[] = {
        "survey\nLastDatabase=/x/OTHER.TQM",
        "a\rb",
        "one\r\ntwo",
        "tab\there",
        "ends in a blank ",
        "100% = %41",
        "[Windows]",
        "[Directories] K_GRID=    9",
        "C:\\DATA\\SITE",
        "plain",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        ReadResult written;
        written.session.DatabasePath = "/" + value + "/SITE.TQM";
        written.lastFile = base::FixedString<24>(value.substr(0, 24));
        written.view.AxisLabels(35) = files::AxisTitle(value);
        const std::string folder = "/data/" + value;
        const std::string text =
            files::settingsText({written.view, written.session, written.lastFile}, folder);
        toolkit.folderChanges.clear();
        const ReadResult back = readFrom(text);
        EXPECT_EQ(toolkit.folderChanges, std::vector<std::string>{folder});
        EXPECT_EQ(back.session.DatabasePath, written.session.DatabasePath);
        EXPECT_EQ(back.lastFile, written.lastFile);
        EXPECT_EQ(back.view.AxisLabels(35), written.view.AxisLabels(35));
        // Nothing else changed: the rest of the settings are the defaults.
        EXPECT_EQ(back.view.K_GRID, written.view.K_GRID);
        EXPECT_EQ(back.view.MainWindowPlacement.x, written.view.MainWindowPlacement.x);
    }
    // A value that stands as it is is written as it always was, and a file
    // of an earlier release reads as it always did: nothing in it is decoded.
    ReadResult plain;
    plain.session.DatabasePath = "/data/100%25/SITE.TQM";
    const std::string text = files::settingsText({plain.view, plain.session, plain.lastFile}, "/d");
    EXPECT_NE(text.find("\r\nLastDatabase=/data/100%25/SITE.TQM\r\n"), std::string::npos);
    EXPECT_EQ(readFrom(text).session.DatabasePath, "/data/100%25/SITE.TQM");
}

TEST_F(SettingsFile, InwFileIsReadWhenAloneAndThenNothingIsWritten) {
    putSettings(inwPath(), "K_GRID=    9\r\n[Files]\r\nLast File=OLD\r\n");
    base::FixedString<24> lastFile("UNTOUCHED");
    files::INIIN(lastFile);
    EXPECT_EQ(files::viewSettings().K_GRID, 9);
    EXPECT_EQ(lastFile, base::FixedString<24>("OLD"));
    EXPECT_FALSE(files::sessionState().SETTINGS_WRITE);

    EXPECT_EQ(files::LASTDIR("NEW"), "");
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
    EXPECT_EQ(readText(inwPath()), "K_GRID=    9\r\n[Files]\r\nLast File=OLD\r\n");
}

TEST_F(SettingsFile, IniFileWinsOverInwAndTheExitTidiesUp) {
    putSettings(iniPath(), "K_GRID=    5\r\n");
    putSettings(inwPath(), "K_GRID=    9\r\n");
    base::FixedString<24> lastFile("UNTOUCHED");
    files::INIIN(lastFile);
    EXPECT_EQ(files::viewSettings().K_GRID, 5);
    EXPECT_TRUE(lastFile.blank()) << "the name is blanked once a file is found";
    EXPECT_TRUE(files::sessionState().SETTINGS_WRITE);

    EXPECT_EQ(files::LASTDIR("SITE"), "");
    EXPECT_NE(readText(iniPath()).find("K_GRID=    5\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(inwPath()));
}

TEST_F(SettingsFile, SiteFileIsReadWhenTheUserHasNone) {
    std::filesystem::create_directories(temp.path() + "/site/pelk-gm");
    writeText(temp.path() + "/site/pelk-gm/Pelk-GM.INI", "K_SYNT=    6\n");
    base::FixedString<24> lastFile("UNTOUCHED");
    files::INIIN(lastFile);
    EXPECT_EQ(files::viewSettings().K_SYNT, 6);
    EXPECT_TRUE(files::sessionState().SETTINGS_WRITE);
}

TEST_F(SettingsFile, NoFileKeepsDefaultsAndTheName) {
    base::FixedString<24> lastFile("UNTOUCHED");
    files::INIIN(lastFile);
    EXPECT_EQ(lastFile, base::FixedString<24>("UNTOUCHED"));
    EXPECT_TRUE(files::sessionState().SETTINGS_WRITE);
    EXPECT_EQ(files::viewSettings().K_PNTS, 4);
    EXPECT_EQ(files::viewSettings().K_PLIN, 9);
    EXPECT_TRUE(toolkit.folderChanges.empty());
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
    putSettings(iniPath(), "K_GRID=    5\r\n");
    // A folder where the temporary file should go cannot be had: the
    // configuration folder is replaced by a plain file.
    files::sessionState().SETTINGS_WRITE = true;
    ScopedEnv elsewhere("XDG_CONFIG_HOME", temp.path() + "/blocked");
    writeText(temp.path() + "/blocked", "not a folder");
    EXPECT_NE(files::LASTDIR("SITE"), "");
    EXPECT_EQ(readText(iniPath()), "K_GRID=    5\r\n");
}

}  // namespace

namespace {

// One run of the program as the settings see it: what it read at its start
// and what its user changed, held while another run has the records.
struct ProgramRun {
    ViewSettings view;
    SessionState session;
};

ProgramRun startRun() {
    files::viewSettings().reset();
    files::sessionState().reset();
    base::FixedString<24> lastFile;
    files::INIIN(lastFile);
    return {files::viewSettings(), files::sessionState()};
}

std::string exitRun(const ProgramRun& run) {
    files::viewSettings() = run.view;
    files::sessionState() = run.session;
    return files::LASTDIR(run.session.LastFile);
}

// Two runs open side by side (two surveys), each exiting in its turn: what
// either user changed is there at the next start, whichever exits last; a
// setting both changed is the one of the run that exited last; what neither
// changed is the file's.
TEST_F(SettingsFile, TwoRunsKeepWhatEachChangedWhicheverExitsLast) {
    struct Change {
        std::optional<int> axisColour, lineWidth;
    };
    struct Case {
        const char* what;
        Change a, b;
        int axisColourAfterBLast, lineWidthAfterBLast, axisColourAfterALast, lineWidthAfterALast;
    };
    // The file both start from: axis colour 5, line width 3, symbols 7.
    const Case cases[] = {
        {"A changes both, B nothing", {13, 6}, {}, 13, 6, 13, 6},
        {"A the colour, B the width", {13, {}}, {{}, 4}, 13, 4, 13, 4},
        {"both the colour", {13, {}}, {2, {}}, 2, 3, 13, 3},
        {"both both", {13, 6}, {2, 1}, 2, 1, 13, 6},
    };
    for (const Case& c : cases) {
        for (const bool aExitsFirst : {true, false}) {
            putSettings(iniPath(), "K_GRID=    5\r\nLine Width=    3\r\nK_PNTS=    7\r\n");
            ProgramRun a = startRun(), b = startRun();
            ASSERT_EQ(a.view.K_GRID, 5);
            for (auto [run, change] : {std::pair{&a, c.a}, std::pair{&b, c.b}}) {
                if (change.axisColour) run->view.K_GRID = *change.axisColour;
                if (change.lineWidth) run->view.LineWidth = *change.lineWidth;
            }
            ASSERT_EQ(exitRun(aExitsFirst ? a : b), "") << c.what;
            ASSERT_EQ(exitRun(aExitsFirst ? b : a), "") << c.what;

            const ProgramRun next = startRun();
            const std::string order = aExitsFirst ? ", B exits last" : ", A exits last";
            EXPECT_EQ(next.view.K_GRID, aExitsFirst ? c.axisColourAfterBLast : c.axisColourAfterALast)
                << c.what << order;
            EXPECT_EQ(next.view.LineWidth, aExitsFirst ? c.lineWidthAfterBLast : c.lineWidthAfterALast)
                << c.what << order;
            EXPECT_EQ(next.view.K_PNTS, 7) << c.what << order;
        }
    }
}

// The folder and the last database are settings as the others are: a run
// that opened nothing keeps what the other run opened last.
TEST_F(SettingsFile, ARunThatOpenedNothingKeepsTheOtherRunsFolderAndDatabase) {
    putSettings(iniPath(), "[Directories]\r\nLastDir=/surveys/old\r\n[Files]\r\nLast File=OLD\r\n");
    toolkit.folder = "/surveys/old";
    ProgramRun a = startRun(), b = startRun();
    a.session.LastFile.assign("NORTH");
    a.session.DatabasePath = "/surveys/north/NORTH.TQM";
    toolkit.folder = "/surveys/north";
    ASSERT_EQ(exitRun(a), "");
    toolkit.folder = "/surveys/old";
    ASSERT_EQ(exitRun(b), "");

    const std::string text = readText(iniPath());
    EXPECT_NE(text.find("LastDir=/surveys/north "), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nLast File=NORTH"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nLastDatabase=/surveys/north/NORTH.TQM\r\n"), std::string::npos) << text;
}

// A file that is there at the exit but cannot be read then is not written
// over with what this run alone knows.
TEST_F(SettingsFile, AFileThatCannotBeReadAtTheExitIsKept) {
    putSettings(iniPath(), "K_GRID=    5\r\n");
    ProgramRun a = startRun();
    a.view.K_GRID = 9;
    // Meanwhile something else wrote it far beyond what a settings file holds.
    const std::string grown = "K_GRID=    5\r\n" + std::string(2u << 20, ' ');
    writeText(iniPath(), grown);
    EXPECT_NE(exitRun(a), "");
    EXPECT_EQ(readText(iniPath()), grown);
}

}  // namespace

namespace {

// A line the file holds that this run does not know (written by another
// version of the program, or by the user's hand) is the user's: the exit
// that writes what this run changed keeps it.
TEST_F(SettingsFile, AKeyThisRunNeverKnewIsKeptAtTheExit) {
    putSettings(iniPath(), "K_GRID=    5\r\n[Later]\r\nGrid Shade=    4\r\n");
    ProgramRun a = startRun();
    ASSERT_EQ(a.view.K_GRID, 5);
    a.view.K_GRID = 9;
    ASSERT_EQ(exitRun(a), "");
    // A second run that changes nothing keeps it once.
    ASSERT_EQ(exitRun(startRun()), "");
    const std::string text = readText(iniPath());
    EXPECT_NE(text.find("K_GRID=    9"), std::string::npos) << text;
    const std::size_t at = text.find("\r\n[Later]\r\nGrid Shade=    4\r\n");
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find("Grid Shade", at + 20), std::string::npos) << text;
    EXPECT_EQ(startRun().view.K_GRID, 9);
}

// The printer's page is one thing the user confirmed: its sheet, margins and
// orientation go together. Two runs that each confirmed a page leave the
// page of one of them, never the sheet of one with the margins of the other.
TEST_F(SettingsFile, TwoRunsLeaveOneWholePrinterPage) {
    // Both start from an A4 page, portrait, margins of 36 points.
    putSettings(iniPath(),
                "[Print]\r\nPage Orientation=    0\r\nPage Width=  523\r\nPage Height=  770\r\n"
                "Page Left=   36\r\nPage Top=   36\r\nSheet Width=  595\r\nSheet Height=  842\r\n");
    ProgramRun a = startRun(), b = startRun();
    ASSERT_TRUE(a.view.PrinterPage.held());
    // A widens the left margin on the A4 sheet; B takes a Letter sheet.
    a.view.PrinterPage.page[0] = 487;
    a.view.PrinterPage.page[2] = 72;
    b.view.PrinterPage.sheetWidth = 612;
    b.view.PrinterPage.sheetHeight = 792;
    b.view.PrinterPage.page[0] = 540;
    b.view.PrinterPage.page[1] = 720;
    for (const bool aExitsFirst : {true, false}) {
        putSettings(iniPath(),
                    "[Print]\r\nPage Orientation=    0\r\nPage Width=  523\r\nPage Height=  770\r\n"
                    "Page Left=   36\r\nPage Top=   36\r\nSheet Width=  595\r\nSheet Height=  842\r\n");
        ASSERT_EQ(exitRun(aExitsFirst ? a : b), "");
        ASSERT_EQ(exitRun(aExitsFirst ? b : a), "");
        const files::PrintedPage kept = startRun().view.PrinterPage;
        EXPECT_TRUE(kept == a.view.PrinterPage || kept == b.view.PrinterPage)
            << (aExitsFirst ? "B" : "A") << " exits last: sheet " << kept.sheetWidth << "x"
            << kept.sheetHeight << ", page " << kept.page[0] << "x" << kept.page[1] << " at "
            << kept.page[2];
    }
}

}  // namespace

namespace {

// The lines of SECTION in TEXT: from its header to the next header.
std::string sectionOf(const std::string& text, const std::string& section) {
    const std::size_t start = text.find("\r\n" + section + "\r\n");
    if (start == std::string::npos) return {};
    const std::size_t end = text.find("\r\n[", start + 2);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A key this run does not know (a later version's, or the user's own note)
// in a section this run writes stays in that section at every exit, the
// printer's page written whole among them; a run that changes nothing keeps
// each once.
TEST_F(SettingsFile, AKeyThisRunNeverKnewStaysInItsSectionAtTheExit) {
    struct Unknown {
        const char* section;
        const char* line;
    };
    const Unknown unknowns[] = {
        {"[Directories]", "LastExport=/surveys/out"}, {"[Windows]", "Toolbar Shown=T"},
        {"[Flags]", "LSHADE3D=T"},                    {"[Graphs]", "; the axis colour of the report"},
        {"[Print]", "Paper Tray=    2"},
    };
    putSettings(iniPath(),
                "; kept by hand\r\n[Directories]\r\nLastDir=/surveys\r\nLastExport=/surveys/out\r\n"
                "[Windows]\r\nToolbar Shown=T\r\n[Flags]\r\nLZOOM=F\r\nLSHADE3D=T\r\n"
                "[Graphs]\r\nK_GRID=    5\r\n; the axis colour of the report\r\n"
                "[Print]\r\nPage Orientation=    0\r\nPaper Tray=    2\r\nPage Width=  523\r\n"
                "Page Height=  770\r\nPage Left=   36\r\nPage Top=   36\r\nSheet Width=  595\r\n"
                "Sheet Height=  842\r\n");
    ProgramRun a = startRun();
    ASSERT_EQ(a.view.K_GRID, 5);
    ASSERT_TRUE(a.view.PrinterPage.held());
    a.view.K_GRID = 9;
    a.view.PrinterPage.page[2] = 72;
    ASSERT_EQ(exitRun(a), "");
    ASSERT_EQ(exitRun(startRun()), "");

    const std::string text = readText(iniPath());
    EXPECT_TRUE(text.starts_with("; kept by hand\r\n")) << text;
    for (const Unknown& u : unknowns) {
        const std::string line = std::string("\r\n") + u.line + "\r\n";
        EXPECT_NE(sectionOf(text, u.section).find(line), std::string::npos)
            << u.line << " not in " << u.section << ":\n"
            << text;
        EXPECT_EQ(text.find(line), text.rfind(line)) << u.line << " twice:\n" << text;
    }
    const ProgramRun next = startRun();
    EXPECT_EQ(next.view.K_GRID, 9);
    EXPECT_EQ(next.view.PrinterPage.page[2], 72);
    EXPECT_EQ(toolkit.folderChanges.back(), "/surveys");
}

}  // namespace

namespace {

// A file edited by hand while a run is open: what the user wrote, and what
// the user took out, is what the next start reads, unless this run changed
// that same setting.
TEST_F(SettingsFile, AFileEditedByHandWhileARunIsOpenKeepsTheEdit) {
    struct Case {
        const char* what;
        std::string atStart, edited;
        int axisColour, lineWidth;  // at the next start
        const char* keptLine;       // a line of the edit that stays, or none
    };
    const int defaultColour = ViewSettings{}.K_GRID;
    const Case cases[] = {
        {"a key removed", "K_GRID=   13\r\nLine Width=    3\r\n", "Line Width=    3\r\n",
         defaultColour, 6, nullptr},
        {"a value changed", "K_GRID=   13\r\nLine Width=    3\r\n",
         "K_GRID=    2\r\nLine Width=    3\r\n", 2, 6, nullptr},
        {"a comment naming a key", "[Graphs]\r\nK_GRID=   13\r\n",
         "[Graphs]\r\nK_GRID=   13\r\n; K_GRID=    2 for the report\r\n", 13, 6,
         "; K_GRID=    2 for the report"},
        {"a BOM, no final line end", "K_GRID=   13\r\n",
         "\xEF\xBB\xBF[Later]\r\nGrid Shade=    4\r\n[Graphs]\r\nK_GRID=   13", 13, 6,
         "Grid Shade=    4"},
        {"LF line ends, blank lines, a doubled key", "K_GRID=   13\r\n",
         "\n[Graphs]\n\nK_GRID=    1\nK_GRID=    2\n\n[Later]\n\nGrid Shade=    4\n", 2, 6,
         "Grid Shade=    4"},
        {"a later version's key ending in one of this run's", "[Graphs]\r\nK_GRID=   13\r\n",
         "[Graphs]\r\nK_GRID=   13\r\nMap K_GRID=    9\r\n", 13, 6, "Map K_GRID=    9"},
        {"a key and a header in other letter case", "K_GRID=   13\r\n",
         "K_GRID=   13\r\nline width=    9\r\n[graphs]\r\nGrid Shade=    4\r\n", 13, 6,
         "Grid Shade=    4"},
        {"a section twice", "K_GRID=   13\r\n",
         "[Later]\r\nGrid Shade=    4\r\n[Graphs]\r\nK_GRID=   13\r\n[Later]\r\nGrid Dots=T\r\n",
         13, 6, "Grid Dots=T"},
    };
    for (const Case& c : cases) {
        putSettings(iniPath(), c.atStart);
        ProgramRun a = startRun();
        a.view.LineWidth = 6;
        writeText(iniPath(), c.edited);
        ASSERT_EQ(exitRun(a), "") << c.what;
        const std::string text = readText(iniPath());
        const ProgramRun next = startRun();
        EXPECT_EQ(next.view.K_GRID, c.axisColour) << c.what << "\n" << text;
        EXPECT_EQ(next.view.LineWidth, c.lineWidth) << c.what << "\n" << text;
        if (c.keptLine) {
            EXPECT_NE(text.find(std::string("\r\n") + c.keptLine + "\r\n"), std::string::npos)
                << c.what << "\n" << text;
        }
    }
}

// A settings file, or its whole folder, removed while a run is open: the
// run's exit writes one again with what this run knew, nothing of it lost.
TEST_F(SettingsFile, AFileRemovedWhileARunIsOpenIsWrittenAgain) {
    for (const bool wholeFolder : {false, true}) {
        putSettings(iniPath(), "K_GRID=   13\r\nLine Width=    3\r\n");
        ProgramRun a = startRun();
        a.view.LineWidth = 6;
        if (wholeFolder)
            std::filesystem::remove_all(configFolder());
        else
            std::filesystem::remove(iniPath());
        ASSERT_EQ(exitRun(a), "") << wholeFolder;
        const ProgramRun next = startRun();
        EXPECT_EQ(next.view.K_GRID, 13) << wholeFolder;
        EXPECT_EQ(next.view.LineWidth, 6) << wholeFolder;
    }
}

}  // namespace

namespace {

// A note the user wrote in the file (";" first) is no setting, though it
// names a key: the key's own line is what is read.
TEST(SettingsReader, ANoteNamingAKeyChangesNothing) {
    EXPECT_EQ(readFrom("K_GRID=   13\r\n; K_GRID=    2 for the report\r\n").view.K_GRID, 13);
    EXPECT_EQ(readFrom("  ;Line Width=    9\r\nLine Width=    3\r\n").view.LineWidth, 3);
    // Guard: the same key not in a note is read.
    EXPECT_EQ(readFrom("K_GRID=   13\r\nK_GRID=    2\r\n").view.K_GRID, 2);
    // Nor does a note end the ordered block of window placements.
    EXPECT_EQ(readFrom("[Windows]\r\nDialog X=   10\r\n; mine\r\nDialog Y=   20\r\n").session.DialogY,
              20);
    EXPECT_EQ(readFrom("[Windows]\r\nDialog X=   10\r\nDialog Y=   20\r\n").session.DialogY, 20);
}

}  // namespace

namespace {

// A note the user wrote after a value ("K_GRID=    5 ; the axis") is read
// past, but the exit writes the key's line anew without it, though this run
// never changed the value. Keeping it needs the writer to carry each key's
// trailing text of the file as it stands; left for now.
TEST_F(SettingsFile, DISABLED_ANoteAfterAValueStaysAtTheExit) {
    putSettings(iniPath(), "[Graphs]\r\nK_GRID=    5 ; the axis of the report\r\n");
    ProgramRun a = startRun();
    ASSERT_EQ(a.view.K_GRID, 5);
    a.view.LineWidth = 3;
    ASSERT_EQ(exitRun(a), "");
    const std::string text = readText(iniPath());
    EXPECT_NE(text.find("K_GRID=    5 ; the axis of the report\r\n"), std::string::npos) << text;
}

}  // namespace

namespace {

// A settings file the user made read-only, or a folder the user may not
// write in: the exit says the settings were not kept and leaves the file as
// it was. (An administrator may write anything, so there is nothing to
// play for one.)
TEST_F(SettingsFile, AReadOnlyFileOrFolderIsToldAndKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "an administrator may write any file";
    for (const bool folderOnly : {false, true}) {
        putSettings(iniPath(), "K_GRID=   13\r\n");
        ::chmod(iniPath().c_str(), folderOnly ? 0644 : 0444);
        ::chmod(configFolder().c_str(), folderOnly ? 0555 : 0755);
        ProgramRun a = startRun();
        a.view.LineWidth = 3;
        EXPECT_NE(exitRun(a), "") << folderOnly;
        EXPECT_EQ(readText(iniPath()), "K_GRID=   13\r\n") << folderOnly;
        ::chmod(configFolder().c_str(), 0755);
        ::chmod(iniPath().c_str(), 0644);
    }
}

}  // namespace

/*
 * Tests of toolkit start-up and shut-down. ToolkitInit fills the shared toolkitState from
 * environment variables, an optional settings file and platform queries, and ToolkitShutdown ends
 * output and tears down metafile slots, windows and editor buffers. The fixture points RUDORU and
 * TMPDIR at a fresh temporary folder and gives the other variables no value. seams() lets a test
 * replace platform calls such as screen metrics, printer capabilities and the destroy hooks. Once
 * the state is initialised a further ToolkitInit leaves it alone, so tests that initialise more
 * than once reset toolkitState between calls.
 */
#include "toolkit/core/startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "files/long_paths.h"
#include "toolkit/core/window_table.h"
#include "toolkit/output/metafile_slots.h"

namespace tk {
namespace {

using test::EnvVar;

class StartupTest : public test::CoreTest {
  protected:
    // Declared before the EnvVar members, and members are built in declaration order, so the
    // folder exists before RUDORU and TMPDIR are given its path.
    test::TempDir dir;
    EnvVar rudoinit{"RUDOINIT", nullptr};
    EnvVar rudoru{"RUDORU", dir.path().c_str()};
    EnvVar vadi{"VADI", nullptr};
    EnvVar rudodebug{"RUDODEBUG", nullptr};
    EnvVar tmpdir{"TMPDIR", dir.path().c_str()};
};

// Shows the line rules of the settings file. Keys match whatever their case, with blanks around
// them ignored, and CRLF endings are accepted. A line with an empty key or with no equals sign is
// skipped without setting an error. Values are trimmed, and a later line for the same key
// overrides an earlier one, as DEBUG=9 then DEBUG=0 shows.
TEST_F(StartupTest, SettingsFileLinesAndKeys) {
    EnvVar debug("RUDODEBUG", "4");
    test::writeFile(dir.file("rudoru.ini"),
                    "  lfngen = 41\r\n"
                    "LFNPLOTI=41\r\n"
                    "ab=3\n"
                    "=5\n"
                    "no equals sign\n"
                    "chardir=  C:\\fonts and more  \n"
                    "CHARSET=\tsmall.chr\n"
                    "DEBUG=9\n"
                    "DEBUG=0\n"
                    "PRINTER=abc\n"
                    "PLOTTER=12\n"
                    "HPGL2=0\n");
    // The expected SettingsFileName is the bare name, not a full path. The toolkit-directory test
    // below records a full path instead.
    ToolkitInit();
    const ToolkitState& s = toolkitState();
    EXPECT_EQ(s.GeneralFileUnit, 41);
    // LFNPLOTI asks for 41, but the expected unit is 42, one past the 41 that LFNGEN already
    // holds.
    EXPECT_EQ(s.PlotInputFileUnit, 42);
    // The trimmed directory value gains a trailing backslash, while its inner blanks are kept.
    EXPECT_EQ(s.CharsetDirectory, "C:\\fonts and more\\");
    EXPECT_EQ(s.CharsetFileName, "small.chr");
    EXPECT_EQ(s.ErrorReportMode, 0);  // the file is read after the environment
    EXPECT_EQ(s.LastErrorNumber, 0);
    // PRINTER=abc is not a number, so the default model 28 stays.
    EXPECT_EQ(s.RasterPrinterModel, 28);
    // PLOTTER=12 still leaves driver 1, matching the fallback HardcopyDriverNumberSet(99) shows at
    // the end of PrinterModels.
    EXPECT_EQ(s.HardcopyDriverNumber, 1);
    EXPECT_EQ(s.PrinterColourMode, 2);
    EXPECT_EQ(s.SettingsFileName, "rudoru.ini");
}

TEST_F(StartupTest, DefaultsWithoutASettingsFile) {
    EnvVar debug("RUDODEBUG", "3");
    EnvVar noRudoru("RUDORU", nullptr);
    // A name of blanks only counts as no name. With RUDORU unset there is no file to read, so
    // every value below is a built-in default or comes from the environment.
    ToolkitInit("   ");
    const ToolkitState& s = toolkitState();
    EXPECT_EQ(s.InitialisedMarker, -9999);
    EXPECT_EQ(s.ErrorReportMode, 3);
    EXPECT_EQ(s.CharsetFileName, "standard.chr");
    EXPECT_EQ(s.CharsetDirectory, s.ToolkitDirectory + "charsets/");
    // The temporary plot file is placed in TMPDIR, which the fixture set to the test folder.
    EXPECT_EQ(s.TemporaryPlotFileName, dir.path() + "/zaz$$00.plt");
    // 51 times 20 gives 1020 editor buffers.
    EXPECT_EQ(s.EditorBuffers.size(), 51u * 20u);
    EXPECT_TRUE(s.BeepEnabled);
    EXPECT_FALSE(s.SystemDirectory.empty());
    EXPECT_EQ(ScreenInfoQuery(1), 1280);
    EXPECT_EQ(ScreenInfoQuery(2), 1024);
    EXPECT_EQ(ScreenInfoQuery(4), 1);
    EXPECT_EQ(ScreenInfoQuery(5), 1);
    // Model 28 and its colour mode, the driver default, the printer page.
    EXPECT_EQ(s.RasterPrinterModel, 28);
    EXPECT_EQ(s.PrinterColourMode, 1);
    EXPECT_EQ(s.RasterResolutions[0], 300);
    EXPECT_EQ(s.PageKind, 10);
    // The "PDF file" printer is always there.
    EXPECT_TRUE(s.PrinterAvailable);
}

// Surrounding blanks are trimmed from a given name, and that file is read in place of the
// rudoru.ini in the same folder. The second call finds the state already initialised and reads
// nothing, so 60 stays.
TEST_F(StartupTest, GivenFileWinsAndASecondInitChangesNothing) {
    test::writeFile(dir.file("rudoru.ini"), "LFNGEN=50\n");
    test::writeFile(dir.file("mine.ini"), "LFNGEN=60\n");
    ToolkitInit(" mine.ini ");
    EXPECT_EQ(toolkitState().GeneralFileUnit, 60);
    test::writeFile(dir.file("other.ini"), "LFNGEN=70\n");
    ToolkitInit("other.ini");
    EXPECT_EQ(toolkitState().GeneralFileUnit, 60);
}

// An editor saving as UTF-8 may put a mark before the first line; that
// line's key is read as the user wrote it, as are the lines after it.
TEST_F(StartupTest, TheFirstLineOfAFileSavedWithAUtf8MarkIsRead) {
    const struct {
        const char* text;
        int generalUnit;
    } cases[] = {
        {"\xEF\xBB\xBFLFNGEN=43\nLFNPLOTI=44\n", 43},
        {"LFNGEN=43\nLFNPLOTI=44\n", 43},
    };
    for (const auto& c : cases) {
        test::writeFile(dir.file("mine.ini"), c.text);
        // Without this reset the second case's ToolkitInit would change nothing, as the test above
        // shows, and the first case's values would pass unchecked.
        toolkitState().reset();
        ToolkitInit("mine.ini");
        EXPECT_EQ(toolkitState().GeneralFileUnit, c.generalUnit) << c.text;
        EXPECT_EQ(toolkitState().PlotInputFileUnit, 44) << c.text;
    }
}

TEST_F(StartupTest, SettingsFileFoundInTheToolkitDirectory) {
    test::TempDir elsewhere;  // now the current directory holds no settings file
    test::writeFile(dir.file("rudoru.ini"), "LFNPLOTI=44\n");
    ToolkitInit();
    // When the file is found through RUDORU, the recorded name is the folder joined to rudoru.ini
    // with a forward slash.
    EXPECT_EQ(toolkitState().SettingsFileName, dir.path() + "/rudoru.ini");
    EXPECT_EQ(toolkitState().PlotInputFileUnit, 44);
}

// The settings file RUDOINIT names is the one read, however long its path:
// never a "rudoru.ini" of the current folder in its place.
TEST_F(StartupTest, TheSettingsFileOfRudoinitIsReadWhateverTheLengthOfItsPath) {
    // deepFolder builds a long nested path under the test folder. The rudoru.ini written next to
    // it holds a different unit, so reading the wrong file shows up as 44.
    const std::string named = (files_test::deepFolder(dir.path()) / "mine.ini").string();
    test::writeFile(named, "LFNPLOTI=45\n");
    test::writeFile(dir.file("rudoru.ini"), "LFNPLOTI=44\n");
    EnvVar rudoinitNamed("RUDOINIT", named.c_str());
    ToolkitInit();
    EXPECT_EQ(toolkitState().SettingsFileName, named);
    EXPECT_EQ(toolkitState().PlotInputFileUnit, 45);
}

TEST_F(StartupTest, ScreenColoursAreCappedAtTwentyFourBits) {
    seams().screenMetrics = [] {
        ScreenMetrics m;
        m.bitsPerPixel = 32;
        return m;
    };
    // A 32-bit screen is reported as 2 to the 24th colours, 16777216, with a 256-entry palette.
    ToolkitInit();
    EXPECT_EQ(ScreenInfoQuery(3), 16777216);
    EXPECT_EQ(toolkitState().PaletteSize, 256);
}

TEST_F(StartupTest, PrinterModels) {
    struct Case {
        int request, model, type, resolution, pins, colourMode;
    };
    // Requests 27, 1 and 39 all end as model 28 with its settings, so a request the table does not
    // take falls back to that model.
    const Case cases[] = {
        {27, 28, 7, 300, 1, 1}, {1, 28, 7, 300, 1, 1},   {39, 28, 7, 300, 1, 1},
        {29, 29, 7, 600, 1, 3}, {32, 32, 8, 300, 1, 2},  {33, 33, 8, 300, 1, 0},
        {4, 4, 2, 240, 8, 0},   {19, 19, 4, 360, 24, 0},
    };
    for (const auto& c : cases) {
        // Reset per case so each request starts from the same state rather than from the model the
        // previous case set.
        toolkitState().reset();
        RasterPrinterModelSet(c.request);
        const ToolkitState& s = toolkitState();
        EXPECT_EQ(s.RasterPrinterModel, c.model) << c.request;
        EXPECT_EQ(s.RasterPrinterType, c.type) << c.request;
        EXPECT_EQ(s.RasterResolutions[0], c.resolution) << c.request;
        EXPECT_EQ(s.RasterPins, c.pins) << c.request;
        EXPECT_EQ(s.PrinterColourMode, c.colourMode) << c.request;
    }
    HardcopyDriverNumberSet(8);
    EXPECT_EQ(toolkitState().HardcopyDriverNumber, 8);
    HardcopyDriverNumberSet(99);
    EXPECT_EQ(toolkitState().HardcopyDriverNumber, 1);
}

TEST_F(StartupTest, PageDefaults) {
    // The capability values are fed in through the seam. Without an argument, page word 0 takes
    // the first of them unchanged, while argument 2 gives different page words and the dump file
    // name.
    seams().printerQueryCaps = [] { return PrinterCaps{842, 595, 698, 451, 72, 72, 256, 0}; };
    HardcopyPageDefaults();
    EXPECT_TRUE(toolkitState().PrinterAvailable);
    EXPECT_EQ(toolkitState().PageWords[0], 842);
    HardcopyPageDefaults(2);
    EXPECT_EQ(toolkitState().PageWords[0], 756);
    EXPECT_EQ(toolkitState().PageWords[5], -20);
    EXPECT_EQ(toolkitState().PrinterDumpFileName, "rudodump.ps");
}

// Registered with atexit inside the death-test child, so the last message box's text reaches
// stderr between brackets, where the EXPECT_EXIT pattern matches it.
void printLastBox() {
    if (auto box = win::testing::lastMessageBox()) std::fprintf(stderr, "[%s]", box->text.c_str());
}

TEST_F(StartupTest, VersionKeyShowsTheVersionAndEnds) {
    test::writeFile(dir.file("rudoru.ini"), "version=1\n");
    // The version key makes ToolkitInit show a message and end the process with code 0. The
    // message text is checked through printLastBox.
    EXPECT_EXIT(
        {
            std::atexit(printLastBox);
            ToolkitInit();
        },
        ::testing::ExitedWithCode(0),
        "\\[Abnormal exit \\(code 0\\) : Veraziderad version 7.10j\\]");
}

TEST_F(StartupTest, StartUpLeavesEveryMetafileSlotFree) {
    // Slot 4 is made to look used before start-up, so the test can check that ToolkitInit clears
    // both its kind and its buffer.
    metafileSlot(4).SlotKind = kMemoryCgmSlot;
    metafileSlot(4).SlotBuffer.assign(10, 1);
    ToolkitInit();
    EXPECT_EQ(metafileSlot(4).SlotKind, 0);
    EXPECT_TRUE(metafileSlot(4).SlotBuffer.empty());
}

TEST_F(StartupTest, ShutdownEndsOutputAndDestroysWhatIsInUse) {
    ToolkitInit();
    // The seams push into calls by reference, so the vector records the order of the shut-down
    // steps and lives for the whole test.
    std::vector<std::string> calls;
    seams().hardcopySwitch = [&](std::string_view name, std::string_view) {
        calls.push_back("switch " + std::string(name));
    };
    // Only slots 3 and 20 report in use, so only those two are destroyed, in ascending order,
    // between the hardcopy switch and the window teardown.
    seams().metafileSlotInUse = [](int slot) { return slot == 3 || slot == 20; };
    seams().metafileDestroy = [&](int slot) { calls.push_back("destroy " + std::to_string(slot)); };
    seams().windowDestroyAll = [&] { calls.push_back("windows"); };
    toolkitState().RootWindowOpen = true;
    toolkitState().EditorBuffers[5].State = 2;
    ToolkitShutdown();
    EXPECT_EQ(calls, (std::vector<std::string>{"switch S", "destroy 3", "destroy 20", "windows"}));
    EXPECT_FALSE(toolkitState().RootWindowOpen);
    EXPECT_EQ(windowSystem().WindowFlags[0], -1);
    EXPECT_EQ(toolkitState().EditorBuffers[5].State, 0);
    EXPECT_EQ(toolkitState().InitialisedMarker, -9999);
}

}  // namespace
}  // namespace tk

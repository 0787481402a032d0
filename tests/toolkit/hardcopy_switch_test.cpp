// Driver selection and the output switch, with a small file driver that
// writes through the plot output file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/disk_conditions.h"
#include "graphics_test_support.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/plot_output_file.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Received {
    int code, count, value, pixX1;
    std::string text;
};

// Fixture that binds the hardcopy dispatch, puts fileDriver under driver number 3 and gives each
// test process its own temporary folder for plot files.
class HardcopySwitch_ : public test::GraphicsTest {
  protected:
    std::vector<Received> received;
    // Copied into the device state when the driver answers request 1, so a test must set it before
    // HardcopySelectDriver to turn print commands on.
    int printCommandAllowed = 0;
    fs::path folder;

    void SetUp() override {
        GraphicsTest::SetUp();
        ResetHardcopyOptions();
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing plot files.
        folder = fs::temp_directory_path() / ("pelk-hcswitch-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Binding comes first so that registering afterwards puts fileDriver in place of whatever
        // the binding set under number 3; binding again, as the probe test does, brings back the
        // program's own drivers.
        HardcopyOutputBind();
        RegisterHardcopyDriver(3, [this](int code) { fileDriver(code); });
        useTarget(400, 300);
    }
    void TearDown() override {
        // Stopping output here closes any document a failed test left open before the folder is
        // removed.
        HardcopySwitch("S");
        ResetHardcopyOptions();
        fs::remove_all(folder);
        GraphicsTest::TearDown();
    }

    // Request 1 sets up the device, 18 opens the plot file and writes "begin", 2 marks the page
    // dirty and writes "line", 20 clears the page, and 19 writes "end" and closes; any other code
    // is only recorded.
    void fileDriver(int code) {
        DeviceParameterBlock& b = deviceBlock();
        // A count of -999 on request 1 is the probe of EveryDriverAnswersTheProbeUnderItsNumber;
        // answering 3 before recording keeps the probe out of received.
        if (code == 1 && b.count == -999) {
            b.count = 3;
            return;
        }
        // Recorded before acting, so the snapshot holds what the dispatch sent rather than what
        // this request changes afterwards.
        received.push_back({code, b.count, b.value, b.pixX[1], deviceTextBuffer().str()});
        switch (code) {
            case 1:
                HardcopyDriverDefaults();
                // A width of 500 over a height of 400 matches the page aspect of 1.25 that
                // StartDrawEnd expects.
                hardcopyOptions()[1] = 500;
                hardcopyOptions()[2] = 400;
                hardcopyDeviceState().printCommandAllowed = printCommandAllowed;
                hardcopyDeviceState().colourCount = 16;
                // The default file name takes this extension, which is why StartDrawEnd expects it
                // to end in ".tst".
                SetDefaultFileExtension(".tst");
                hardcopyDeviceState().activeDriver = 3;
                break;
            case 18:
                PlotFileOpen(2);
                PlotFileWriteLine(2, "begin");
                break;
            case 2:
                hardcopyDeviceState().pageDirty = true;
                PlotFileWriteLine(2, "line");
                break;
            case 20:
                hardcopyDeviceState().pageDirty = false;
                break;
            case 19:
                PlotFileWriteLine(2, "end");
                PlotFileClose(2);
                break;
            default:
                break;
        }
    }

    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Received& r : received)
            out.push_back(r.code);
        return out;
    }
    std::string path(const char* name) const { return (folder / name).string(); }
};

TEST_F(HardcopySwitch_, StartDrawEnd) {
    // Request 1 with driver 3 sends only the setup request, and the default file name is built at
    // that point.
    HardcopySelectDriver(1, 3);
    EXPECT_EQ(codes(), (std::vector<int>{1}));
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "doredere.tst");
    received.clear();

    HardcopySwitch(path("plot.tst"), "A title");
    // Open, then (after the orientation's own font requests) the state.
    const std::vector<int> start = codes();
    // The open request plus seven state requests makes at least 8; the orientation's font requests
    // in between vary in number, so only the first code and the last seven are checked.
    ASSERT_GE(start.size(), 8u);
    EXPECT_EQ(start.front(), 18);
    EXPECT_EQ(std::vector<int>(start.end() - 7, start.end()),
              (std::vector<int>{30, 29, 36, 37, 24, 21, 3}));
    // For an explicitly named file the open request carries count 0, while NamesThatStartOutput
    // shows count 1 when the default name is used.
    EXPECT_EQ(received[0].count, 0);
    EXPECT_EQ(received[0].value, 1);
    EXPECT_EQ(received[0].pixX1, 1);
    EXPECT_EQ(received[0].text, path("plot.tst"));
    EXPECT_EQ(hardcopyOptions().title.str(), "A title");
    EXPECT_EQ(graphicsState().hardcopyDriver, 3);
    EXPECT_FLOAT_EQ(graphicsState().pageAspect, 1.25f);
    EXPECT_EQ(hardcopyDeviceState().lastPenX, -9999.0f);

    received.clear();
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    // A lowercase "s" stops output just as "S" does, ending the page (20) and the document (19)
    // after the drawn line (2).
    HardcopySwitch("s");
    EXPECT_EQ(codes(), (std::vector<int>{2, 20, 19}));
    EXPECT_EQ(received[1].count, 1);
    EXPECT_EQ(received[1].value, 32);
    EXPECT_EQ(graphicsState().hardcopyDriver, 0);
    // Each PlotFileWriteLine ends its line with "\r\n".
    EXPECT_EQ(slurp(path("plot.tst")), "begin\r\nline\r\nend\r\n");

    // Output is off: the screen alone gets the drawing now.
    received.clear();
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    // After the stop the driver number is 0, so drawing sends no requests to the file driver.
    EXPECT_TRUE(received.empty());
}

TEST_F(HardcopySwitch_, NamesThatStartOutput) {
    HardcopySelectDriver(1, 3);
    // The working folder moves to the test folder so the default and bare names land there, and it
    // is restored at the end.
    const fs::path kept = fs::current_path();
    fs::current_path(folder);
    struct Case {
        std::optional<std::string_view> name;
        int count;
        const char* file;
    };
    // Absent, blank and empty names fall back to the default file with count 1, "S " with its
    // trailing blank opens a file named "S" rather than stopping, and "x@y" is a plain name
    // because print commands are off.
    const Case cases[] = {{std::nullopt, 1, "doredere.tst"},
                          {std::string_view("   "), 1, "doredere.tst"},
                          {std::string_view(""), 1, "doredere.tst"},
                          {std::string_view("S "), 0, "S"},
                          {std::string_view("x@y"), 0, "x@y"}};
    for (const Case& c : cases) {
        received.clear();
        HardcopySwitch(c.name);
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received[0].code, 18);
        EXPECT_EQ(received[0].count, c.count);
        EXPECT_EQ(received[0].text, c.file);
        EXPECT_EQ(received[0].pixX1, 0);
        HardcopySwitch("S");
        // The file exists only because request 18 created it and the stop's request 19 closed it.
        EXPECT_TRUE(fs::exists(folder / c.file)) << c.file;
    }
    fs::current_path(kept);
}

TEST_F(HardcopySwitch_, TwoStartsEndTheFirstDocument) {
    HardcopySelectDriver(1, 3);
    HardcopySwitch(path("one.tst"));
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    received.clear();
    HardcopySwitch(path("two.tst"));
    ASSERT_GE(received.size(), 3u);
    // The first document is ended with 20 and 19 before 18 opens the second, so one.tst is
    // complete.
    EXPECT_EQ(received[0].code, 20);
    EXPECT_EQ(received[1].code, 19);
    EXPECT_EQ(received[2].code, 18);
    EXPECT_EQ(received[2].text, path("two.tst"));
    EXPECT_EQ(slurp(path("one.tst")), "begin\r\nline\r\nend\r\n");
}

TEST_F(HardcopySwitch_, NoDriverLeavesOutputOff) {
    for (int number : {0, 5, 7}) {
        // Numbers 0, 5 and 7 have no driver (the probe test shows 5 and 7 unanswered), so output
        // stays off and no file is made.
        HardcopySelectDriver(1, number);
        HardcopySwitch(path("never.tst"));
        EXPECT_EQ(graphicsState().hardcopyDriver, 0) << number;
        HardcopySwitch("S");
    }
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(fs::exists(folder / "never.tst"));
    // Other requests than 1 select nothing.
    HardcopySelectDriver(2, 3);
    // A request other than 1 leaves the selection at 7, the last number the loop selected.
    EXPECT_EQ(SelectedHardcopyDriver(), 7);
}

TEST_F(HardcopySwitch_, PrintCommandReplacesTheFirstAtSign) {
    printCommandAllowed = 1;
    HardcopySelectDriver(1, 3);
    // With print commands allowed, the plot is written to this temporary file and the command runs
    // on it when the document ends.
    hardcopyOptions().temporaryPlotFile.assign(path("zaz$$01.plt"));
    // Only the first @ is replaced by the temporary file's path; the @ in "copy@2" stays part of
    // the destination name.
    const std::string command = "cp @ " + path("copy@2");
    HardcopySwitch(command);
    // received[1] is the open request, because received[0] is still the setup request 1.
    EXPECT_EQ(received[1].text, path("zaz$$01.plt"));
    EXPECT_EQ(hardcopyOptions().pendingPrintCommand.str(), command);
    HardcopySwitch("S");
    // Nothing was drawn, so the copy holds only the open and close lines.
    EXPECT_EQ(slurp(folder / "copy@2"), "begin\r\nend\r\n");
    EXPECT_TRUE(hardcopyOptions().pendingPrintCommand.blank());
    EXPECT_FALSE(fs::exists(folder / "zaz$$01.plt"));
}

TEST_F(HardcopySwitch_, PrintCommandCopiesTheFinishedFile) {
    printCommandAllowed = 1;
    HardcopySelectDriver(1, 3);
    hardcopyOptions().temporaryPlotFile.assign(path("zaz$$02.plt"));
    HardcopySwitch("cp @ " + path("printed"));
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    HardcopySwitch("S");
    EXPECT_EQ(slurp(folder / "printed"), "begin\r\nline\r\nend\r\n");
    EXPECT_FALSE(fs::exists(folder / "zaz$$02.plt"));
}

// A print command runs when its document ends, whatever ends it: a second
// start ended the first document without running its command, and the
// second's own command then printed over the first's file, so the first
// was never printed. A second document to a file of its own is written
// there and printed by nothing (the command ran already).
TEST_F(HardcopySwitch_, EachPrintCommandRunsWhenItsDocumentEnds) {
    printCommandAllowed = 1;
    HardcopySelectDriver(1, 3);
    hardcopyOptions().temporaryPlotFile.assign(path("zaz$$04.plt"));
    const std::string document = "begin\r\nline\r\nend\r\n";
    for (const std::string second : {"cp @ second", "file"}) {
        SCOPED_TRACE(second);
        const bool command = second[0] == 'c';
        // Files from the previous round are removed so each check sees only this round's output.
        fs::remove(folder / "first");
        fs::remove(folder / "second");
        fs::remove(folder / "file");
        HardcopySwitch("cp @ " + path("first"));
        LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
        HardcopySwitch(command ? "cp @ " + path("second") : path("file"));
        LineBetweenUnits(0.2f, 0.2f, 0.8f, 0.8f);
        HardcopySwitch("S");
        EXPECT_EQ(slurp(folder / "first"), document);
        EXPECT_EQ(slurp(folder / (command ? "second" : "file")), document);
        EXPECT_TRUE(hardcopyOptions().pendingPrintCommand.blank());
        EXPECT_FALSE(fs::exists(folder / "zaz$$04.plt"));
    }
}

// A plot file cut short by a full disk is not handed to the print command.
TEST_F(HardcopySwitch_, PrintCommandIsNotRunOnAPlotFileCutShort) {
    // A 64 KiB disk filled to the last byte makes writing the temporary plot file fail.
    files_test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.fillLeaving(0));
    printCommandAllowed = 1;
    HardcopySelectDriver(1, 3);
    hardcopyOptions().temporaryPlotFile.assign(disk.file("zaz$$03.plt"));
    HardcopySwitch("cp @ " + path("printed"));
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    HardcopySwitch("S");
    // The failure is reported, the command is skipped and the temporary file is still removed.
    EXPECT_TRUE(plotFileFailed());
    EXPECT_FALSE(fs::exists(folder / "printed"));
    EXPECT_FALSE(fs::exists(disk.file("zaz$$03.plt")));
}

TEST_F(HardcopySwitch_, AtSignIsAFileNameWithoutPrintCommands) {
    printCommandAllowed = 0;
    HardcopySelectDriver(1, 3);
    const std::string name = path("a @ b");
    HardcopySwitch(name);
    // A last code of 3 shows the whole start ran, with the name containing @ opened as a plain
    // file.
    EXPECT_EQ(received.back().code, 3);
    EXPECT_EQ(received[1].text, name);
    HardcopySwitch("S");
    EXPECT_TRUE(fs::exists(name));
}

// The program's start-up binding leaves no driver number of the dispatch
// without its driver: each answers the probe with its own number.
TEST_F(HardcopySwitch_, EveryDriverAnswersTheProbeUnderItsNumber) {
    // Binding again replaces the fixture's driver 3 with the program's own.
    HardcopyOutputBind();
    for (int number : {1, 2, 3, 4, 6, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(number);
        SelectHardcopyDriverNumber(number);
        // A driver answers the probe by writing its number into count, while a number without a
        // driver leaves -999 there.
        deviceBlock().count = -999;
        HardcopyDriverRequest(1);
        EXPECT_EQ(deviceBlock().count, number);
    }
    for (int unknown : {5, 7, 13}) {
        SelectHardcopyDriverNumber(unknown);
        deviceBlock().count = -999;
        HardcopyDriverRequest(1);
        EXPECT_EQ(deviceBlock().count, -999) << unknown;
    }
}

}  // namespace
}  // namespace tk

// The toolkit's standard dialogs on the headless desktop, the robot playing
// the user: file, page set-up, colour and folder dialogs, the client origin
// and the path splitter.

#include "toolkit/core/common_dialogs.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/controls_api.h"
#include "platform/gdi/printing.h"
#include "platform/message_box.h"
#include "platform/resources/resource_api.h"
#include "platform/robot/finder.h"
#include "toolkit/core/window_placement.h"
#include "window_test_support.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using win::robot::Script;

// For id 3001, block 3001 / 16 + 1 = 188 is its string block, and 3001 % 16 = 9 is its place in
// that block.
constexpr int kFilterResource = 3001;

// A string block holding the filter text under kFilterResource.
void registerFilterResource() {
    // These are static so the block and the entry outlive the registration and are built and
    // registered once per process.
    static std::vector<unsigned char> block;
    static win::ResourceEntry entry{};
    if (!block.empty()) return;
    const std::string text = "Models|*.tqm|";
    // A string block holds 16 counted strings, each a 16-bit length followed by that many 16-bit
    // characters. Only slot 9 is filled; the rest have length 0.
    for (int i = 0; i < 16; ++i) {
        const bool ours = i == kFilterResource % 16;
        const std::size_t n = ours ? text.size() : 0;
        block.push_back(static_cast<unsigned char>(n));
        block.push_back(0);
        // Each ASCII character goes out as a little-endian 16-bit unit with a zero high byte.
        for (std::size_t k = 0; k < n; ++k) {
            block.push_back(static_cast<unsigned char>(text[k]));
            block.push_back(0);
        }
    }
    // Type 6 is the string table type, and the name is the block number: the id divided by 16,
    // plus 1.
    entry = {nullptr,      6,
             nullptr,      static_cast<win::WORD>(kFilterResource / 16 + 1),
             block.data(), static_cast<std::uint32_t>(block.size())};
    win::registerResources(&entry, 1);
}

// "#32770" is the window class of standard dialog boxes, so this finds whichever common dialog is
// up.
win::HWND dialog() {
    return win::robot::findTopLevelByClass("#32770");
}

// Returns the entries of list box id in the open dialog, in list order. buf holds entries of up to
// 255 characters.
std::vector<std::string> listed(int id) {
    std::vector<std::string> out;
    win::HWND list = win::GetDlgItem(dialog(), id);
    const auto n = win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char buf[256] = {};
        win::SendMessageA(list, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                          reinterpret_cast<win::LPARAM>(buf));
        out.push_back(buf);
    }
    return out;
}

// Only direct children are searched and the first match wins. Class names are lowercased first, so
// "Edit" and "EDIT" both match "edit".
win::HWND childOfClass(win::HWND parent, const std::string& lowerName) {
    for (win::HWND h = win::GetWindow(parent, win::GW_CHILD); h;
         h = win::GetWindow(h, win::GW_HWNDNEXT)) {
        char name[64] = {};
        win::GetClassNameA(h, name, sizeof name);
        std::string n = name;
        for (char& c : n)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (n == lowerName) return h;
    }
    return nullptr;
}

// Picks an entry of a dialog's drop-down list as a choice of the user does.
void chooseComboEntry(int id, int index) {
    win::HWND combo = win::GetDlgItem(dialog(), id);
    // CB_SETCURSEL does not notify the owner, so the CBN_SELCHANGE a user's pick would raise is
    // sent by hand.
    win::SendMessageA(combo, win::CB_SETCURSEL, static_cast<win::WPARAM>(index), 0);
    win::SendMessageA(dialog(), win::WM_COMMAND,
                      win::MAKEWPARAM(static_cast<win::WORD>(id), win::CBN_SELCHANGE),
                      reinterpret_cast<win::LPARAM>(combo));
}

class CommonDialogsTest : public test::WindowTest {
  protected:
    void SetUp() override {
        test::WindowTest::SetUp();
        win::testing::resetMessageBoxes();
        // Page set-up state is kept between runs, so it is reset on both sides of each test.
        PageSetupStateReset();
        // Three files with different extensions let the tests see which ones a filter shows.
        std::ofstream(dir.file("a.csv")) << "1";
        std::ofstream(dir.file("b.txt")) << "2";
        std::ofstream(dir.file("site.tqm")) << "3";
    }
    void TearDown() override {
        PageSetupStateReset();
        win::testing::resetMessageBoxes();
        test::WindowTest::TearDown();
    }
    test::TempDir dir;
    test::EnvVar printer{"PELK_PRINTER", "pdf"};
};

TEST_F(CommonDialogsTest, FileDialogTurnsTheFilterTextIntoEntriesAndReturnsTheChosenOne) {
    Script s;
    s.check([] {
        ASSERT_TRUE(dialog());
        EXPECT_EQ(win::robot::windowText(dialog()), "Pick");
        win::HWND combo = win::GetDlgItem(dialog(), win::kFilterCombo);
        EXPECT_EQ(win::SendMessageA(combo, win::CB_GETCOUNT, 0, 0), 2);
        // Filter index 1 is the first pair, CSV Files, so only a.csv is listed.
        EXPECT_EQ(listed(win::kFileList), std::vector<std::string>{"a.csv"});
        // Combo entry 1, counted from 0, is All Files.
        chooseComboEntry(win::kFilterCombo, 1);
        EXPECT_EQ(listed(win::kFileList), (std::vector<std::string>{"a.csv", "b.txt", "site.tqm"}));
    });
    // The check above runs first; then typing the name and pressing Enter closes the dialog.
    s.text("b.txt").key(win::VK_RETURN);
    win::robot::play(std::move(s));
    char name[300] = {};
    int index = 1, result = -1, error = -1;
    // The filter text is pairs of description and pattern separated by "|". Two pairs here give
    // the 2 combo entries.
    FileDialogRun(-1, index, 0, 0, 0, 0, 0, 1, result, error, "Pick", name, sizeof name,
                  dir.path().c_str(), "CSV Files|*.csv|All Files|*.*|");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(error, 0);
    // index comes back as 2, the 1-based number of All Files, the filter chosen last.
    EXPECT_EQ(index, 2);
    // The name is returned joined to the folder given in the call.
    EXPECT_EQ(std::string(name), dir.file("b.txt"));
}

TEST_F(CommonDialogsTest, FileDialogTakesItsFilterFromAStringResourceAndCancelGivesZero) {
    // With the resource id as first argument and empty filter text, the filter comes from string
    // 3001, so only site.tqm is listed.
    registerFilterResource();
    Script s;
    s.check([] { EXPECT_EQ(listed(win::kFileList), std::vector<std::string>{"site.tqm"}); });
    s.key(win::VK_ESCAPE);
    win::robot::play(std::move(s));
    char name[300] = "kept.tqm";
    int index = 1, result = -1, error = -1;
    FileDialogRun(kFilterResource, index, 1, 1, 0, 0, 1, 0, result, error, "Save", name,
                  sizeof name, dir.path().c_str(), "");
    // Cancelling with Escape reports 0 and leaves index and name as they were passed.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(index, 1);
    EXPECT_STREQ(name, "kept.tqm");
}

TEST_F(CommonDialogsTest, SplitPathNameSeparatesFolderAndName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // A trailing separator is dropped from the folder unless it is the root. Leading blanks go,
    // and ".." stays in the folder with an empty name. With no separator, everything is the name.
    const Case cases[] = {
        {"C:\\DATA\\PROFILE.DAT", "C:\\DATA\\", "PROFILE.DAT"},
        {"C:\\DATA\\", "C:\\DATA", ""},
        {"C:\\", "C:\\", ""},
        {"NAME.DAT", "", "NAME.DAT"},
        {"C:NAME", "", "C:NAME"},
        {"C:\\DATA\\..", "C:\\DATA\\..", ""},
        {"  /home/user/model.tqm", "/home/user/", "model.tqm"},
        {"/home/user/", "/home/user", ""},
        {"/", "/", ""},
        {"", "", ""},
        // A ":" is a character of the name wherever it stands: no drive letters.
        {"L:3.dxf", "", "L:3.dxf"},
        {"/data/line:7.GEO", "/data/", "line:7.GEO"},
        {"line:7.GEO", "", "line:7.GEO"},
        {"/data/a:b/", "/data/a:b", ""},
    };
    // path and name are fixed-length blank-padded text, so results are compared after trimming.
    // path gets the folder back and name gets the rest.
    for (const Case& c : cases) {
        char path[40], name[20];
        putText(TextOut(path), c.path);
        SplitPathName(TextOut(path), TextOut(name));
        EXPECT_EQ(trimRight(std::string_view(path, sizeof path)), c.folder) << c.path;
        EXPECT_EQ(trimRight(std::string_view(name, sizeof name)), c.name) << c.path;
    }
}

TEST_F(CommonDialogsTest, ClientOriginOfAWindowAndOfTheFocusWindow) {
    openRoot();
    int x = 0, y = 0;
    // Window 0 is the root; its origin must equal what clientToScreen gives for it.
    ClientOriginOnScreen(0, x, y);
    const win::POINT root = clientToScreen(0, 0, 0);
    EXPECT_EQ(x, root.x);
    EXPECT_EQ(y, root.y);
    int child = 0;
    WindowOpenChildArgs a;
    a.flags = kDefaultWindowFlags | kFlagInsideParent;
    a.parent = 0;
    a.x = 500;
    a.y = 500;
    a.width = 3000;
    a.height = 3000;
    WindowOpenChild(child, a);
    ASSERT_GT(child, 0);
    // The focus window is the child inside the root: its top-level window counts.
    windowSystem().FocusWindow = slot(child).client;
    windowSystem().ActiveModelessDialog = nullptr;
    // -1 asks for the origin of the window that has focus or is active.
    ClientOriginOnScreen(-1, x, y);
    EXPECT_EQ(x, root.x);
    EXPECT_EQ(y, root.y);
    // An active modeless dialog counts first.
    win::HWND box = win::CreateWindowExA(0, "#32770", "Box", win::WS_POPUP | win::WS_VISIBLE, 300,
                                         200, 100, 80, nullptr, nullptr, nullptr, nullptr);
    windowSystem().ActiveModelessDialog = box;
    ClientOriginOnScreen(-1, x, y);
    win::POINT boxOrigin{0, 0};
    win::ClientToScreen(box, &boxOrigin);
    EXPECT_EQ(x, boxOrigin.x);
    // The popup has no caption or border, so its client area starts at its window position, y 200.
    EXPECT_EQ(y, 200);
    windowSystem().ActiveModelessDialog = nullptr;
    win::DestroyWindow(box);
    // A window number names that window itself, so the child's own origin comes back, lying right
    // of the root's.
    ClientOriginOnScreen(child, x, y);
    const win::POINT inner = clientToScreen(child, 0, 0);
    EXPECT_EQ(x, inner.x);
    EXPECT_GT(inner.x, root.x);
}

// Holds every in-out argument of PageSetupDialogRun. result starts at -1 so a run that never sets
// it shows up.
struct Page {
    int width = 0, height = 0, printableWidth = 0, printableHeight = 0, left = 0, top = 0;
    int orientation = 0, copies = 1, colours = 0, result = -1;
    // unitKind picks the units, as the test shows: 3 for hundredths of a millimetre, 1 for
    // thousandths of an inch.
    void run(int unitKind) {
        PageSetupDialogRun(width, height, printableWidth, printableHeight, left, top, orientation,
                           copies, unitKind, colours, result);
    }
};

TEST_F(CommonDialogsTest, PageSetupReturnsThePaperInTheAskedUnitsAndKeepsThePrinter) {
    // The dialog uses the default printer's first paper, so the expected sizes come from it.
    const win::PaperSize paper = win::printerPaperSizes(win::defaultPrinter().device).front();
    int measure = 0;
    test::EnvVar all{"LC_ALL", "C"};
    LocaleMeasureSystem(measure);
    EXPECT_EQ(measure, 2);  // the C locale is metric

    // Hundredths of a millimetre, upright, margins of 10 mm kept through OK.
    Page p;
    // 1000 hundredths of a mm is 10 mm, shown as 10.0. The printable size is the paper less 20 mm.
    p.left = p.top = 1000;
    p.printableWidth = paper.widthTenthsMm * 10 - 2000;
    p.printableHeight = paper.heightTenthsMm * 10 - 2000;
    p.copies = 2;
    Script s;
    s.check([] {
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(dialog(), win::kMarginRight)), "10.0");
    });
    s.clickOn([] { return win::GetDlgItem(dialog(), win::IDOK); });
    win::robot::play(std::move(s));
    p.run(3);
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.width, paper.widthTenthsMm * 10);
    EXPECT_EQ(p.height, paper.heightTenthsMm * 10);
    EXPECT_EQ(p.printableWidth, p.width - 2000);
    EXPECT_EQ(p.left, 1000);
    EXPECT_EQ(p.copies, 2);
    const PageSetupState& st = pageSetupState();
    EXPECT_TRUE(st.initialised);
    EXPECT_EQ(st.deviceName, win::defaultPrinter().device);
    EXPECT_EQ(st.copies, 2);
    EXPECT_EQ(st.paperSize, paper.code);

    // Thousandths of an inch, turned: the paper is fetched anew and exchanged.
    Page q;
    // Orientation 1 turns the paper, so the width comes from the paper's height.
    q.orientation = 1;
    q.left = q.top = 500;
    q.printableWidth = q.printableHeight = 1000;
    Script t;
    t.clickOn([] { return win::GetDlgItem(dialog(), win::IDOK); });
    win::robot::play(std::move(t));
    q.run(1);
    ASSERT_EQ(q.result, 1);
    EXPECT_EQ(q.orientation, 1);
    // Tenths of a mm become thousandths of an inch as tenths * 1000 / 254, rounded by adding 127
    // first: 2100 tenths give (2100000 + 127) / 254 = 8268.
    EXPECT_EQ(q.width, (paper.heightTenthsMm * 1000 + 127) / 254);
    EXPECT_EQ(q.height, (paper.widthTenthsMm * 1000 + 127) / 254);
    EXPECT_NEAR(q.printableWidth, 1000, 10);  // the dialog shows inches to 0.01
    EXPECT_EQ(st.unitFlag, win::PSD_INTHOUSANDTHSOFINCHES);

    // Cancel changes nothing, not even the kept orientation.
    Page r;
    r.copies = 7;
    Script u;
    u.clickOn([] { return win::GetDlgItem(dialog(), win::IDCANCEL); });
    win::robot::play(std::move(u));
    r.run(1);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.width, 0);
    // st.copies is still 1 from the second run, which kept the default; the cancelled 7 is not
    // stored.
    EXPECT_EQ(st.copies, 1);
    EXPECT_EQ(st.unitFlag, win::PSD_INTHOUSANDTHSOFINCHES);
}

// What the locale routines answer under the user's locale LC_NUMERIC and
// LC_MEASUREMENT name; empty when they answer as expected.
std::string localeAnswersDiffering(const char* numeric, const char* measurement, char separator,
                                   int measure) {
    // These variables are set only while this function runs and are restored when it returns.
    test::EnvVar n{"LC_NUMERIC", numeric};
    test::EnvVar m{"LC_MEASUREMENT", measurement};
    int gotMeasure = 0;
    LocaleMeasureSystem(gotMeasure);
    char gotSeparator = 0;
    LocaleDecimalSeparator(gotSeparator);
    std::string out;
    // Measure 1 is expected for en_US, and 2 for de_DE and for a locale that is not installed.
    if (gotMeasure != measure)
        out += std::string(measurement) + " measures " + std::to_string(gotMeasure) + "\n";
    if (gotSeparator != separator)
        out += std::string(numeric) + " separates with " + gotSeparator + "\n";
    return out;
}

// In a child process: the answers under locales made in PATH, then the end
// of the process, with code 0 when every answer was the expected one.
[[noreturn]] void checkLocalesAndExit(const std::string& path) {
    // LOCPATH makes the C library look for locales in the folder made by the test.
    test::EnvVar locpath{"LOCPATH", path.c_str()};
    // LC_ALL would override LC_NUMERIC and LC_MEASUREMENT, and LANG would fill unset categories,
    // so both are removed.
    test::EnvVar all{"LC_ALL", nullptr};
    test::EnvVar lang{"LANG", nullptr};
    // Mixed pairs show each category is read on its own: a German separator with US measure, and
    // the reverse.
    std::string wrong = localeAnswersDiffering("de_DE", "en_US", ',', 1) +
                        localeAnswersDiffering("en_US", "de_DE", '.', 2) +
                        localeAnswersDiffering("xx_YY", "xx_YY", '.', 2);
    // The program's own numbers keep their point whatever the locale.
    test::EnvVar numeric{"LC_NUMERIC", "de_DE"};
    char text[16] = {};
    // printf must still print a point, so the locale routines must not leave the process's numeric
    // locale switched.
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    if (std::string(text) != "2.5") wrong += std::string("printed ") + text + "\n";
    std::fputs(wrong.c_str(), stderr);
    // _Exit ends the child at once, without destructors or the test framework's exit handlers, so
    // the exit code alone carries the result.
    std::_Exit(wrong.empty() ? 0 : 1);
}

// The user's locale as the environment names it: the measuring system of
// LC_MEASUREMENT and the decimal separator of LC_NUMERIC, each on its own;
// a locale that is not installed reads as the C locale. The locales are
// made for the test and read in a child process (the C library keeps what
// it loaded from a locale path of the environment for good).
TEST_F(CommonDialogsTest, TheUsersLocaleGivesTheMeasuringSystemAndTheDecimalSeparator) {
    const fs::path locales = dir.file("locales");
    fs::create_directories(locales);
    for (const std::string name : {"en_US", "de_DE"}) {
        // localedef builds each locale under the temporary folder with the ISO-8859-1 charset.
        const std::string command = "localedef -i " + name + " -f ISO-8859-1 '" +
                                    (locales / name).string() + "' >/dev/null 2>&1";
        // The status is not checked; the LC_MEASUREMENT file below decides whether the locale was
        // built.
        [[maybe_unused]] const int status = std::system(command.c_str());
        ASSERT_TRUE(fs::exists(locales / name / "LC_MEASUREMENT")) << command;
    }
    // EXPECT_EXIT runs the check in a child process, so the locale data it loads never reaches
    // this one.
    EXPECT_EXIT(checkLocalesAndExit(locales.string()), ::testing::ExitedWithCode(0), "");
}

TEST_F(CommonDialogsTest, ColourDialogStartsFromTheGivenColourAndSeedsTheCustomColours) {
    // Slot 3 of ColourPairs seeds custom colour 3 of the dialog.
    windowSystem().ColourPairs[3] = 0x123456;
    Script s;
    s.check([] {
        // The red 10 and blue 30 passed below show in the dialog's edits before OK.
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(dialog(), win::kRedEdit)), "10");
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(dialog(), win::kBlueEdit)), "30");
    });
    s.clickOn([] { return win::GetDlgItem(dialog(), win::IDOK); });
    s.check([] {});
    // The second run's dialog is cancelled.
    s.clickOn([] { return win::GetDlgItem(dialog(), win::IDCANCEL); });
    win::robot::play(std::move(s));
    int red = 10, green = 20, blue = 30, result = -1, error = -1;
    ColourDialogRun(red, green, blue, result, error);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(red, 10);
    EXPECT_EQ(green, 20);
    EXPECT_EQ(blue, 30);
    EXPECT_EQ(customColours()[3], 0x123456u);
    ColourDialogRun(red, green, blue, result, error);
    // Cancel gives result 0 with no error.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(error, 0);
}

TEST_F(CommonDialogsTest, FolderChooserTakesATypedFolderAndOffersToCreateIt) {
    // sub is the start folder; new does not exist yet.
    fs::create_directory(dir.file("sub"));
    const std::string wanted = dir.file("new");
    Script s;
    s.check([&] {
        ASSERT_TRUE(dialog());
        EXPECT_EQ(win::robot::windowText(dialog()), "Select Directory");
        win::SetFocus(childOfClass(dialog(), "edit"));
        EXPECT_EQ(win::robot::windowText(win::GetFocus()), dir.file("sub"));
        // Selecting all of the edit's text makes the typed folder replace it.
        win::SendMessageA(win::GetFocus(), win::EM_SETSEL, 0, -1);
    });
    s.text(wanted);
    // The answer is queued before OK is clicked, because the create question comes as a message
    // box.
    s.check([] { win::testing::queueMessageBoxAnswer(win::IDNO); });
    s.clickOn([] { return win::GetDlgItem(dialog(), win::IDOK); });
    s.check([] {
        ASSERT_TRUE(dialog());  // No keeps the dialog up
        win::testing::queueMessageBoxAnswer(win::IDYES);
    });
    // Yes this time: the folder is made and the dialog closes.
    s.clickOn([] { return win::GetDlgItem(dialog(), win::IDOK); });
    win::robot::play(std::move(s));
    char folder[260];
    putText(TextOut(folder), dir.file("sub"));
    int result = 0;
    // kBrowseOfferCreation makes the chooser ask before creating a typed folder that does not
    // exist.
    DirectoryBrowseRun(0, result, kBrowseOfferCreation, TextOut(folder), "ignored");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(trimRight(std::string_view(folder, sizeof folder)), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    const auto& boxes = win::testing::messageBoxes();
    // Two boxes appeared: one answered No, one answered Yes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Create Directory?");
}

}  // namespace
}  // namespace tk

// The device and file options dialogs of the hardcopy drivers, played by
// the robot, and the device model names they offer.

#include <filesystem>

#include "dialog_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/controls_api.h"
#include "platform/robot/screenshot.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/startup.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/output/device_model_names.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/hardcopy_options_dialogs.h"

namespace tk::test {
namespace {

using win::robot::Script;

// Each test builds a Script of clicks, keys and checks, hands it to win::robot::play, and only
// then calls HardcopyOptionsShow. The steps therefore act on the dialog that this later call
// opens, so a script's window lookups must be deferred into lambdas rather than done while the
// script is built.
class HardcopyDialogs : public DialogTest {
  protected:
    // Options start from their reset values, and the two toolkit-state fields that the dialogs may
    // change are saved here so that TearDown can put them back.
    void SetUp() override {
        DialogTest::SetUp();
        ResetHardcopyOptions();
        keptPlotter_ = toolkitState().HardcopyDriverNumber;
        keptHpgl2_ = toolkitState().PrinterColourMode;
    }
    void TearDown() override {
        // stop() answers the number of script steps left unplayed. A nonzero count fails the test
        // when a script expected more windows or steps than the dialog gave it.
        EXPECT_EQ(win::robot::stop(), 0u) << "robot steps were never played";
        // Options are reset before the saved toolkit fields are restored, and the base fixture is
        // torn down last, mirroring the order of SetUp.
        ResetHardcopyOptions();
        toolkitState().HardcopyDriverNumber = keptPlotter_;
        toolkitState().PrinterColourMode = keptHpgl2_;
        DialogTest::TearDown();
    }
    // These hold the toolkit state's HardcopyDriverNumber and PrinterColourMode as they were when
    // SetUp ran.
    int keptPlotter_ = 0, keptHpgl2_ = 0;
    // The dialog is looked up anew on every call, because its window exists only while it is open
    // and each opening gives it a new handle.
    static win::HWND dialog(const std::string& title) {
        return win::robot::findTopLevelByTitle(title);
    }
    static win::HWND fieldOf(const std::string& title, int id) {
        return win::GetDlgItem(dialog(title), id);
    }
    // The screenshot folder is created first. A failed ASSERT here returns only from this helper,
    // so the calling check goes on with its remaining steps.
    static void shoot(const std::string& title, const std::string& name) {
        ASSERT_TRUE(dialog(title)) << title;
        std::filesystem::create_directories(PELK_SCREENSHOT_DIR);
        EXPECT_TRUE(win::robot::saveWindowPng(dialog(title), PELK_SCREENSHOT_DIR "/dialog_" +
                                                                 name + ".png"));
    }
    // The field is found when the click is played, not when the script is built. Ctrl+A selects
    // the field's whole text, so the typed text replaces whatever the dialog showed.
    static void typeInto(Script& s, const std::string& title, int id, const std::string& text) {
        s.clickOn([=] { return fieldOf(title, id); });
        s.chord({win::VK_CONTROL, 'A'}).text(text);
    }
    // The buffer is fixed at 260 blank-padded characters, and trimming turns it into the plain
    // name that the tests compare.
    static std::string fileName(const std::array<char, 260>& name) {
        return blankTrimmed(std::string(name.data(), name.size()));
    }
};

// This dialog states sizes in millimetres. For example, 756 points are 756 / 72 = 10.5 inches, and
// 10.5 × 25.4 = 266.70 mm, which the width field must show.
TEST_F(HardcopyDialogs, TheDxfFileDialogShowsAndSetsItsOptions) {
    hardcopyDeviceState().activeDriver = hc::DxfDriverNumber;
    hardcopyOptions()[hc::PageWidth] = 756;
    hardcopyOptions()[hc::PageHeight] = 540;
    hardcopyOptions()[hc::ColourDepth] = 8;
    hardcopyOptions()[hc::LineWidthOption] = 5;
    constexpr const char* kTitle = "DXF file";
    Script s;
    s.check([=] {
        ASSERT_TRUE(dialog(kTitle));
        // 756 points are 266.70 mm.
        EXPECT_EQ(blankTrimmed(win::robot::windowText(fieldOf(kTitle, 1001))), "266.70");
        EXPECT_EQ(win::robot::windowText(fieldOf(kTitle, 1205)), "Size/Position (mm)");
        EXPECT_EQ(win::robot::windowText(fieldOf(kTitle, 1201)), "plan.dxf");
        shoot(kTitle, "32008_dxf_file");
    });
    // Typing 100 mm gives 100 / 25.4 × 72 ≈ 283.46 points, which the PageWidth option then holds
    // as 283.
    typeInto(s, kTitle, 1001, "100");
    // Field 1009 is the one read back into LineWidthOption, which becomes 12.
    typeInto(s, kTitle, 1009, "12");
    // The depth list is set by a message rather than by clicks. Its index 3 is read back as a
    // colour depth of 24.
    s.check([=] {
        // True colour: the fourth depth.
        win::SendMessageA(fieldOf(kTitle, 1023), win::CB_SETCURSEL, 3, 0);
    });
    typeInto(s, kTitle, 1201, "site.dxf");
    s.clickOn([=] { return fieldOf(kTitle, win::IDOK); });
    win::robot::play(std::move(s));
    // The blank-filled 260-character name goes in through TextOut, and the file name confirmed in
    // the dialog comes back in the same buffer.
    std::array<char, 260> name{};
    name.fill(' ');
    putText(name, "plan.dxf");
    // Cleared first, so a result of 1 can only come from this dialog's OK.
    hardcopyDialogResult() = 0;
    HardcopyOptionsShow(3, TextOut(name));
    EXPECT_EQ(hardcopyDialogResult(), 1);
    EXPECT_EQ(hardcopyOptions()[hc::PageWidth], 283);  // 100 mm
    EXPECT_EQ(hardcopyOptions()[hc::PageHeight], 540);
    EXPECT_EQ(hardcopyOptions()[hc::ColourDepth], 24);
    EXPECT_EQ(hardcopyOptions()[hc::LineWidthOption], 12);
    EXPECT_EQ(fileName(name), "site.dxf");
}

TEST_F(HardcopyDialogs, TheMetafileKindChangesTheExtensionAndCancelKeepsEverything) {
    hardcopyDeviceState().activeDriver = hc::MetafileDriverNumber;
    hardcopyOptions()[hc::PageWidth] = 720;
    hardcopyOptions()[27] = 1;
    hardcopyOptions().defaultFileName.assign("picture.wmf");
    constexpr const char* kTitle = "Windows Metafile";
    Script s;
    s.check([=] { shoot(kTitle, "32011_windows_metafile"); });
    // The enhanced metafile, one below the placeable metafile, then on.
    s.clickOn([=] { return fieldOf(kTitle, 1027); });
    // Down moves one entry, Return closes the drop-down list, and Tab moves the focus off the list
    // before the name field is checked for its new extension.
    s.key(win::VK_DOWN).key(win::VK_RETURN).key(win::VK_TAB);
    s.check([=] { EXPECT_EQ(win::robot::windowText(fieldOf(kTitle, 1201)), "picture.emf"); });
    s.clickOn([=] { return fieldOf(kTitle, win::IDCANCEL); });
    win::robot::play(std::move(s));
    // Set to 1 beforehand, so a 0 afterwards shows that this Cancel itself set the result.
    hardcopyDialogResult() = 1;  // an earlier dialog's confirmation
    HardcopyOptionsShow(1);
    EXPECT_EQ(hardcopyDialogResult(), 0);
    EXPECT_EQ(hardcopyOptions()[27], 1);
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "picture.wmf");
}

// The HP-GL device dialog lists ten plotter models, shows the first one and displays the copies
// value 2. Choosing index 2 and pressing OK makes that model the pen plotter whose name
// InfoDeviceName then reports.
TEST_F(HardcopyDialogs, TheDeviceDialogOffersThePlotterModelsAndSelectsOne) {
    hardcopyDeviceState().activeDriver = hc::HpglDriverNumber;
    hardcopyOptions()[hc::PageWidth] = 769;
    hardcopyOptions()[hc::Copies] = 2;
    constexpr const char* kTitle = "HP-GL Plotter Output";
    Script s;
    s.check([=] {
        ASSERT_TRUE(dialog(kTitle));
        win::HWND list = fieldOf(kTitle, 1204);
        EXPECT_EQ(win::SendMessageA(list, win::CB_GETCOUNT, 0, 0), 10);
        EXPECT_EQ(win::robot::windowText(list), "Generic HP-GL 4-pen plotter");
        EXPECT_EQ(win::robot::windowText(fieldOf(kTitle, 1203)), "Plotter type :");
        EXPECT_EQ(blankTrimmed(win::robot::windowText(fieldOf(kTitle, 1008))), "2");
        shoot(kTitle, "32098_hardcopy_options");
        win::SendMessageA(list, win::CB_SETCURSEL, 2, 0);
    });
    s.clickOn([=] { return fieldOf(kTitle, win::IDOK); });
    win::robot::play(std::move(s));
    HardcopyOptionsShow(1);
    EXPECT_EQ(hardcopyDialogResult(), 1);
    std::array<char, 27> name{};
    InfoDeviceName(PenPlotterKind, name);
    // The model at index 2, padded with one blank to the 27 characters that were asked for.
    EXPECT_EQ(std::string(name.data(), 27), "HP 7475A A3 paper (6 pens) ");
}

// The device dialog's Options button opens the file side of its driver:
// what is chosen there is kept, and so is the file name.
TEST_F(HardcopyDialogs, TheDeviceDialogOpensTheFileOptionsOfItsDriver) {
    // Button 1206 of the device dialog opens the driver's file dialog on top of it. That dialog
    // shows the current shape-record setting, the label terminator and the file name.
    hardcopyDeviceState().activeDriver = hc::HpglDriverNumber;
    hardcopyOptions()[hc::HpglShapeRecords] = 1;
    hardcopyOptions()[hc::LabelTerminator] = 4;
    hardcopyOptions().defaultFileName.assign("plot.plt");
    constexpr const char* kTitle = "HP-GL Plotter Output";
    constexpr const char* kFileTitle = "HP-GL plotter file";
    Script s;
    s.check([=] { ASSERT_TRUE(dialog(kTitle)); });
    s.clickOn([=] { return fieldOf(kTitle, 1206); });
    s.check([=] {
        ASSERT_TRUE(dialog(kFileTitle));
        EXPECT_EQ(win::robot::windowText(fieldOf(kFileTitle, 1018)), "Written for every filled shape");
        EXPECT_EQ(blankTrimmed(win::robot::windowText(fieldOf(kFileTitle, 1021))), "4");
        EXPECT_EQ(win::robot::windowText(fieldOf(kFileTitle, 1201)), "plot.plt");
        shoot(kFileTitle, "32001_hpgl_plotter_file");
        // Entry 0 of the shape-record list is read back as HpglShapeRecords 0.
        win::SendMessageA(fieldOf(kFileTitle, 1018), win::CB_SETCURSEL, 0, 0);
    });
    typeInto(s, kFileTitle, 1021, "13");
    s.clickOn([=] { return fieldOf(kFileTitle, win::IDOK); });
    s.check([=] {
        // OK in the file dialog closes only that dialog, and the device dialog stays open, so its
        // own OK is still needed to confirm.
        EXPECT_FALSE(dialog(kFileTitle));
        ASSERT_TRUE(dialog(kTitle));
    });
    s.clickOn([=] { return fieldOf(kTitle, win::IDOK); });
    win::robot::play(std::move(s));
    HardcopyOptionsShow(1);
    EXPECT_EQ(hardcopyDialogResult(), 1);
    EXPECT_EQ(hardcopyOptions()[hc::HpglShapeRecords], 0);
    EXPECT_EQ(hardcopyOptions()[hc::LabelTerminator], 13);
    // No name was typed in the file dialog, so the default name stays the same.
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "plot.plt");
}

// What the Options dialog confirmed belongs to the device dialog: its Cancel
// takes back the file dialog's options and file name with its own, and
// answers as a Cancel.
TEST_F(HardcopyDialogs, CancelInTheDeviceDialogTakesBackWhatItsOptionsDialogDid) {
    hardcopyDeviceState().activeDriver = hc::Hpgl2DriverNumber;
    hardcopyOptions()[hc::LabelTerminator] = 4;
    hardcopyOptions()[hc::ColourHandling] = 0;
    hardcopyOptions().defaultFileName.assign("plot.plt");
    constexpr const char* kTitle = "HP-GL/2 Printer Output";
    constexpr const char* kFileTitle = "HP-GL/2 file";
    Script s;
    s.check([=] { ASSERT_TRUE(dialog(kTitle)); });
    s.clickOn([=] { return fieldOf(kTitle, 1206); });
    s.check([=] {
        ASSERT_TRUE(dialog(kFileTitle));
        // Entry 2 of field 1006 changes ColourHandling away from 0, so that the later Cancel has a
        // change to take back.
        win::SendMessageA(fieldOf(kFileTitle, 1006), win::CB_SETCURSEL, 2, 0);
    });
    typeInto(s, kFileTitle, 1021, "13");
    typeInto(s, kFileTitle, 1201, "other.plt");
    s.clickOn([=] { return fieldOf(kFileTitle, win::IDOK); });
    s.check([=] {
        EXPECT_FALSE(dialog(kFileTitle));
        ASSERT_TRUE(dialog(kTitle));
        // The device dialog shows the name it would take.
        EXPECT_EQ(win::robot::windowText(fieldOf(kTitle, 1201)), "other.plt");
    });
    s.wait(50).check([=] { shoot(kTitle, "32098_hpgl2_after_its_options"); });
    s.clickOn([=] { return fieldOf(kTitle, win::IDCANCEL); });
    win::robot::play(std::move(s));
    hardcopyDialogResult() = 1;  // an earlier dialog's confirmation
    HardcopyOptionsShow(1);
    EXPECT_EQ(hardcopyDialogResult(), 0);
    // The device dialog's Cancel restores the terminator 4, the colour handling 0 and plot.plt,
    // although the file dialog had already confirmed 13 and other.plt.
    EXPECT_EQ(hardcopyOptions()[hc::LabelTerminator], 4);
    EXPECT_EQ(hardcopyOptions()[hc::ColourHandling], 0);
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "plot.plt");
}

// The model chosen is the one the driver draws for: its page is the model's
// (an A3 plotter, a large-format HP-GL/2 printer), also when the driver is
// selected again later.
TEST_F(HardcopyDialogs, TheModelChosenGivesTheDriverItsPage) {
    struct Case {
        int driver;
        const char* title;
        int entry;  // the list entry chosen, from 0
        int width, height, pens;
    };
    const Case cases[] = {
        {hc::HpglDriverNumber, "HP-GL Plotter Output", 2, 1111, 778, 6},
        {hc::Hpgl2DriverNumber, "HP-GL/2 Printer Output", 3, 1122, 769, 256},
    };
    HardcopyOutputBind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ResetHardcopyOptions();
        // Selecting the driver gives it its default page, and that width is kept so the test can
        // show that the chosen model's width differs from it.
        HardcopySelectDriver(1, c.driver);
        const int firstWidth = hardcopyOptions()[hc::PageWidth];
        Script s;
        s.check([=] {
            ASSERT_TRUE(dialog(c.title));
            win::SendMessageA(fieldOf(c.title, 1204), win::CB_SETCURSEL, static_cast<win::WPARAM>(c.entry), 0);
        });
        s.clickOn([=] { return fieldOf(c.title, win::IDOK); });
        win::robot::play(std::move(s));
        HardcopyOptionsShow(0);
        EXPECT_EQ(hardcopyDialogResult(), 1);
        // This proves that the expected width came from the chosen model and not from the driver's
        // default.
        EXPECT_NE(firstWidth, c.width);
        // The page and the pen count are checked twice: right after the dialog, and again after
        // the driver has been selected anew. This shows that selecting the driver again keeps the
        // chosen model's page.
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(hardcopyOptions()[hc::PageWidth], c.width);
            EXPECT_EQ(hardcopyOptions()[hc::PageHeight], c.height);
            EXPECT_EQ(hardcopyDeviceState().penCount, c.pens);
            HardcopySelectDriver(1, c.driver);
        }
    }
}

// A model chosen together with sizes and counts typed in the same dialog:
// the model gives what was left as shown, what was typed is kept (once the
// new model's defaults took the typed width, copies and line width away).
TEST_F(HardcopyDialogs, WhatIsTypedBesideANewModelIsKept) {
    HardcopyOutputBind();
    HardcopySelectDriver(1, hc::HpglDriverNumber);
    constexpr const char* kTitle = "HP-GL Plotter Output";
    Script s;
    s.check([=] {
        ASSERT_TRUE(dialog(kTitle));
        win::SendMessageA(fieldOf(kTitle, 1204), win::CB_SETCURSEL, 2, 0);  // the A3 plotter
    });
    // This dialog works in inches, so 10.00 × 72 gives the 720 points that are expected for the
    // width.
    typeInto(s, kTitle, 1001, "10.00");  // inches
    typeInto(s, kTitle, 1008, "3");
    typeInto(s, kTitle, 1009, "12");
    s.clickOn([=] { return fieldOf(kTitle, win::IDOK); });
    win::robot::play(std::move(s));
    HardcopyOptionsShow(1);
    EXPECT_EQ(hardcopyDialogResult(), 1);
    // Six pens and the height of 778 come with the A3 model. The typed width, copies and line
    // width override that model's defaults.
    EXPECT_EQ(hardcopyDeviceState().penCount, 6);
    EXPECT_EQ(hardcopyOptions()[hc::PageWidth], 720);
    EXPECT_EQ(hardcopyOptions()[hc::PageHeight], 778);  // the A3 plotter's
    EXPECT_EQ(hardcopyOptions()[hc::Copies], 3);
    EXPECT_EQ(hardcopyOptions()[hc::LineWidthOption], 12);
}

// For each remaining driver the test checks its title, its device label where it has a device
// list, the number of list entries, the width 720 points shown as 10.00 inches, and the file name.
// It then types 5 and presses Cancel, which must leave the width at 720.
TEST_F(HardcopyDialogs, EveryOtherDriverShowsItsOwnDialogAndCancelKeepsItsOptions) {
    struct Case {
        int driver;
        const char* title;
        const char* deviceLabel;  // nullptr: a file dialog without a device list
        int list;                 // a choice field and the entries it offers
        int entries;
        const char* shot;
    };
    // For the raster and HP-GL/2 drivers, the entry count is the driver kind's model range, last
    // minus first plus one.
    const Case cases[] = {
        {hc::PostScriptDriverNumber, "PostScript Output", "Format :", 1204, 2,
         "32098_postscript_output"},
        {hc::RasterDriverNumber, "HP/Epson/IBM Printer Output", "Printer type :", 1204,
         lastDeviceModel(RasterPrinterKind) - firstDeviceModel(RasterPrinterKind) + 1,
         "32098_printer_output"},
        {hc::Hpgl2DriverNumber, "HP-GL/2 Printer Output", "Device type :", 1204,
         lastDeviceModel(Hpgl2PrinterKind) - firstDeviceModel(Hpgl2PrinterKind) + 1,
         "32098_hpgl2_output"},
        {hc::SvgDriverNumber, "SVG file", nullptr, 1010, 3, "32003_svg_file"},
        {hc::BitImageDriverNumber, "BMP/PCX/PNG bit image file", nullptr, 1026, 4,
         "32006_bit_image_file"},
        {hc::CgmDriverNumber, "CGM file", nullptr, 1028, 3, "32009_cgm_file"},
    };
    for (const Case& c : cases) {
        // Each case starts from reset options, so nothing set by one driver's case reaches the
        // next one.
        ResetHardcopyOptions();
        hardcopyDeviceState().activeDriver = c.driver;
        hardcopyOptions()[hc::PageWidth] = 720;
        hardcopyOptions().defaultFileName.assign("picture.out");
        Script s;
        s.check([=] {
            ASSERT_TRUE(dialog(c.title)) << c.title;
            if (c.deviceLabel) {
                EXPECT_EQ(win::robot::windowText(fieldOf(c.title, 1203)), c.deviceLabel);
            }
            EXPECT_EQ(win::SendMessageA(fieldOf(c.title, c.list), win::CB_GETCOUNT, 0, 0),
                      c.entries)
                << c.title;
            EXPECT_EQ(blankTrimmed(win::robot::windowText(fieldOf(c.title, 1001))), "10.00");
            EXPECT_EQ(win::robot::windowText(fieldOf(c.title, 1201)), "picture.out");
            shoot(c.title, c.shot);
        });
        typeInto(s, c.title, 1001, "5");
        s.clickOn([=] { return fieldOf(c.title, win::IDCANCEL); });
        win::robot::play(std::move(s));
        hardcopyDialogResult() = 1;  // an earlier dialog's confirmation
        HardcopyOptionsShow(1);
        EXPECT_EQ(hardcopyDialogResult(), 0) << c.title;
        EXPECT_EQ(hardcopyOptions()[hc::PageWidth], 720) << c.title;
        EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "picture.out");
    }
}

TEST_F(HardcopyDialogs, TheFormatChosenGivesTheFileItsExtension) {
    struct Case {
        int driver;
        const char* title;
        int list;
        int downs;  // presses of the down key from the format shown
        int option, value;
        const char* file;
    };
    // Encapsulated PostScript is the second format; the bit image formats go
    // PCX, BMP, run-length BMP, PNG.
    const Case cases[] = {
        {hc::PostScriptDriverNumber, "PostScript Output", 1204, 1, hc::PostScriptKind, 1,
         "picture.eps"},
        {hc::BitImageDriverNumber, "BMP/PCX/PNG bit image file", 1026, 3, hc::BitmapFormat, 3,
         "picture.png"},
    };
    for (const Case& c : cases) {
        ResetHardcopyOptions();
        hardcopyDeviceState().activeDriver = c.driver;
        // The option is set to 0 so that the list starts at its first format, and the counts of
        // down presses are taken from there.
        hardcopyOptions()[c.option] = 0;
        hardcopyOptions().defaultFileName.assign("picture.out");
        Script s;
        s.clickOn([=] { return fieldOf(c.title, c.list); });
        for (int k = 0; k < c.downs; ++k) s.key(win::VK_DOWN);
        s.key(win::VK_RETURN).key(win::VK_TAB);
        s.clickOn([=] { return fieldOf(c.title, win::IDOK); });
        win::robot::play(std::move(s));
        // After OK, the format option holds the index of the entry chosen, and the default name
        // takes that format's extension.
        HardcopyOptionsShow(2);
        EXPECT_EQ(hardcopyDialogResult(), 1) << c.title;
        EXPECT_EQ(hardcopyOptions()[c.option], c.value) << c.title;
        EXPECT_EQ(hardcopyOptions().defaultFileName.str(), c.file) << c.title;
    }
}

// The printer's branch: the page set-up dialog in hundredths of a millimetre,
// its answers back in points.
TEST_F(HardcopyDialogs, ThePrinterPageSetUpShowsThePageAndReadsItBack) {
    hardcopyDeviceState().activeDriver = hc::PrinterDriverNumber;
    // The driver starts from a black-and-white count of 2. A printer with more colours raises this
    // count during the dialog, which the check further on depends on.
    hardcopyDeviceState().colourCount = 2;
    HardcopyOptions& o = hardcopyOptions();
    o.printerAvailable = 1;
    o[hc::PageWidth] = 700;   // 246.94 mm
    o[hc::PageHeight] = 468;  // 165.10 mm
    o[hc::PageOffsetX] = 72;  // 25.4 mm
    o[hc::PageOffsetY] = 72;
    o[hc::Orientation] = 1;
    o[hc::Copies] = 2;
    o[hc::BlackLines] = 1;
    Script s;
    // The page set-up dialog is found by the standard dialog class. Its left margin shows the
    // 72-point offset as 25.4 mm, and orientation 1 checks the landscape radio button.
    s.check([] {
        win::HWND setup = win::robot::findTopLevelByClass("#32770");
        ASSERT_TRUE(setup);
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(setup, win::kMarginLeft)), "25.4");
        EXPECT_EQ(win::robot::stateOf(win::GetDlgItem(setup, win::kLandscapeRadio)).checked, 1);
        std::filesystem::create_directories(PELK_SCREENSHOT_DIR);
        EXPECT_TRUE(win::robot::saveWindowPng(setup, PELK_SCREENSHOT_DIR "/dialog_page_setup.png"));
    });
    s.clickOn([] { return win::GetDlgItem(win::robot::findTopLevelByClass("#32770"), win::IDOK); });
    win::robot::play(std::move(s));
    // Pressing OK unchanged must bring back every value. For example, 700 points become 24694
    // hundredths of a millimetre and then return to 700 points.
    HardcopyOptionsShow(3);
    EXPECT_EQ(hardcopyDialogResult(), 1);
    EXPECT_EQ(o[hc::PageWidth], 700);
    EXPECT_EQ(o[hc::PageHeight], 468);
    EXPECT_EQ(o[hc::PageOffsetX], 72);
    EXPECT_EQ(o[hc::PageOffsetY], 72);
    EXPECT_EQ(o[hc::Orientation], 1);
    EXPECT_EQ(o[hc::Copies], 2);
    // In landscape the sheet is wider than it is high, and it must hold the page width plus its
    // offset: 700 + 72 = 772 points.
    EXPECT_GT(o.sheetWidth, o.sheetHeight);  // turned
    EXPECT_GE(o.sheetWidth, 700 + 72);
    // A colour printer after a black-and-white one draws its lines in colour.
    if (hardcopyDeviceState().colourCount > 2) {
        EXPECT_EQ(o[hc::BlackLines], 0);
    }

    // Cancel leaves every option and answers 0.
    o[hc::PageWidth] = 650;
    // A second run of the same dialog, answered with Cancel, after the width was set to 650.
    Script c;
    c.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")); });
    c.clickOn([] { return win::GetDlgItem(win::robot::findTopLevelByClass("#32770"), win::IDCANCEL); });
    win::robot::play(std::move(c));
    HardcopyOptionsShow(3);
    EXPECT_EQ(hardcopyDialogResult(), 0);
    // Cancel keeps 650 and does not restore the 700 that the dialog showed.
    EXPECT_EQ(o[hc::PageWidth], 650);
}

// A device name fills the buffer it is given: it is padded with blanks when shorter, and cut at
// the buffer's length when longer.
TEST_F(HardcopyDialogs, DeviceNamesAreCutToTheTextGiven) {
    RasterPrinterModelSet(2);
    std::array<char, 30> raster{};
    InfoDeviceName(RasterPrinterKind, raster);
    EXPECT_EQ(std::string(raster.data(), 30), "IBM Graphics Printer          ");
    std::array<char, 20> shortName{};
    // Any error still pending is taken first, so that the next check sees only the error raised by
    // the cut name.
    takeError();
    InfoDeviceName(PenPlotterKind, shortName);
    EXPECT_EQ(std::string(shortName.data(), 20), "Generic HP-GL 4-pen ");
    // The 20-character buffer cuts the plotter's name, and that cut is reported as error 1023.
    EXPECT_EQ(takeError(), 1023);
    std::array<char, 31> hpgl2{};
    selectDeviceModel(Hpgl2PrinterKind, 4);
    InfoDeviceName(Hpgl2PrinterKind, hpgl2);
    EXPECT_EQ(std::string(hpgl2.data(), 31), "HP DesignJet                   ");
    std::array<char, 8> other{};
    // Kind 7 answers a buffer of blanks and raises no error.
    InfoDeviceName(7, other);
    EXPECT_EQ(std::string(other.data(), 8), "        ");
    EXPECT_EQ(takeError(), 0);
}

}  // namespace
}  // namespace tk::test

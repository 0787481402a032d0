// Colour, font, page set-up, find and replace, and folder dialogs, driven by
// the robot.

#include <cstring>
#include <fstream>

#include "dialog_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"
#include "platform/window/clipboard_api.h"

using namespace win;
using namespace wintest;
using namespace dlgtest;
namespace fs = std::filesystem;

namespace {

// Returns whichever window is active when called; script steps run while a dialog is up, so this
// finds the dialog under test at that moment.
HWND activeDialog() {
    return GetActiveWindow();
}

// Selects all of a field's text and types over it.
void retype(robot::Script& s, int id, const std::string& text) {
    // Focus first, then EM_SETSEL from 0 to -1 selects the whole text, so the typed text replaces
    // what the field held instead of being added to it.
    s.check([id] {
        HWND f = GetDlgItem(activeDialog(), id);
        SetFocus(f);
        SendMessageA(f, EM_SETSEL, 0, -1);
    });
    s.text(text);
}

// Copies of each find or replace report the owner window receives, in order; SetUp empties it so
// reports from one test never reach the next.
std::vector<FINDREPLACEA> reports;
UINT findMessage = 0;

LRESULT ownerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // The zero check keeps message 0 from matching before registration. The struct behind lp is
    // copied so that each report keeps the flags it had when it was sent.
    if (findMessage && msg == findMessage) reports.push_back(*reinterpret_cast<FINDREPLACEA*>(lp));
    return DefWindowProcA(h, msg, wp, lp);
}

class CommonDialogsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        reports.clear();
        // Registering the same name returns the same message number the find and replace dialogs
        // send, which is what lets ownerProc recognise their reports.
        findMessage = RegisterWindowMessageA("commdlg_FindReplace");
        WNDCLASSA wc;
        wc.lpfnWndProc = ownerProc;
        wc.lpszClassName = "DIALOGOWNER";
        ASSERT_TRUE(RegisterClassA(&wc));
        owner = CreateWindowExA(0, "DIALOGOWNER", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                600, 400, nullptr, nullptr, nullptr, nullptr);
    }
    HWND owner = nullptr;
};

}  // namespace

TEST_F(CommonDialogsTest, ColourFromASwatchAndTypedValuesBecomesTheResult) {
    COLORREF custom[16] = {};
    CHOOSECOLORA cc;
    cc.hwndOwner = owner;
    cc.rgbResult = RGB(1, 2, 3);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    robot::Script s;
    // CC_RGBINIT starts the dialog at RGB(1, 2, 3), so the blue field shows 3 before anything is
    // clicked.
    s.check([] { EXPECT_EQ(GetDlgItemInt(activeDialog(), kBlueEdit, nullptr, FALSE), 3u); });
    // The first swatch of the second row: pure red.
    clickAt(s, [] {
        const RECT r = robot::screenRect(GetDlgItem(activeDialog(), kColourGrid));
        // Taken as a grid of eight columns and six rows: x at 1/16 of the width is the middle of
        // column one, and y at 3/12 of the height is the middle of row two, which spans 2/12 to
        // 4/12.
        return POINT{r.left + (r.right - r.left) / 16, r.top + 3 * (r.bottom - r.top) / 12};
    });
    s.check([] {
        EXPECT_EQ(GetDlgItemInt(activeDialog(), kRedEdit, nullptr, FALSE), 255u);
        EXPECT_EQ(GetDlgItemInt(activeDialog(), kGreenEdit, nullptr, FALSE), 0u);
    });
    retype(s, kGreenEdit, "128");
    s.clickOn([] { return GetDlgItem(activeDialog(), kAddCustomButton); });
    s.clickOn([] { return GetDlgItem(activeDialog(), IDOK); });
    robot::play(std::move(s));
    // The script is queued first because ChooseColorA does not return until the dialog closes; the
    // queued steps drive the dialog while it is open. Red 255, the typed green 128 and blue 0 give
    // the result, and Add Custom stores it in the first custom slot.
    ASSERT_TRUE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(255, 128, 0));
    EXPECT_EQ(custom[0], RGB(255, 128, 0));
}

TEST_F(CommonDialogsTest, FontChoiceFillsTheLogicalFont) {
    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "Times New Roman");
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    CHOOSEFONTA cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    robot::Script s;
    s.check([] {
        EXPECT_EQ(robot::windowText(GetDlgItem(activeDialog(), kFontFaceList)), "Times New Roman");
        // A height of -16 is 16 pixels; at 96 pixels per inch that is 16 × 72 / 96 = 12 points, so
        // the size box shows "12" and iPointSize is 120 tenths.
        EXPECT_EQ(robot::windowText(GetDlgItem(activeDialog(), kFontSizeList)), "12");
    });
    clickAt(s, [] {
        HWND list =
            robot::findDescendantByClass(GetDlgItem(activeDialog(), kFontFaceList), "ListBox");
        // The face list is sorted, so item 1 follows Arial.
        return listItemCentre(list, 1);  // Courier New
    });
    s.clickOn([] { return GetDlgItem(activeDialog(), kUnderlineCheck); });
    s.clickOn([] { return GetDlgItem(activeDialog(), IDOK); });
    robot::play(std::move(s));
    ASSERT_TRUE(ChooseFontA(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    // Only the face and the underline were changed, so the bold weight and the height come back as
    // they went in.
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(cf.iPointSize, 120);
}

// A size typed as the user types it: into the edit of the size box, over
// what it held.
void typeSize(robot::Script& s, const std::string& text) {
    s.check([] {
        // The size box is a combo box; the typed size goes into its child edit control.
        HWND edit = robot::findDescendantByClass(GetDlgItem(activeDialog(), kFontSizeList), "Edit");
        ASSERT_TRUE(edit);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
    });
    s.text(text);
}

// A typed size is a whole number of points up to 1638: a larger one, one
// beyond what an integer holds and a number with text after it are refused
// with the size message, and the dialog stays open for another.
TEST_F(CommonDialogsTest, ATypedSizeTheDialogCannotTakeIsRefused) {
    // 99999999999 does not fit in 32 bits; 4294967308 is 4294967296 + 12, so it would read as 12
    // if it wrapped; 1639 is one above the limit; "12pt" has text after the number; "-12" is
    // negative.
    for (const char* typed : {"99999999999", "4294967308", "1639", "12pt", "-12"}) {
        SCOPED_TRACE(typed);
        win::testing::resetMessageBoxes();
        LOGFONTA lf{};
        CHOOSEFONTA cf;
        cf.hwndOwner = owner;
        cf.lpLogFont = &lf;
        cf.Flags = CF_SCREENFONTS;
        // The queued IDOK answers the refusal message box, so the script can carry on and type an
        // accepted size.
        win::testing::queueMessageBoxAnswer(IDOK);
        robot::Script s;
        typeSize(s, typed);
        s.clickOn([] { return GetDlgItem(activeDialog(), IDOK); });
        s.check([] {
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
            EXPECT_EQ(win::testing::messageBoxes()[0].text,
                      "Size must be a number in the range offered.");
            ASSERT_TRUE(GetDlgItem(activeDialog(), kFontSizeList)) << "the dialog stays";
        });
        typeSize(s, "1638");
        s.clickOn([] { return GetDlgItem(activeDialog(), IDOK); });
        robot::play(std::move(s));
        ASSERT_TRUE(ChooseFontA(&cf));
        // 1638 points, stored in tenths: 16380.
        EXPECT_EQ(cf.iPointSize, 16380);
        EXPECT_LT(lf.lfHeight, 0);
        EXPECT_EQ(robot::stop(), 0u);
    }
    win::testing::resetMessageBoxes();
}

TEST_F(CommonDialogsTest, PageSetupReturnsTheDefaultPaperAndTheChosenLayout) {
    const std::vector<PaperSize> papers = printerPaperSizes(defaultPrinter().device);
    ASSERT_FALSE(papers.empty());
    PAGESETUPDLGA psd;
    psd.hwndOwner = owner;
    psd.Flags = PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS;
    // PSD_RETURNDEFAULT fills in the structure without showing the dialog. Sizes come back in
    // hundredths of a millimetre, ten times the printer's tenths; for example, 2100 tenths become
    // 21000.
    ASSERT_TRUE(PageSetupDlgA(&psd));
    ASSERT_TRUE(psd.hDevMode);
    ASSERT_TRUE(psd.hDevNames);
    EXPECT_EQ(psd.ptPaperSize.x, papers[0].widthTenthsMm * 10);
    EXPECT_EQ(psd.ptPaperSize.y, papers[0].heightTenthsMm * 10);
    // Asked again with settings given: refused, as the call wants none.
    EXPECT_FALSE(PageSetupDlgA(&psd));
    // The size of the 32-bit structure is taken too; another size is refused.
    for (const DWORD size : {PAGESETUPDLGA_SIZE_32, DWORD{12}}) {
        PAGESETUPDLGA other;
        other.lStructSize = size;
        other.Flags = PSD_RETURNDEFAULT;
        // Only PAGESETUPDLGA_SIZE_32 is accepted. A size of 12 fails, and CommDlgExtendedError
        // reports CDERR_STRUCTSIZE.
        EXPECT_EQ(PageSetupDlgA(&other), size == PAGESETUPDLGA_SIZE_32 ? TRUE : FALSE) << size;
        EXPECT_EQ(CommDlgExtendedError(), size == PAGESETUPDLGA_SIZE_32 ? 0u : CDERR_STRUCTSIZE);
        GlobalFree(other.hDevMode);
        GlobalFree(other.hDevNames);
    }

    psd.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS;
    // 1000 hundredths of a millimetre is 10 mm, shown as "10.0"; typing 25 returns 2500.
    psd.rtMargin = {1000, 1000, 1000, 1000};
    robot::Script s;
    s.check([] {
        EXPECT_EQ(robot::windowText(GetDlgItem(activeDialog(), kMarginLeft)), "10.0");
        ASSERT_TRUE(robot::saveWindowPng(activeDialog(), screenshotPath("page_setup")));
    });
    s.clickOn([] { return GetDlgItem(activeDialog(), kLandscapeRadio); });
    retype(s, kMarginLeft, "25");
    // Return presses the default button and closes the dialog with the new settings.
    s.key(VK_RETURN);
    robot::play(std::move(s));
    ASSERT_TRUE(PageSetupDlgA(&psd));
    // Landscape swaps the paper's width and height.
    EXPECT_EQ(psd.ptPaperSize.x, papers[0].heightTenthsMm * 10);
    EXPECT_EQ(psd.ptPaperSize.y, papers[0].widthTenthsMm * 10);
    EXPECT_EQ(psd.rtMargin.left, 2500);
    EXPECT_EQ(psd.rtMargin.top, 1000);
    const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(psd.hDevMode));
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(psd.hDevMode);
    GlobalFree(psd.hDevMode);
    GlobalFree(psd.hDevNames);
}

TEST_F(CommonDialogsTest, FindReportsToItsOwnerUntilClosed) {
    char what[64] = "old";
    FINDREPLACEA fr;
    fr.hwndOwner = owner;
    fr.lpstrFindWhat = what;
    fr.wFindWhatLen = sizeof what;
    fr.Flags = FR_DOWN;
    // FindTextA is modeless: it returns the window at once, and results reach the owner as
    // registered messages.
    HWND dlg = FindTextA(&fr);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(robot::windowText(GetDlgItem(dlg, kFindWhatEdit)), "old");
    robot::Script s;
    s.check([=] {
        SetFocus(GetDlgItem(dlg, kFindWhatEdit));
        SendDlgItemMessageA(dlg, kFindWhatEdit, EM_SETSEL, 0, -1);
    });
    s.text("needle");
    s.clickOn([=] { return GetDlgItem(dlg, kMatchCaseCheck); });
    s.clickOn([=] { return GetDlgItem(dlg, kUpRadio); });
    s.clickOn([=] { return GetDlgItem(dlg, IDOK); });
    s.check([&] {
        ASSERT_EQ(reports.size(), 1u);
        // The dialog opened with FR_DOWN; clicking Up clears it, so only FR_FINDNEXT and
        // FR_MATCHCASE remain among these bits. The caller's buffer now holds the typed text.
        EXPECT_EQ(reports[0].Flags & (FR_FINDNEXT | FR_MATCHCASE | FR_DOWN | FR_DIALOGTERM),
                  FR_FINDNEXT | FR_MATCHCASE);
        EXPECT_STREQ(what, "needle");
    });
    s.clickOn([=] { return GetDlgItem(dlg, IDCANCEL); });
    robot::play(std::move(s));
    MSG m;
    // With no modal loop running, the test pumps messages itself until the script has finished and
    // the queue is empty, stepping the robot whenever no message is waiting.
    while (robot::playing() || PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            robot::step();
            continue;
        }
        // IsWindow guards against the dialog having been destroyed by Cancel; IsDialogMessageA
        // handles the dialog's keyboard messages, and everything else is dispatched normally.
        if (!IsWindow(dlg) || !IsDialogMessageA(dlg, &m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    ASSERT_EQ(reports.size(), 2u);
    // Cancel sends a final report flagged FR_DIALOGTERM and destroys the dialog.
    EXPECT_TRUE(reports[1].Flags & FR_DIALOGTERM);
    EXPECT_FALSE(IsWindow(dlg));
}

TEST_F(CommonDialogsTest, ReplaceReportsBothTextsAndItsAction) {
    char what[32] = "a", with[32] = "b";
    FINDREPLACEA fr;
    fr.hwndOwner = owner;
    fr.lpstrFindWhat = what;
    fr.wFindWhatLen = sizeof what;
    fr.lpstrReplaceWith = with;
    fr.wReplaceWithLen = sizeof with;
    HWND dlg = ReplaceTextA(&fr);
    ASSERT_TRUE(dlg);
    SetDlgItemTextA(dlg, kReplaceWithEdit, "beta");
    // BM_CLICK is sent, not posted, so the report is already recorded when the call returns. The
    // text in the replace field is copied into the caller's buffer.
    SendMessageA(GetDlgItem(dlg, kReplaceAllButton), BM_CLICK, 0, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].Flags & FR_REPLACEALL);
    EXPECT_TRUE(reports[0].Flags & FR_DOWN);
    EXPECT_STREQ(with, "beta");
    // An empty search text disables the buttons.
    SetDlgItemTextA(dlg, kFindWhatEdit, "");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, kReplaceButton)));
    // Without a buffer there is no dialog.
    fr.lpstrReplaceWith = nullptr;
    EXPECT_FALSE(ReplaceTextA(&fr));
    DestroyWindow(dlg);
}

namespace {
std::vector<std::string> selections;
int browseCallback(HWND h, UINT msg, LPARAM lp, LPARAM data) {
    // On BFFM_INITIALIZED, the path string passed as data is selected; TRUE marks data as a path
    // rather than an item list. Each selection change appends the new path, so the last entry is
    // the current folder.
    if (msg == BFFM_INITIALIZED) SendMessageA(h, BFFM_SETSELECTIONA, TRUE, data);
    if (msg == BFFM_SELCHANGED) {
        char path[260];
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lp), path);
        selections.push_back(path);
    }
    return 0;
}
}  // namespace

TEST_F(CommonDialogsTest, TheFolderBrowserGoesIntoFoldersAndReturnsTheChosenOne) {
    // The process id keeps the folder name apart from other runs.
    const fs::path root = fs::temp_directory_path() / ("pelk_browse_" + std::to_string(::getpid()));
    fs::create_directories(root / "alpha");
    fs::create_directories(root / "beta" / "inner");
    const std::string rootText = root.string();
    selections.clear();
    char name[260] = {};
    BROWSEINFOA bi;
    bi.hwndOwner = owner;
    bi.lpszTitle = "Choose the folder";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = browseCallback;
    bi.lParam = reinterpret_cast<LPARAM>(rootText.c_str());
    bi.pszDisplayName = name;
    robot::Script s;
    s.check([&] {
        EXPECT_EQ(robot::windowText(GetDlgItem(activeDialog(), kBrowseHeading)),
                  "Choose the folder");
        ASSERT_FALSE(selections.empty());
        EXPECT_EQ(selections.back(), rootText);
    });
    s.steps.push_back([] {
        const POINT p =
            listItemCentre(GetDlgItem(activeDialog(), kBrowseFolders), 2);  // [..] [alpha] [beta]
        injectMouseMove(p.x, p.y);
        // Two press-and-release pairs at one point make a double click, which opens beta and
        // changes the selection to it.
        injectMouseButton(p.x, p.y, 0, true);
        injectMouseButton(p.x, p.y, 0, false);
        injectMouseButton(p.x, p.y, 0, true);
        injectMouseButton(p.x, p.y, 0, false);
    });
    s.check([&] { EXPECT_EQ(selections.back(), (root / "beta").string()); });
    s.clickOn([] { return GetDlgItem(activeDialog(), IDOK); });
    robot::play(std::move(s));
    LPITEMIDLIST chosen = SHBrowseForFolderA(&bi);
    ASSERT_TRUE(chosen);
    char path[260];
    ASSERT_TRUE(SHGetPathFromIDListA(chosen, path));
    EXPECT_EQ(std::string(path), (root / "beta").string());
    // pszDisplayName receives only the folder's own name, not its full path.
    EXPECT_STREQ(name, "beta");
    IMalloc* shell = nullptr;
    ASSERT_EQ(SHGetMalloc(&shell), S_OK);
    // The returned item list belongs to the caller and is freed with the shell's allocator.
    shell->Free(chosen);
    shell->Release();
    fs::remove_all(root);
}

TEST_F(CommonDialogsTest, TheFaceListAndATypedFaceFollowTheFlags) {
    struct Case {
        DWORD flags;
        std::vector<std::string> faces;
    };
    const Case cases[] = {
        {CF_SCREENFONTS,
         {"Arial", "Courier New", "MS Sans Serif", "Symbol", "Times New Roman", "Wingdings"}},
        {CF_SCREENFONTS | CF_TTONLY,
         {"Arial", "Courier New", "Symbol", "Times New Roman", "Wingdings"}},
        {CF_SCREENFONTS | CF_FIXEDPITCHONLY, {"Courier New"}},
    };
    for (const Case& c : cases) {
        CHOOSEFONTA cf;
        cf.hwndOwner = owner;
        cf.Flags = c.flags;
        robot::Script s;
        s.check([&] {
            HWND list = GetDlgItem(activeDialog(), kFontFaceList);
            std::vector<std::string> shown;
            for (int i = 0; i < SendMessageA(list, CB_GETCOUNT, 0, 0); ++i) {
                char face[LF_FACESIZE] = {};
                SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i),
                             reinterpret_cast<LPARAM>(face));
                shown.push_back(face);
            }
            EXPECT_EQ(shown, c.faces) << c.flags;
        });
        s.clickOn([] { return GetDlgItem(activeDialog(), IDCANCEL); });
        robot::play(std::move(s));
        EXPECT_FALSE(ChooseFontA(&cf));
        // Cancelling returns FALSE with extended error 0, which tells a cancel apart from a
        // failure.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
    // A face that must exist: a name typed that is not offered keeps the dialog open.
    win::testing::resetMessageBoxes();
    LOGFONTA lf{};
    CHOOSEFONTA cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_FORCEFONTEXIST;
    win::testing::queueMessageBoxAnswer(IDOK);
    robot::Script s;
    s.check([] { SetDlgItemTextA(activeDialog(), kFontFaceList, "Nonesuch"); });
    s.clickOn([] { return GetDlgItem(activeDialog(), IDOK); });
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        // rfind from position 0 that returns 0 means the message text starts with that phrase.
        EXPECT_EQ(win::testing::messageBoxes()[0].text.rfind("There is no font", 0), 0u);
        ASSERT_TRUE(GetDlgItem(activeDialog(), kFontFaceList));
        SetDlgItemTextA(activeDialog(), kFontFaceList, "Times New Roman");
    });
    s.clickOn([] { return GetDlgItem(activeDialog(), IDOK); });
    robot::play(std::move(s));
    ASSERT_TRUE(ChooseFontA(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    win::testing::resetMessageBoxes();
}

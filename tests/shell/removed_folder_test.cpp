// File > Open after the folder the program works in was removed: the
// selector opens on the nearest folder still there above it, names it and
// lists what it holds.

#include "dialog_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"

namespace shell::test {
namespace {

TEST_F(ProgramTest, FileOpenAfterTheWorkingFolderWasRemovedOpensOnTheFolderAboveIt) {
    writeDatabase("SITE");
    Script s;
    s.check([this] {
        fs::create_directories(dir_ / "work" / "deeper");
        fs::current_path(dir_ / "work" / "deeper");
        fs::remove_all(dir_ / "work");
    });
    chooseMenu(s, "File", "Open");
    s.check([this] {
        const win::HWND box = win::robot::findTopLevelByClass("#32770");
        ASSERT_TRUE(box) << "the selector never opened";
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(box, win::kFolderText)), dir_.string());
        const win::HWND files = win::GetDlgItem(box, win::kFileList);
        EXPECT_GE(win::SendMessageA(files, win::LB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                                    reinterpret_cast<win::LPARAM>("SITE.TQM")),
                  0)
            << "the folder's database is not listed";
        EXPECT_TRUE(shootDialog(box, "file_open_after_the_folder_was_removed"));
    });
    s.key(win::VK_ESCAPE);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    exitAskingNothing(s);
}

}  // namespace
}  // namespace shell::test

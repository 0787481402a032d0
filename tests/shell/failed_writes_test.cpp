// Files the user asks for that cannot be written whole: a database file the
// user made read-only, exports onto a disk that fills up. The user is told,
// and the file that was there before stays as it was.

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "dialog_test_support.h"
#include "export_test_support.h"
#include "files/disk_conditions.h"

namespace shell::test {
namespace {

using files_test::AsOrdinaryUser;
using files_test::SmallDisk;

constexpr const char* kMessageTitle = kLibraryMessageTitle;

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

TEST_F(ProgramTest, SaveRefusesADatabaseFileMadeReadOnly) {
    if (!AsOrdinaryUser().possible()) GTEST_SKIP() << "cannot act as an ordinary user here";
    writeDatabase("SITE");
    const std::string before = readFile(dir_ / "SITE.TQM");
    // The folder may be written; only the file is protected.
    fs::permissions(dir_, fs::perms::all);
    ::chmod((dir_ / "SITE.TQM").c_str(), 0444);
    auto user = std::make_shared<std::optional<AsOrdinaryUser>>();
    Script s;
    // A change of the profile stored into the database: the database has it
    // to save.
    s.check([] { workingProfile().FIELD += 1.0f; });
    chooseProfileMenu(s, "File", "Save");
    s.check([user] {
        ASSERT_TRUE(databaseChanged());
        user->emplace();
    });
    chooseMenu(s, "File", "Save");
    s.check([user] {
        user->reset();
        const win::HWND box = dialogTitled(kMessageTitle);
        ASSERT_TRUE(box);
        EXPECT_TRUE(shootDialog(box, "save_read_only_database"));
    });
    s.key(win::VK_RETURN);
    s.check([this, before] {
        EXPECT_FALSE(dialogTitled(kMessageTitle));
        EXPECT_EQ(lastMessage().rfind("CANNOT OPEN FILE: ", 0), 0u) << lastMessage();
        EXPECT_TRUE(databaseChanged());
        EXPECT_EQ(readFile(dir_ / "SITE.TQM"), before);
        EXPECT_EQ(modeOf(dir_ / "SITE.TQM"), 0444u);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(readFile(dir_ / "SITE.TQM"), before);
}

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ProgramTest, APictureExportedOntoAFullDiskSaysSoAndKeepsTheEarlierFile) {
    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string target = disk.file("profile.png");
    std::ofstream(target, std::ios::binary) << "the earlier picture";
    // Room for part of the picture only.
    ASSERT_TRUE(disk.fillLeaving(4096));
    writeDatabase("SITE");
    Script s;
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Export");
    s.clickMenuItem("PNG Image File");
    s.check([] { ASSERT_TRUE(dialogTitled("PNG image file")); });
    s.chord({win::VK_CONTROL, 'A'}).text(target).key(win::VK_RETURN);
    s.key(win::VK_RETURN);  // "Do you want to replace it?" Yes
    s.check([] {
        const win::HWND box = dialogTitled(kMessageTitle);
        ASSERT_TRUE(box);
        EXPECT_TRUE(shootDialog(box, "export_onto_full_disk"));
    });
    s.key(win::VK_RETURN);
    s.check([target] {
        EXPECT_FALSE(dialogTitled(kMessageTitle));
        const std::string text = lastMessage();
        EXPECT_NE(text.find("THE FILE " + target + " WAS NOT WRITTEN"), std::string::npos) << text;
        EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
    });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(readFile(target), "the earlier picture");
    EXPECT_EQ(filesIn(disk.path()), (std::vector<std::string>{".filler", "profile.png"}));
}

// The settings written at exit onto a full disk: the user is told, the
// earlier settings stay whole and nothing cut is left beside them.
TEST_F(ProgramTest, SettingsWrittenAtExitOntoAFullDiskKeepTheEarlierFile) {
    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ::setenv("XDG_CONFIG_HOME", disk.path().c_str(), 1);
    writeDatabase("SITE");
    // A first run leaves its settings; the disk is then full.
    Script first;
    chooseMenu(first, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    const std::string ini = disk.file("pelk-gm/PELK-GM.INI");
    const std::string earlier = readFile(ini);
    ASSERT_NE(earlier.find("Last File=SITE"), std::string::npos);
    ASSERT_TRUE(disk.fillLeaving(0));

    resetAll();
    Script s;
    exitThroughAMessage(s, "settings_onto_full_disk");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    expectSettingsNotSaved("No space left on device");
    EXPECT_EQ(readFile(ini), earlier);
    EXPECT_EQ(filesIn(disk.file("pelk-gm")), std::vector<std::string>{"PELK-GM.INI"});
}

}  // namespace
}  // namespace shell::test

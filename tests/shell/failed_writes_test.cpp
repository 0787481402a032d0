// Files the user asks for that cannot be written whole: a database file the
// user made read-only, exports onto a disk that fills up, writes beyond the
// file-size limit. The user is told, and the file that was there before
// stays as it was. A file that is written over stays the owner's.

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

#include <gtest/gtest-spi.h>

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
        EXPECT_NE(lastMessage().find("\r\nFILE IS READ-ONLY!"), std::string::npos) << lastMessage();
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

// A colleague's files in a shared folder, saved and exported over by the
// program run as root: each stays theirs, owner, group and permissions.
TEST_F(ProgramTest, AFileWrittenOverKeepsItsOwnerGroupAndPermissions) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    constexpr uid_t kColleague = AsOrdinaryUser::kNobody;
    constexpr gid_t kTheirGroup = 65534;
    writeDatabase("SITE");
    std::ofstream(dir_ / "map.eps") << "the earlier drawing";
    for (const char* name : {"SITE.TQM", "map.eps"}) {
        ASSERT_EQ(::chown((dir_ / name).c_str(), kColleague, kTheirGroup), 0);
        ASSERT_EQ(::chmod((dir_ / name).c_str(), 0640), 0);
    }
    Script s;
    s.check([] { workingProfile().FIELD += 1.0f; });
    chooseProfileMenu(s, "File", "Save");
    chooseMenu(s, "File", "Save");
    exportFrom(s, mainWindow, "EPS Graphics File", "EPS graphics file", (dir_ / "map.eps").string(),
               true);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kMessageTitle));
        EXPECT_EQ(lastMessage().find("NOT WRITTEN"), std::string::npos) << lastMessage();
        EXPECT_FALSE(databaseChanged());
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_NE(readFile(dir_ / "map.eps").find("%%BoundingBox"), std::string::npos);
    for (const char* name : {"SITE.TQM", "map.eps"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir_ / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kColleague) << name;
        EXPECT_EQ(st.st_gid, kTheirGroup) << name;
        EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
    }
}

// Files may not grow beyond a size limit (a shell's "ulimit -f", a site's
// "fsize"). The program, run as a user meets the limit, goes on past every
// write the limit stops: each writer says so in the system's words, leaves
// no cut file behind and keeps the file that was there.
TEST_F(ProgramTest, WritesStoppedByTheFileSizeLimitSaySoAndKeepTheEarlierFiles) {
    constexpr rlim_t kLimit = 2048;  // below every file the journey writes
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    std::ofstream(dir_ / "map.eps") << "the earlier drawing";
    std::ofstream(dir_ / "line.xyz") << "the earlier export";
    fs::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile()) << "K_SYNT=    6\r\n";
    const fs::path prints = dir_ / "prints";
    fs::create_directories(prints);
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", prints.c_str(), 1);
    fs::create_directories(dir_ / "state");
    const std::string database = readFile(dir_ / "BASIN.TQM");
    const std::vector<std::string> files = filesIn(dir_.string());
    // What the journey's own pictures take is no file of the program's.
    const auto unlimited = [](const std::function<void()>& step) {
        struct rlimit r {};
        ::getrlimit(RLIMIT_FSIZE, &r);
        const rlim_t limit = r.rlim_cur;
        r.rlim_cur = r.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &r);
        step();
        r.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &r);
    };
    // The message of a write the limit stopped, closed; the program goes on
    // unless it was the last one.
    const auto closeStopped = [unlimited](Script& s, const std::string& first,
                                          const std::string& shot, bool last = false) {
        s.check([=] {
            const win::HWND box = dialogTitled(kMessageTitle);
            ASSERT_TRUE(box) << "no message for " << first;
            if (!shot.empty()) unlimited([&] { EXPECT_TRUE(shootDialog(box, shot)); });
        });
        s.key(win::VK_RETURN);
        if (last) return;
        s.check([first] {
            EXPECT_FALSE(dialogTitled(kMessageTitle));
            EXPECT_NE(lastMessage().find(first), std::string::npos) << lastMessage();
            EXPECT_NE(lastMessage().find("File too large"), std::string::npos) << lastMessage();
        });
    };
    const auto unchanged = [this, files](const fs::path& file, const std::string& before) {
        EXPECT_EQ(readFile(file), before) << file;
        EXPECT_EQ(filesIn(dir_.string()), files) << "a cut file is left beside " << file;
    };
    Script s;
    s.check([] { workingProfile().FIELD += 1.0f; });
    chooseProfileMenu(s, "File", "Save");
    chooseMenu(s, "File", "Save");
    closeStopped(s, "WRITE ERROR AT BYTE", "save_beyond_size_limit");
    s.check([this, unchanged, database] {
        EXPECT_TRUE(databaseChanged());
        unchanged(dir_ / "BASIN.TQM", database);
    });
    exportFrom(s, mainWindow, "EPS Graphics File", "EPS graphics file", (dir_ / "map.eps").string(),
               true);
    closeStopped(s, "THE FILE " + (dir_ / "map.eps").string() + " WAS NOT WRITTEN", "");
    s.check([this, unchanged] { unchanged(dir_ / "map.eps", "the earlier drawing"); });
    exportFrom(s, profileFrame, "Profile to XYZ format", "XYZ Data File", "line.xyz", true);
    closeStopped(s, "WRITE ERROR ON OUTPUT FILE", "");
    s.check([this, unchanged] { unchanged(dir_ / "line.xyz", "the earlier export"); });
    chooseMenu(s, "File", "Print");
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")); });
    s.key(win::VK_RETURN);
    closeStopped(s, "THE PRINTOUT WAS NOT MADE", "print_beyond_size_limit");
    s.check([prints] { EXPECT_TRUE(filesIn(prints.string()).empty()); });
    exitWithoutSaving(s);
    closeStopped(s, "THE SETTINGS WERE NOT SAVED", "", true);
    // The program run as a user meets the limit, in a process of its own:
    // it ends by itself, having played every step.
    const auto limited = [this, &s] {
        // As a user's shell leaves it: the limit's signal ends a program
        // that does not set it aside itself.
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit r {};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = kLimit;
        ::setrlimit(RLIMIT_FSIZE, &r);
        // The checks' failures, for the parent to show: this process
        // reports none itself.
        ::testing::TestPartResultArray failures;
        int code = 0;
        std::size_t unplayed = 0;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(&failures);
            code = run("pelk-gm BASIN.TQM", std::move(s));
            unplayed = win::robot::stop();
        }
        for (int i = 0; i < failures.size(); ++i)
            std::fprintf(stderr, "%s\n", failures.GetTestPartResult(i).message());
        // The last message, of the settings, closed the program.
        const std::string settings = lastMessage();
        const bool settingsSaid = settings.rfind("THE SETTINGS WERE NOT SAVED:\r\n", 0) == 0 &&
                                  settings.find("File too large") != std::string::npos;
        if (!settingsSaid) std::fprintf(stderr, "last message: %s\n", settings.c_str());
        std::fprintf(stderr, "exit %d, steps not played %zu\n", code, unplayed);
        std::_Exit(code == 0 && unplayed == 0 && failures.size() == 0 && settingsSaid ? 0 : 1);
    };
    EXPECT_EXIT(limited(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(settingsFile()), "K_SYNT=    6\r\n");
    EXPECT_EQ(readFile(dir_ / "BASIN.TQM"), database);
    EXPECT_EQ(filesIn(dir_.string()), files);
}

// An export given the name of the database in use, the question whether to
// replace it answered Yes: the database's file is no export's to replace
// (the program still counts the database saved there). The user is told
// and the file stays the database, through to the end of the session.
TEST_F(ProgramTest, AnExportOntoTheDatabaseInUseIsRefusedAndTheDatabaseKept) {
    writeDatabase("SITE");
    const std::string before = readFile(dir_ / "SITE.TQM");
    const struct {
        const char* item;
        const char* selector;
        const char* start;  // how the writer's message begins
    } exports[] = {
        {"ASCII Data File", "Flat ASCII Data File", ""},
        {"Model", "Kervo/Pelk-GM ASCII Model File", "Cannot open file "},
        {"PNG Image File", "PNG image file", "THE FILE "},
    };
    Script s;
    for (const auto& e : exports) {
        clickMenuTitle(s, profileFrame, "File");
        s.clickMenuItem("Export");
        s.clickMenuItem(e.item);
        s.check([e] { ASSERT_TRUE(dialogTitled(e.selector)) << e.item; });
        s.chord({win::VK_CONTROL, 'A'}).text("SITE.TQM").key(win::VK_RETURN);
        s.key(win::VK_RETURN);  // "Do you want to replace it?" Yes
        closeMessage(s, e.item == exports[0].item ? "export_onto_the_database_in_use" : "");
        s.check([this, e, before] {
            EXPECT_FALSE(dialogTitled(kMessageTitle)) << e.item;
            EXPECT_EQ(lastMessage().rfind(e.start, 0), 0u) << lastMessage();
            EXPECT_NE(lastMessage().find("SITE.TQM"), std::string::npos) << lastMessage();
            EXPECT_NE(lastMessage().find("it holds the database in use; choose another name"), std::string::npos)
                << e.item << ": " << lastMessage();
            EXPECT_EQ(readFile(dir_ / "SITE.TQM"), before) << e.item;
        });
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(readFile(dir_ / "SITE.TQM"), before);
}

// The database taken up by a name the system spells otherwise (a folder
// named with a letter beyond ASCII; a folder given in another case, which
// the reader finds) is held all the same: an export given the name the
// folder has, the question whether to replace it answered Yes, is refused,
// and the database's file stays as it was.
TEST_F(ProgramTest, TheDatabaseTakenUpByAnyNameOfItsFileIsHeldFromExports) {
    const struct {
        const char* folder;       // as the system names it
        const char* named;        // as the program names it
        const char* commandLine;  // as the user gave it
    } openings[] = {
        {"S\xC3\xBC\x64", "S\xFC\x64", "pelk-gm S\xFC\x64/SITE.TQM"},
        {"Surveys", "Surveys", "pelk-gm surveys/SITE"},
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.commandLine);
        resetAll();
        fs::current_path(dir_);  // where the last run left it
        fs::create_directory(dir_ / o.folder);
        writeDatabase("SITE");
        fs::rename(dir_ / "SITE.TQM", dir_ / o.folder / "SITE.TQM");
        // The export is given the database's own name, its folder's as listed.
        const std::string typed = dir_.string() + "/" + o.named + "/SITE.TQM";
        const std::string before = readFile(dir_ / o.folder / "SITE.TQM");
        Script s;
        s.check([] { ASSERT_EQ(database().NPROF, 2); });
        clickMenuTitle(s, profileFrame, "File");
        s.clickMenuItem("Export");
        s.clickMenuItem("ASCII Data File");
        s.check([] { ASSERT_TRUE(dialogTitled("Flat ASCII Data File")); });
        s.chord({win::VK_CONTROL, 'A'}).text(typed).key(win::VK_RETURN);
        s.key(win::VK_RETURN);  // "Do you want to replace it?" Yes
        closeMessage(s, "");
        s.check([this, o, before] {
            EXPECT_NE(lastMessage().find("it holds the database in use; choose another name"), std::string::npos)
                << lastMessage();
            EXPECT_EQ(readFile(dir_ / o.folder / "SITE.TQM"), before);
        });
        exitAskingNothing(s, o.commandLine);
        EXPECT_EQ(readFile(dir_ / o.folder / "SITE.TQM"), before);
    }
}

}  // namespace
}  // namespace shell::test

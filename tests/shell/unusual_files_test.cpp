// Names that stand for no plain file, and the files the program writes for
// itself, met as a user meets them: an image that is a named pipe, a Kervo
// file of holes, settings that are a pipe or endless, settings that cannot
// be written at exit, a start without a home folder, and a folder whose
// name holds a line break.
// The program never waits on a pipe, never replaces what is not its file,
// writes nothing into the folder it was started in, and says what it did not
// do.

#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <functional>

#include "dialog_test_support.h"
#include "files/disk_conditions.h"
#include "toolkit/core/error_report.h"

namespace shell::test {
namespace {

using files_test::AsOrdinaryUser;
using files_test::WatchedPipe;

TEST_F(ProgramTest, AnImageFileThatIsAPipeIsRefusedAndTheProgramGoesOn) {
    writeDatabase("SITE");
    WatchedPipe pipe((dir_ / "picture.png").string());
    ASSERT_TRUE(pipe.made());
    Script s;
    showImage(s, "picture.png");
    closeMessage(s, "image_is_a_pipe");
    s.check([this] {
        EXPECT_FALSE(dialogTitled(kLibraryMessageTitle));
        EXPECT_EQ(lastMessage(), "THE IMAGE " + (dir_ / "picture.png").string() +
                                     " CANNOT BE SHOWN:\r\nIt is a pipe, not a plain file");
        EXPECT_TRUE(openViewers().empty());
    });
    // The program goes on: the profile window still answers its menus.
    s.check([] { workingProfile().FIELD += 1.0f; });
    chooseProfileMenu(s, "File", "Save");
    s.check([] { EXPECT_TRUE(databaseChanged()); });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_FALSE(pipe.readerCame());
}

// Names that stand for no file the program can use, each met where a user
// meets it: the message says what the system said of it, never that a file
// that is there cannot be found.
TEST_F(ProgramTest, AFileThatCannotBeUsedIsToldWithWhatTheSystemSaid) {
    writeDatabase("SITE");
    WatchedPipe databasePipe((dir_ / "pipe.TQM").string()), dataPipe((dir_ / "pipe.DAT").string());
    ASSERT_TRUE(databasePipe.made() && dataPipe.made());
    fs::create_symlink("loop.TQM", dir_ / "loop.TQM");
    const auto told = [](const std::string& start, const std::string& name,
                         const std::string& why) {
        EXPECT_EQ(lastMessage().rfind(start, 0), 0u) << lastMessage();
        // The name ends its line: no field of blanks after it.
        EXPECT_NE(lastMessage().find(name + "\r\n"), std::string::npos) << lastMessage();
        EXPECT_NE(lastMessage().find(why), std::string::npos) << lastMessage();
        EXPECT_EQ(lastMessage().find("NOT FOUND"), std::string::npos) << lastMessage();
        EXPECT_EQ(lastMessage().find("CANNOT FIND"), std::string::npos) << lastMessage();
    };
    Script s;
    // Save As onto a pipe, the question whether to replace it answered Yes.
    chooseMenu(s, "File", "Save_As");
    s.check([] { ASSERT_TRUE(dialogTitled("Pelk-GM Binary File")); });
    s.answerMessageBox(win::IDYES);
    s.chord({win::VK_CONTROL, 'A'}).text("pipe.TQM").key(win::VK_RETURN);
    closeMessage(s, "save_as_onto_a_pipe");
    s.check([told] {
        told("CANNOT OPEN FILE: ", "pipe.TQM", "it is a pipe, not a plain file");
        EXPECT_TRUE(fs::is_fifo("pipe.TQM"));
    });
    // A column import of a pipe.
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    openGravityColumnImport(s);
    s.check([] { ASSERT_TRUE(dialogTitled("ASCII Data File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("pipe.DAT").key(win::VK_RETURN);
    closeMessage(s, "import_of_a_pipe");
    s.check([told] {
        told("CANNOT READ FILE: ", "pipe.DAT", "It is a pipe, not a plain file");
        EXPECT_EQ(database().NPROF, 2);
    });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_FALSE(databasePipe.readerCame());
    EXPECT_FALSE(dataPipe.readerCame());

    // A database named through a loop of links.
    resetAll();
    Script loop;
    closeMessage(loop, "database_through_a_loop_of_links");
    loop.check([told] {
        told("CANNOT OPEN FILE: ", "loop.TQM", "Too many levels of symbolic links");
        EXPECT_EQ(database().NPROF, 0);
    });
    chooseMenu(loop, "File", "Exit");
    ASSERT_EQ(run("pelk-gm loop.TQM", std::move(loop)), 0);
}

// File > Import > ASCII Model File given a pipe: the message says what the
// name stands for, as every reader's does, not that the file has no length;
// the pipe is never opened and the model stays as it was.
TEST_F(ProgramTest, AModelFileThatIsAPipeIsToldWhatItIs) {
    writeDatabase("SITE");
    WatchedPipe pipe((dir_ / "pipe.MDL").string());
    ASSERT_TRUE(pipe.made());
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<bool>(false);
    Script s;
    s.check([before] { *before = workingProfile().MODEL; });
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "pipe.MDL");
    closeMessage(s, "model_import_of_a_pipe");
    s.check([this, before, played] {
        EXPECT_EQ(lastMessage(), "CANNOT READ FILE: " + (dir_ / "pipe.MDL").string() +
                                     "\r\nIt is a pipe, not a plain file");
        EXPECT_TRUE(workingProfile().MODEL == *before);
        *played = true;
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
    EXPECT_FALSE(pipe.readerCame());
}

// The most memory the test's process has held so far, in bytes.
std::uint64_t peakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

// Files of holes, large but within what their readers take, given as a
// Kervo import and to View > Image File: each is refused by its first bytes
// with the reader's message for a file of another kind, and the rest of it
// is never read.
TEST_F(ProgramTest, FilesOfHolesAreRefusedByTheirFirstBytesBeforeTheRestIsRead) {
    writeDatabase("SITE");
    struct Case {
        const char* name;
        std::uint64_t size;
        std::function<void(Script&, const std::string&)> give;
        std::function<std::string(const fs::path&)> message;
    };
    const Case cases[] = {
        {"HOLES.ZAF", 768ull << 20,
         [](Script& s, const std::string& name) {
             s.clickAt([] { return win::robot::centreOf(mainWindow()); });
             clickMenuTitle(s, mainWindow, "File");
             s.clickMenuItem("Import");
             s.clickMenuItem("KERVO File (*.ZAF)");
             typeFileName(s, "Kervo File", name);
         },
         [](const fs::path& file) {
             return "The file is not in the current Kervo format:\r\n" +
                    file.filename().string() +
                    "\r\n\r\nUpdate an old-version Kervo data file with\r\n"
                    "the Varendal conversion tool.";
         }},
        {"HOLES.PNG", 150ull << 20, [](Script& s, const std::string& name) { showImage(s, name); },
         [](const fs::path& file) {
             std::array<char, 256> text{};
             tk::ErrorTextLookup(27, text);
             std::string why(text.data(), text.size());
             why.erase(why.find_last_not_of(std::string(" \0", 2)) + 1);
             return "THE IMAGE " + file.string() + " CANNOT BE SHOWN:\r\n" + why;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / c.name;
        std::ofstream{file};
        fs::resize_file(file, c.size);
        resetAll();
        Script s;
        s.answerMessageBox(win::IDOK);
        c.give(s, c.name);
        s.check([&] {
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
            EXPECT_EQ(lastMessage(), c.message(file));
            EXPECT_EQ(database().NPROF, 2);
        });
        chooseMenu(s, "File", "Exit");
        const std::uint64_t before = peakMemory();
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_LT(peakMemory(), before + c.size / 2);
    }
}

// Settings that are a pipe no one writes to, or a link to an endless device:
// the program starts with its defaults at once, and at exit it says that it
// did not put a file in their place.
TEST_F(ProgramTest, SettingsThatAreAPipeOrADeviceNeitherStopTheStartNorAreReplaced) {
    writeDatabase("SITE");
    fs::create_directories(settingsFile().parent_path());
    struct Case {
        const char* name;
        const char* kind;
    };
    for (const Case c : {Case{"pipe", "a pipe"}, Case{"zero", "a device"}}) {
        SCOPED_TRACE(c.name);
        std::optional<WatchedPipe> pipe;
        if (c.name == std::string("pipe"))
            pipe.emplace(settingsFile().string());
        else
            fs::create_symlink("/dev/zero", settingsFile());
        resetAll();
        Script s;
        s.check([] {
            EXPECT_EQ(database().DBNAME, std::string_view("SITE"));
            EXPECT_EQ(files::viewSettings().LastRow, files::ViewSettings{}.LastRow);
        });
        exitThroughAMessage(s, std::string("settings_are_") + c.name);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        expectSettingsNotSaved(std::string("it is ") + c.kind + ", not a plain file");
        if (pipe) {
            EXPECT_FALSE(pipe->readerCame());
            EXPECT_TRUE(fs::is_fifo(settingsFile()));
            pipe.reset();
        } else {
            EXPECT_EQ(fs::read_symlink(settingsFile()), "/dev/zero");
            EXPECT_TRUE(fs::is_character_file("/dev/zero"));
            fs::remove(settingsFile());
        }
    }
}

// Settings that cannot be written at exit are not lost without a word: the
// user learns why, and an earlier file stays whole.
TEST_F(ProgramTest, SettingsThatCannotBeWrittenAtExitAreSaidSo) {
    writeDatabase("SITE");
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> make;
        const char* why;
    };
    const Case cases[] = {
        // The folder of the settings cannot be made: a file has its name.
        {"folder_is_a_file", [](const fs::path& folder) { std::ofstream(folder) << "notes"; },
         "folder_is_a_file/pelk-gm cannot be made"},
        // The settings' own name is taken by a folder.
        {"name_is_a_folder",
         [](const fs::path& folder) { fs::create_directories(folder / "PELK-GM.INI"); },
         "it is a folder, not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path config = dir_ / c.name;
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        fs::create_directories(config);
        c.make(config / "pelk-gm");
        resetAll();
        Script s;
        exitThroughAMessage(s, std::string("settings_not_saved_") + c.name);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        expectSettingsNotSaved(c.why);
    }
}

// HOME unset: the files the program keeps for itself go to the home the
// password database gives the user, or, for a user with none (or one that
// cannot be made), nowhere; none of them lands in the folder the program
// was started in, and the user is told that the settings were not saved.
TEST_F(ProgramTest, WithoutHomeNothingIsWrittenIntoTheStartingFolder) {
    writeDatabase("SITE");
    for (const char* name : kKeptVariables)
        ::unsetenv(name);
    fs::permissions(dir_, fs::perms::all);
    struct Case {
        uid_t user;
        const char* why;
    } cases[] = {
        // "nobody", whose home "/nonexistent" cannot be made.
        {AsOrdinaryUser::kNobody, "the folder /nonexistent/.config/pelk-gm cannot be made"},
        {AsOrdinaryUser::kHomeless, "the user has no home folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        resetAll();
        AsOrdinaryUser user(c.user);
        if (!user.possible() || ::geteuid() != c.user)
            GTEST_SKIP() << "cannot act as another user here";
        Script s;
        s.check([] { EXPECT_EQ(database().DBNAME, std::string_view("SITE")); });
        // No picture: the user may not write the pictures' folder.
        exitThroughAMessage(s, "");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        expectSettingsNotSaved(c.why);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"SITE.TQM"});
    }
}

// The folder the user worked in has a line break and what looks like a
// setting in its name: the next start is in that folder with that
// folder's database, and nothing in the name became a setting.
TEST_F(ProgramTest, AFolderNameWithALineBreakComesBackAsThatFolder) {
    const fs::path survey = dir_ / "survey\nLastDatabase=OTHER.TQM";
    fs::create_directories(survey);
    fs::create_directories(dir_ / "OTHER.TQM");
    fs::current_path(survey);
    writeDatabase("SITE");
    Script first;
    chooseMenu(first, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);

    resetAll();
    fs::current_path(dir_);
    Script next;
    next.check([survey] {
        EXPECT_EQ(fs::current_path(), survey);
        EXPECT_EQ(database().DBNAME, std::string_view("SITE"));
        EXPECT_EQ(database().NPROF, 2);
        EXPECT_EQ(files::sessionState().DatabasePath, (survey / "SITE.TQM").string());
    });
    chooseMenu(next, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(next)), 0);
}

}  // namespace
}  // namespace shell::test

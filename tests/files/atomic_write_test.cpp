#include "base/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/disk_conditions.h"
#include "test_support.h"

namespace {

using files_test::readText;
using files_test::TempFolder;
using files_test::writeText;

TEST(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder temp;
    std::string path = temp.file("data.txt");
    writeText(path, "old contents");
    ::chmod(path.c_str(), 0640);
    auto r = base::writeFileAtomically(path, std::string_view("new"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bytesWritten, 3u);
    EXPECT_EQ(readText(path), "new");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(AtomicWrite, ALinkKeepsPointingAtTheReplacedFile) {
    TempFolder temp;
    std::filesystem::create_directories(temp.file("real"));
    std::string target = temp.file("real/data.txt");
    std::string link = temp.file("link.txt");
    writeText(target, "old");
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(base::writeFileAtomically(link, std::string_view("new")).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readText(target), "new");
}

// A link to a file not made yet is written through by either writer, and
// stays a link; links that lead round in a circle are refused and kept.
TEST(AtomicWrite, ALinkIsWrittenThroughToAFileNotYetMade) {
    TempFolder temp;
    std::filesystem::create_directories(temp.file("real"));
    const std::string link = temp.file("link.txt"), drawing = temp.file("link.DXF");
    std::filesystem::create_symlink("real/data.txt", link);
    std::filesystem::create_symlink(temp.file("real/plot.DXF"), drawing);
    ASSERT_TRUE(base::writeFileAtomically(link, std::string_view("new")).ok);
    base::StagedFile staged = base::stageFile(drawing);
    ASSERT_FALSE(staged.temp.empty()) << staged.error;
    writeText(staged.temp, "drawing");
    EXPECT_TRUE(base::commitStagedFile(staged)) << staged.error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(drawing));
    EXPECT_EQ(readText(temp.file("real/data.txt")), "new");
    EXPECT_EQ(readText(temp.file("real/plot.DXF")), "drawing");

    std::filesystem::create_symlink("round.txt", temp.file("round.txt"));
    const base::AtomicWriteResult r = base::writeFileAtomically(temp.file("round.txt"), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("symbolic links"), std::string::npos) << r.error;
    EXPECT_TRUE(std::filesystem::is_symlink(temp.file("round.txt")));
}

// The folder may be written, the file may not: neither writer replaces it.
TEST(AtomicWrite, AFileTheUserMayNotWriteIsRefusedAndKept) {
    if (!files_test::AsOrdinaryUser().possible()) GTEST_SKIP() << "cannot act as an ordinary user";
    TempFolder temp;
    ::chmod(temp.path().c_str(), 0777);
    const std::string path = temp.file("data.TQM");
    writeText(path, "old contents");
    ::chmod(path.c_str(), 0444);
    base::AtomicWriteResult r;
    base::StagedFile staged;
    {
        files_test::AsOrdinaryUser user;
        r = base::writeFileAtomically(path, std::string_view("new"));
        staged = base::stageFile(path);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.created);
    EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
    EXPECT_TRUE(staged.temp.empty());
    EXPECT_NE(staged.error.find("Permission denied"), std::string::npos) << staged.error;
    EXPECT_EQ(readText(path), "old contents");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(AtomicWrite, AFolderThatIsNotThereIsReportedAsNotCreated) {
    TempFolder temp;
    auto r = base::writeFileAtomically(temp.file("none/data.txt"), std::string_view("x"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.created);
    EXPECT_FALSE(r.error.empty());
}

}  // namespace

namespace {

std::size_t entriesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(StagedFile, ReplacesTheTargetOnlyWhenTheWriterFilledIt) {
    TempFolder temp;
    const std::string path = temp.file("plot.DXF");
    writeText(path, "old");
    base::StagedFile staged = base::stageFile(path);
    ASSERT_FALSE(staged.temp.empty());
    EXPECT_EQ(std::filesystem::path(staged.temp).extension(), ".DXF");
    EXPECT_EQ(std::filesystem::path(staged.temp).parent_path(), temp.path());
    // Nothing written: the old file stays and the temporary file goes.
    EXPECT_FALSE(base::commitStagedFile(staged));
    EXPECT_EQ(readText(path), "old");
    EXPECT_EQ(entriesIn(temp.path()), 1u);

    staged = base::stageFile(path);
    writeText(staged.temp, "new drawing");
    EXPECT_TRUE(base::commitStagedFile(staged));
    EXPECT_EQ(readText(path), "new drawing");
    EXPECT_EQ(entriesIn(temp.path()), 1u);
}

TEST(StagedFile, AFolderThatCannotBeWrittenIsReportedBeforeAnythingIsDrawn) {
    TempFolder temp;
    // Permissions do not stop the root user; a plain file as the folder does.
    writeText(temp.file("notes"), "x");
    const base::StagedFile staged = base::stageFile(temp.file("notes") + "/plot.CGM");
    EXPECT_TRUE(staged.temp.empty());
    EXPECT_NE(staged.error.find("cannot write in the folder"), std::string::npos);
    EXPECT_EQ(entriesIn(temp.path()), 1u);
}

// A name as long as the system allows (255 bytes) is written and replaced
// whole, through either way of writing.
TEST(StagedFile, TheLongestNameTheSystemAllowsIsWrittenWhole) {
    TempFolder temp;
    const std::string path = temp.file(std::string(251, 'n') + ".DXF");
    ASSERT_EQ(std::filesystem::path(path).filename().string().size(), 255u);
    base::StagedFile staged = base::stageFile(path);
    ASSERT_FALSE(staged.temp.empty()) << staged.error;
    EXPECT_EQ(std::filesystem::path(staged.temp).extension(), ".DXF");
    writeText(staged.temp, "drawing");
    EXPECT_TRUE(base::commitStagedFile(staged)) << staged.error;
    EXPECT_EQ(readText(path), "drawing");
    const base::AtomicWriteResult r = base::writeFileAtomically(path, std::string_view("text"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readText(path), "text");
    EXPECT_EQ(entriesIn(temp.path()), 1u);
}

// The held file, by its own name and by a link to it, is refused to every
// writer but its own, and left as it was; another file beside it is not.
TEST(HeldFile, OnlyItsOwnWriterReplacesIt) {
    TempFolder temp;
    const std::string held = temp.file("SITE.TQM"), link = temp.file("LINK.TQM"), other = temp.file("OTHER.TQM");
    writeText(held, "the database");
    writeText(other, "another");
    std::filesystem::create_symlink(held, link);
    base::holdFile(held, "it holds the database in use");
    for (const std::string& name : {held, link}) {
        const auto r = base::writeFileAtomically(name, std::string_view("an export"));
        EXPECT_FALSE(r.ok) << name;
        EXPECT_FALSE(r.created) << name;
        EXPECT_NE(r.error.find("it holds the database in use"), std::string::npos) << r.error;
        const base::StagedFile staged = base::stageFile(name);
        EXPECT_TRUE(staged.temp.empty()) << name;
        EXPECT_NE(staged.error.find("it holds the database in use"), std::string::npos) << staged.error;
    }
    EXPECT_EQ(readText(held), "the database");
    EXPECT_TRUE(base::writeFileAtomically(other, std::string_view("an export")).ok);
    EXPECT_TRUE(base::writeFileAtomically(held, std::string_view("saved"), base::HeldFile::Own).ok);
    EXPECT_EQ(readText(held), "saved");
    base::holdFile({}, {});
    EXPECT_TRUE(base::writeFileAtomically(held, std::string_view("free")).ok);
}

// The held file given by a name the system spells otherwise (the program's
// own spelling of a letter beyond ASCII, another case of its letters, as
// the reader finds it) is held all the same: writing it by the name its
// folder lists is refused.
TEST(HeldFile, AnyNameThatReachesItHoldsTheFileItself) {
    const struct {
        const char* folder;   // as the system names it
        const char* given;    // the name the file was taken up by
        const char* written;  // the name a writer is given, as the folder lists it
    } cases[] = {
        {"S\xC3\xBC\x64", "S\xFC\x64/SITE.TQM", "S\xFC\x64/SITE.TQM"},
        {"Surveys", "surveys/SITE.TQM", "Surveys/SITE.TQM"},
        {"Surveys", "Surveys/site.tqm", "Surveys/SITE.TQM"},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        std::filesystem::create_directory(temp.file(c.folder));
        const std::string onDisk = temp.file(std::string(c.folder) + "/SITE.TQM");
        writeText(onDisk, "the database");
        base::holdFile(temp.file(c.given), "it holds the database in use");
        const auto r = base::writeFileAtomically(temp.file(c.written), std::string_view("an export"));
        EXPECT_FALSE(r.ok) << c.given;
        EXPECT_NE(r.error.find("it holds the database in use"), std::string::npos) << r.error;
        EXPECT_EQ(readText(onDisk), "the database") << c.given;
        EXPECT_TRUE(base::writeFileAtomically(temp.file(c.written), std::string_view("saved"),
                                              base::HeldFile::Own)
                        .ok);
        EXPECT_EQ(readText(onDisk), "saved") << c.given;
        base::holdFile({}, {});
    }
}

}  // namespace

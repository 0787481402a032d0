/*
 * Exercises the toolkit's file services on real files: wildcard and single-name delete, copy and
 * rename, sorted directory listings written into fixed-width text fields, attribute filters,
 * directory checks, file information and the current directory. Relative names in the tests land
 * inside the fixture's temporary directory, which is also the current directory when a test
 * starts. Each outcome is checked on disk and through toolkitState's LastErrorNumber and
 * OsErrorCode. Some tests reset LastErrorNumber by hand so that a later check sees only the next
 * call's result. captureReports routes reported error text into a vector so it can be compared
 * word for word.
 */
#include "toolkit/core/file_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/kernel/errors.h"
#include "toolkit/core/error_report.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

class FileServicesTest : public test::CoreTest {
  protected:
    // Temporary directory for one test; "Folder" created by a relative name is found at dir.path()
    // + "/Folder", and "Made" at dir.path() + "/Made".
    test::TempDir dir;

    // OsDirInfo into fields of the given width; the names without padding.
    std::vector<std::string> listing(std::string_view directory, std::string_view pattern,
                                     int capacity, std::size_t width = 20) {
        // Each field starts as width '?' characters, so any part that OsDirInfo leaves unwritten
        // shows up in the result instead of passing for padding.
        std::vector<std::string> storage(static_cast<std::size_t>(capacity),
                                         std::string(width, '?'));
        // The TextOut views point into storage's strings, so storage must not be resized while
        // they are in use.
        std::vector<TextOut> fields;
        for (auto& s : storage)
            fields.emplace_back(s.data(), s.size());
        // count goes in as the capacity and comes back as the number of names written; only that
        // many fields are read back.
        int count = capacity;
        OsDirInfo(directory, pattern, fields, count);
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(test::trimmed(storage[static_cast<std::size_t>(i)]));
        return out;
    }
    std::vector<std::string> reports;
    void captureReports() {
        // After this, each status line reported under error report mode 3 is appended to reports,
        // which lets a test count the reports and match their text.
        seams().rootStatusText = [this](std::string_view t) { reports.emplace_back(t); };
        SetErrorReportMode(3);
    }
};

// The pattern matches without regard to case, so TWO.DAT goes as well, and a backslash is taken as
// a separator; the folder keep.dat matches the pattern but survives, and three.txt does not match.
TEST_F(FileServicesTest, WildcardDeleteSkipsMatchingFolders) {
    fs::create_directory("data");
    for (const char* name : {"one.dat", "TWO.DAT", "three.txt"})
        test::writeFile("data/" + std::string(name), "x");
    fs::create_directory("data/keep.dat");
    OsDeleteFile("data\\*.dat");
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    EXPECT_FALSE(fs::exists("data/one.dat"));
    EXPECT_FALSE(fs::exists("data/TWO.DAT"));
    EXPECT_TRUE(fs::exists("data/three.txt"));
    EXPECT_TRUE(fs::is_directory("data/keep.dat"));
}

// A ":" inside a name is the name's own: the files found are deleted and
// copied in their folder, not in a folder cut at the ":".
TEST_F(FileServicesTest, NamesHoldingAColonStayInTheirFolder) {
    fs::create_directory("data");
    fs::create_directory("out");
    for (const char* name : {"line:1.tmp", "line:2.tmp"})
        test::writeFile("data/" + std::string(name), "x");
    OsCopyFile("data/line:1.tmp", "out/");
    OsDeleteFile("data/line:*.tmp");
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    EXPECT_TRUE(fs::exists("out/line:1.tmp"));
    EXPECT_FALSE(fs::exists("data/line:1.tmp"));
    EXPECT_FALSE(fs::exists("data/line:2.tmp"));
}

TEST_F(FileServicesTest, DeletingWhatIsNotThereReportsTheSystemText) {
    // Report layout as expected here: routine name, the error number right-aligned in a field,
    // then the system's own text for the file-not-found code.
    captureReports();
    OsDeleteFile("nothing.tqm");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Routine:OsDeleteFile Error=  13:Operating system error: " +
                              win::systemErrorText(win::ERROR_FILE_NOT_FOUND));
    OsDeleteFile("   ");  // blank: nothing at all
    // The count is still one after the blank name, so a blank name adds no report.
    EXPECT_EQ(reports.size(), 1u);
}

// A name that is a file's deletes that file alone: never a file whose name
// differs in case (another file here), and its "*" or "?" are characters of
// the name, not a pattern (the print command's temporary file is deleted so).
TEST_F(FileServicesTest, DeletingANameDeletesThatFileAlone) {
    // Each kept file differs only in case from a deleted name, or would match "what?.plt" or
    // "star*.plt" if those were read as patterns.
    const std::vector<std::string> kept = {"ZAZ$$01.PLT", "Zaz$$01.plt", "whatX.plt", "starry.plt"};
    for (const std::string& name : kept)
        test::writeFile(name, "x");
    for (const char* name : {"zaz$$01.plt", "what?.plt", "star*.plt"}) {
        SCOPED_TRACE(name);
        // The exact file exists before each delete, so the name alone decides what goes.
        test::writeFile(name, "x");
        OsDeleteFile(name);
        EXPECT_EQ(toolkitState().LastErrorNumber, 0);
        EXPECT_FALSE(fs::exists(name));
        for (const std::string& other : kept)
            EXPECT_TRUE(fs::exists(other)) << other;
    }
}

TEST_F(FileServicesTest, DeleteGoesOnAfterOneFailure) {
    test::writeFile("a.tmp", "x");
    test::writeFile("b.tmp", "x");
    // a.tmp is made read-only; the delete of *.tmp fails on it with error 13 and access denied,
    // but it still goes on and removes b.tmp.
    fs::permissions("a.tmp", fs::perms::owner_read);
    OsDeleteFile("*.tmp");
    EXPECT_EQ(toolkitState().LastErrorNumber, 13);
    EXPECT_EQ(toolkitState().OsErrorCode, static_cast<int>(win::ERROR_ACCESS_DENIED));
    EXPECT_TRUE(fs::exists("a.tmp"));
    EXPECT_FALSE(fs::exists("b.tmp"));
}

TEST_F(FileServicesTest, CopyRules) {
    test::writeFile("src.txt", "content");
    fs::create_directory("out");
    // Copying a file onto its own name gives error 55; the reset that follows keeps that value out
    // of the next check.
    OsCopyFile("src.txt", "src.txt");
    EXPECT_EQ(toolkitState().LastErrorNumber, 55);
    toolkitState().LastErrorNumber = 0;
    OsCopyFile("src.txt", "SRC.TXT");  // a name in another case is another file
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    EXPECT_EQ(test::readFile("SRC.TXT"), "content");
    // A destination ending in a backslash is a folder, and the copy keeps the source's name inside
    // it.
    OsCopyFile("src.txt", "out\\");
    EXPECT_EQ(test::readFile("out/src.txt"), "content");
    test::writeFile("a.dat", "A");
    test::writeFile("b.dat", "B");
    fs::create_directory("c.dat");
    // "out" names an existing folder, so it is the destination even without a trailing separator;
    // c.dat matches but is a folder and is not copied.
    OsCopyFile("*.dat", "out");
    EXPECT_EQ(test::readFile("out/a.dat"), "A");
    EXPECT_EQ(test::readFile("out/b.dat"), "B");
    EXPECT_FALSE(fs::exists("out/c.dat"));
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    OsRenameFile("out\\a.dat", "out\\z.dat");
    EXPECT_TRUE(fs::exists("out/z.dat"));
    // Renaming onto a name that already exists fails with error 13.
    OsRenameFile("out\\b.dat", "out\\z.dat");
    EXPECT_EQ(toolkitState().LastErrorNumber, 13);
}

TEST_F(FileServicesTest, ListingIsSortedIgnoringCase) {
    for (const char* name : {"b1", "A2", "a3", "B0.x"})
        test::writeFile(name, "");
    fs::create_directory("sub");
    // Empty directory and pattern list every file in the current directory; the order compares
    // without case (a2 < a3 < b0.x < b1), and the folder "sub" is left out under the default
    // attributes.
    EXPECT_EQ(listing("", "", 10), (std::vector<std::string>{"A2", "a3", "B0.x", "b1"}));
    EXPECT_EQ(listing(dir.path(), "*.x", 10), (std::vector<std::string>{"B0.x"}));
    EXPECT_EQ(listing(dir.path() + "/", "nomatch*", 10), std::vector<std::string>{});
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    ParseAttributeLetters("d");
    // With only "d", folders alone are listed, "." and ".." included.
    EXPECT_EQ(listing(".", "*.*", 10), (std::vector<std::string>{".", "..", "sub"}));
    ParseAttributeLetters("fD");
    // "fD" lists both kinds: four files plus ".", ".." and "sub" make 7.
    EXPECT_EQ(listing(".", "*.*", 10).size(), 7u);
    // A directory that does not exist gives error 13.
    listing("nodir", "", 10);
    EXPECT_EQ(toolkitState().LastErrorNumber, 13);
}

TEST_F(FileServicesTest, ListingBeyondTheCapacityKeepsWhatFits) {
    for (const char* name : {"e", "D", "c", "B", "a"})
        test::writeFile(name, "");
    // Five names with room for two: the two written come back in order, and error 40 reports the
    // overflow.
    auto names = listing("", "", 2);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_LE(test::trimmed(names[0]), names[1]);
    EXPECT_EQ(toolkitState().LastErrorNumber, 40);
    int count = 0;
    // DirEntryCount still counts every match, 5, whatever the capacity.
    DirEntryCount("", "", count);
    EXPECT_EQ(count, 5);
}

TEST_F(FileServicesTest, DetailsFollowTheirNames) {
    test::writeFile("zz.bin", "12345");
    test::writeFile("aa.bin", "1");
    std::string a(10, ' '), b(10, ' ');
    std::vector<TextOut> fields = {TextOut(a.data(), 10), TextOut(b.data(), 10)};
    std::vector<int> dates(2), sizes(2);
    int count = 2;
    // The pattern "*.BIN" matches the lower-case names; sorting puts aa.bin first, and each size
    // follows its own name (1 byte, then 5).
    DirEntryDetails("", "*.BIN", fields, count, dates, sizes);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(test::trimmed(a), "aa.bin");
    EXPECT_EQ(sizes, (std::vector<int>{1, 5}));
    EXPECT_GT(dates[0] >> 25, 40);  // years since 1980
}

TEST_F(FileServicesTest, AttributeLetters) {
    char text[2];
    // With nothing set, only the file letter shows: "F " means files on, folders off.
    FormatAttributeLetters(text);
    EXPECT_EQ(test::text(text), "F ");
    // Letters are read without case; "D" alone turns the file letter off, giving " D".
    ParseAttributeLetters("fd");
    FormatAttributeLetters(text);
    EXPECT_EQ(test::text(text), "FD");
    ParseAttributeLetters("D");
    FormatAttributeLetters(text);
    EXPECT_EQ(test::text(text), " D");
}

TEST_F(FileServicesTest, DirectoryExistsQuietly) {
    fs::create_directory("Folder");
    test::writeFile("file.txt", "");
    // The report mode, a stale error number and the list flags are set or left as they are before
    // the calls; the checks at the end show DirectoryExists changed none of them and showed no
    // message box.
    SetErrorReportMode(4);
    toolkitState().LastErrorNumber = 77;
    EXPECT_TRUE(DirectoryExists(dir.path() + "/Folder"));
    // The name is matched without case: "FOLDER" finds "Folder".
    EXPECT_TRUE(DirectoryExists("FOLDER"));
    EXPECT_FALSE(DirectoryExists("file.txt"));
    EXPECT_FALSE(DirectoryExists("missing"));
    EXPECT_FALSE(DirectoryExists("   "));
    // No drive letters: "C:" is a folder's name like any other.
    EXPECT_FALSE(DirectoryExists("C:\\"));
    // This makes a folder literally named "C:" inside the temporary directory, after which "C:\\"
    // is found as that folder.
    fs::create_directory("C:");
    EXPECT_TRUE(DirectoryExists("C:\\"));
    EXPECT_FALSE(DirectoryExists("Q:\\"));
    // A lone backslash is taken as the root, which exists.
    EXPECT_TRUE(DirectoryExists("\\"));
    EXPECT_EQ(toolkitState().LastErrorNumber, 77);
    EXPECT_EQ(toolkitState().ErrorReportMode, 4);
    EXPECT_TRUE(toolkitState().ListFiles);
    EXPECT_FALSE(toolkitState().ListDirectories);
    EXPECT_TRUE(win::testing::messageBoxes().empty());
}

TEST_F(FileServicesTest, FileInformation) {
    test::writeFile("k.bin", std::string(1025, 'x'));
    int info[9] = {};
    // The name matches without case; info[0] is the size, info[1] a year and info[8] the size in
    // 1024-byte units rounded up (1025 bytes give 2).
    FileInfoQuery("K.BIN", info, 9);
    EXPECT_EQ(info[0], 1025);
    EXPECT_GE(info[1], 2020);
    EXPECT_TRUE(info[7] & 0x20);
    EXPECT_EQ(info[8], 2);
    int few[9] = {0, -5, -5, -5, -5, -5, -5, -5, -5};
    // With a count of 0 the size is still written, but every later slot keeps its -5.
    FileInfoQuery("k.bin", few, 0);
    EXPECT_EQ(few[0], 1025);
    EXPECT_EQ(few[1], -5);
    // A missing file or a blank name gives -1 in info[0] and sets no error number.
    FileInfoQuery("none.bin", info, 9);
    EXPECT_EQ(info[0], -1);
    FileInfoQuery("  ", info, 9);
    EXPECT_EQ(info[0], -1);
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
}

TEST_F(FileServicesTest, HugeFileSizesAreCappedNotWrapped) {
    {
        std::FILE* f = std::fopen("huge.bin", "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        // 2^32 + 17 bytes: an int wrapping at 32 bits would give 17.
        fs::resize_file("huge.bin", (std::uintmax_t{1} << 32) + 17);  // sparse
    }
    int info[9] = {};
    FileInfoQuery("huge.bin", info, 9);
    // The size is capped at the largest int instead of wrapping.
    EXPECT_EQ(info[0], 2147483647);
    // The 1024-byte unit count still fits: (2^32 + 17) / 1024 rounds up to 4194304 + 1 = 4194305.
    EXPECT_EQ(info[8], 4194305);
}

TEST_F(FileServicesTest, CurrentDirectory) {
    OsDirMake("Made");
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    // Making a folder that already exists gives error 13.
    OsDirMake("Made");
    EXPECT_EQ(toolkitState().LastErrorNumber, 13);
    toolkitState().LastErrorNumber = 0;
    // The folder is found without case, and the current name reports its stored case, "Made".
    OsDirChange("MADE");
    char name[300];
    OsDirName(name);
    EXPECT_EQ(test::trimmed(test::text(name)), dir.path() + "/Made");
    char small[4];
    // A four-character buffer cannot hold the name: it is filled with blanks and error 1023 is
    // set.
    OsDirName(small);
    EXPECT_EQ(test::text(small), "    ");
    EXPECT_EQ(toolkitState().LastErrorNumber, 1023);
    // Changing to a folder that does not exist gives error 13 with the system's path-not-found
    // code.
    OsDirChange("no such folder");
    EXPECT_EQ(toolkitState().LastErrorNumber, 13);
    EXPECT_EQ(toolkitState().OsErrorCode, static_cast<int>(win::ERROR_PATH_NOT_FOUND));
}

}  // namespace
}  // namespace tk

/*
 * Tests a Windows-style file layer that runs over a POSIX file system. It checks that names are
 * looked up whatever their case, that a colon is part of a name and not a drive letter, and that
 * wildcards follow Windows rules. It also covers find listings, copy, move, delete and directory
 * calls with their error codes, copies onto a full disk, creation through a link, full paths,
 * sizes above 4 GiB and error texts. Each fixture test runs inside a fresh temporary directory
 * that is made current, and TearDown restores the old directory and removes the fresh one.
 */
#include "platform/kernel/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/disk_conditions.h"
#include "platform/kernel/errors.h"

namespace win {
namespace {

// Gives each test an empty directory as its current directory, so relative names land there and a
// directory listing shows only what the test made.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing six X characters in place, so the template must be a
        // writable buffer, which std::string::data() gives.
        std::string base = (std::filesystem::temp_directory_path() / "pelk-win-XXXXXX").string();
        dir_ = ::mkdtemp(base.data());
        // The old directory is saved before the switch so TearDown can step back out of the
        // directory it removes.
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // The process leaves the temporary directory first, so it is not still inside a directory
        // that remove_all deletes.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::filesystem::path old_;
};

// Reads with a single call of at most 64 bytes, enough for the short contents these tests write;
// if the read fails, n stays 0 and the result is empty.
std::string readAll(HANDLE h) {
    char buf[64];
    DWORD n = 0;
    ReadFile(h, buf, sizeof buf, &n, nullptr);
    return std::string(buf, n);
}

TEST_F(FilesTest, NamesResolveWhateverTheirCase) {
    HANDLE h = CreateFileA("site.tqm", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(h, "data", 4, &n, nullptr);
    CloseHandle(h);
    std::filesystem::create_directory("Sub");
    std::ofstream("Sub/Inner.Dat") << "inner";

    // Every spelling differs in case from the stored "site.tqm": a bare relative name, a
    // dot-backslash prefix, and absolute paths with a backslash or a slash separator.
    for (const std::string& name : std::vector<std::string>{
             "SITE.TQM", ".\\SITE.TQM", dir_ + "\\Site.Tqm", dir_ + "/SITE.tqm"}) {
        h = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                        nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
        EXPECT_EQ(readAll(h), "data");
        CloseHandle(h);
    }
    // Case folding applies to the directory part as well as to the file name.
    h = CreateFileA("SUB\\INNER.DAT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(readAll(h), "inner");
    CloseHandle(h);
    // The file was created with the case given, and only once.
    EXPECT_TRUE(std::filesystem::exists("site.tqm"));
    // The listing shows that none of the lookups above made a second entry.
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator("."))
        names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"Sub", "site.tqm"}));

    // A missing directory part gives ERROR_PATH_NOT_FOUND, while a missing last part gives
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(CreateFileA("none\\x.tqm", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(CreateFileA("nofile.tqm", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// There are no drive letters: a ":" is a character of a name wherever it
// stands, in every call that takes a file name.
TEST_F(FilesTest, AColonIsACharacterOfTheName) {
    // On Windows "L:" would name a drive; here the file is created with the colon in its name.
    HANDLE h = CreateFileA("L:site.tqm", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator("."))
        names.insert(e.path().filename());
    EXPECT_EQ(names, std::set<std::string>{"L:site.tqm"});
    WIN32_FIND_DATAA found;
    h = FindFirstFileA("L:*.TQM", &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(found.cFileName, "L:site.tqm");
    FindClose(h);
    char buf[MAX_PATH];
    // The path is resolved to the stored case and returned with a '/' separator; n counts the
    // characters without the terminator.
    const DWORD n = GetFullPathNameA("L:SITE.TQM", sizeof buf, buf, nullptr);
    EXPECT_EQ(std::string(buf, n), dir_ + "/L:site.tqm");
    // "C:" before a whole path names a folder "C:" here, which does not exist.
    EXPECT_EQ(CreateFileA(("C:" + dir_ + "/L:site.tqm").c_str(), GENERIC_READ, 0, nullptr,
                          OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(MoveFileA("L:site.tqm", "M:site.tqm"));
    EXPECT_TRUE(std::filesystem::exists("M:site.tqm"));
}

TEST_F(FilesTest, WildcardsFollowWindowsRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // "*.*" also matches a name with no dot, "*." matches only names with no dot, and "?" must
    // match exactly one character.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"*.TQM", "site.tqm", true},
        {"*.tqm", "site.tqm.bak", false},
        {"s?te.*", "SITE", true},
        {"s?te", "ste", false},
        {"*.", "noext", true},
        {"*.", "has.ext", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"*", ".", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(FilesTest, FindListsMatchesWithDetails) {
    std::ofstream("b.dat") << "12345";
    std::ofstream("A.DAT") << "1";
    std::ofstream("c.txt") << "";
    std::filesystem::create_directory("d.dat");
    WIN32_FIND_DATAA data;
    // The upper-case pattern matches lower-case names, the directory d.dat is listed too, and
    // c.txt is left out.
    HANDLE h = FindFirstFileA(".\\*.DAT", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::vector<std::string> found;
    do {
        found.push_back(data.cFileName);
        if (found.back() == "b.dat") {
            EXPECT_EQ(data.nFileSizeLow, 5u);
        }
        if (found.back() == "d.dat") {
            EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        }
    } while (FindNextFileA(h, &data));
    // The loop ends when FindNextFileA fails; the last error must then be ERROR_NO_MORE_FILES and
    // not a real failure.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    FindClose(h);
    EXPECT_EQ(found, (std::vector<std::string>{"A.DAT", "b.dat", "d.dat"}));

    EXPECT_EQ(FindFirstFileA("*.xyz", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileA("nodir\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, DeleteMoveCopyAndDirectories) {
    std::ofstream("one.txt") << "1";
    // With FALSE the copy may overwrite; with TRUE an existing target is refused with
    // ERROR_FILE_EXISTS.
    EXPECT_TRUE(CopyFileA("ONE.TXT", "two.txt", FALSE));
    EXPECT_FALSE(CopyFileA("one.txt", "two.txt", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    // A move without flags refuses an existing target, and the error differs from the copy's:
    // ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(MoveFileA("one.txt", "two.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // A name in another case is a file of its own to move to.
    EXPECT_TRUE(MoveFileA("one.txt", "TWO.TXT"));
    EXPECT_EQ(std::ifstream("two.txt").get(), '1');
    EXPECT_TRUE(MoveFileA("TWO.TXT", "three.txt"));
    // The read-only attribute blocks deleting the file, and blocks replacing it by a move below.
    EXPECT_TRUE(SetFileAttributesA("three.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributesA("three.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFileA("three.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Nor is a read-only file replaced by a move.
    std::ofstream("four.txt") << "4";
    EXPECT_FALSE(MoveFileExA("four.txt", "three.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(DeleteFileA("four.txt"));
    // Clearing read-only lets the deletes that follow reach the name checks.
    EXPECT_TRUE(SetFileAttributesA("three.txt", FILE_ATTRIBUTE_NORMAL));
    // Removed, as written, is only the file of the name given.
    EXPECT_FALSE(DeleteFileA("THREE.TXT"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(DeleteFileA("three.txt"));
    EXPECT_FALSE(DeleteFileA("three.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(CreateDirectoryA("NewDir", nullptr));
    EXPECT_FALSE(CreateDirectoryA("NewDir", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // As with files, "newdir" is a directory of its own beside "NewDir", so creating it succeeds.
    EXPECT_TRUE(CreateDirectoryA("newdir", nullptr));
    EXPECT_TRUE(RemoveDirectoryA("newdir"));
    // After "newdir" is removed, "NEWDIR" can only resolve to "NewDir", and the current directory
    // reports that stored case.
    EXPECT_TRUE(SetCurrentDirectoryA("NEWDIR"));
    char buf[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    EXPECT_EQ(std::string(buf, n), dir_ + "/NewDir");
    // A buffer too small for the path gives back the size needed including the terminator, n + 1.
    EXPECT_EQ(GetCurrentDirectoryA(3, buf), n + 1);
    EXPECT_TRUE(SetCurrentDirectoryA(".."));
    // Removal, like DeleteFileA, looks only under the name given, so "newdir" is not found even
    // though "NewDir" exists.
    EXPECT_FALSE(RemoveDirectoryA("newdir"));
    EXPECT_TRUE(RemoveDirectoryA("NewDir"));
}

// A copy onto a disk that fills up fails and leaves the file that was there
// under the target's name, whole, and nothing else beside it.
TEST_F(FilesTest, ACopyOntoAFullDiskLeavesTheTargetAsItWas) {
    // The test is skipped where a 64 KiB disk cannot be mounted; disk.why() gives the reason.
    files_test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string target = disk.file("KEPT.DAT");
    std::ofstream(target) << "the file that was there";
    std::ofstream("big.dat") << std::string(256 * 1024, 'x');
    // Only 16 KiB is left free, less than the 256 KiB source, so the copy must run out of space
    // partway.
    ASSERT_TRUE(disk.fillLeaving(16 * 1024));
    EXPECT_FALSE(CopyFileA("big.dat", target.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    std::string kept;
    std::getline(std::ifstream(target), kept);
    EXPECT_EQ(kept, "the file that was there");
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(disk.path()))
        names.insert(e.path().filename().string());
    // ".filler" is what fillLeaving wrote; the set shows that the failed copy left no partial or
    // temporary file behind.
    EXPECT_EQ(names, (std::set<std::string>{".filler", "KEPT.DAT"}));
}

// A file is found in another case to be read or written into, but made,
// replaced, emptied or removed only under the name given: each such call
// names a file of its own, and the file of the other case stays as it was.
TEST_F(FilesTest, ANameInAnotherCaseIsAnotherFileToWrite) {
    struct Case {
        const char* what;
        std::function<BOOL()> call;
        DWORD error;  // 0: the call succeeds on a file of the name given
    };
    // Opens to write and closes; the open's error stays the last one.
    auto opened = [](DWORD creation) {
        const HANDLE h = CreateFileA("SITE.TQM", GENERIC_WRITE, 0, nullptr, creation, 0, nullptr);
        // The && skips CloseHandle when the open fails, so the error the open set stays the last
        // one.
        return h != INVALID_HANDLE_VALUE && CloseHandle(h);
    };
    const Case cases[] = {
        {"create", [&] { return BOOL(opened(CREATE_ALWAYS)); }, 0},
        {"open always", [&] { return BOOL(opened(OPEN_ALWAYS)); }, 0},
        {"truncate", [&] { return BOOL(opened(TRUNCATE_EXISTING)); }, ERROR_FILE_NOT_FOUND},
        {"copy over", [] { return CopyFileA("other.tqm", "SITE.TQM", FALSE); }, 0},
        {"move over",
         [] { return MoveFileExA("other.tqm", "SITE.TQM", MOVEFILE_REPLACE_EXISTING); }, 0},
        {"delete", [] { return DeleteFileA("SITE.TQM"); }, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same state: no "SITE.TQM", and "site.tqm" and "other.tqm" with
        // known contents.
        std::filesystem::remove("SITE.TQM");
        std::ofstream("site.tqm") << "data";
        std::ofstream("other.tqm") << "other";
        // Truncate and delete fail because "SITE.TQM" itself does not exist, even though
        // "site.tqm" does.
        EXPECT_EQ(c.call() != FALSE, c.error == 0);
        if (c.error != 0) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        // A successful call makes "SITE.TQM" as a separate entry, and "site.tqm" keeps "data" in
        // every case.
        EXPECT_EQ(std::filesystem::exists("SITE.TQM"), c.error == 0);
        std::string kept;
        std::getline(std::ifstream("site.tqm"), kept);
        EXPECT_EQ(kept, "data");
    }
}

// A name that is a link to a file not made yet: a create makes the file the
// link names, and the link stays.
TEST_F(FilesTest, ACreateThroughALinkMakesTheFileItNames) {
    std::filesystem::create_directory("store");
    // "link.tqm" is a link whose target does not exist yet.
    std::filesystem::create_symlink("store/site.tqm", "link.tqm");
    for (const DWORD creation : {CREATE_ALWAYS, OPEN_ALWAYS}) {
        // The target is removed before each creation mode, so each mode has to create it through
        // the link.
        std::filesystem::remove("store/site.tqm");
        const HANDLE h = CreateFileA("link.tqm", GENERIC_WRITE, 0, nullptr, creation, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << creation;
        DWORD n = 0;
        WriteFile(h, "data", 4, &n, nullptr);
        CloseHandle(h);
        EXPECT_TRUE(std::filesystem::is_symlink("link.tqm"));
        EXPECT_EQ(std::filesystem::file_size("store/site.tqm"), 4u);
    }
    // After the loop the link's target exists, so CREATE_NEW refuses the name.
    EXPECT_EQ(CreateFileA("link.tqm", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST_F(FilesTest, FullPathsAndDrives) {
    char buf[MAX_PATH];
    LPSTR part = nullptr;
    // ".." cancels "a" and "." is dropped, although neither "a" nor "b" exists; part points at the
    // last component inside buf.
    DWORD n = GetFullPathNameA("a\\..\\b\\.\\c.txt", sizeof buf, buf, &part);
    EXPECT_EQ(std::string(buf, n), dir_ + "/b/c.txt");
    EXPECT_STREQ(part, "c.txt");
    // Only "C:" is known as a fixed drive, and its volume reports a nonzero serial.
    EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveTypeA("Q:\\"), DRIVE_NO_ROOT_DIR);
    DWORD serial = 0;
    EXPECT_FALSE(GetVolumeInformationA("A:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(GetVolumeInformationA("C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    EXPECT_NE(serial, 0u);
}

TEST_F(FilesTest, SizesBeyondTwoGigabytesAreReportedWhole) {
    HANDLE h = CreateFileA("big.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // A high part of 1 with a low part of 16 sets the position to 2^32 + 16; writing one byte
    // makes the size 2^32 + 17, which is low 17 and high 1.
    LONG high = 1;  // 4 GiB + 16: a sparse file, nothing is written in between
    SetFilePointer(h, 16, &high, FILE_BEGIN);
    DWORD n = 0;
    WriteFile(h, "x", 1, &n, nullptr);
    DWORD sizeHigh = 0;
    EXPECT_EQ(GetFileSize(h, &sizeHigh), 17u);
    EXPECT_EQ(sizeHigh, 1u);
    // Without a high part the position does not fit: refused, not wrapped.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    CloseHandle(h);
    WIN32_FIND_DATAA data;
    // The find data must report the same 64-bit size in its two halves.
    HANDLE f = FindFirstFileA("big.bin", &data);
    EXPECT_EQ(data.nFileSizeHigh, 1u);
    EXPECT_EQ(data.nFileSizeLow, 17u);
    FindClose(f);
}

TEST(ErrorTexts, ComeFromTheSystemAndSurviveUnmappedErrors) {
    char buf[256];
    // ERROR_FILE_NOT_FOUND gets the system's text for a missing file or directory.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, buf,
                             sizeof buf, nullptr);
    EXPECT_EQ(std::string(buf, n), "No such file or directory");
    // An errno such as EXDEV still keeps its system text through errorFromErrno, and an unknown
    // code such as 99999 makes FormatMessageA return 0.
    DWORD code = errorFromErrno(EXDEV);
    EXPECT_EQ(systemErrorText(code), "Invalid cross-device link");
    EXPECT_EQ(
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, buf, sizeof buf, nullptr),
        0u);
}

}  // namespace
}  // namespace win

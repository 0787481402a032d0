#include "base/read_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/little_endian.h"
#include "files/disk_conditions.h"
#include "support/heap_watch.h"

namespace {

namespace fs = std::filesystem;

// Bytes no two neighbouring pages or huge pages share.
std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>((i * 7919 + i / 4096) % 251);
    return v;
}

constexpr base::ReadLimits kAnySize{1ull << 40};

class ReadFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pelk-read-file-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    // A file of holes: its size without a byte written.
    std::string sparse(const char* name, std::uintmax_t size) const {
        std::ofstream(file(name));
        fs::resize_file(file(name), size);
        return file(name);
    }
    fs::path dir_;
};

TEST_F(ReadFile, DeliversEveryByteOfFilesSmallAndLarge) {
    // Empty, one byte, past the read chunk, and across several huge pages at
    // an odd length.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536 + 3},
                             std::size_t{5 * 1024 * 1024 + 7}}) {
        const std::vector<std::uint8_t> want = pattern(size);
        ASSERT_TRUE(base::writeFile(file("f.bin"), want));
        base::ByteBuffer got;
        got.assign(3, 0xEE);  // what the buffer held before goes
        ASSERT_TRUE(base::readFile(file("f.bin"), got, kAnySize)) << size;
        EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end())) << size;
    }
}

// A name that stands for a pipe no one writes to, an endless device or a
// folder is refused at once: the pipe is never opened (its reader would wait
// for a writer), the device never read.
TEST_F(ReadFile, ANameThatIsNoPlainFileIsRefusedWithoutWaiting) {
    files_test::WatchedPipe pipe(file("pipe"));
    ASSERT_TRUE(pipe.made());
    fs::create_symlink("/dev/zero", file("zero"));
    struct Case {
        std::string path;
        const char* kind;
    } cases[] = {{file("pipe"), "a pipe"}, {file("zero"), "a device"}, {dir_.string(), "a folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        base::ByteBuffer got;
        const base::FileOutcome read = base::readFile(c.path, got, kAnySize);
        EXPECT_EQ(read.problem, base::FileProblem::NotPlainFile);
        EXPECT_EQ(read.why(), std::string("It is ") + c.kind + ", not a plain file");
        EXPECT_TRUE(got.empty());
    }
    EXPECT_FALSE(pipe.readerCame());
}

TEST_F(ReadFile, KeepsOnlyWhatAFileShorterThanItsSizeHolds) {
    // The system's files state a page as their size and hold a line.
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) GTEST_SKIP() << "no such file here";
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    base::ByteBuffer got;
    ASSERT_TRUE(base::readFile(path, got, kAnySize));
    EXPECT_EQ(std::string(got.begin(), got.end()), line + "\n");
    EXPECT_LT(static_cast<long long>(got.size()), static_cast<long long>(info.st_size));
}

TEST_F(ReadFile, AMissingFileCannotBeOpened) {
    base::ByteBuffer got;
    const base::FileOutcome read = base::readFile(file("missing"), got, kAnySize);
    EXPECT_EQ(read.problem, base::FileProblem::CannotOpen);
    EXPECT_EQ(read.why(), "No such file or directory");
}

// More than the reader can use: a file whose size says so is refused by its
// size, unread (a terabyte of holes would take hours); one of the system's
// own that states no size at all is read no further than the limit.
TEST_F(ReadFile, AFileLargerThanItsReaderCanUseIsRefused) {
    struct stat info {};
    const bool systemFile = ::stat("/proc/self/maps", &info) == 0 && info.st_size == 0;
    struct Case {
        std::string path;
        std::uint64_t limit;
    } cases[] = {{sparse("huge", 1ull << 40), 1ull << 20},
                 {sparse("just", (1ull << 20) + 1), 1ull << 20},
                 {systemFile ? "/proc/self/maps" : sparse("maps", 2000), 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        base::ByteBuffer got;
        const base::FileOutcome read = base::readFile(c.path, got, {c.limit});
        EXPECT_EQ(read.problem, base::FileProblem::TooLarge);
        EXPECT_EQ(read.limit, c.limit);
        EXPECT_TRUE(got.empty());
    }
    base::ByteBuffer got;
    EXPECT_EQ(base::readFile(sparse("fits", 1ull << 20), got, {1ull << 20}).problem,
              base::FileProblem::None);
    EXPECT_EQ(got.size(), 1ull << 20);
    EXPECT_EQ(base::FileOutcome({base::FileProblem::TooLarge, 0, {}, 1ull << 30}).why(),
              "It is larger than 1 GB, more than such a file holds");
}

// The reader's first look: the head alone is read and handed over (a file
// shorter than the head whole); a head the reader does not accept ends the
// reading there.
std::size_t headSeen;
bool startsWithPk(std::span<const std::uint8_t> head) {
    headSeen = head.size();
    return head.size() >= 2 && head[0] == 'P' && head[1] == 'K';
}

TEST_F(ReadFile, AHeadTheReaderDoesNotAcceptEndsTheReadingThere) {
    const base::ReadLimits limits{1ull << 40, 16, startsWithPk, "an archive"};
    base::ByteBuffer got;
    headSeen = 0;
    const base::FileOutcome holes = base::readFile(sparse("holes", 1ull << 36), got, limits);
    EXPECT_EQ(holes.problem, base::FileProblem::NotItsKind);
    EXPECT_EQ(holes.why(), "It is not an archive");
    EXPECT_EQ(headSeen, 16u);
    EXPECT_TRUE(got.empty());

    const std::vector<std::uint8_t> archive = {'P', 'K', 3,  4,  5,  6,  7,  8,  9,  10,
                                               11,  12,  13, 14, 15, 16, 17, 18, 19, 20};
    for (const std::size_t size : {std::size_t{3}, archive.size()}) {
        ASSERT_TRUE(base::writeFile(file("a.zip"), std::span(archive).first(size)));
        EXPECT_TRUE(base::readFile(file("a.zip"), got, limits)) << size;
        EXPECT_EQ(headSeen, std::min<std::size_t>(size, 16));
        EXPECT_TRUE(std::equal(got.begin(), got.end(), archive.begin(), archive.begin() + size));
    }
}

// A bound costs no more than the read: the file's bytes are held once, in
// storage of the file's size, also when its reader looks at its head first
// and when the file is a huge page long to the byte; only a few pages more
// for the look past its end.
TEST_F(ReadFile, HoldsAFileInStorageOfItsSizeOnce) {
    const base::ReadLimits withHead{1ull << 40, 16, startsWithPk, "an archive"};
    struct Case {
        std::size_t size;
        const base::ReadLimits* limits;
    } cases[] = {{(5u << 20) + 7, &kAnySize}, {2u << 20, &kAnySize}, {(3u << 20) + 1, &withHead}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<std::uint8_t> bytes = pattern(c.size);
        bytes[0] = 'P', bytes[1] = 'K';
        ASSERT_TRUE(base::writeFile(file("f.bin"), bytes));
        base::ByteBuffer got;
        const test_support::HeapWatch heap;
        if (!heap.counting()) GTEST_SKIP() << "no heap counts without the address sanitizer";
        ASSERT_TRUE(base::readFile(file("f.bin"), got, *c.limits));
        EXPECT_EQ(got.size(), c.size);
        EXPECT_EQ(got.capacity(), c.size);
        EXPECT_LE(heap.peakGrowth(), static_cast<std::int64_t>(c.size + (64u << 10)));
    }
}

}  // namespace

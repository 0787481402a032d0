#include "base/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>

#include "base/bulk_pages.h"
#include "base/system_path.h"

namespace base {

namespace {

const char* kindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "something other";
}

int refused(FileOutcome& outcome, const struct stat& st) {
    outcome.problem = FileProblem::NotPlainFile;
    outcome.kind = kindOf(st);
    return -1;
}

std::string sizeText(std::uint64_t bytes) {
    struct Unit {
        std::uint64_t size;
        const char* name;
    };
    for (const Unit u : {Unit{1ull << 30, " GB"}, Unit{1ull << 20, " MB"}, Unit{1ull << 10, " KB"}})
        if (bytes >= u.size && bytes % u.size == 0) return std::to_string(bytes / u.size) + u.name;
    return std::to_string(bytes) + " bytes";
}

// Some bytes at `data`: how many (0 at the end of the file), or -1 after an
// error, which `outcome` then names.
ssize_t readSome(int fd, std::uint8_t* data, std::size_t size, FileOutcome& outcome) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        outcome.problem = FileProblem::CannotRead;
        outcome.error = errno;
        return -1;
    }
}

}  // namespace

std::string FileOutcome::why() const {
    switch (problem) {
        case FileProblem::None:
            return {};
        case FileProblem::CannotOpen:
        case FileProblem::CannotRead:
            return std::strerror(error);
        case FileProblem::NotPlainFile:
            return "It is " + kind + ", not a plain file";
        case FileProblem::TooLarge:
            return "It is larger than " + sizeText(limit) + ", more than such a file holds";
        case FileProblem::NotItsKind:
            return "It is not " + kind;
        case FileProblem::NoMemory:
            return "There is not memory enough to read it";
    }
    return {};
}

std::string specialFileKind(const std::string& systemPath) {
    struct stat st {};
    if (::stat(systemPath.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return kindOf(st);
}

int openPlainFile(const std::string& systemPath, int flags, FileOutcome& outcome, mode_t mode) {
    outcome = FileOutcome{};
    struct stat st {};
    // Seen before the open, a pipe or a device is not even opened: opening
    // is what a pipe's writer waits for, and some devices act on it.
    if (::stat(systemPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refused(outcome, st);
    const int fd = ::open(systemPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        outcome.problem = FileProblem::CannotOpen;
        outcome.error = errno;
        return -1;
    }
    // The name may have come to stand for something else since.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(outcome, st);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

FileOutcome FileReader::open(const std::string& path, const ReadLimits& limits) {
    if (fd_ >= 0) ::close(fd_);
    size_ = taken_ = 0;
    head_.clear();
    headDelivered_ = 0;
    fd_ = openPlainFile(systemPath(path, NameUse::Read), O_RDONLY, outcome_);
    if (fd_ < 0) return outcome_;
    struct stat info {};
    ::fstat(fd_, &info);
    size_ = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    largest_ = limits.largest;
    if (size_ > largest_) {
        outcome_.problem = FileProblem::TooLarge;
        outcome_.limit = largest_;
        return outcome_;
    }
    if (!limits.headFits) return outcome_;
    // The head first, in storage of its own size: a file refused by its head
    // takes no more.
    try {
        head_.resize(limits.headSize);
    } catch (const std::bad_alloc&) {
        outcome_.problem = FileProblem::NoMemory;
        return outcome_;
    }
    std::size_t held = 0;
    while (held < head_.size()) {
        const ssize_t n = readSome(fd_, head_.data() + held, head_.size() - held, outcome_);
        if (n < 0) return outcome_;
        if (n == 0) break;
        held += static_cast<std::size_t>(n);
    }
    head_.resize(held);
    taken_ = held;
    if (!limits.headFits(head_)) {
        outcome_.problem = FileProblem::NotItsKind;
        outcome_.kind = limits.kind;
    }
    return outcome_;
}

std::size_t FileReader::read(std::uint8_t* data, std::size_t size) {
    if (fd_ < 0 || !outcome_ || size == 0) return 0;
    if (headDelivered_ < head_.size()) {
        const std::size_t n = std::min(size, head_.size() - headDelivered_);
        std::memcpy(data, head_.data() + headDelivered_, n);
        headDelivered_ += n;
        return n;
    }
    // No further than a byte past the limit: that byte says the file is
    // larger than its reader can use.
    const std::uint64_t room = taken_ < largest_ ? largest_ - taken_ : 0;
    const std::size_t want = room < size ? static_cast<std::size_t>(room) + 1 : size;
    const ssize_t n = readSome(fd_, data, want, outcome_);
    if (n <= 0) return 0;
    taken_ += static_cast<std::uint64_t>(n);
    if (taken_ > largest_) {
        outcome_.problem = FileProblem::TooLarge;
        outcome_.limit = largest_;
        return 0;
    }
    return static_cast<std::size_t>(n);
}

FileOutcome readFile(const std::string& path, ByteBuffer& out, const ReadLimits& limits) {
    ByteBuffer().swap(out);
    FileReader file;
    FileOutcome outcome = file.open(path, limits);
    if (!outcome) return outcome;
    try {
        // Storage of the file's size, taken once: nothing of it is zeroed,
        // copied or grown while the file is read into it. Its pages are asked
        // for at once: a large file read page by page spends most of its time
        // fetching pages.
        const auto size = static_cast<std::size_t>(file.statedSize());
        out.reserve(size);
        preparePages(out.data(), size);
        out.resize(size);
        std::size_t held = 0;
        while (held < size) {
            const std::size_t n = file.read(out.data() + held, size - held);
            if (n == 0) break;
            held += n;
        }
        out.resize(held);
        // Whatever the size did not tell: a file still growing, one of the
        // system's own that states no size. Looked for in a piece of its own,
        // so that the file that ends where its size said (nearly every one)
        // costs one read more and no storage.
        std::array<std::uint8_t, 65536> piece;
        while (const std::size_t n = file.read(piece.data(), piece.size()))
            out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
        outcome = file.outcome();
        if (outcome) return outcome;
    } catch (const std::bad_alloc&) {
        outcome.problem = FileProblem::NoMemory;
    }
    ByteBuffer().swap(out);
    return outcome;
}

}  // namespace base

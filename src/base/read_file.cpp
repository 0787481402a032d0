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

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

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

// Reads until `want` bytes are held or the file ends, into the storage `out`
// already has; false on an error.
bool fill(int fd, ByteBuffer& out, std::size_t want, FileOutcome& outcome) {
    std::size_t held = out.size();
    if (held < want) out.resize(want);
    while (held < want) {
        const ssize_t n = readSome(fd, out.data() + held, want - held, outcome);
        if (n < 0) return false;
        if (n == 0) break;
        held += static_cast<std::size_t>(n);
    }
    out.resize(held);
    return true;
}

// Whatever the size did not tell: a file still growing, one of the system's
// own that states no size. Looked for in a piece of its own, so that the
// file that ends where its size said (nearly every one) costs one read more
// and no storage; read no further than the limit.
bool readBeyond(int fd, ByteBuffer& out, const ReadLimits& limits, FileOutcome& outcome) {
    std::array<std::uint8_t, 65536> piece;
    for (;;) {
        const std::uint64_t room = limits.largest + 1 - out.size();
        const ssize_t n =
            readSome(fd, piece.data(), std::min<std::uint64_t>(room, piece.size()), outcome);
        if (n < 0) return false;
        if (n == 0) return true;
        out.insert(out.end(), piece.begin(), piece.begin() + n);
        if (out.size() > limits.largest) {
            outcome.problem = FileProblem::TooLarge;
            outcome.limit = limits.largest;
            return false;
        }
    }
}

// The head the reader looks at first; false when it is not the reader's.
bool readHead(int fd, ByteBuffer& out, const ReadLimits& limits, FileOutcome& outcome) {
    if (!fill(fd, out, limits.headSize, outcome)) return false;
    if (limits.headFits(out)) return true;
    outcome.problem = FileProblem::NotItsKind;
    outcome.kind = limits.kind;
    return false;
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

FileOutcome readFile(const std::string& path, ByteBuffer& out, const ReadLimits& limits) {
    ByteBuffer().swap(out);
    FileOutcome outcome;
    const Descriptor file{openPlainFile(systemPath(path, NameUse::Read), O_RDONLY, outcome)};
    if (file.fd < 0) return outcome;
    struct stat info {};
    ::fstat(file.fd, &info);
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    if (size > limits.largest) {
        outcome.problem = FileProblem::TooLarge;
        outcome.limit = limits.largest;
        return outcome;
    }
    try {
        // The head first, in storage of its own size: a file refused by its
        // head takes no more.
        if (limits.headFits) out.reserve(limits.headSize);
        if (!limits.headFits || readHead(file.fd, out, limits, outcome)) {
            // Then storage of the file's size, taken once: nothing of it is
            // zeroed, copied or grown while the file is read into it. Its
            // pages are asked for at once: a large database read page by page
            // spends most of its time fetching pages.
            out.reserve(static_cast<std::size_t>(size));
            if (size > out.size()) preparePages(out.data() + out.size(), size - out.size());
            if (fill(file.fd, out, static_cast<std::size_t>(size), outcome) &&
                readBeyond(file.fd, out, limits, outcome))
                return outcome;
        }
    } catch (const std::bad_alloc&) {
        outcome.problem = FileProblem::NoMemory;
    }
    ByteBuffer().swap(out);
    return outcome;
}

}  // namespace base

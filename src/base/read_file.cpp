#include "base/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Reads until `want` bytes are held or the file ends; false on an error.
bool fill(int fd, ByteBuffer& out, std::size_t want, FileOutcome& outcome) {
    std::size_t held = out.size();
    if (held < want) out.resize(want);
    while (held < want) {
        const ssize_t n = ::read(fd, out.data() + held, want - held);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            outcome.problem = FileProblem::CannotRead;
            outcome.error = errno;
            return false;
        }
        if (n == 0) break;
        held += static_cast<std::size_t>(n);
    }
    out.resize(held);
    return true;
}

// The whole file after the head, no further than the limit.
bool readRest(int fd, std::size_t size, ByteBuffer& out, const ReadLimits& limits,
              FileOutcome& outcome) {
    if (!fill(fd, out, std::max(size, out.size()), outcome)) return false;
    // Whatever the size did not tell: a file still growing, one of the
    // system's own that states no size.
    for (;;) {
        const std::size_t held = out.size();
        if (held > limits.largest) {
            outcome.problem = FileProblem::TooLarge;
            outcome.limit = limits.largest;
            return false;
        }
        const std::size_t step = std::max<std::size_t>(65536, held / 2);
        const std::size_t want = held + std::min<std::uint64_t>(step, limits.largest + 1 - held);
        if (!fill(fd, out, want, outcome)) return false;
        if (out.size() < want) return true;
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

FileOutcome readFile(const std::string& path, ByteBuffer& out, const ReadLimits& limits) {
    out.clear();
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
        bool read = true;
        if (limits.headFits) {
            read = fill(file.fd, out, limits.headSize, outcome);
            if (read && !limits.headFits(out)) {
                outcome.problem = FileProblem::NotItsKind;
                outcome.kind = limits.kind;
                read = false;
            }
        }
        // The rest straight into storage of the file's size, its pages asked
        // for at once: a large database read by growing the buffer chunk by
        // chunk spends most of its time copying, and one read page by page
        // most of it fetching pages.
        if (read && size > out.size()) {
            const std::size_t held = out.size();
            out.resize(static_cast<std::size_t>(size));
            preparePages(out.data(), out.size());
            out.resize(held);
        }
        if (read && readRest(file.fd, static_cast<std::size_t>(size), out, limits, outcome))
            return outcome;
    } catch (const std::bad_alloc&) {
        outcome.problem = FileProblem::NoMemory;
    }
    ByteBuffer().swap(out);
    return outcome;
}

}  // namespace base

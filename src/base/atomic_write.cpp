#include "base/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/cp1252.h"
#include "base/read_file.h"
#include "base/system_path.h"

namespace base {

namespace {

// The permissions a newly created file would get, or those of the file being
// replaced, so that the rename does not change them.
mode_t permissionsFor(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The hidden temporary beside a target: ".NAME.XXXXXX", or with the target's
// extension kept at its end. The name is cut so that the temporary's name
// stays within the system's limit however long the target's own name is.
std::string temporaryPattern(const std::string& target, bool keepExtension) {
    const std::filesystem::path path(target);
    const std::string ext = keepExtension ? path.extension().string() : std::string();
    std::string name = keepExtension ? path.stem().string() : path.filename().string();
    const std::string tail = ".XXXXXX" + ext;
    const std::size_t room = NAME_MAX - 1 - std::min<std::size_t>(tail.size(), NAME_MAX - 1);
    if (name.size() > room) name.resize(room);
    return folderOf(target) + "/." + name + tail;
}

// A name of the system as the program shows it, for the caller's message.
std::string shown(const std::string& systemName) {
    return base::fileNameFromSystem(systemName);
}

AtomicWriteResult failure(AtomicWriteResult r, const std::string& what) {
    r.ok = false;
    r.error = what + ": " + std::strerror(errno);
    return r;
}

// A link is followed, so that the file it names is replaced and the link stays.
std::string targetOf(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    auto target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

// Why the file at the path may not be replaced, or nothing. A file the
// user may not write is kept, though its folder would allow the rename: its
// protection is the user's choice to keep it. A pipe, a device or a folder
// is no file of the program's to put a file in place of.
std::string whyKept(const std::string& path) {
    if (const std::string kind = specialFileKind(path); !kind.empty())
        return "cannot write " + shown(path) + ": it is " + kind + ", not a plain file";
    if (::faccessat(AT_FDCWD, path.c_str(), F_OK, 0) != 0) return {};
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return {};
    return "cannot write " + shown(path) + ": " + std::strerror(EACCES);
}

}  // namespace

AtomicWriteResult writeFileAtomically(const std::string& linkOrPath,
                                      std::span<const std::uint8_t> data) {
    AtomicWriteResult r;
    const std::string path = targetOf(systemPath(linkOrPath, NameUse::Write));
    if (r.error = whyKept(path); !r.error.empty()) return r;
    std::string pattern = temporaryPattern(path, false);
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return failure(r, "cannot create a temporary file beside " + shown(path));
    const std::string temp = pattern;
    r.created = true;
    ::fchmod(fd, permissionsFor(path));

    while (r.bytesWritten < data.size()) {
        ssize_t n = ::write(fd, data.data() + r.bytesWritten, data.size() - r.bytesWritten);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            r = failure(r, "cannot write " + shown(path));
            ::close(fd);
            ::unlink(temp.c_str());
            return r;
        }
        r.bytesWritten += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        r = failure(r, "cannot write " + shown(path));
        ::unlink(temp.c_str());
        return r;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        r = failure(r, "cannot replace " + shown(path));
        ::unlink(temp.c_str());
        return r;
    }
    r.ok = true;
    return r;
}

AtomicWriteResult writeFileAtomically(const std::string& path, std::string_view text) {
    return writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

StagedFile stageFile(const std::string& linkOrPath) {
    StagedFile f;
    f.target = targetOf(systemPath(linkOrPath, NameUse::Write));
    if (f.error = whyKept(f.target); !f.error.empty()) return f;
    const std::string ext = std::filesystem::path(f.target).extension().string();
    std::string pattern = temporaryPattern(f.target, true);
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(ext.size()));
    if (fd < 0) {
        f.error =
            "cannot write in the folder " + shown(folderOf(f.target)) + ": " + std::strerror(errno);
        return f;
    }
    ::fchmod(fd, permissionsFor(f.target));
    ::close(fd);
    f.temp = pattern;
    return f;
}

bool commitStagedFile(StagedFile& f, EmptyFile empty) {
    if (f.temp.empty()) return false;
    struct stat st;
    if (::stat(f.temp.c_str(), &st) != 0 ||
        (st.st_size == 0 && empty == EmptyFile::NothingWritten)) {
        f.error = "nothing was written to " + shown(f.target);
        ::unlink(f.temp.c_str());
        return false;
    }
    if (std::rename(f.temp.c_str(), f.target.c_str()) != 0) {
        f = StagedFile{f.target, f.temp,
                       "cannot replace " + shown(f.target) + ": " + std::strerror(errno)};
        ::unlink(f.temp.c_str());
        return false;
    }
    return true;
}

void discardStagedFile(const StagedFile& f) {
    if (!f.temp.empty()) ::unlink(f.temp.c_str());
}

}  // namespace base

#include "base/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

#include "base/cp1252.h"
#include "base/file_name_field.h"
#include "base/read_file.h"
#include "base/system_path.h"

namespace base {

// The folder of the file being replaced, held open: the temporary file is
// made, renamed and removed by its own name in it, so that its path, longer
// than the file's, never meets the system's limit on a whole path.
class OpenFolder {
  public:
    explicit OpenFolder(const std::string& path)
        : fd(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (fd >= 0) ::close(fd);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    const int fd;
};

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

// Gives the new file what the file it replaces has: its owner and group (a
// colleague's file in a shared folder stays theirs, as does any file the
// program replaces when run as root) where the system allows it, else the
// group alone where the writer belongs to it; then its permissions, which a
// change of owner may have narrowed.
void takeOwnerOf(int fd, const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    ::fchmod(fd, permissionsFor(path));
}

std::string folderOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string nameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

constexpr std::string_view kRandomPart = "XXXXXX";

// Only a name's plain characters: the temporary file's name reads the same
// to the system and to a writer that takes it for one of the program's.
std::string plainCharacters(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')
            out += c;
    return out;
}

// The hidden temporary beside a target: ".NAME.XXXXXX", or with the target's
// extension kept at its end. The name is cut so that the temporary's name
// stays within the system's limit however long the target's own name is.
std::string temporaryName(const std::string& target, const std::string& extension) {
    const std::filesystem::path path(target);
    std::string name =
        plainCharacters(extension.empty() ? path.filename().string() : path.stem().string());
    const std::string tail = "." + std::string(kRandomPart) + extension;
    const std::size_t room = NAME_MAX - 1 - std::min<std::size_t>(tail.size(), NAME_MAX - 1);
    if (name.size() > room) name.resize(room);
    return "." + name + tail;
}

// Makes a new file in the folder under NAME with its random part replaced
// by characters no file there has yet; the descriptor, or -1 with errno set.
int createUnique(const OpenFolder& folder, std::string& name, std::size_t extensionSize) {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    if (folder.fd < 0) return -1;
    const std::size_t at = name.size() - extensionSize - kRandomPart.size();
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = 0; i < kRandomPart.size(); ++i)
            name[at + i] = kLetters[random() % kLetters.size()];
        const int fd =
            ::openat(folder.fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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

// The file a name stands for: a link is followed, link by link, to the file
// it names, made yet or not, so that this file is written and the link
// stays. Empty for links that lead round in a circle.
std::string targetOf(const std::string& path) {
    constexpr int kMostLinks = 40;  // as many as the system follows
    std::string at = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n < 0) return at;
        to.resize(static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : folderOf(at) + "/" + to;
    }
    errno = ELOOP;
    return {};
}

// The file holdFile named, by the path of the system that reached it, and
// why another writer may not replace it.
struct Held {
    std::string path, why;
};
Held& held() {
    static Held h;
    return h;
}

// Whether the path names the held file: the same file on the disk (its
// device and inode), by whatever name. A held file since removed holds
// nothing, whatever file later takes its inode.
bool isHeldFile(const std::string& path) {
    const Held& h = held();
    if (h.path.empty()) return false;
    struct stat a, b;
    if (::stat(path.c_str(), &a) != 0 || ::stat(h.path.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why the file at the path may not be replaced, or nothing. A file the
// user may not write is kept, though its folder would allow the rename: its
// protection is the user's choice to keep it (READ_ONLY is then set). A
// pipe, a device or a folder is no file of the program's to put a file in
// place of. The held file is its own writer's only.
std::string whyKept(const std::string& name, const std::string& path, bool& readOnly,
                    HeldFile heldFile = HeldFile::Refused) {
    readOnly = false;
    if (path.empty()) return "cannot write " + name + ": " + std::strerror(ELOOP);
    if (const std::string kind = specialFileKind(path); !kind.empty())
        return "cannot write " + shown(path) + ": it is " + kind + ", not a plain file";
    if (heldFile == HeldFile::Refused && isHeldFile(path))
        return "cannot write " + shown(path) + ": " + held().why;
    if (::faccessat(AT_FDCWD, path.c_str(), F_OK, 0) != 0) return {};
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return {};
    readOnly = true;
    return "cannot write " + shown(path) + ": " + std::strerror(EACCES);
}

// A name a writer can open the temporary file by: its path, or, where that
// is longer than the system takes, its path through the open folder.
std::string reachableName(const OpenFolder& folder, const std::string& folderPath,
                          const std::string& name) {
    const std::string path = folderPath + "/" + name;
    if (path.size() <= kLongestPath) return path;
    return "/proc/self/fd/" + std::to_string(folder.fd) + "/" + name;
}

}  // namespace

void holdFile(const std::string& path, const std::string& why) {
    // The file the name reaches as a reader finds it: another case of its
    // letters, or its letters in the program's spelling, name it too.
    held() = {path.empty() ? std::string() : systemPath(path, NameUse::Read), why};
}

AtomicWriteResult writeFileAtomically(const std::string& linkOrPath, std::span<const std::uint8_t> data,
                                      HeldFile heldFile) {
    AtomicWriteResult r;
    const std::string path = targetOf(systemPath(linkOrPath, NameUse::Write));
    if (r.error = whyKept(linkOrPath, path, r.readOnly, heldFile); !r.error.empty()) return r;
    const OpenFolder folder(folderOf(path));
    std::string temp = temporaryName(path, "");
    const int fd = createUnique(folder, temp, 0);
    if (fd < 0) return failure(r, "cannot create a temporary file beside " + shown(path));
    r.created = true;
    takeOwnerOf(fd, path);

    while (r.bytesWritten < data.size()) {
        ssize_t n = ::write(fd, data.data() + r.bytesWritten, data.size() - r.bytesWritten);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            r = failure(r, "cannot write " + shown(path));
            ::close(fd);
            ::unlinkat(folder.fd, temp.c_str(), 0);
            return r;
        }
        r.bytesWritten += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        r = failure(r, "cannot write " + shown(path));
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return r;
    }
    if (::renameat(folder.fd, temp.c_str(), folder.fd, nameOf(path).c_str()) != 0) {
        r = failure(r, "cannot replace " + shown(path));
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return r;
    }
    r.ok = true;
    return r;
}

AtomicWriteResult writeFileAtomically(const std::string& path, std::string_view text, HeldFile heldFile) {
    return writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), heldFile);
}

StagedFile stageFile(const std::string& linkOrPath) {
    StagedFile f;
    f.target = targetOf(systemPath(linkOrPath, NameUse::Write));
    bool readOnly = false;
    if (f.error = whyKept(linkOrPath, f.target, readOnly); !f.error.empty()) return f;
    const std::string extension = std::filesystem::path(f.target).extension().string();
    const std::string kept = plainCharacters(extension) == extension ? extension : std::string();
    auto folder = std::make_shared<const OpenFolder>(folderOf(f.target));
    std::string name = temporaryName(f.target, kept);
    const int fd = createUnique(*folder, name, kept.size());
    if (fd < 0) {
        f.error =
            "cannot write in the folder " + shown(folderOf(f.target)) + ": " + std::strerror(errno);
        return f;
    }
    ::fchmod(fd, permissionsFor(f.target));
    ::close(fd);
    f.temp = reachableName(*folder, folderOf(f.target), name);
    f.tempName = name;
    f.folder = std::move(folder);
    return f;
}

bool commitStagedFile(StagedFile& f, EmptyFile empty) {
    if (f.temp.empty()) return false;
    const int dir = f.folder->fd;
    const int fd = ::openat(dir, f.tempName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_size == 0 && empty == EmptyFile::NothingWritten)) {
        if (fd >= 0) ::close(fd);
        f.error = "nothing was written to " + shown(f.target);
        ::unlinkat(dir, f.tempName.c_str(), 0);
        return false;
    }
    // On the disk before it takes the earlier file's place: a crash after
    // the rename must not leave an empty file under the user's name.
    takeOwnerOf(fd, f.target);
    if (::fsync(fd) != 0) {
        f.error = "cannot write " + shown(f.target) + ": " + std::strerror(errno);
        ::close(fd);
        ::unlinkat(dir, f.tempName.c_str(), 0);
        return false;
    }
    ::close(fd);
    if (::renameat(dir, f.tempName.c_str(), dir, nameOf(f.target).c_str()) != 0) {
        f.error = "cannot replace " + shown(f.target) + ": " + std::strerror(errno);
        ::unlinkat(dir, f.tempName.c_str(), 0);
        return false;
    }
    return true;
}

void discardStagedFile(const StagedFile& f) {
    if (!f.temp.empty()) ::unlinkat(f.folder->fd, f.tempName.c_str(), 0);
}

}  // namespace base

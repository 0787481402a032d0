/*
 * Implements Windows-style file, folder, volume and time calls on top of POSIX. CreateFileA
 * resolves a name through base::systemPath, checks it against the FileObjects listed by
 * detail::openFiles, opens it with base::openPlainFile and registers a FileObject holding the
 * descriptor, access, share mode, device and inode through detail::addObject. ReadFile, WriteFile,
 * SetFilePointer, GetFileSize and the file-time calls find that object again with
 * detail::findFile, and CloseHandle removes it. The open-file list is the shared state: both the
 * sharing checks and DeleteFileA consult it. Failures are reported through SetLastError, with
 * errno values translated by setLastErrorFromErrno, and the FILETIME helpers serve both the
 * stat-based queries and the time conversion calls.
 */
#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/atomic_write.h"
#include "base/cp1252.h"
#include "base/read_file.h"
#include "base/system_path.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/kernel_objects.h"

namespace win {
namespace {

using detail::FileObject;

// Two opens clash when either one asks for an access that the other's share mode withholds, so the
// test runs in both directions. Example: an open handle shared only with FILE_SHARE_READ and a new
// request for GENERIC_WRITE fails at the second test.
bool conflicts(const FileObject& open, DWORD access, DWORD share) {
    if ((access & GENERIC_READ) && !(open.share & FILE_SHARE_READ)) return true;
    if ((access & GENERIC_WRITE) && !(open.share & FILE_SHARE_WRITE)) return true;
    if ((open.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return true;
    if ((open.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return true;
    return false;
}

bool sharingViolation(const struct stat& st, DWORD access, DWORD share) {
    // Files are matched by device and inode, not by name, so a hard link or another spelling of
    // the same file counts as the same open file.
    for (const FileObject* f : detail::openFiles())
        if (f->device == st.st_dev && f->inode == st.st_ino && conflicts(*f, access, share))
            return true;
    return false;
}

bool openWithoutDeleteShare(const struct stat& st) {
    // Any open handle on the same file whose share mode lacks FILE_SHARE_DELETE is enough to block
    // a delete.
    for (const FileObject* f : detail::openFiles())
        if (f->device == st.st_dev && f->inode == st.st_ino && !(f->share & FILE_SHARE_DELETE))
            return true;
    return false;
}

// Sets the last error and returns FALSE, so callers can fail in one statement.
BOOL fail(DWORD code) {
    SetLastError(code);
    return FALSE;
}

BOOL failErrno() {
    setLastErrorFromErrno(errno);
    return FALSE;
}

// A NotPlainFile outcome (a pipe or a device) becomes ERROR_BAD_FILE_TYPE. Any other outcome uses
// the errno recorded in the outcome, not the current errno.
BOOL failOpen(const base::FileOutcome& opened) {
    if (opened.problem == base::FileProblem::NotPlainFile) return fail(ERROR_BAD_FILE_TYPE);
    setLastErrorFromErrno(opened.error);
    return FALSE;
}

// Missing files and missing folders answer differently, as the callers test.
DWORD missingCode(const std::string& path) {
    // Only the parent is tested. A name with no slash, an empty name, or a name directly under "/"
    // gives ERROR_FILE_NOT_FOUND. Otherwise a parent that is missing or not a folder gives
    // ERROR_PATH_NOT_FOUND. Example: "/a/b/c" with /a/b missing gives PATH_NOT_FOUND, while a
    // missing c inside an existing /a/b gives FILE_NOT_FOUND.
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
    struct stat st;
    if (::stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ERROR_PATH_NOT_FOUND;
    return ERROR_FILE_NOT_FOUND;
}

// The Unix epoch expressed as a FILETIME count of 100-nanosecond ticks; adding it turns Unix time
// into FILETIME ticks.
constexpr std::int64_t kUnixEpochIn100ns = 116444736000000000LL;

// The result is seconds times 10,000,000 plus nanoseconds divided by 100, split into a low and a
// high 32-bit half; any part below 100 ns is dropped. Example: tv_sec 1 and tv_nsec 500 give the
// epoch plus 10,000,005 ticks.
FILETIME toFileTime(const timespec& ts) {
    std::int64_t v =
        kUnixEpochIn100ns + static_cast<std::int64_t>(ts.tv_sec) * 10000000LL + ts.tv_nsec / 100;
    return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(v >> 32)};
}

// Rejoins the two halves into one 64-bit tick count, reversing the split done in toFileTime.
std::int64_t fileTimeValue(const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                     t.dwLowDateTime);
}

// Example: a FILETIME that is the epoch plus 15,000,001 ticks gives tv_sec 1 and tv_nsec
// 500,000,100.
timespec toTimespec(const FILETIME& t) {
    std::int64_t v = fileTimeValue(t) - kUnixEpochIn100ns;
    timespec ts;
    ts.tv_sec = static_cast<time_t>(v / 10000000LL);
    ts.tv_nsec = static_cast<long>((v % 10000000LL) * 100);
    return ts;
}

// Copies in 64 KiB chunks until read returns 0. Each chunk is written in a loop because write may
// take fewer bytes than it is given, and EINTR retries the interrupted call. On any other error it
// returns false and leaves errno for the caller, which CopyFileA reads right away.
bool copyContents(int in, int out) {
    std::vector<char> buf(1 << 16);
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

// Turns a null name into an empty string so that it can be handed to base::systemPath like any
// other name.
std::string nameOrEmpty(LPCSTR name) {
    return name ? std::string(name) : std::string();
}

// A drive root ("C:", "C:\\"): the volume calls answer for the one file
// system there is. Only they take one; in a file name a ":" is a character
// of the name.
bool isDriveRoot(std::string_view r) {
    // The shape must be two characters, or three ending in either kind of slash, with a letter
    // followed by a colon. Example: "c:/" and "C:" match; "C:x" and "1:" do not.
    const bool shape = r.size() == 2 || (r.size() == 3 && (r[2] == '\\' || r[2] == '/'));
    return shape && r[1] == ':' && std::isalpha(static_cast<unsigned char>(r[0]));
}

// The folder a volume call asks about; `none` when it names none.
std::string volumePath(LPCSTR root, const char* none) {
    // A null root gives the fallback, a drive root maps to "/", and a name that resolves to an
    // empty path also gives the fallback.
    if (!root) return none;
    if (isDriveRoot(root)) return "/";
    std::string path = base::systemPath(root, base::NameUse::Read);
    return path.empty() ? none : path;
}

}  // namespace

namespace detail {
// A folder gets DIRECTORY and anything else gets ARCHIVE. READONLY is set when the owner-write bit
// is clear. HIDDEN marks dot-names: the size test excludes "." and the comparison excludes "..".
// Example: ".cfg" is hidden, "." is not.
DWORD attributesOf(const struct stat& st, std::string_view name) {
    DWORD a = 0;
    if (S_ISDIR(st.st_mode))
        a |= FILE_ATTRIBUTE_DIRECTORY;
    else
        a |= FILE_ATTRIBUTE_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0) a |= FILE_ATTRIBUTE_READONLY;
    if (name.size() > 1 && name[0] == '.' && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
    return a;
}
FILETIME lastWriteTime(const struct stat& st) {
    return toFileTime(st.st_mtim);
}
FILETIME lastAccessTime(const struct stat& st) {
    return toFileTime(st.st_atim);
}
// The status-change time; GetFileTime reports it in the creation slot.
FILETIME changeTime(const struct stat& st) {
    return toFileTime(st.st_ctim);
}
}  // namespace detail

// Checks run in a fixed order: the name, the disposition range, a folder, an existing file under
// CREATE_NEW, a missing file under OPEN_EXISTING or TRUNCATE_EXISTING, and sharing. All of them
// run before anything is opened, so a refused call creates and truncates nothing.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES*, DWORD creation,
                   DWORD, HANDLE) {
    // A null or empty name gives ERROR_PATH_NOT_FOUND.
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // The disposition must lie in the range CREATE_NEW to TRUNCATE_EXISTING (1 to 5).
    if (creation < CREATE_NEW || creation > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // A call that may make or empty the file names only the file of the
    // name given, never one of another case; an existing file opened as it
    // is, to read or to write into, is found as a read finds it.
    const bool making = creation != OPEN_EXISTING;
    // Every disposition except OPEN_EXISTING resolves the name for writing, including OPEN_ALWAYS
    // and TRUNCATE_EXISTING.
    std::string path = base::systemPath(name, making ? base::NameUse::Write : base::NameUse::Read);
    struct stat st;
    // stat follows links, so a link whose target is missing counts as not present.
    bool present = ::stat(path.c_str(), &st) == 0;
    if (present && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (present && creation == CREATE_NEW) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    // missingCode lets a missing folder answer differently from a missing file.
    if (!present && (creation == OPEN_EXISTING || creation == TRUNCATE_EXISTING)) {
        SetLastError(missingCode(path));
        return INVALID_HANDLE_VALUE;
    }
    // Sharing is checked only for a file that exists; one about to be made has no other opens.
    if (present && sharingViolation(st, access, shareMode)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    int flags = 0;
    bool wantRead = (access & GENERIC_READ) != 0;
    bool wantWrite = (access & GENERIC_WRITE) != 0;
    // Both access bits give O_RDWR, write alone gives O_WRONLY, and anything else, including an
    // access of 0, gives O_RDONLY.
    flags |= wantRead && wantWrite ? O_RDWR : wantWrite ? O_WRONLY : O_RDONLY;
    // A link to a file not made yet makes that file; only CREATE_NEW wants
    // the name itself free.
    if (!present) flags |= O_CREAT | (creation == CREATE_NEW ? O_EXCL : 0);
    // Truncation applies only to an existing file; a file created here is empty already.
    if (present && (creation == CREATE_ALWAYS || creation == TRUNCATE_EXISTING)) flags |= O_TRUNC;
    // A pipe or a device is refused, never waited on.
    base::FileOutcome opened;
    // 0666 is the mode handed over for a newly created file.
    int fd = base::openPlainFile(path, flags, opened, 0666);
    if (fd < 0) {
        // ENOENT, for example a missing parent folder when creating, goes through missingCode.
        if (opened.problem == base::FileProblem::NotPlainFile)
            SetLastError(ERROR_BAD_FILE_TYPE);
        else if (opened.error == ENOENT)
            SetLastError(missingCode(path));
        else
            setLastErrorFromErrno(opened.error);
        return INVALID_HANDLE_VALUE;
    }
    ::fstat(fd, &st);
    // The fstat just above refreshes st from the open descriptor, so the stored device and inode
    // describe the file actually opened (a new file, or a link's target). Later sharing checks
    // match on these fields, and ReadFile and WriteFile check the stored access.
    auto file = std::make_unique<FileObject>();
    file->fd = fd;
    file->access = access;
    file->share = shareMode;
    file->device = st.st_dev;
    file->inode = st.st_ino;
    detail::KernelObject object;
    object.file = std::move(file);
    // Windows tells a caller that asked to create that the file was already there.
    SetLastError(present && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS)
                     ? ERROR_ALREADY_EXISTS
                     : ERROR_SUCCESS);
    // The object is moved into detail::addObject, whose result is the handle returned to the
    // caller.
    return detail::addObject(std::move(object));
}

// Permission comes from the access the handle was opened with. *read is cleared first, so the
// early failures report 0.
BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, OVERLAPPED*) {
    if (read) *read = 0;
    FileObject* f = detail::findFile(handle);
    if (!f) return fail(ERROR_INVALID_HANDLE);
    if (!(f->access & GENERIC_READ)) return fail(ERROR_ACCESS_DENIED);
    DWORD done = 0;
    auto* p = static_cast<char*>(buffer);
    // The loop stops only when the count is reached or at end of file. Example: asking for 100
    // bytes with 30 left reads 30, then gets 0, breaks, and returns TRUE with *read 30.
    while (done < count) {
        ssize_t n = ::read(f->fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A failure after a partial read still reports the bytes already placed in the buffer.
            if (read) *read = done;
            return failErrno();
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (read) *read = done;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Like ReadFile, but it keeps writing until every byte is taken, since a short write is not an
// end.
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, OVERLAPPED*) {
    if (written) *written = 0;
    FileObject* f = detail::findFile(handle);
    if (!f) return fail(ERROR_INVALID_HANDLE);
    if (!(f->access & GENERIC_WRITE)) return fail(ERROR_ACCESS_DENIED);
    DWORD done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(f->fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (written) *written = done;
            return failErrno();
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    FileObject* f = detail::findFile(handle);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    if (method > FILE_END) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part, the distance is a sign-extended 32-bit value. With one, the high and
    // low parts form a signed 64-bit move. Example: distance 0 with high 1 moves by 4,294,967,296;
    // distance -1 with high -1 moves by -1.
    std::int64_t move = distance;
    if (distanceHigh)
        move = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
            static_cast<std::uint32_t>(distance));
    // FILE_BEGIN counts from 0, FILE_CURRENT from the descriptor's position, and FILE_END from the
    // size fstat reports.
    off_t base = 0;
    if (method == FILE_CURRENT) base = ::lseek(f->fd, 0, SEEK_CUR);
    if (method == FILE_END) {
        struct stat st;
        ::fstat(f->fd, &st);
        base = st.st_size;
    }
    // Example: at position 10, FILE_CURRENT with distance -20 gives -10, which is refused with
    // ERROR_NEGATIVE_SEEK and leaves the position unmoved.
    std::int64_t target = static_cast<std::int64_t>(base) + move;
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part only positions that one 32-bit value holds are allowed.
    if (!distanceHigh && target >= static_cast<std::int64_t>(INVALID_SET_FILE_POINTER)) {
        // The bound includes 0xFFFFFFFF itself, because that value is the error return.
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (::lseek(f->fd, static_cast<off_t>(target), SEEK_SET) < 0) {
        setLastErrorFromErrno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    // The high half of the new position goes back through distanceHigh and the low half is
    // returned. Example: position 0x100000010 gives high 1 and a return of 0x10.
    if (distanceHigh) *distanceHigh = static_cast<LONG>(target >> 32);
    // Clearing the error lets a caller that passed a high part tell a low half equal to
    // INVALID_SET_FILE_POINTER from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target & 0xFFFFFFFF);
}

DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh) {
    FileObject* f = detail::findFile(handle);
    struct stat st;
    // A failing fstat is also reported as an invalid handle. On success the error is cleared so
    // that a low half of 0xFFFFFFFF can be told from a failure.
    if (!f || ::fstat(f->fd, &st) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFFu;
    }
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFF);
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
    FileObject* f = detail::findFile(handle);
    struct stat st;
    if (!f || ::fstat(f->fd, &st) != 0) return fail(ERROR_INVALID_HANDLE);
    // The creation slot gets the status-change time. This call leaves the last error unchanged on
    // success.
    if (creation) *creation = detail::changeTime(st);
    if (lastAccess) *lastAccess = detail::lastAccessTime(st);
    if (lastWrite) *lastWrite = detail::lastWriteTime(st);
    return TRUE;
}

BOOL SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* lastAccess,
                 const FILETIME* lastWrite) {
    FileObject* f = detail::findFile(handle);
    if (!f) return fail(ERROR_INVALID_HANDLE);
    // UTIME_OMIT leaves a time untouched when its pointer is null; the creation argument is
    // ignored.
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lastAccess) times[0] = toTimespec(*lastAccess);
    if (lastWrite) times[1] = toTimespec(*lastWrite);
    // Linux keeps no creation time that a program may set.
    if (::futimens(f->fd, times) != 0) return failErrno();
    return TRUE;
}

BOOL CloseHandle(HANDLE object) {
    // A handle that detail::removeObject does not accept gives ERROR_INVALID_HANDLE.
    if (!detail::removeObject(object)) return fail(ERROR_INVALID_HANDLE);
    return TRUE;
}

BOOL DeleteFileA(LPCSTR name) {
    std::string path = base::systemPath(nameOrEmpty(name), base::NameUse::Write);
    struct stat st;
    // lstat looks at a link itself rather than its target, so the link is what gets checked and
    // unlinked. An empty path fails with the code missingCode gives it (FILE_NOT_FOUND).
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return fail(missingCode(path));
    if (S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
    // A read-only file is protected from deletion, as on Windows.
    if (!S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return fail(ERROR_ACCESS_DENIED);
    // Any open handle on this inode that was not shared for delete blocks the unlink.
    if (openWithoutDeleteShare(st)) return fail(ERROR_SHARING_VIOLATION);
    if (::unlink(path.c_str()) != 0) return failErrno();
    return TRUE;
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags) {
    // Without MOVEFILE_REPLACE_EXISTING the whole call is MoveFileA; other flag bits are not
    // looked at.
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return MoveFileA(existing, newName);
    const std::string from = base::systemPath(nameOrEmpty(existing), base::NameUse::Write);
    const std::string to = base::systemPath(nameOrEmpty(newName), base::NameUse::Write);
    struct stat src;
    if (from.empty() || ::lstat(from.c_str(), &src) != 0) return fail(missingCode(from));
    if (to.empty()) return fail(ERROR_PATH_NOT_FOUND);
    // A read-only file is not replaced, though its folder would allow it.
    struct stat dst;
    // stat follows links, and only the READONLY bit is used here, so attributesOf gets an empty
    // name.
    if (::stat(to.c_str(), &dst) == 0 &&
        (detail::attributesOf(dst, "") & FILE_ATTRIBUTE_READONLY) != 0)
        return fail(ERROR_ACCESS_DENIED);
    // rename replaces an existing target in one step. There is no copy step here, so a
    // cross-file-system move reaches the caller as an errno failure.
    if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
    return failErrno();
}

BOOL MoveFileA(LPCSTR existing, LPCSTR newName) {
    std::string from = base::systemPath(nameOrEmpty(existing), base::NameUse::Write);
    std::string to = base::systemPath(nameOrEmpty(newName), base::NameUse::Write);
    struct stat src, dst;
    if (from.empty() || ::lstat(from.c_str(), &src) != 0) return fail(missingCode(from));
    if (to.empty()) return fail(ERROR_PATH_NOT_FOUND);
    // Both names may already lead to one inode, for example a hard link or another spelling that
    // resolves to the same entry.
    bool sameFile =
        ::lstat(to.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino;
    // MoveFileA never replaces: any other existing target gives ERROR_ALREADY_EXISTS.
    if (::lstat(to.c_str(), &dst) == 0 && !sameFile) return fail(ERROR_ALREADY_EXISTS);
    if (sameFile && from == to) return TRUE;
    if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
    // Only EXDEV on a non-folder falls back to copying; every other rename failure is returned as
    // it is.
    if (errno != EXDEV || S_ISDIR(src.st_mode)) return failErrno();
    // Another file system: copy, then remove the original.
    if (!CopyFileA(existing, newName, TRUE)) return FALSE;
    // CopyFileA gets the caller's original names and resolves them again, with failIfExists set
    // because the target was just found absent. If the original cannot be removed afterwards, the
    // copy stays and the call fails.
    if (::unlink(from.c_str()) != 0) return failErrno();
    return TRUE;
}

BOOL CopyFileA(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
    std::string from = base::systemPath(nameOrEmpty(existing), base::NameUse::Read);
    std::string to = base::systemPath(nameOrEmpty(newName), base::NameUse::Write);
    struct stat src, dst;
    // stat follows links, so a link's target contents are copied.
    if (from.empty() || ::stat(from.c_str(), &src) != 0) return fail(missingCode(from));
    if (S_ISDIR(src.st_mode)) return fail(ERROR_ACCESS_DENIED);
    if (to.empty()) return fail(ERROR_PATH_NOT_FOUND);
    bool present = ::stat(to.c_str(), &dst) == 0;
    if (present && failIfExists) return fail(ERROR_FILE_EXISTS);
    // An existing folder or a target without the owner-write bit is refused before anything is
    // opened.
    if (present && (S_ISDIR(dst.st_mode) || (dst.st_mode & S_IWUSR) == 0))
        return fail(ERROR_ACCESS_DENIED);
    // Copying a file onto itself is refused; opening the target would otherwise act on the source.
    if (present && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)
        return fail(ERROR_SHARING_VIOLATION);
    // Neither end may be a pipe or a device, which would hold the copy.
    base::FileOutcome opened;
    // openPlainFile is given O_RDONLY only.
    int in = base::openPlainFile(from, O_RDONLY, opened);
    if (in < 0) return failOpen(opened);
    // The copy is made beside the target and takes its place only when
    // whole: a copy that fails (a full disk) leaves the file that was there.
    base::StagedFile staged = base::stageFile(nameOrEmpty(newName));
    // errno is saved before close can change it. An existing target gives ACCESS_DENIED, while a
    // missing folder (ENOENT) gives PATH_NOT_FOUND.
    if (staged.temp.empty()) {
        const int why = errno;
        ::close(in);
        if (present) return fail(ERROR_ACCESS_DENIED);
        return fail(why == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    }
    // No O_CREAT here, so the open succeeds only if the staged file already exists.
    int out = base::openPlainFile(staged.temp, O_WRONLY | O_TRUNC, opened);
    if (out < 0) {
        ::close(in);
        base::discardStagedFile(staged);
        return failOpen(opened);
    }
    bool ok = copyContents(in, out);
    // errno is captured at once because futimens and close below may overwrite it.
    int err = errno;
    // The copy keeps the time of the last write, as callers compare it.
    timespec times[2] = {src.st_atim, src.st_mtim};
    ::futimens(out, times);
    ::close(in);
    // A close error counts only when the copy itself succeeded, so the first failure is the one
    // reported.
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        base::discardStagedFile(staged);
        setLastErrorFromErrno(err);
        return FALSE;
    }
    // The staged copy replaces the target only at this step; every earlier failure has discarded
    // it.
    if (!base::commitStagedFile(staged, base::EmptyFile::Whole)) {
        setLastErrorFromErrno(errno);
        return FALSE;
    }
    // A new file takes the source's permissions, as one it created would.
    if (!present) {
        // umask can only be read by setting it, so it is set to 0 and restored at once. Example:
        // source 0777 with umask 027 gives 0750. An existing target keeps its own permissions.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(to.c_str(), src.st_mode & 0777 & ~mask);
    }
    return TRUE;
}

BOOL CreateDirectoryA(LPCSTR name, SECURITY_ATTRIBUTES*) {
    std::string path = base::systemPath(nameOrEmpty(name), base::NameUse::Write);
    if (path.empty()) return fail(ERROR_PATH_NOT_FOUND);
    struct stat st;
    // Any existing entry, file or folder, gives ERROR_ALREADY_EXISTS. A missing parent makes mkdir
    // fail with ENOENT, which is reported as PATH_NOT_FOUND.
    if (::stat(path.c_str(), &st) == 0) return fail(ERROR_ALREADY_EXISTS);
    if (::mkdir(path.c_str(), 0777) != 0)
        return errno == ENOENT ? fail(ERROR_PATH_NOT_FOUND) : failErrno();
    return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR name) {
    std::string path = base::systemPath(nameOrEmpty(name), base::NameUse::Write);
    if (path.empty()) return fail(ERROR_PATH_NOT_FOUND);
    // A missing name goes through missingCode; a folder that is not empty fails with rmdir's
    // errno.
    if (::rmdir(path.c_str()) != 0) return errno == ENOENT ? fail(missingCode(path)) : failErrno();
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
    std::string path = base::systemPath(nameOrEmpty(name), base::NameUse::Read);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        SetLastError(missingCode(path));
        return INVALID_FILE_ATTRIBUTES;
    }
    std::size_t slash = path.find_last_of('/');
    // The name tested for HIDDEN is the last part of the resolved path. Example: "/x/.cache"
    // passes ".cache", which is hidden.
    return detail::attributesOf(st, slash == std::string::npos ? path : path.substr(slash + 1));
}

BOOL SetFileAttributesA(LPCSTR name, DWORD attributes) {
    std::string path = base::systemPath(nameOrEmpty(name), base::NameUse::Read);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return fail(missingCode(path));
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits, which
    // chmod does not take.
    mode_t mode = st.st_mode & 07777;
    // Only READONLY has an effect. Setting it clears all three write bits; clearing it restores
    // only the owner's. Example: 0664 becomes 0444, then 0644.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(0222);
    else
        mode |= S_IWUSR;
    if (::chmod(path.c_str(), mode) != 0) return failErrno();
    return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::vector<char> buf(PATH_MAX);
    if (!::getcwd(buf.data(), buf.size())) {
        setLastErrorFromErrno(errno);
        return 0;
    }
    const std::string folder = base::fileNameFromSystem(buf.data());
    const std::size_t n = folder.size();
    // A null or too-small buffer gets the size needed including the terminator; success returns
    // the length without it. Example: a 5-character name with size 5 returns 6, and with size 6 it
    // copies and returns 5.
    if (n + 1 > size || buffer == nullptr) return static_cast<DWORD>(n + 1);
    std::memcpy(buffer, folder.c_str(), n + 1);
    return static_cast<DWORD>(n);
}

BOOL SetCurrentDirectoryA(LPCSTR name) {
    std::string path = base::systemPath(nameOrEmpty(name), base::NameUse::Read);
    if (path.empty()) return fail(ERROR_PATH_NOT_FOUND);
    // ENOENT and ENOTDIR both give ERROR_PATH_NOT_FOUND.
    if (::chdir(path.c_str()) != 0)
        return errno == ENOENT || errno == ENOTDIR ? fail(ERROR_PATH_NOT_FOUND) : failErrno();
    return TRUE;
}

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart) {
    std::string path = base::systemPath(nameOrEmpty(name), base::NameUse::Read);
    if (path.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    // A relative path is put under the current folder before folding.
    if (path[0] != '/') {
        std::vector<char> cwd(PATH_MAX);
        if (!::getcwd(cwd.data(), cwd.size())) {
            setLastErrorFromErrno(errno);
            return 0;
        }
        path = std::string(cwd.data()) + "/" + path;
    }
    // Fold "." and ".." the way Windows does, without asking the file system.
    std::vector<std::string> parts;
    // Starting at 1 skips the leading slash, and `<=` lets the last part, even an empty one, be
    // seen. Empty parts and "." vanish, and ".." drops one part but never goes above the root.
    // Example: "/a/./b/../c" gives "/a/c", and "/../x" gives "/x".
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string full;
    for (const auto& p : parts)
        full += "/" + p;
    if (full.empty()) full = "/";
    full = base::fileNameFromSystem(full);
    // The same size convention as GetCurrentDirectoryA.
    if (full.size() + 1 > size || buffer == nullptr) return static_cast<DWORD>(full.size() + 1);
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    if (filePart) {
        // filePart points into the caller's buffer just after the last slash. For "/" alone the
        // slash is at 0 and 1 is not less than the size 1, so it gets nullptr.
        std::size_t slash = full.find_last_of('/');
        *filePart = slash + 1 < full.size() ? buffer + slash + 1 : nullptr;
    }
    return static_cast<DWORD>(full.size());
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
    std::string dir = "/tmp";
    // The first non-empty of TMPDIR, TEMP and TMP wins, otherwise "/tmp". A separator is then
    // appended if missing. Example: "/var/tmp" becomes "/var/tmp/", 9 characters, which needs a
    // size of 10.
    for (const char* var : {"TMPDIR", "TEMP", "TMP"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            dir = v;
            break;
        }
    }
    if (dir.back() != '/' && dir.back() != '\\') dir += '/';
    if (dir.size() + 1 > size || buffer == nullptr) return static_cast<DWORD>(dir.size() + 1);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<DWORD>(dir.size());
}

UINT GetDriveTypeA(LPCSTR root) {
    std::string r = nameOrEmpty(root);
    if (r.empty()) return DRIVE_FIXED;  // the current drive
    // The whole file system is drive C:; other letters name no drive.
    if (isDriveRoot(r)) return (r[0] == 'C' || r[0] == 'c') ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
    // Any other name counts as a fixed drive if it resolves to an existing folder.
    struct stat st;
    std::string path = base::systemPath(r, base::NameUse::Read);
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

BOOL GetDiskFreeSpaceExA(LPCSTR directory, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree) {
    // A null or unresolvable name measures the file system of the current folder.
    const std::string path = volumePath(directory, ".");
    struct statvfs vs;
    if (::statvfs(path.c_str(), &vs) != 0) return failErrno();
    // Byte counts are the fragment size times block counts: f_bavail is what an unprivileged
    // caller may use and f_bfree is all free blocks. Example: f_frsize 4096 and f_bavail 1000 give
    // 4,096,000.
    std::uint64_t unit = vs.f_frsize;
    if (freeToCaller) freeToCaller->QuadPart = unit * vs.f_bavail;
    if (total) total->QuadPart = unit * vs.f_blocks;
    if (totalFree) totalFree->QuadPart = unit * vs.f_bfree;
    return TRUE;
}

BOOL GetDiskFreeSpaceA(LPCSTR root, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                       DWORD* freeClusters, DWORD* totalClusters) {
    const std::string path = volumePath(root, ".");
    struct statvfs vs;
    if (::statvfs(path.c_str(), &vs) != 0) return failErrno();
    // Clusters of the block size; counts beyond 32 bits are capped, as the old call did.
    auto cap = [](std::uint64_t v) {
        // Example: 5,000,000,000 free blocks are reported as 0xFFFFFFFF.
        return static_cast<DWORD>(v > 0xFFFFFFFFu ? 0xFFFFFFFFu : v);
    };
    // One sector per cluster, with the fragment size as the sector size, so clusters count
    // fragments.
    if (sectorsPerCluster) *sectorsPerCluster = 1;
    if (bytesPerSector) *bytesPerSector = static_cast<DWORD>(vs.f_frsize);
    if (freeClusters) *freeClusters = cap(vs.f_bavail);
    if (totalClusters) *totalClusters = cap(vs.f_blocks);
    return TRUE;
}

BOOL GetVolumeInformationA(LPCSTR root, LPSTR volumeName, DWORD volumeNameSize, DWORD* serial,
                           DWORD* maxComponentLength, DWORD* fileSystemFlags, LPSTR fileSystemName,
                           DWORD fileSystemNameSize) {
    // A drive letter other than C or a name that is not a folder gives ERROR_NOT_READY. A null
    // root passes this check and then measures "/", unlike the disk-space calls, which measure
    // ".".
    if (GetDriveTypeA(root) != DRIVE_FIXED) return fail(ERROR_NOT_READY);
    const std::string path = volumePath(root, "/");
    struct statvfs vs;
    if (::statvfs(path.c_str(), &vs) != 0) return failErrno();
    auto copy = [](LPSTR out, DWORD size, const char* text) {
        // Text is cut to size - 1 characters and always terminated; a null buffer or a zero size
        // is left untouched.
        if (out && size > 0) {
            std::strncpy(out, text, size - 1);
            out[size - 1] = '\0';
        }
    };
    copy(volumeName, volumeNameSize, "");
    copy(fileSystemName, fileSystemNameSize, "LINUX");
    DWORD id = static_cast<DWORD>(vs.f_fsid & 0xFFFFFFFFu);
    // The serial is the low 32 bits of f_fsid, with 0 replaced by 1 so it is never zero.
    if (serial) *serial = id != 0 ? id : 1;
    if (maxComponentLength) *maxComponentLength = static_cast<DWORD>(vs.f_namemax);
    if (fileSystemFlags) *fileSystemFlags = 0;
    return TRUE;
}

UINT SetErrorMode(UINT mode) {
    // There are no critical-error boxes to suppress; the mode is only kept.
    static UINT current = 0;
    // Returns the previous mode; the first call returns 0.
    UINT old = current;
    current = mode;
    return old;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    if (!utc || !local) return fail(ERROR_INVALID_PARAMETER);
    timespec ts = toTimespec(*utc);
    tm parts;
    localtime_r(&ts.tv_sec, &parts);
    // tm_gmtoff is the local offset from UTC in seconds at that instant, converted to ticks.
    // Example: +3600 adds 36,000,000,000 ticks.
    std::int64_t v = fileTimeValue(*utc) + static_cast<std::int64_t>(parts.tm_gmtoff) * 10000000LL;
    *local = FILETIME{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(v >> 32)};
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out) {
    if (!time || !out) return fail(ERROR_INVALID_PARAMETER);
    std::int64_t v = fileTimeValue(*time) - kUnixEpochIn100ns;
    std::int64_t seconds = v / 10000000LL;
    std::int64_t rest = v % 10000000LL;
    // Makes the division floor rather than truncate for times before the Unix epoch. Example: -5
    // ticks gives seconds -1 and rest 9,999,995.
    if (rest < 0) {
        rest += 10000000LL;
        --seconds;
    }
    time_t t = static_cast<time_t>(seconds);
    tm parts;
    gmtime_r(&t, &parts);
    out->wYear = static_cast<WORD>(parts.tm_year + 1900);
    out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    out->wDay = static_cast<WORD>(parts.tm_mday);
    out->wHour = static_cast<WORD>(parts.tm_hour);
    out->wMinute = static_cast<WORD>(parts.tm_min);
    out->wSecond = static_cast<WORD>(parts.tm_sec);
    // The rest is in 100-ns ticks, so 10,000 of them make a millisecond.
    out->wMilliseconds = static_cast<WORD>(rest / 10000);
    return TRUE;
}

BOOL FileTimeToDosDateTime(const FILETIME* time, WORD* fatDate, WORD* fatTime) {
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(time, &st)) return FALSE;
    // The year is packed into 7 bits counted from the lower bound, so an offset of 127 marks the
    // upper bound.
    if (st.wYear < 1980 || st.wYear > 2107) return fail(ERROR_INVALID_PARAMETER);
    // Packs year offset << 9, month << 5 and the day.
    if (fatDate)
        *fatDate = static_cast<WORD>(((st.wYear - 1980) << 9) | (st.wMonth << 5) | st.wDay);
    // Seconds are stored halved, so the time has two-second steps. Example: 13:45:59 gives
    // (13<<11)|(45<<5)|29 = 28093.
    if (fatTime)
        *fatTime = static_cast<WORD>((st.wHour << 11) | (st.wMinute << 5) | (st.wSecond / 2));
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* out) {
    // A null out does nothing. The fields come from the wall clock in local time, and the
    // milliseconds from the nanoseconds divided by 1,000,000.
    if (!out) return;
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm parts;
    localtime_r(&now.tv_sec, &parts);
    out->wYear = static_cast<WORD>(parts.tm_year + 1900);
    out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    out->wDay = static_cast<WORD>(parts.tm_mday);
    out->wHour = static_cast<WORD>(parts.tm_hour);
    out->wMinute = static_cast<WORD>(parts.tm_min);
    out->wSecond = static_cast<WORD>(parts.tm_sec);
    out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

}  // namespace win

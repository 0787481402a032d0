/*
 * Keeps a per-thread last-error number and translates between errno values and Windows error
 * numbers. errorFromErrno looks an errno up in the mapping table and otherwise packs it under the
 * customer bit. systemErrorText goes the other way: it checks its own texts first, then unpacks a
 * customer code or takes the first errno mapped to the code, and asks strerror_r for that errno's
 * text. FormatMessageA copies that text into the caller's buffer.
 */
#include "platform/kernel/errors.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace win {
namespace {

// thread_local, so each thread reads back only the errors it set itself.
thread_local DWORD lastError = ERROR_SUCCESS;

// Bit 29. An errno missing from kMappings is carried in the bits below it.
constexpr DWORD kCustomerBit = 0x20000000;

struct ErrnoMapping {
    int err;
    DWORD code;
};

// The first entry for a code gives the errno whose text stands for it.
constexpr ErrnoMapping kMappings[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},      {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES}, {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},        {EISDIR, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_ACCESS_DENIED},        {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},   {EBUSY, ERROR_SHARING_VIOLATION},
    {EEXIST, ERROR_ALREADY_EXISTS},      {EINVAL, ERROR_INVALID_PARAMETER},
    {EPIPE, ERROR_BROKEN_PIPE},          {ENOSPC, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ERANGE, ERROR_INSUFFICIENT_BUFFER}, {ETIMEDOUT, WAIT_TIMEOUT},
    {ENOSYS, ERROR_NOT_SUPPORTED},       {EIO, ERROR_GEN_FAILURE},
};

// Windows numbers that no errno stands for.
struct OwnText {
    DWORD code;
    std::string_view text;
};
constexpr OwnText kOwnTexts[] = {
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified"},
    {ERROR_NO_MORE_FILES, "There are no more files"},
    {ERROR_NOT_READY, "The device is not ready"},
    {ERROR_HANDLE_EOF, "Reached the end of the file"},
    {ERROR_FILE_EXISTS, "The file exists"},
    {ERROR_INVALID_NAME, "The file name, directory name, or volume label syntax is incorrect"},
    {ERROR_NEGATIVE_SEEK,
     "An attempt was made to move the file pointer before the beginning of the file"},
    {ERROR_BAD_PATHNAME, "The specified path is invalid"},
    {ERROR_ENVVAR_NOT_FOUND, "The system could not find the environment option that was entered"},
    {ERROR_MORE_DATA, "More data is available"},
    {ERROR_INVALID_FUNCTION, "Incorrect function"},
    {ERROR_BAD_FILE_TYPE, "The name is that of a pipe, a device or a socket, not of a plain file"},
};

}  // namespace

DWORD GetLastError() {
    return lastError;
}
void SetLastError(DWORD code) {
    lastError = code;
}

DWORD errorFromErrno(int err) {
    if (err == 0) return ERROR_SUCCESS;
    for (const auto& m : kMappings)
        if (m.err == err) return m.code;
    // An errno of 40, absent from the table, becomes 0x20000028.
    return kCustomerBit | static_cast<DWORD>(err);
}

void setLastErrorFromErrno(int err) {
    lastError = errorFromErrno(err);
}

std::string systemErrorText(DWORD code) {
    if (code == ERROR_SUCCESS) return "The operation completed successfully";
    // Own texts come before the table, so ERROR_PATH_NOT_FOUND answers its own text rather than
    // ENOTDIR's.
    for (const auto& t : kOwnTexts)
        if (t.code == code) return std::string(t.text);
    int err = 0;
    if ((code & kCustomerBit) != 0) {
        // Clearing bit 29 gives the errno back: 0x20000028 yields 40.
        err = static_cast<int>(code & ~kCustomerBit);
    } else {
        // EACCES, EPERM, EISDIR and EROFS all map to ERROR_ACCESS_DENIED. The loop stops at the
        // first, so the text is EACCES's.
        for (const auto& m : kMappings)
            if (m.code == code) {
                err = m.err;
                break;
            }
    }
    // A code with no own text, no customer bit and no table entry has no text, and FormatMessageA
    // reports 317.
    if (err == 0) return {};
    // strerror_r of glibc's GNU flavour may return a static string.
    char buf[256];
    const char* text = strerror_r(err, buf, sizeof buf);
    return text ? std::string(text) : std::string();
}

DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, LPSTR buffer, DWORD size,
                     void*) {
    // Only system texts are served; the source, language and arguments are not read.
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || buffer == nullptr) {
        lastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    std::string text = systemErrorText(messageId);
    if (text.empty()) {
        lastError = 317;  // ERROR_MR_MID_NOT_FOUND
        return 0;
    }
    // The NUL must fit too, so a 20-character text needs a size of 21. The answer is the length
    // without it.
    if (text.size() + 1 > size) {
        lastError = ERROR_INSUFFICIENT_BUFFER;
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

}  // namespace win

/*
 * Carries out directory and file operations in two layers. Thin platform functions call the Win32
 * API and hand back its error code in an out-parameter. Public routines convert the toolkit's
 * texts with osText, call those functions, and report failures through reportOs (error 13) or
 * ReportLibraryError. Wildcard deletes, wildcard copies and directory listings run a search with
 * findStep, which drives Win32FindFile over the single handle kept by searchHandle: a search
 * starts with next 0, continues with next 1 and must end with Win32FindClose. Listings obey the
 * ListFiles and ListDirectories selection held in the toolkit state.
 */
#include "toolkit/core/file_services.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/system_path.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/shell.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/os_wrappers.h"
#include "toolkit/core/toolkit_state.h"

namespace tk {
namespace {

// Smallest search buffer, so a found name has room even when the pattern that started the search
// is shorter.
constexpr int kPathLength = 260;

// Read straight after the failing call, before another API call can replace the thread's last
// error.
int osError() {
    return static_cast<int>(win::GetLastError());
}

// The code is stored in the toolkit state first, then error 13 is reported under the routine's
// name.
void reportOs(int error, std::string_view routine) {
    toolkitState().OsErrorCode = error;
    ReportLibraryError(13, routine);
}

// Sizes beyond 31 bits saturate: a 3 GiB file (3221225472 bytes) gives 2147483647.
int capped(std::uint64_t v) {
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// The high word is shifted 32 bits over the low word: high 1 and low 5 give 4294967301.
std::uint64_t sizeOf(const win::WIN32_FIND_DATAA& d) {
    return (std::uint64_t{d.nFileSizeHigh} << 32) | d.nFileSizeLow;
}

// "data\\*.plt" gives "data\\". A name without a separator gives an empty folder part, so found
// names are used as they stand.
std::string directoryPart(std::string_view name) {
    return std::string(name.substr(0, FolderPartLength(name)));
}

bool hasWildcard(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

// Whether a file (not a folder) is there under exactly this name.
bool namesAFile(const std::string& name) {
    struct stat st;
    return ::lstat(base::systemPath(name, base::NameUse::Write).c_str(), &st) == 0 &&
           !S_ISDIR(st.st_mode);
}

// "a\\" is true, because its folder part covers both characters; empty text is false.
bool endsInSeparator(std::string_view s) {
    return !s.empty() && FolderPartLength(s) == s.size();
}

// The one search the toolkit keeps open at a time.
win::HANDLE& searchHandle() {
    // Starts invalid. Win32FindFile opens and advances it and Win32FindClose closes it, so a new
    // search with next 0 ends whichever search was open.
    static win::HANDLE handle = win::INVALID_HANDLE_VALUE;
    return handle;
}

// One search result: the bare name (no folder), the attributes, the packed DOS date and time, and
// the size capped to INT_MAX.
struct Found {
    std::string name;
    int attributes = 0;
    int dosDateTime = 0;
    int size = 0;
};

// One step of a search through the wrapper; false at its end or failure.
bool findStep(int next, const std::string& pattern, Found& found, int& error) {
    // Win32FindFile reads the pattern from the buffer and writes the found name over it. The
    // pattern is therefore copied in, and the buffer holds at least kPathLength + 1 bytes.
    std::vector<char> buffer(std::max<std::size_t>(pattern.size() + 1, kPathLength + 1), '\0');
    std::memcpy(buffer.data(), pattern.c_str(), pattern.size() + 1);
    Win32FindFile(next, buffer.data(), static_cast<int>(buffer.size()), found.attributes,
                  found.dosDateTime, found.size, error);
    // Continuing past the last entry gives error 1, which ends the caller's loop the same way a
    // real failure does.
    if (error != 0) return false;
    found.name = buffer.data();
    return true;
}

enum class ListMode { Count, Names, Details };

// Counts (Count), lists names (Names), or lists names with dates and sizes (Details) for the
// directory entries matching pattern. count is read as the capacity, then reset and returned as
// the number of selected entries. Count mode never checks the capacity, so it counts every
// selected entry.
void listDirectory(ListMode mode, std::string_view directory, std::string_view pattern,
                   std::span<TextOut> names, int& count, std::span<int> dates,
                   std::span<int> sizes) {
    const int capacity = std::min<int>(count, static_cast<int>(names.size()));
    const ToolkitState& s = toolkitState();
    // Builds the search path: directory "C:\\data" and pattern "*.plt" give "C:\\data\\*.plt". A
    // blank directory leaves the pattern relative to the current directory.
    std::string path(trimBoth(directory));
    if (!path.empty() && !endsInSeparator(path)) path += '\\';
    std::string_view p = trimBoth(pattern);
    path += p.empty() ? std::string_view("*.*") : p;

    count = 0;
    Found found;
    int error = 0;
    if (!findStep(0, path, found, error)) {
        // No matching entry leaves count at 0 without a report; other search failures are
        // reported.
        if (error != static_cast<int>(win::ERROR_FILE_NOT_FOUND)) reportOs(error, "OsDirInfo");
        return;
    }
    struct Entry {
        std::string name;
        int date, size;
    };
    std::vector<Entry> listed;
    do {
        bool isDirectory =
            (found.attributes & static_cast<int>(win::FILE_ATTRIBUTE_DIRECTORY)) != 0;
        // Entries of an unselected kind are skipped without being counted.
        if (isDirectory ? !s.ListDirectories : !s.ListFiles) continue;
        // A selected entry beyond the capacity stops the listing with error 40. count keeps the
        // entries taken so far, and those are still stored and sorted.
        if (mode != ListMode::Count && count == capacity) {
            ReportLibraryError(40, "OsDirInfo");
            break;
        }
        ++count;
        if (mode != ListMode::Count) listed.push_back({found.name, found.dosDateTime, found.size});
    } while (findStep(1, path, found, error));
    // Reached after the break as well, so the search is closed on both paths.
    Win32FindClose();
    if (mode == ListMode::Count) return;

    // Names are stored in search order first; the sort then works on the stored texts.
    for (std::size_t i = 0; i < listed.size(); ++i)
        putText(names[i], listed[i].name);
    // Selection sort on the stored, upper-cased, blank-padded names: the
    // first of equal names stays first.
    auto key = [&](std::size_t i) {
        std::string k(names[i].data(), names[i].size());
        for (char& c : k)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return k;
    };
    for (std::size_t i = 0; i + 1 < listed.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < listed.size(); ++j)
            if (key(j) < key(smallest)) smallest = j;
        // Swapping the Entry along with the names keeps each date and size beside its name.
        if (smallest == i) continue;
        std::swap_ranges(names[i].begin(), names[i].end(), names[smallest].begin());
        std::swap(listed[i], listed[smallest]);
    }
    // Dates and sizes beyond the length of their arrays are dropped.
    if (mode == ListMode::Details) {
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (i < dates.size()) dates[i] = listed[i].date;
            if (i < sizes.size()) sizes[i] = listed[i].size;
        }
    }
}

}  // namespace

// --- platform side -------------------------------------------------------

void Win32DirChange(const char* directory, int& error) {
    error = win::SetCurrentDirectoryA(directory) ? 0 : osError();
}

// GetCurrentDirectoryA returns the number of characters copied on success, or the size needed
// including the NUL when the buffer is short. With length 10, a 9-character path returns 9 and
// fits; a 10-character path returns 11 and sets tooSmall.
void Win32DirName(char* buffer, int length, int& error, int& tooSmall) {
    error = 0;
    tooSmall = 0;
    win::DWORD n = win::GetCurrentDirectoryA(static_cast<win::DWORD>(length), buffer);
    if (n == 0)
        error = osError();
    else if (n > static_cast<win::DWORD>(length - 1))
        tooSmall = 1;
}

void Win32DirMake(const char* directory, int& error) {
    error = win::CreateDirectoryA(directory, nullptr) ? 0 : osError();
}

void Win32DirRemove(const char* directory, int& error) {
    error = win::RemoveDirectoryA(directory) ? 0 : osError();
}

void Win32FileDelete(const char* name, int& error) {
    error = win::DeleteFileA(name) ? 0 : osError();
}

// error comes first here, unlike in the other platform functions.
void Win32FileMove(int& error, const char* oldName, const char* newName) {
    error = win::MoveFileA(oldName, newName) ? 0 : osError();
}

void Win32FileCopy(const char* source, const char* target, int& error) {
    // FALSE lets the copy replace an existing target.
    error = win::CopyFileA(source, target, win::FALSE) ? 0 : osError();
}

void Win32FileAttributesSet(int attributes, int& error, const char* name) {
    error = win::SetFileAttributesA(name, static_cast<win::DWORD>(attributes)) ? 0 : osError();
}

// The first entry matching name (wildcards allowed) supplies the values. With no match, size is -1
// and the other outputs are left as they were. Times are the last write in local time. Kilobytes
// round up, so 1025 bytes give 2 and 0 bytes give 0.
void Win32FileInfo(int& size, int& year, int& month, int& day, int& hour, int& minute, int& second,
                   int& attributes, int& kilobytes, const char* name) {
    win::WIN32_FIND_DATAA data;
    win::HANDLE h = win::FindFirstFileA(name, &data);
    if (h == win::INVALID_HANDLE_VALUE) {
        size = -1;
        return;
    }
    win::FindClose(h);
    win::FILETIME local;
    win::SYSTEMTIME t;
    win::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    win::FileTimeToSystemTime(&local, &t);
    std::uint64_t bytes = sizeOf(data);
    size = capped(bytes);
    year = t.wYear;
    month = t.wMonth;
    day = t.wDay;
    hour = t.wHour;
    minute = t.wMinute;
    second = t.wSecond;
    attributes = static_cast<int>(data.dwFileAttributes);
    kilobytes = capped(bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0));
}

// next 0 closes any open search before starting a new one; continuing with no open search gives
// error 1. The name is cut to length - 1 characters. dosDateTime packs the DOS date in the high 16
// bits and the time in the low 16.
void Win32FindFile(int next, char* buffer, int length, int& attributes, int& dosDateTime, int& size,
                   int& error) {
    win::WIN32_FIND_DATAA data;
    win::HANDLE& h = searchHandle();
    if (next == 0) {
        if (h != win::INVALID_HANDLE_VALUE) win::FindClose(h);
        h = win::FindFirstFileA(buffer, &data);
        if (h == win::INVALID_HANDLE_VALUE) {
            error = osError();
            return;
        }
    } else if (h == win::INVALID_HANDLE_VALUE || !win::FindNextFileA(h, &data)) {
        error = 1;
        return;
    }
    error = 0;
    std::size_t n = std::min(std::strlen(data.cFileName), static_cast<std::size_t>(length - 1));
    std::memcpy(buffer, data.cFileName, n);
    buffer[n] = '\0';
    attributes = static_cast<int>(data.dwFileAttributes);
    win::FILETIME local;
    win::WORD fatDate = 0, fatTime = 0;
    win::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    win::FileTimeToDosDateTime(&local, &fatDate, &fatTime);
    dosDateTime = static_cast<int>((static_cast<std::uint32_t>(fatDate) << 16) | fatTime);
    size = capped(sizeOf(data));
}

void Win32FindClose() {
    win::HANDLE& h = searchHandle();
    if (h != win::INVALID_HANDLE_VALUE) win::FindClose(h);
    h = win::INVALID_HANDLE_VALUE;
}

// GetFullPathNameA returns the length without the NUL when the name fits, and the size needed with
// the NUL when it does not. So n >= length means the buffer was too small.
void Win32FullPathName(int& error, const char* name, char* buffer, int length) {
    win::DWORD n = win::GetFullPathNameA(name, static_cast<win::DWORD>(length), buffer, nullptr);
    if (n == 0)
        error = osError();
    else if (n >= static_cast<win::DWORD>(length))
        error = static_cast<int>(win::ERROR_INSUFFICIENT_BUFFER);
    else
        error = 0;
}

// FindExecutableA returns a value above 32 on success. A return of 2 (file not found) gives result
// 1, and other values below 32 give -1. A path that does not fit, with its NUL, in length bytes
// gives 1023 and leaves the buffer untouched.
void Win32FindExecutable(int& result, const char* file, char* buffer, int length) {
    char found[win::MAX_PATH] = {};
    auto code = reinterpret_cast<std::intptr_t>(win::FindExecutableA(file, nullptr, found));
    if (code == 2) {
        result = 1;
        return;
    }
    if (code < 32) {
        result = -1;
        return;
    }
    std::size_t n = std::strlen(found);
    if (length <= 0 || n + 1 > static_cast<std::size_t>(length)) {
        result = 1023;
        return;
    }
    std::memcpy(buffer, found, n + 1);
    result = 0;
}

namespace {
// Opens name for reading or writing, then gets or sets its creation, last-access and last-write
// times in t[0], t[1] and t[2]. Returns false when either the open or the call fails.
bool fileTimes(const char* name, bool write, win::FILETIME t[3], bool set) {
    win::HANDLE h =
        win::CreateFileA(name, write ? win::GENERIC_WRITE : win::GENERIC_READ, win::FILE_SHARE_READ,
                         nullptr, win::OPEN_EXISTING, win::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == win::INVALID_HANDLE_VALUE) return false;
    bool ok = set ? win::SetFileTime(h, &t[0], &t[1], &t[2]) != 0
                  : win::GetFileTime(h, &t[0], &t[1], &t[2]) != 0;
    win::CloseHandle(h);
    return ok;
}
win::FILETIME fileTime(int low, int high) {
    return {static_cast<win::DWORD>(low), static_cast<win::DWORD>(high)};
}
}  // namespace

void Win32FileTimesGet(int& creationLow, int& creationHigh, int& accessLow, int& accessHigh,
                       int& writeLow, int& writeHigh, const char* name) {
    win::FILETIME t[3];
    fileTimes(name, false, t, false);
    creationLow = static_cast<int>(t[0].dwLowDateTime);
    creationHigh = static_cast<int>(t[0].dwHighDateTime);
    accessLow = static_cast<int>(t[1].dwLowDateTime);
    accessHigh = static_cast<int>(t[1].dwHighDateTime);
    writeLow = static_cast<int>(t[2].dwLowDateTime);
    writeHigh = static_cast<int>(t[2].dwHighDateTime);
}

void Win32FileTimesSet(int creationLow, int creationHigh, int accessLow, int accessHigh,
                       int writeLow, int writeHigh, const char* name) {
    win::FILETIME t[3] = {fileTime(creationLow, creationHigh), fileTime(accessLow, accessHigh),
                          fileTime(writeLow, writeHigh)};
    fileTimes(name, true, t, true);
}

void Win32FileTimesCopy(const char* source, const char* target) {
    win::FILETIME t[3];
    // The target is changed only when the source's times could be read.
    if (fileTimes(source, false, t, false)) fileTimes(target, true, t, true);
}

// --- public routines -----------------------------------------------------

std::size_t FolderPartLength(std::string_view name) {
    // "a/b\\c.txt" gives 4 (through the backslash); "c.txt" and "" give 0.
    const std::size_t slash = name.find_last_of("\\/");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

void OsDirChange(std::string_view directory) {
    int error = 0;
    Win32DirChange(osText(directory).c_str(), error);
    if (error != 0) reportOs(error, "OsDirChange");
}

// The buffer is one byte longer than the text, and the text is blanked first, so any failure
// leaves it blank. A path that does not fit is error 1023.
void OsDirName(TextOut directory) {
    std::vector<char> buffer(directory.size() + 1, '\0');
    int error = 0, tooSmall = 0;
    Win32DirName(buffer.data(), static_cast<int>(buffer.size()), error, tooSmall);
    putText(directory, "");
    if (tooSmall != 0) {
        ReportLibraryError(1023, "OsDirName");
    } else if (error != 0) {
        reportOs(error, "OsDirName");
    } else {
        putText(directory, fromOs(buffer.data(), buffer.size()));
    }
}

void OsDirMake(std::string_view directory) {
    int error = 0;
    Win32DirMake(osText(directory).c_str(), error);
    if (error != 0) reportOs(error, "OsDirMake");
}

// Blank names are ignored. When the file part has wildcards, each matching file in the pattern's
// folder is deleted in turn. Directories are skipped, and a failed delete is reported without
// stopping the rest; a pattern that matches nothing is reported too.
void OsDeleteFile(std::string_view name) {
    if (isBlankText(name)) return;
    std::string pattern = osText(name);
    std::string dir = directoryPart(pattern);
    Found found;
    int error = 0;
    // A name without wildcards, or one that is a file's own ("what?.plt"),
    // deletes that file alone: a search would take files whose names differ
    // in case, which here are files of their own, and "*" and "?" for a
    // pattern.
    if (!hasWildcard(pattern.substr(dir.size())) || namesAFile(pattern)) {
        Win32FileDelete(pattern.c_str(), error);
        if (error != 0) reportOs(error, "OsDeleteFile");
        return;
    }
    if (!findStep(0, pattern, found, error)) {
        reportOs(error, "OsDeleteFile");
        return;
    }
    do {
        if (found.attributes & static_cast<int>(win::FILE_ATTRIBUTE_DIRECTORY)) continue;
        int deleteError = 0;
        // The search returns bare names, so the pattern's folder is put in front.
        Win32FileDelete((dir + found.name).c_str(), deleteError);
        if (deleteError != 0) reportOs(deleteError, "OsDeleteFile");
    } while (findStep(1, pattern, found, error));
    Win32FindClose();
}

void OsRenameFile(std::string_view oldName, std::string_view newName) {
    if (isBlankText(oldName) || isBlankText(newName)) return;
    int error = 0;
    Win32FileMove(error, osText(oldName).c_str(), osText(newName).c_str());
    if (error != 0) reportOs(error, "OsRenameFile");
}

// Without wildcards, copies one file. A blank target or a folder target takes the source's file
// name, and copying a file onto its own name is error 55. With wildcards, the target is taken as a
// folder and each matching file keeps its name there. A pattern matching nothing is reported, and
// the first failed copy is reported and ends the copying.
void OsCopyFile(std::string_view source, std::string_view target) {
    if (isBlankText(source)) return;
    std::string from = osText(source);
    std::string dir = directoryPart(from);
    std::string to = osText(target);
    int error = 0;
    if (!hasWildcard(from)) {
        if (to.empty() || endsInSeparator(to)) to += from.substr(dir.size());
        if (from == to) {
            ReportLibraryError(55, "OsCopyFile");
            return;
        }
        Win32FileCopy(from.c_str(), to.c_str(), error);
        if (error != 0) reportOs(error, "OsCopyFile");
        return;
    }
    if (!endsInSeparator(to)) to += '\\';
    Found found;
    if (!findStep(0, from, found, error)) {
        reportOs(error, "OsCopyFile");
        return;
    }
    do {
        if (found.attributes & static_cast<int>(win::FILE_ATTRIBUTE_DIRECTORY)) continue;
        Win32FileCopy((dir + found.name).c_str(), (to + found.name).c_str(), error);
        if (error != 0) {
            reportOs(error, "OsCopyFile");
            break;
        }
    } while (findStep(1, from, found, error));
    Win32FindClose();
}

void OsDirInfo(std::string_view directory, std::string_view pattern, std::span<TextOut> names,
               int& count) {
    listDirectory(ListMode::Names, directory, pattern, names, count, {}, {});
}

// Counts selected entries without a names array, ignoring the capacity.
void DirEntryCount(std::string_view directory, std::string_view pattern, int& count) {
    count = 0;
    listDirectory(ListMode::Count, directory, pattern, {}, count, {}, {});
}

void DirEntryDetails(std::string_view directory, std::string_view pattern, std::span<TextOut> names,
                     int& count, std::span<int> dates, std::span<int> sizes) {
    listDirectory(ListMode::Details, directory, pattern, names, count, dates, sizes);
}

void ParseAttributeLetters(std::string_view text) {
    ToolkitState& s = toolkitState();
    // A letter anywhere in the text selects: "fd" selects both kinds, and text without either
    // letter selects neither.
    s.ListFiles = text.find_first_of("Ff") != std::string_view::npos;
    s.ListDirectories = text.find_first_of("Dd") != std::string_view::npos;
}

// In a text of at least two characters, both selected gives "FD" and directories only gives " D".
void FormatAttributeLetters(TextOut text) {
    putText(text, "");
    if (text.size() >= 1 && toolkitState().ListFiles) text[0] = 'F';
    if (text.size() >= 2 && toolkitState().ListDirectories) text[1] = 'D';
}

// The root names "\\" and "/" count as existing without a search. Otherwise the path is searched
// for its "." entry, listing directories only, with room for one name and the report mode set to
// 0. The caller's selection, report mode and last error number are put back afterwards. One entry
// found means the directory exists.
bool DirectoryExists(std::string_view path) {
    std::string_view p = trimBoth(path);
    if (p.empty()) return false;
    if (p == "\\" || p == "/") return true;
    ToolkitState& s = toolkitState();
    const bool files = s.ListFiles, directories = s.ListDirectories;
    const int mode = s.ErrorReportMode, last = s.LastErrorNumber;
    s.ListFiles = false;
    s.ListDirectories = true;
    s.ErrorReportMode = 0;
    char one = ' ';
    TextOut slot(&one, 1);
    int count = 1;
    OsDirInfo(p, ".", std::span<TextOut>(&slot, 1), count);
    s.ListFiles = files;
    s.ListDirectories = directories;
    s.ErrorReportMode = mode;
    s.LastErrorNumber = last;
    return count == 1;
}

// An empty info is left alone, and a blank name gives -1. items = min(max(n, 1), 9, info.size()):
// n 3 with nine slots fills size, year and month, and n 0 still fills the size. When no file
// matches, only item 0 (-1) is written.
void FileInfoQuery(std::string_view name, std::span<int> info, int n) {
    if (info.empty()) return;
    if (isBlankText(name)) {
        info[0] = -1;
        return;
    }
    std::array<int, 9> values{};
    Win32FileInfo(values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                  values[7], values[8], osText(name).c_str());
    info[0] = values[0];
    if (values[0] == -1) return;
    const int items = std::min<int>({std::max(n, 1), 9, static_cast<int>(info.size())});
    for (int i = 1; i < items; ++i)
        info[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
}

}  // namespace tk

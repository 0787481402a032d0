/*
 * Runs Windows-style directory searches. FindFirstFileA reads the whole directory at once, keeps
 * the entries whose converted names match the pattern, sorts them, and stores them in a search
 * object behind a kernel handle. FindNextFileA advances that object's cursor, and FindClose
 * releases the handle. Each step fills a WIN32_FIND_DATAA from a fresh stat, skipping entries that
 * can no longer be stat'd.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "base/cp1252.h"
#include "base/system_path.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_objects.h"

namespace win {
namespace {

// Fills the record of one entry; false when the entry vanished meanwhile.
bool describe(const detail::FindEntry& entry, WIN32_FIND_DATAA* data) {
    struct stat st;
    // stat follows symbolic links, so a link reports its target's attributes, times and size.
    if (::stat(entry.path.c_str(), &st) != 0) return false;
    *data = WIN32_FIND_DATAA{};
    data->dwFileAttributes = detail::attributesOf(st, entry.name);
    // The stat change time fills the creation-time field.
    data->ftCreationTime = detail::changeTime(st);
    data->ftLastAccessTime = detail::lastAccessTime(st);
    data->ftLastWriteTime = detail::lastWriteTime(st);
    // Directories report size 0. Other sizes are split into two 32-bit halves: 5 GiB gives high 1
    // and low 0x40000000.
    auto size = S_ISDIR(st.st_mode) ? 0u : static_cast<std::uint64_t>(st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    // Names are cut to MAX_PATH - 1 bytes so that the NUL always fits.
    std::size_t n = std::min<std::size_t>(entry.name.size(), MAX_PATH - 1);
    std::memcpy(data->cFileName, entry.name.data(), n);
    data->cFileName[n] = '\0';
    return true;
}

bool nextEntry(detail::SearchObject& search, WIN32_FIND_DATAA* data) {
    while (search.next < search.entries.size())
        if (describe(search.entries[search.next++], data)) return true;
    return false;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
    std::string text = pattern ? pattern : "";
    // Either separator splits the directory from the name pattern: "data\\*.txt" gives "data\\"
    // and "*.txt".
    const std::size_t cut = text.find_last_of("\\/");
    std::string dirPart = cut == std::string::npos ? "" : text.substr(0, cut + 1);
    std::string namePart = cut == std::string::npos ? text : text.substr(cut + 1);
    // A pattern ending in a separator names no files.
    if (namePart.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string dir = dirPart.empty() ? "." : base::systemPath(dirPart, base::NameUse::Read);
    // If conversion yields an empty path, the search falls back to the current directory.
    if (dir.empty()) dir = ".";
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<detail::SearchObject>();
    std::string prefix = dir.back() == '/' ? dir : dir + "/";
    while (dirent* e = ::readdir(d)) {
        // The pattern is matched against the converted name, while the stored path keeps the raw
        // system name that stat needs.
        const std::string name = base::fileNameFromSystem(e->d_name);
        // readdir also lists "." and "..", and a pattern such as "*" keeps them.
        if (wildcardMatch(namePart, name)) search->entries.push_back({name, prefix + e->d_name});
    }
    ::closedir(d);
    // A stable order, so that runs and tests see the same sequence.
    std::sort(search->entries.begin(), search->entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    WIN32_FIND_DATAA first;
    // Entries are stat'd only from here on. A directory whose matches have all vanished fails the
    // same way as one with no match.
    if (!nextEntry(*search, &first)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (data) *data = first;
    detail::KernelObject object;
    object.search = std::move(search);
    SetLastError(ERROR_SUCCESS);
    // The handle owns the search object until FindClose.
    return detail::addObject(std::move(object));
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
    detail::SearchObject* search = detail::findSearch(handle);
    if (!search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    WIN32_FIND_DATAA next;
    if (!nextEntry(*search, &next)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    if (data) *data = next;
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // Checks that the handle is a search before closing it, so other kernel objects are refused
    // with ERROR_INVALID_HANDLE.
    if (!detail::findSearch(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(handle);
}

}  // namespace win

/*
 * Answers FindExecutableA without file associations. It checks that the named file exists,
 * resolving relative names against the given folder and mapping them through systemPath. It then
 * reports the xdg-open program found on PATH as the executable for any existing file. Status codes
 * are returned cast to HINSTANCE, as the Win32 signature requires.
 */
#include "platform/kernel/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/system_path.h"
#include "platform/kernel/files.h"

namespace win {
namespace {

HINSTANCE code(std::intptr_t v) {
    return reinterpret_cast<HINSTANCE>(v);
}

// An unset PATH falls back to "/usr/bin:/bin". Empty entries are skipped, so PATH "/a::/b" checks
// only /a and /b.
std::string onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

HINSTANCE FindExecutableA(LPCSTR file, LPCSTR directory, LPSTR result) {
    if (result) result[0] = '\0';
    std::string name = file ? file : "";
    if (directory && *directory && !name.empty() && name[0] != '/' && name[0] != '\\')
        name = std::string(directory) + "/" + name;
    struct stat st;
    if (name.empty() || ::stat(base::systemPath(name, base::NameUse::Read).c_str(), &st) != 0) return code(SE_ERR_FNF);
    std::string opener = onPath("xdg-open");
    // The result buffer is taken to hold MAX_PATH bytes, so a longer path is refused rather than
    // copied.
    if (opener.empty() || opener.size() >= MAX_PATH) return code(SE_ERR_NOASSOC);
    if (result) std::memcpy(result, opener.c_str(), opener.size() + 1);
    return code(42);
}

}  // namespace win

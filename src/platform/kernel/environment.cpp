/*
 * Answers Windows-style kernel queries about the process from Linux sources: environment variables
 * through getenv and setenv, the command line rebuilt from /proc/self/cmdline, the program path
 * from /proc/self/exe, the user from the password database, a fixed NT version, locale items
 * through newlocale and nl_langinfo_l, and milliseconds from the monotonic clock. Failures go
 * through SetLastError and the errno translation of the errors unit. Three function-local statics
 * hold the replaceable tick source, command line and program path. The setters at the end fill
 * them, and an empty value sends the queries back to the system.
 */
#include "platform/kernel/environment.h"

#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "platform/kernel/errors.h"

namespace win {
namespace {

// Being a function-local static, it is built on first use whatever the order of static
// initialisation. It stays empty until setTickCountSource gives it a function.
std::function<DWORD()>& tickSource() {
    static std::function<DWORD()> source;
    return source;
}

// Filled by testing::setCommandLine; while it is empty, GetCommandLineA reads the real command
// line.
std::string& commandLineOverride() {
    static std::string text;
    return text;
}

// Filled by testing::setModuleFileName; while it is empty, GetModuleFileNameA reads
// /proc/self/exe.
std::string& moduleFileOverride() {
    static std::string path;
    return path;
}

// Splits the NUL-separated arguments and joins them into one line. A trailing NUL ends the last
// argument without adding an empty one, but "prog\0\0x\0" yields "prog", "" and "x", and the empty
// one is written as "".
std::string realCommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> argv;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        // The arguments name files in the system's UTF-8.
        argv.push_back(base::fileNameFromSystem(raw.substr(start, end - start)));
        start = end + 1;
    }
    return commandLineOf(argv);
}

std::string userName() {
    // The effective user's entry comes first, and the variables only when that lookup fails. An
    // empty variable is skipped, so the answer is empty only when all three give nothing.
    if (passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
    for (const char* var : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

}  // namespace

// When the value does not fit, or no buffer is given, nothing is written and the size with its NUL
// is answered; on success the answer is the length without it. For "abc", size 3 answers 4 and
// size 4 answers 3.
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    std::size_t n = std::strlen(value);
    if (n + 1 > size || buffer == nullptr) return static_cast<DWORD>(n + 1);
    std::memcpy(buffer, value, n + 1);
    return static_cast<DWORD>(n);
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
    // Empty names and names holding '=' are refused before setenv sees them. A null value removes
    // the variable instead of setting it.
    if (!name || !*name || std::strchr(name, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int rc = value ? ::setenv(name, value, 1) : ::unsetenv(name);
    if (rc != 0) {
        setLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

// An argument holding a blank or a quote (or none at all) is quoted, a quote
// in it doubled: the program's reading takes a doubled quote inside quotes for
// one, so that every name comes through whole.
std::string commandLineOf(const std::vector<std::string>& argv) {
    // Arguments are joined by single blanks: {"a b", "x\"y", "c"} gives "a b" "x""y" c.
    std::string line;
    for (const std::string& arg : argv) {
        if (!line.empty()) line += ' ';
        if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
            line += arg;
            continue;
        }
        line += '"';
        for (char c : arg) line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
    }
    return line;
}

LPSTR GetCommandLineA() {
    // The line is rebuilt into this static on every call, so the pointer answered keeps its text
    // until the next call, and an override set meanwhile is seen at once.
    static std::string line;
    line = commandLineOverride().empty() ? realCommandLine() : commandLineOverride();
    return line.data();
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
    // One byte over PATH_MAX. readlink writes no NUL, so n is the only record of the length.
    std::vector<char> path(PATH_MAX + 1);
    ssize_t n = 0;
    if (const std::string& given = moduleFileOverride(); !given.empty()) {
        // An override longer than PATH_MAX is cut to PATH_MAX bytes.
        n = static_cast<ssize_t>(std::min<std::size_t>(given.size(), PATH_MAX));
        std::memcpy(path.data(), given.data(), static_cast<std::size_t>(n));
    } else {
        n = ::readlink("/proc/self/exe", path.data(), PATH_MAX);
        if (n > 0) {
            const std::string name = base::fileNameFromSystem(
                std::string_view(path.data(), static_cast<std::size_t>(n)));
            n = static_cast<ssize_t>(name.size());
            std::memcpy(path.data(), name.data(), name.size());
        }
    }
    if (n < 0) {
        setLastErrorFromErrno(errno);
        return 0;
    }
    // A zero size fails here, even after the path was found, so it cannot be used to ask for the
    // length.
    if (size == 0 || buffer == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    auto len = static_cast<DWORD>(n);
    // With the path /usr/bin/prog and a 4-byte buffer, "/us" and a NUL are written and 4 is
    // answered. Success always answers less than size, which tells the two cases apart.
    if (len + 1 > size) {
        // Cut to the buffer, NUL included, as the Windows call does.
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.data(), len);
    buffer[len] = '\0';
    SetLastError(ERROR_SUCCESS);
    return len;
}

BOOL GetUserNameA(LPSTR buffer, DWORD* size) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string name = userName();
    auto needed = static_cast<DWORD>(name.size() + 1);
    // On both outcomes *size ends as the length plus the NUL, so "root" sets it to 5.
    if (buffer == nullptr || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, name.c_str(), needed);
    *size = needed;
    return TRUE;
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
    static const char kDir[] = "/usr/lib";
    UINT n = sizeof kDir - 1;
    // Same convention as GetEnvironmentVariableA: 9 when the buffer is too small, 8 once written.
    if (buffer == nullptr || n + 1 > size) return n + 1;
    std::memcpy(buffer, kDir, n + 1);
    return n;
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
    // 148 is the struct's default size: five DWORDs and the 128-byte text. Only the version fields
    // and the first text byte are written.
    if (!info || info->dwOSVersionInfoSize < 148) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = '\0';
    return TRUE;
}

DWORD GetVersion() {
    OSVERSIONINFOA info;
    // info keeps its default size of 148, so the call cannot fail. From 5, 1 and 2600 the packed
    // answer is 0x0A280105.
    GetVersionExA(&info);
    // Low byte major, next byte minor, build in the high word (top bit clear: NT).
    return info.dwMajorVersion | (info.dwMinorVersion << 8) | (info.dwBuildNumber << 16);
}

namespace {

// One item of the user's locale for one category, as the environment names
// it (LC_ALL, then the category's own variable, then LANG); the C locale's
// item when no locale is named or the named one is not installed. The
// process's own locale stays "C", so that numbers in files keep their ".".
std::string userLocaleItem(int mask, nl_item item) {
    // The empty name asks the environment, and "C" is the fallback. nl_langinfo_l's string belongs
    // to the locale object, so it is copied before freelocale.
    locale_t user = newlocale(mask, "", static_cast<locale_t>(nullptr));
    if (!user) user = newlocale(mask, "C", static_cast<locale_t>(nullptr));
    if (!user) return {};
    std::string value = nl_langinfo_l(item, user);
    freelocale(user);
    return value;
}

}  // namespace

int GetLocaleInfoA(LCID, LCTYPE type, LPSTR buffer, int size) {
    std::string text;
    switch (type) {
        case LOCALE_SDECIMAL:
            text = userLocaleItem(LC_NUMERIC_MASK, RADIXCHAR);
            // Only the decimal point gets "." in place of an empty answer. An empty thousands
            // separator, as the C locale gives, is passed on as empty.
            if (text.empty()) text = ".";
            break;
        case LOCALE_STHOUSAND:
            text = userLocaleItem(LC_NUMERIC_MASK, THOUSEP);
            break;
        case LOCALE_IMEASURE: {
            // The C library answers 1 metric, 2 U.S.; Windows "0" and "1".
            const std::string m = userLocaleItem(LC_MEASUREMENT_MASK, _NL_MEASUREMENT_MEASUREMENT);
            // The item's first byte is a number compared with 2, not the character '2'. An empty
            // answer counts as metric.
            text = !m.empty() && m[0] == 2 ? "1" : "0";
            break;
        }
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
    }
    const char* value = text.c_str();
    int needed = static_cast<int>(std::strlen(value)) + 1;
    // Size 0 asks for the length with its NUL, for example 2 for ".". A successful copy answers
    // the same count.
    if (size == 0) return needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, value, static_cast<std::size_t>(needed));
    return needed;
}

DWORD GetTickCount() {
    // A replaced source's value is answered as it is, without the 32-bit mask below.
    if (tickSource()) return tickSource()();
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                       static_cast<std::uint64_t>(ts.tv_nsec / 1000000);
    // Keeps the low 32 bits, so the count wraps to 0 after 2^32 ms, about 49.7 days.
    return static_cast<DWORD>(ms & 0xFFFFFFFFu);
}

void setTickCountSource(std::function<DWORD()> source) {
    // An empty function tests false in GetTickCount, which sends it back to the clock.
    tickSource() = std::move(source);
}

namespace testing {
void setCommandLine(const std::string& commandLine) {
    // Copied whole. An empty string makes GetCommandLineA read /proc/self/cmdline again.
    commandLineOverride() = commandLine;
}

void setModuleFileName(const std::string& path) {
    // Used as given, with no name conversion, unlike the /proc/self/exe path.
    moduleFileOverride() = path;
}
}  // namespace testing

}  // namespace win

/*
 * Answers questions about the running process and its surroundings. The command line is copied
 * once into the toolkit state, padded with blanks, and later split into arguments, quoted or bare.
 * Environment variables, the user name and the stored file names are written into fixed-width text
 * fields, and error 1023 is reported when they do not fit. SystemInfoValue and SystemInfoQuery map
 * numeric selectors to drive, version, tick and disk facts. ToolkitDirectoryInit and
 * TemporaryFileNamesInit fill the directory, decimal separator and temporary file names that the
 * other calls later read from the state.
 */
#include "toolkit/core/os_services.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "base/file_name_field.h"
#include "base/start_folder.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/files.h"
#include "platform/message_box.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/os_wrappers.h"
#include "toolkit/core/startup.h"
#include "toolkit/core/string_conversion.h"
#include "toolkit/core/toolkit_state.h"

namespace tk {
namespace {

// The copy is at least this long, and longer when the command line is: a
// file name on it arrives whole, however long the system lets it be.
constexpr std::size_t kCommandLineLength = 2048;
// Paths from the system (the program's, the folders of the environment)
// are taken whole.
constexpr std::size_t kPathLength = base::kFileNameLength;

const std::string& commandLineCopy() {
    ToolkitState& s = toolkitState();
    // Cached on first use, so later changes to the process command line are not seen.
    if (!s.CommandLineCopied) {
        const std::size_t length =
            std::max(kCommandLineLength, static_cast<std::size_t>(Win32CommandLineLength()));
        std::vector<char> buffer(length + 1, '\0');
        Win32CommandLine(buffer.data(), static_cast<int>(buffer.size()));
        std::string copy(fromOs(buffer.data(), length));
        // Padded with blanks to the full width, so the scan in CommandLineSplit ends when only
        // blanks remain.
        copy.resize(length, ' ');
        s.CommandLineCopy = std::move(copy);
        s.CommandLineCopied = true;
    }
    return s.CommandLineCopy;
}

std::string modulePath() {
    std::array<char, kPathLength + 1> buffer{};
    // The zeroed buffer leaves an empty path if the call writes nothing.
    Win32ModulePath(buffer.data(), static_cast<int>(buffer.size()));
    return std::string(fromOs(buffer.data(), kPathLength));
}

// TMPDIR, then TEMP, then TMP, else /tmp: the Linux order of temporary folders.
std::string temporaryDirectory() {
    for (const char* name : {"TMPDIR", "TEMP", "TMP"}) {
        std::string v = environmentValue(name);
        // The first non-empty variable wins, even if it names no existing folder.
        if (!v.empty()) return withSeparator(base::fromStartFolder(v));
    }
    return "/tmp/";
}

bool fileExists(const std::string& name) {
    // A directory counts as existing too, since any attributes will do.
    return win::GetFileAttributesA(name.c_str()) != win::INVALID_FILE_ATTRIBUTES;
}

std::string newTemporaryFileName() {
    std::string dir = InfoFilenameText(TemporaryDirectoryName);
    int ticks = 0;
    // The tick count is non-negative, so the seed is too.
    TickCountQuery(ticks);
    long long seed = ticks;
    for (;;) {
        char name[32];
        // Ten digits of the seed: ticks 123456 give "xx0000123456.tmp". Taken names are skipped by
        // counting up.
        std::snprintf(name, sizeof name, "xx%010lld.tmp", seed % 10000000000LL);
        if (!fileExists(dir + name)) return dir + name;
        ++seed;
    }
}

// The name stored for a kind, without trailing blanks.
std::string storedName(int kind) {
    const ToolkitState& s = toolkitState();
    switch (kind) {
        case PrinterDumpFile:
            return s.PrinterDumpFileName;
        case HardcopyOutputFile:
            return s.HardcopyOutputFileName;
        case CharsetFile:
            return s.CharsetFileName;
        case CharsetDirectory:
            return s.CharsetDirectory;
        case ToolkitDirectoryName:
            return s.ToolkitDirectory;
        case SystemDirectoryName:
            return s.SystemDirectory;
        case StrokeFontFile:
            // An unset stroke font name comes back as one blank, not as an empty string.
            return s.StrokeFontFileName.empty() ? " " : s.StrokeFontFileName;
        case TemporaryDirectoryName:
            return temporaryDirectory();
        default:
            return {};
    }
}

int volumeSerial(char letter) {
    // For example 'C' gives the root "C:\".
    char root[4] = {letter, ':', '\\', '\0'};
    int serial = 0;
    Win32VolumeSerial(serial, root);
    return serial;
}

bool currentDirectoryIsRoot() {
    std::array<char, kPathLength + 1> buffer{};
    win::DWORD n = win::GetCurrentDirectoryA(static_cast<win::DWORD>(buffer.size()), buffer.data());
    // A return at or above the buffer size, which is the size needed, or 0 on failure, leaves an
    // empty view that matches neither root.
    std::string_view dir(buffer.data(), n < buffer.size() ? n : 0);
    // Matches "/" or a drive root such as "C:\".
    return dir == "/" || (dir.size() == 3 && dir.substr(1) == ":\\");
}

}  // namespace

std::string environmentValue(const char* name) {
    std::array<char, kPathLength + 1> value{};
    // A value too long for the field is reported by OsVariable and comes back empty.
    OsVariable(name, TextOut(value.data(), kPathLength));
    return std::string(trimRight(std::string_view(value.data(), kPathLength)));
}

std::string withSeparator(std::string_view directory) {
    std::string dir(directory);
    if (dir.empty() || dir.back() == '\\' || dir.back() == '/') return dir;
    // Backslashes are used only when there is no slash: "C:\dir" gives "C:\dir\", while "dir" and
    // "C:\a/b" get "/". An empty name stays empty.
    bool windowsStyle = dir.find('\\') != std::string::npos && dir.find('/') == std::string::npos;
    return dir + (windowsStyle ? '\\' : '/');
}

namespace {

// The argument whose opening quote stands just before index `from`: up to the
// next quote, a doubled quote inside it standing for one (how a name holding
// a quote and a blank comes whole). The index of the closing quote, or none
// when the argument runs to the end of the line.
std::optional<std::size_t> quotedArgument(const std::string& line, std::size_t from,
                                          std::string& arg) {
    // `from` is the 1-based index of the opening quote, which as a 0-based index is the character
    // after it. For example `"a""b" c` yields a"b and the index of the quote after b.
    for (std::size_t i = from; i < line.size(); ++i) {
        if (line[i] != '"') {
            arg += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            arg += '"';
            ++i;
        } else {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

int CommandLineSplit(int n, TextOut argument) {
    const std::string& line = commandLineCopy();
    const int length = static_cast<int>(line.size());
    // Starts at -1, so the program name is argument 0.
    int counter = -1;
    // Positions are 1-based; first and last from NonBlankRange are 1-based within rest, and a zero
    // first means only blanks remain.
    int pos = 1;
    while (pos <= length) {
        int first = 0, last = 0;
        std::string_view rest(line.data() + pos - 1, static_cast<std::size_t>(length - pos + 1));
        NonBlankRange(rest, static_cast<int>(rest.size()), first, last);
        if (first == 0) break;
        const int a = pos - 1 + first;  // 1-based start of the word
        const int b = pos - 1 + last;
        std::string arg;
        bool counts = true;
        if (line[static_cast<std::size_t>(a - 1)] != '"') {
            arg = line.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
            // Skips the word and the one character after it.
            pos = b + 2;
        } else {
            const std::optional<std::size_t> close = quotedArgument(line, a, arg);
            if (close) {
                // An empty pair of quotes is not counted as an argument.
                counts = !arg.empty();
                // The 0-based index of the closing quote plus 1 is its 1-based position. Adding 2
                // more steps past the quote and one character.
                pos = static_cast<int>(*close) + 1 + 2;
            } else {
                // An unclosed quote takes the rest of the line, counted only if not blank.
                counts = !isBlankText(arg);
                pos = length + 1;
            }
        }
        if (!counts) continue;
        ++counter;
        if (counter == n) {
            putText(argument, arg);
            break;
        }
    }
    // Argument 0 is replaced by the full module path, not the name as typed.
    if (n == 0) putText(argument, modulePath());
    // With n = -1 the loop never stops early, so `prog a b` returns 2.
    return counter;
}

void CommandLineArgument(int n, TextOut argument) {
    // Blanking first is what leaves the field blank when there is no such argument.
    putText(argument, "");
    if (n >= 0) CommandLineSplit(n, argument);
}

std::string CommandLineArgumentText(int n) {
    // No argument is longer than the command line, nor the program's path
    // than the system allows.
    std::string field(std::max(commandLineCopy().size(), kPathLength), ' ');
    CommandLineArgument(n, TextOut(field.data(), field.size()));
    return std::string(trimRight(field));
}

void OsExecute(std::string_view command) {
    if (isBlankText(command)) {
        ReportLibraryError(23, "OsExecute");
        return;
    }
    // The toolkit is shut down before the start is tried, and it is shut down even when the start
    // fails.
    ToolkitShutdown();
    int result = 0;
    Win32ProgramStart(result, osText(command).c_str());
    // WinExec returns above 31 on success. Either AbnormalExit ends the process, so the second
    // runs only on failure.
    if (result >= 32) AbnormalExit(" ", 0);
    AbnormalExit("Failed to execute program", 2);
}

void BeepSwitch(std::string_view text) {
    std::array<char, 3> word = {' ', ' ', ' '};
    // Only the first three characters count, padded with blanks: "on" becomes "ON ", "OFFICE"
    // switches beeps off, and "Onward" beeps.
    std::copy_n(text.begin(), std::min<std::size_t>(3, text.size()), word.begin());
    UpperCaseString(word, 3);
    std::string_view w(word.data(), 3);
    if (w == "ON ")
        toolkitState().BeepEnabled = true;
    else if (w == "OFF")
        toolkitState().BeepEnabled = false;
    else if (toolkitState().BeepEnabled)
        win::MessageBeep(0);
}

void InfoFilename(int kind, TextOut name) {
    if (kind == NewTemporaryFile) {
        // The new name when at least its first character fits, else the
        // directory alone; either way without a report.
        std::string dir = storedName(TemporaryDirectoryName);
        // The new name goes out even if the field cuts it short.
        putText(name, name.size() > dir.size() ? newTemporaryFileName() : dir);
        return;
    }
    std::string value = storedName(kind);
    putText(name, value);
    // The value has already been put when the report is made.
    if (trimRight(value).size() > name.size()) ReportLibraryError(1023, "InfoFilename");
}

std::string InfoFilenameText(int kind) {
    std::array<char, kPathLength> buffer;
    InfoFilename(kind, TextOut(buffer));
    return std::string(trimRight(std::string_view(buffer.data(), buffer.size())));
}

int SystemInfoValue(int selector) {
    if (selector >= 65 && selector <= 90) {
        char root[4] = {static_cast<char>(selector), ':', '\\', '\0'};
        int type = 0;
        Win32DriveType(type, root);
        // System drive types of 2 and above move down by one, so fixed (3) gives 2. Types 0 and 1
        // give 0.
        return type >= 2 ? type - 1 : 0;
    }
    // For example 167 is 'C' + 100, so it gives the serial of C:.
    if (selector >= 165 && selector <= 190) return volumeSerial(static_cast<char>(selector - 100));
    switch (selector) {
        case 1:
            return 6;
        case 2: {
            char one = ' ';
            // Counts the arguments after the program name; the one-character field is a throwaway.
            return CommandLineSplit(-1, TextOut(&one, 1));
        }
        case 3: {
            int major = 0, minor = 0;
            Win32VersionNumbers(major, minor);
            // For example 6.1 gives 601.
            return 100 * major + minor;
        }
        case 6:
            return 92;
        case 9:
            return currentDirectoryIsRoot() ? 1 : 0;
        case 15: {
            int ms = 0;
            TickCountQuery(ms);
            return ms;
        }
        case 16: {
            int kind = 0;
            WindowsPlatformQuery(kind);
            return kind;
        }
        case 18:
            return 1;
        case 20:
            // The separator's character code, for example 44 for ','.
            return static_cast<unsigned char>(toolkitState().DecimalSeparator);
        case 21: {
            int mb = 0;
            Win32DiskFreeMegabytes(mb);
            return mb;
        }
        default:
            return 0;
    }
}

int SystemInfoQuery(int selector) {
    // 10 and 11 become 165 and 166, the volume serials of A: and B:, and answer 1 when the serial
    // is non-zero.
    if (selector == 10 || selector == 11) return SystemInfoValue(selector + 155) != 0 ? 1 : 0;
    if (selector == 17) {
        int bytes = 0;
        Win32DiskFreeBytes(bytes);
        return bytes;
    }
    return SystemInfoValue(selector);
}

void OsVariable(std::string_view name, TextOut value) {
    putText(value, "");
    // One extra byte holds the terminating zero.
    std::vector<char> buffer(value.size() + 1, '\0');
    int result = 0;
    Win32EnvironmentGet(result, osText(name).c_str(), buffer.data(),
                        static_cast<int>(buffer.size()));
    // The system returns the needed size, zero included, when the buffer is short, so a result
    // this large means the value does not fit.
    if (result >= static_cast<int>(buffer.size())) {
        ReportLibraryError(1023, "OsVariable");
        return;
    }
    // 0, meaning unset or empty, leaves the field blank.
    if (result > 0)
        putText(value, std::string_view(buffer.data(), static_cast<std::size_t>(result)));
}

void OsUserName(TextOut name) {
    putText(name, "");
    std::vector<char> buffer(name.size() + 1, '\0');
    int error = 0, tooSmall = 0;
    Win32UserName(error, tooSmall, buffer.data(), static_cast<int>(buffer.size()));
    if (tooSmall != 0) {
        ReportLibraryError(1023, "OsUserName");
        return;
    }
    if (error != 0) {
        // The OS code is kept in the state for the report.
        toolkitState().OsErrorCode = error;
        ReportLibraryError(13, "OsUserName");
        return;
    }
    putText(name, fromOs(buffer.data(), buffer.size()));
}

void TickCountQuery(int& milliseconds) {
    // The top bit is dropped so the result is never negative; it wraps after 2^31 ms, about 24.8
    // days.
    milliseconds = static_cast<int>(win::GetTickCount() & 0x7FFFFFFFu);
}

void ToolkitDirectoryInit() {
    ToolkitState& s = toolkitState();
    s.PathSeparator = '\\';
    char decimal[8] = {};
    s.DecimalSeparator =
        win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, win::LOCALE_SDECIMAL, decimal, 8) > 0
            ? decimal[0]
            : '.';
    s.DecimalSeparatorMode = 0;
    // RUDORU, then VADI, then the program's own folder.
    std::string dir = environmentValue("RUDORU");
    if (!dir.empty()) {
        s.ToolkitDirectory = withSeparator(base::fromStartFolder(dir));
    } else if (std::string vadi = environmentValue("VADI"); !vadi.empty()) {
        int p = IndexNoCase(vadi, static_cast<int>(vadi.size()), "VADI", 4, true);
        // Taking p as 1-based, "C:\VADI\BIN" with p = 4 gives "C:\". If no match is found, the
        // whole value is kept.
        s.ToolkitDirectory = p > 0 ? vadi.substr(0, static_cast<std::size_t>(p - 1)) : vadi;
    } else {
        // No drive letters here: the toolkit's files live beside the program.
        std::string program = modulePath();
        std::size_t cut = program.find_last_of("\\/");
        // Keeps the trailing separator; a path without one gives an empty directory.
        s.ToolkitDirectory = cut == std::string::npos ? std::string() : program.substr(0, cut + 1);
    }
    s.GeneralFileUnit = 40;
}

void TemporaryFileNamesInit() {
    ToolkitState& s = toolkitState();
    s.TemporaryDirectory = temporaryDirectory();
    auto firstFree = [&](const char* extension) {
        std::string name;
        // Tries numbers 00 to 99. If all of them exist, the last name tried, 99, is kept anyway.
        for (int nn = 0; nn <= 99; ++nn) {
            char part[32];
            std::snprintf(part, sizeof part, "zaz$$%02d%s", nn, extension);
            name = s.TemporaryDirectory + part;
            if (!fileExists(name)) break;
        }
        return name;
    };
    s.TemporaryPlotFileName = firstFree(".plt");
    // Each extension is searched on its own, so the two names can carry different numbers.
    s.TemporaryDumpFileName = firstFree(".dmp");
}

}  // namespace tk

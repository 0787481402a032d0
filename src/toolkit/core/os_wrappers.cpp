/*
 * Thin wrappers over Win32 calls that return results through out-parameters. They cover message
 * boxes, the environment, dates and times, disk space, volumes, the user name and the registry.
 * Started programs are waited for in 100 ms steps that call the paint seam, so windows stay drawn.
 * A program still running after its bound is handed to a static watch list. A thread timer polls
 * that list every 200 ms, closes the handles of ended programs and calls their callbacks. Disk
 * sizes are capped to fit an int.
 */
#include "toolkit/core/os_wrappers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/environment.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/processes.h"
#include "platform/kernel/registry.h"
#include "platform/message_box.h"
#include "platform/window/user_api.h"
#include "toolkit/core/seams.h"

namespace tk {
namespace {

int osError() {
    return static_cast<int>(win::GetLastError());
}

constexpr int kAboveTwoGigabytes = 2147155968;  // 7FFB0000 hexadecimal

}  // namespace

void Win32ErrorBox(const char* caption, const char* text) {
    // No owner window; task-modal, so it also works before any window exists.
    win::MessageBoxA(nullptr, text, caption, win::MB_TASKMODAL | win::MB_ICONERROR);
}

void Win32VersionNumbers(int& major, int& minor) {
    win::DWORD v = win::GetVersion();
    // The low byte of GetVersion is the major version and the next byte the minor.
    major = static_cast<int>(v & 0xFF);
    minor = static_cast<int>((v >> 8) & 0xFF);
}

void Win32EnvironmentGet(int& result, const char* name, char* buffer, int size) {
    result = static_cast<int>(
        win::GetEnvironmentVariableA(name, buffer, static_cast<win::DWORD>(size < 0 ? 0 : size)));
}

void Win32EnvironmentSet(const char* name, const char* value) {
    win::SetEnvironmentVariableA(name, value);
}

void Win32ProgramStart(int& result, const char* command) {
    result = static_cast<int>(win::WinExec(command, win::SW_SHOWNORMAL));
}

namespace {

// Waits until the process ends, keeping the program's windows painted
// meanwhile: 32 when it ended, -1 when it still runs after the bound (below
// 0: none), else the OS error.
int awaitProcess(win::HANDLE process, int boundMilliseconds = -1) {
    // Each step paints, then waits at most 100 ms.
    constexpr int kStep = 100;
    // A bound of 0 still looks once.
    for (int waited = 0;; waited += kStep) {
        if (seams().dispatchPaint) seams().dispatchPaint();
        const int step =
            boundMilliseconds < 0 ? kStep : std::min(kStep, boundMilliseconds - waited);
        const win::DWORD w = win::WaitForSingleObject(process, static_cast<win::DWORD>(step));
        if (w == win::WAIT_OBJECT_0) return 32;
        if (w == win::WAIT_FAILED) return osError();
        if (boundMilliseconds >= 0 && waited + step >= boundMilliseconds) return -1;
    }
}

bool startProcess(std::string line, int show, win::PROCESS_INFORMATION& info) {
    win::STARTUPINFOA startup;
    // Only the show state is set; the window mode comes from `show`.
    startup.dwFlags = win::STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<win::WORD>(show);
    // CreateProcessA takes a writable command line, hence the string held by value. The child gets
    // a new console and inherits no handles.
    return win::CreateProcessA(nullptr, line.data(), nullptr, nullptr, win::FALSE,
                               win::CREATE_NEW_CONSOLE | win::NORMAL_PRIORITY_CLASS, nullptr,
                               nullptr, &startup, &info);
}

}  // namespace

void Win32RunProcess(const char* command, int hide, int wait, int timeoutSeconds, int& result) {
    const int show = hide == 0 ? win::SW_SHOWNORMAL : win::SW_HIDE;
    if (wait == 0) {
        // Without waiting, the result is WinExec's return.
        result = static_cast<int>(win::WinExec(command, static_cast<win::UINT>(show)));
        return;
    }
    win::PROCESS_INFORMATION info;
    if (!startProcess(command ? command : "", show, info)) {
        result = osError();
        return;
    }
    // A bounded wait keeps the windows drawn too, as the unbounded one does.
    result = awaitProcess(info.hProcess, timeoutSeconds < 0 ? -1 : timeoutSeconds * 1000);
    // Both handles are closed even on -1, so that process is left running unwatched.
    win::CloseHandle(info.hProcess);
    win::CloseHandle(info.hThread);
}

namespace {

// Programs left to run on after their bound, looked at by a timer while the
// program waits for events, until each has ended.
struct WatchedProgram {
    // Owned here until the timer sees the program end and closes it.
    win::HANDLE process;
    // Called from the timer with the exit code.
    std::function<void(int exitCode)> whenEnded;
};

constexpr win::UINT kWatchMilliseconds = 200;

std::vector<WatchedProgram>& watchedPrograms() {
    static std::vector<WatchedProgram> programs;
    return programs;
}

win::UINT_PTR& watchTimer() {
    static win::UINT_PTR id = 0;
    return id;
}

void lookAtWatchedPrograms(win::HWND, win::UINT, win::UINT_PTR, win::DWORD) {
    std::vector<WatchedProgram>& programs = watchedPrograms();
    std::vector<std::pair<WatchedProgram, int>> ended;
    for (auto it = programs.begin(); it != programs.end();) {
        win::DWORD code = 0;
        // A failed exit-code query counts as ended too.
        if (win::GetExitCodeProcess(it->process, &code) && code == win::STILL_ACTIVE) {
            ++it;
            continue;
        }
        ended.emplace_back(std::move(*it), static_cast<int>(code));
        it = programs.erase(it);
    }
    // The timer is removed before the callbacks run.
    if (programs.empty() && watchTimer() != 0) {
        win::KillTimer(nullptr, watchTimer());
        watchTimer() = 0;
    }
    // Told last: a caller's message box waits for events, and this timer
    // with it.
    for (auto& [program, code] : ended) {
        win::CloseHandle(program.process);
        if (program.whenEnded) program.whenEnded(code);
    }
}

void watch(win::HANDLE process, std::function<void(int exitCode)> whenEnded) {
    watchedPrograms().push_back({process, std::move(whenEnded)});
    // Set afresh: the window layer may have been reset since (tests do).
    if (watchTimer() != 0) win::KillTimer(nullptr, watchTimer());
    // A thread timer with no window; SetTimer picks the id.
    watchTimer() = win::SetTimer(nullptr, 0, kWatchMilliseconds, lookAtWatchedPrograms);
}

}  // namespace

void Win32RunProgram(const std::vector<std::string>& argv, int& result, int& exitCode,
                     int boundMilliseconds, std::function<void(int exitCode)> whenEnded) {
    exitCode = 0;
    win::PROCESS_INFORMATION info;
    if (!startProcess(win::argumentsToCommandLine(argv), win::SW_SHOWNORMAL, info)) {
        result = osError();
        return;
    }
    // 32 when ended, -1 when still running after the bound, else an OS error.
    result = awaitProcess(info.hProcess, boundMilliseconds);
    // The thread handle is not needed, so it is closed right away.
    win::CloseHandle(info.hThread);
    if (result == -1) {
        // The process handle now belongs to the watch list, and whenEnded runs later from its
        // timer.
        watch(info.hProcess, std::move(whenEnded));
        return;
    }
    win::DWORD code = 0;
    // exitCode is set only when the process has ended; otherwise it stays 0.
    if (result == 32 && win::GetExitCodeProcess(info.hProcess, &code))
        exitCode = static_cast<int>(code);
    win::CloseHandle(info.hProcess);
}

void Win32LocalDate(int& year, int& month, int& day) {
    win::SYSTEMTIME t;
    win::GetLocalTime(&t);
    year = t.wYear;
    month = t.wMonth;
    day = t.wDay;
}

void Win32LocalTime(int& hour, int& minute, int& second, int& milliseconds) {
    win::SYSTEMTIME t;
    win::GetLocalTime(&t);
    hour = t.wHour;
    minute = t.wMinute;
    second = t.wSecond;
    milliseconds = t.wMilliseconds;
}

void Win32DiskFreeBytes(int& bytes) {
    win::ULARGE_INTEGER free;
    // Free space on the current drive; 2048 MB or more is answered at once with the cap.
    if (win::GetDiskFreeSpaceExA(nullptr, &free, nullptr, nullptr) &&
        (free.QuadPart >> 20) >= 2048) {
        bytes = kAboveTwoGigabytes;
        return;
    }
    // Falls back to the older call when the extended one fails or reports less.
    win::DWORD spc = 0, bps = 0, freeClusters = 0, total = 0;
    if (!win::GetDiskFreeSpaceA(nullptr, &spc, &bps, &freeClusters, &total)) {
        bytes = 0;
        return;
    }
    std::uint64_t product = std::uint64_t{spc} * bps * freeClusters;
    // The product is taken in 64 bits, then capped.
    bytes = product > kAboveTwoGigabytes ? kAboveTwoGigabytes : static_cast<int>(product);
}

void Win32DiskFreeMegabytes(int& megabytes) {
    win::ULARGE_INTEGER free;
    if (!win::GetDiskFreeSpaceExA(nullptr, &free, nullptr, nullptr)) {
        megabytes = 0;
        return;
    }
    std::uint64_t mb = free.QuadPart >> 20;
    // Shifting by 20 gives whole megabytes, capped at INT_MAX.
    megabytes = mb > INT_MAX ? INT_MAX : static_cast<int>(mb);
}

void Win32ProcessExit(int code) {
    win::ExitProcess(static_cast<win::UINT>(code));
}

void Win32VolumeSerial(int& serial, const char* root) {
    // Stops the system's critical-error dialog, for example for an empty drive, during the query;
    // the old mode is restored after.
    win::UINT old = win::SetErrorMode(win::SEM_FAILCRITICALERRORS);
    win::DWORD value = 0;
    if (!win::GetVolumeInformationA(root, nullptr, 0, &value, nullptr, nullptr, nullptr, 0))
        value = 0;
    win::SetErrorMode(old);
    serial = static_cast<int>(value);
}

void Win32SystemDirectory(char* buffer, int size, int& error) {
    win::UINT n = win::GetSystemDirectoryA(buffer, static_cast<win::UINT>(size));
    // GetSystemDirectoryA returns the needed size when the buffer is short, so n >= size counts as
    // an error too.
    error = n == 0 || n >= static_cast<win::UINT>(size) ? 1 : 0;
}

void Win32CommandLine(char* buffer, int size) {
    if (size <= 0) return;
    const char* line = win::GetCommandLineA();
    // Cut to size - 1 bytes and always zero-terminated.
    std::size_t n = std::min<std::size_t>(std::strlen(line), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, line, n);
    buffer[n] = '\0';
}

int Win32CommandLineLength() {
    return static_cast<int>(std::strlen(win::GetCommandLineA()));
}

void Win32ModulePath(char* buffer, int size) {
    if (size <= 0) return;
    // Leaves an empty string if the call fails.
    buffer[0] = '\0';
    win::GetModuleFileNameA(nullptr, buffer, static_cast<win::DWORD>(size));
}

void Win32DriveType(int& type, const char* root) {
    type = static_cast<int>(win::GetDriveTypeA(root));
}

void Win32UserName(int& error, int& tooSmall, char* buffer, int size) {
    error = 0;
    tooSmall = 0;
    // 257 bytes hold a 256-character name and its zero.
    char area[257] = {};
    win::DWORD n = sizeof area;
    if (!win::GetUserNameA(area, &n)) {
        error = osError();
        return;
    }
    std::size_t len = std::strlen(area);
    // A name that does not fit is still copied, cut short and zero-terminated, with tooSmall set.
    if (len + 1 > static_cast<std::size_t>(size)) {
        tooSmall = 1;
        if (size > 0) {
            std::memcpy(buffer, area, static_cast<std::size_t>(size - 1));
            buffer[size - 1] = '\0';
        }
        return;
    }
    std::memcpy(buffer, area, len + 1);
}

void Win32ErrorText(int code, char* buffer, int size) {
    if (size <= 0) return;
    buffer[0] = '\0';
    win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                        nullptr, static_cast<win::DWORD>(code), 1024, buffer,
                        static_cast<win::DWORD>(size), nullptr);
}

void WindowsPlatformQuery(int& kind) {
    win::OSVERSIONINFOA info;
    win::GetVersionExA(&info);
    // Win32s gives 2, NT gives 4, and any other platform gives 3.
    kind = info.dwPlatformId == win::VER_PLATFORM_WIN32s     ? 2
           : info.dwPlatformId == win::VER_PLATFORM_WIN32_NT ? 4
                                                             : 3;
}

namespace {

win::HKEY rootKeyOf(int rootKey) {
    // The predefined root keys are 0x8000000x values, negative as an int. Going through uint32_t
    // keeps them from sign-extending into a 64-bit handle.
    return reinterpret_cast<win::HKEY>(
        static_cast<std::uintptr_t>(static_cast<std::uint32_t>(rootKey)));
}

}  // namespace

void Win32RegistryKeyDelete(int rootKey, int& result, const char* subKey) {
    result = static_cast<int>(win::RegDeleteKeyA(rootKeyOf(rootKey), subKey));
}

void Win32RegistryValueDelete(int rootKey, int& result, const char* subKey, const char* name) {
    win::HKEY key = nullptr;
    if (win::RegOpenKeyExA(rootKeyOf(rootKey), subKey, 0, win::KEY_WRITE, &key) != 0) {
        // Any open failure gives 2, whatever the error.
        result = 2;
        return;
    }
    result = static_cast<int>(win::RegDeleteValueA(key, name));
    win::RegCloseKey(key);
}

void Win32RegistryValueRead(int rootKey, int& type, int& size, const char* subKey, const char* name,
                            void* data) {
    win::HKEY key = nullptr;
    win::LSTATUS error = win::RegOpenKeyExA(rootKeyOf(rootKey), subKey, 0, win::KEY_READ, &key);
    if (error == 0) {
        // size is in and out: 0 asks for the needed size without reading any data.
        win::DWORD t = 0, n = static_cast<win::DWORD>(std::max(size, 0));
        error = win::RegQueryValueExA(key, name, nullptr, &t,
                                      size > 0 ? static_cast<win::BYTE*>(data) : nullptr, &n);
        win::RegCloseKey(key);
        type = static_cast<int>(t);
        size = static_cast<int>(n);
    }
    // ERROR_MORE_DATA keeps the type and the needed size, so the caller can retry with a larger
    // buffer. Any other failure, including a failed open, gives type -2 and size 0.
    if (error != 0 && error != static_cast<win::LSTATUS>(win::ERROR_MORE_DATA)) {
        type = -2;
        size = 0;
    }
}

void Win32RegistryValueWrite(int rootKey, int type, int& result, const char* subKey,
                             const char* name, const void* data, int dataSize) {
    win::HKEY key = nullptr;
    // Creates the key if it is missing.
    result = static_cast<int>(win::RegCreateKeyExA(rootKeyOf(rootKey), subKey, 0, nullptr,
                                                   win::REG_OPTION_NON_VOLATILE, win::KEY_WRITE,
                                                   nullptr, &key, nullptr));
    if (result != 0) return;
    result = static_cast<int>(win::RegSetValueExA(key, name, 0, static_cast<win::DWORD>(type),
                                                  static_cast<const win::BYTE*>(data),
                                                  static_cast<win::DWORD>(std::max(dataSize, 0))));
    win::RegCloseKey(key);
}

}  // namespace tk

/*
 * Composes and delivers the report of a library error. ReportLibraryError stores the error number
 * and routine name in the shared toolkit state. Unless the report mode is 0 or below, compose then
 * builds the text in a 200-character ReportField, and deliver sends it according to that mode: to
 * standard output, to the debug log, to the root status text seam, or to a "Library Error" box
 * whose Cancel ends the program. The text is a routine prefix, an " Error=nnnn:" head, the table
 * text of the code and, for a few codes, an operating system or zlib detail.
 */
#include "toolkit/core/error_report.h"

#include <array>
#include <cstdio>
#include <string>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/error_texts.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/os_wrappers.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/toolkit_state.h"

namespace tk {
namespace {

// The name cuts in compose keep the prefix within this length: "Routine:" has 8 characters and 8 +
// 192 = 200; "Internal routine:" has 17 and 17 + 183 = 200.
constexpr std::size_t kFieldLength = 200;

// The 200-character work field in which a report is composed.
class ReportField {
  public:
    // The field starts blank-filled, so length() finds the end of the written text by its last
    // non-blank character; blanks that trail the written text are dropped in the same way.
    ReportField() { chars_.fill(' '); }
    // Writes text from 1-based position pos on, cut at the field's end.
    void put(std::size_t pos, std::string_view text) {
        // Writing stops at position 200: put(198, "abcd") stores only "abc" in positions 198..200,
        // and a pos past 200 writes nothing.
        for (std::size_t i = 0; i < text.size() && pos + i <= kFieldLength; ++i)
            chars_[pos + i - 1] = text[i];
    }
    std::size_t length() const {
        std::size_t n = kFieldLength;
        while (n > 0 && chars_[n - 1] == ' ')
            --n;
        return n;
    }
    // Characters from..to, 1-based and inclusive; empty when to < from.
    std::string range(std::size_t from, std::size_t to) const {
        // The end is clamped to the field, so range(195, 300) gives positions 195..200.
        if (to < from || from < 1) return {};
        to = std::min(to, kFieldLength);
        return std::string(chars_.data() + from - 1, to - from + 1);
    }

  private:
    std::array<char, kFieldLength> chars_;
};

// Only the same letter doubled and in the same case counts: "XXopen" and "yyfit" are internal,
// "Xxopen" is not.
bool isInternalName(std::string_view name) {
    if (name.size() < 2) return false;
    std::string_view two = name.substr(0, 2);
    return two == "XX" || two == "xx" || two == "YY" || two == "yy";
}

// The number right-aligned in four characters; asterisks when it does not fit.
std::string fourDigits(int n) {
    char buf[16];
    // snprintf returns the length it would have written, so 12345 gives 5 and becomes "****". The
    // value -999 fits in four characters, while -1000 does not.
    int len = std::snprintf(buf, sizeof buf, "%4d", n);
    return len > 4 ? std::string("****") : std::string(buf);
}

std::string osErrorText(int code) {
    std::array<char, 300> text;
    // Mode 2 fills the buffer with the operating system's message for the code, and the buffer's
    // trailing blanks are then trimmed away.
    ErrorTextLookup(code, TextOut(text), 2);
    return std::string(trimRight(std::string_view(text.data(), text.size())));
}

struct ComposedReport {
    ReportField field;
    std::size_t prefixEnd = 0;  // P
    std::size_t headEnd = 0;    // H
    std::size_t length = 0;     // L
};

// Worked example for the name "Open": the prefix "Routine:Open" ends at P = 12. " Error=" with its
// four digits and ":" fills 13..24, so H = P + 12 = 24, and the table text starts at 25.
ComposedReport compose(int code, std::string_view name) {
    const ToolkitState& s = toolkitState();
    ComposedReport r;
    if (isInternalName(name)) {
        r.field.put(1, "Internal routine:");
        r.field.put(18, name.substr(0, 183));
    } else {
        r.field.put(1, "Routine:");
        r.field.put(9, name.substr(0, 192));
    }
    // P is taken from length(), so blanks that trail the routine name are not part of the prefix.
    r.prefixEnd = r.field.length();
    r.field.put(r.prefixEnd + 1, " Error=" + fourDigits(s.LastErrorNumber) + ":");
    r.headEnd = r.prefixEnd + 12;
    // An unknown code has an empty table text, so the report then ends at H.
    r.field.put(r.headEnd + 1, errorTableText(code));

    std::size_t textLength = r.field.length();
    bool fileDetail = s.ErrorCategory == 2 && (code == 1 || code == 2);
    // Below 198 there is room for ": " and at least one character of the detail, which put cuts at
    // position 200. Codes 1 and 2 get the file's operating system text only in error category 2.
    if ((code == 1044 || code == 13 || fileDetail) && textLength < 198) {
        std::string detail = code == 1044 ? std::string(zlibErrorText(s.OsErrorCode))
                             : code == 13 ? osErrorText(s.OsErrorCode)
                                          : osErrorText(s.FileOsErrorCode);
        r.field.put(textLength + 1, ":");
        r.field.put(textLength + 3, detail);
    }
    r.length = r.field.length();
    return r;
}

// What the two buttons of the "Library Error" box do.
constexpr std::string_view kBoxChoices =
    "OK goes on. Cancel ends the program at once, without saving.";

void deliver(int mode, const ComposedReport& r) {
    std::string text = r.field.range(1, r.length);
    switch (mode) {
        case 1:
            // The text is printed with one leading blank and flushed at once, so it appears even
            // if the program ends soon after.
            std::printf(" %s\n", text.c_str());
            std::fflush(stdout);
            break;
        case 2:
            ErrorTextShow(text);
            break;
        case 3:
            if (seams().rootStatusText) seams().rootStatusText(text);
            break;
        case 4: {
            // Cancel does not take back the failing step: it ends the
            // program, and the box says so before the user chooses.
            std::string box = r.field.range(1, r.prefixEnd) + '\r' +
                              r.field.range(r.prefixEnd + 2, r.headEnd - 1) + '\r' +
                              r.field.range(r.headEnd + 1, r.length) + "\r\r" +
                              std::string(kBoxChoices);
            MsgBox(1, 3, 1, box, "Library Error");
            // A result of 0 from the box ends the program through AbnormalExit with FatalExitCode;
            // any other result just returns.
            if (toolkitState().MessageBoxResult == 0) AbnormalExit(" ", FatalExitCode);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ErrorNumberStore(int errorNumber) {
    toolkitState().LastErrorNumber = errorNumber;
}

void SetErrorReportMode(int mode) {
    // A mode outside 0..4 is ignored and the current mode stays.
    if (mode >= 0 && mode <= 4) toolkitState().ErrorReportMode = mode;
}

void ReportLibraryError(int errorNumber, std::string_view routineName) {
    ToolkitState& s = toolkitState();
    // The number and routine are stored even when the mode keeps the report silent.
    ErrorNumberStore(errorNumber);
    s.LastErrorRoutine.assign(routineName);
    if (s.ErrorReportMode <= 0) return;
    // Silent while reporting, so that a failure inside the report is not
    // reported again.
    const int mode = s.ErrorReportMode;
    const int number = s.LastErrorNumber;
    // Library code run during delivery may call ReportLibraryError itself. While the mode is 0
    // such a call stays silent but still stores its own number and routine, so the saved values
    // are put back to leave this error as the last one.
    s.ErrorReportMode = 0;
    deliver(mode, compose(errorNumber, routineName));
    s.ErrorReportMode = mode;
    s.LastErrorNumber = number;
    s.LastErrorRoutine.assign(routineName);
}

void ErrorTextLookup(int code, TextOut text, int mode) {
    switch (mode) {
        case 1:
            putText(text, errorTableText(code));
            break;
        case 2: {
            std::array<char, 300> buffer{};
            // Code 0 asks the system nothing, so its text comes from the zeroed buffer.
            if (code != 0) Win32ErrorText(code, buffer.data(), static_cast<int>(buffer.size()));
            putText(text, fromOs(buffer.data(), buffer.size()));
            break;
        }
        case 3:
            putText(text, zlibErrorText(code));
            break;
        // Any other mode leaves the text untouched.
        default:
            break;
    }
}

void ErrorTextShow(std::string_view text) {
    DebugLogLine(trimRight(text));
}

}  // namespace tk

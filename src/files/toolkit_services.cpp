#include "files/toolkit_services.h"

#include <array>

#include "toolkit/core/error_report.h"
#include "toolkit/core/file_services.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/file_select.h"

namespace files {

namespace {
ToolkitServices defaultServices() {
    ToolkitServices s;
    // The folder's whole name, to its last byte: a folder whose name ends in
    // a blank is not its namesake without it. The toolkit's own routines
    // take and give names as blank-padded fields, which lose such a blank.
    s.currentFolder = [] {
        std::array<char, 4096> buffer{};
        int error = 0, tooSmall = 0;
        tk::Win32DirName(buffer.data(), static_cast<int>(buffer.size()), error, tooSmall);
        if (tooSmall != 0) {
            tk::ReportLibraryError(1023, "OsDirName");
            return std::string();
        }
        if (error != 0) {
            tk::toolkitState().OsErrorCode = error;
            tk::ReportLibraryError(13, "OsDirName");
            return std::string();
        }
        return std::string(buffer.data());
    };
    s.changeFolder = [](const std::string& folder) {
        int error = 0;
        tk::Win32DirChange(folder.c_str(), error);
        if (error == 0) return;
        tk::toolkitState().OsErrorCode = error;
        tk::ReportLibraryError(13, "OsDirChange");
    };
    s.selectFile = [](const FileSelection& r) {
        return tk::SelectFileChoice(r.filter, r.flags, r.proposedName, r.title);
    };
    return s;
}
}  // namespace

ToolkitServices& toolkitServices() {
    static ToolkitServices services = defaultServices();
    return services;
}

void resetToolkitServices() {
    toolkitServices() = defaultServices();
}

}  // namespace files

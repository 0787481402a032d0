/*
 * Reads and writes the grid editor's files: CSV loads and saves, and an HTML export driven by a
 * settings dialog. Every save goes through writeReplacing, which writes into a staged temporary
 * file beside the target and commits it only when the grid writer reported no error. saveOutcome
 * then turns the frame's last error into an error box and a status of 1 or 0. A load runs GrdLoad
 * straight into the grid, maps its error numbers to boxes and leaves the file name empty when the
 * grid may hold only part of a file. HTML options persist in gridEditorRemembered between exports.
 * Errors travel through GridCommandFrame's last error and toolkit state, so each operation clears
 * them before it runs.
 */
#include "toolkit/editors/grid_editor_files.h"

#include <array>
#include <vector>

#include "base/atomic_write.h"
#include "base/file_name_field.h"
#include "platform/kernel/files.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/dialog_wait.h"
#include "toolkit/core/file_services.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/file_select.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_csv.h"
#include "toolkit/dialogs/grid_html.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/modal_state.h"
#include "toolkit/editors/grid_editor_command_frame.h"
#include "toolkit/editors/grid_editor_commands.h"

namespace tk {
namespace {

// Filters are description and pattern pairs separated by '|', with a closing '|'.
constexpr const char* kCsvFilter = "CSV Files|*.csv|All Files|*.*|";
constexpr const char* kHtmlFilter = "HTML Files|*.htm;*.html|All Files|*.*|";
constexpr int kSaveDialogFlags = 35, kOpenDialogFlags = 160;
// The upper limit the border field accepts.
constexpr int kHtmlBorderMost = 100;

bool fileExists(const std::string& name) {
    // Also true for a folder, since GetFileAttributesA succeeds on directories.
    return win::GetFileAttributesA(name.c_str()) != win::INVALID_FILE_ATTRIBUTES;
}

// The file dialog on a proposed name; empty when not confirmed.
std::string chooseFile(const std::string& filter, int flags, const std::string& proposed,
                       int* filterIndex) {
    // The name buffer is kFileNameLength spaces with the proposal placed at its start, and
    // SelectFileFront fills it in. When DialogInfoQuery(4) is not 1 the dialog was not confirmed
    // and the result is empty; otherwise the padding is trimmed away.
    std::vector<char> name(base::kFileNameLength, ' ');
    putText(name, proposed);
    SelectFileFront(filter, flags, name, std::string_view(""), filterIndex);
    if (DialogInfoQuery(4) != 1) return {};
    return std::string(trimRight(std::string_view(name.data(), name.size())));
}

// What the system said of the last failed open, read or write of a file,
// empty when it said nothing (a read or write that came up short).
std::string systemReason() {
    const int code = toolkitState().FileOsErrorCode;
    // A code of 0 means the system reported nothing, so no reason line is shown.
    if (code == 0) return {};
    std::array<char, 300> text{};
    ErrorTextLookup(code, TextOut(text), 2);
    return std::string(trimRight(std::string_view(text.data(), text.size())));
}

// A file box that says what went wrong and, below it, why the system refused.
void fileErrorBox(std::string_view text, const std::string& reason, std::string_view caption) {
    // When a reason is present it goes on its own line, after CRLF.
    gridCommandBox(0, 3, reason.empty() ? std::string(text) : std::string(text) + "\r\n" + reason,
                   caption);
}

// Writes a file through `write` under a temporary name beside the target,
// which then takes the target's place with its permissions, a link followed
// to the file it names: a failed write leaves the old file. REASON is what
// the system said when it failed.
template <typename Write>
void writeReplacing(GridCommandFrame& frame, const std::string& target, std::string& reason,
                    Write write) {
    // An empty temp name means staging failed and nothing was written. The frame's error and
    // FileOsErrorCode are cleared before the write, so any error read afterwards belongs to this
    // write. When the writer fails, the temporary file is discarded and the target stays as it
    // was.
    base::StagedFile staged = base::stageFile(target);
    frame.clearError();
    if (staged.temp.empty()) {
        toolkitState().LastErrorNumber = 1;
        reason = staged.error;
        return;
    }
    toolkitState().FileOsErrorCode = 0;
    write(staged.temp);
    if (frame.lastError() != 0) {
        reason = systemReason();
        base::discardStagedFile(staged);
        return;
    }
    if (!base::commitStagedFile(staged, base::EmptyFile::Whole)) {
        toolkitState().LastErrorNumber = 2;
        reason = staged.error;
    }
}

void backupCopy(int backup, const std::string& name) {
    // The copy is made before the write, so name.bak holds the old contents; for example data.csv
    // is copied to data.csv.bak. Nothing is copied unless backup is exactly 1 and the target
    // already exists.
    if (backup == 1 && fileExists(name)) OsCopyFile(name, name + ".bak");
}

// The outcome of a save: 1 done, 0 after the error box.
int saveOutcome(GridCommandFrame& frame, const std::string& reason) {
    // Error 1 is an open failure and 2 a write failure; any other value counts as a successful
    // save.
    switch (frame.lastError()) {
        case 1:
            fileErrorBox("Error opening file", reason, "File Error");
            return 0;
        case 2:
            fileErrorBox("Error writing file", reason, "File Error");
            return 0;
        default:
            return 1;
    }
}

std::string folderOf(const std::string& name) {
    // Keeps the trailing separator: "C:\\data\\a.csv" gives "C:\\data\\", and a bare "a.csv" gives
    // an empty string.
    const auto cut = name.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

std::string htmlProposal(const std::string& fileName) {
    if (fileName.empty()) return {};
    const auto dot = fileName.find_last_of('.');
    const auto slash = fileName.find_last_of("\\/");
    // A dot counts only after the last separator: "a.csv" becomes "a.htm", while "dir.v2\\grid"
    // becomes "dir.v2\\grid.htm".
    const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasDot ? fileName.substr(0, dot) : fileName) + ".htm";
}

// What a load read as clear check boxes, from the first such field.
std::string unreadMarksText() {
    const GridLoadUnreadMarks& m = GridLoadUnread();
    std::string column(trimBoth(GridColumnLabelGet(0, m.first.column)));
    // The column is named by its trimmed label in quotes, or by its number when it has no label.
    column = column.empty() ? std::to_string(m.first.column) : "\"" + column + "\"";
    std::string text = "Check-box data that is neither Yes nor No, read as No: ";
    // With count 1 this reads "row 3, column ..."; with count 5 it reads "5 cells, the first in
    // row 3, column ...". The offending word is cut to 20 characters.
    text += m.count == 1 ? "row " : std::to_string(m.count) + " cells, the first in row ";
    text += std::to_string(m.first.row) + ", column " + column + ", \"" +
            m.first.word.substr(0, 20) + "\"";
    return text + "\r\n(Yes: Yes, Y, True or 1; No: No, N, False or 0)";
}

}  // namespace

void GridEditorSaveCsv(int window, int saveAs, int& status, int& filterIndex, int backup,
                       int labelsInFiles, int firstRow, int lastRow, int firstColumn,
                       int lastColumn, std::string& fileName, const std::string& filter) {
    status = 0;
    GridCommandFrame frame(window);
    // A firstRow of -1 means the whole grid; any other value saves the given block.
    const bool block = firstRow != -1;
    std::string target = fileName;
    if (fileName.empty() || saveAs) {
        // The dialog opens when the editor is untitled or for Save As. A block save proposes only
        // the folder, so the whole file's name is not offered for a part of it.
        target = chooseFile(filter.empty() ? kCsvFilter : filter, kSaveDialogFlags,
                            block ? folderOf(fileName) : fileName, &filterIndex);
        // A cancelled dialog leaves status 0 and writes nothing.
        if (target.empty()) return;
    }
    backupCopy(backup, target);
    std::string reason;
    writeReplacing(frame, target, reason, [&](const std::string& name) {
        if (block)
            GrdSave(0, name, firstColumn + 1, lastColumn + 1, firstRow + 1, lastRow + 1,
                    2 * labelsInFiles);
        else
            GrdSave(0, name, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    2 * labelsInFiles);
    });
    status = saveOutcome(frame, reason);
    // Only a whole-grid save renames the editor; a block save leaves its file name alone.
    if (status == 1 && !block) fileName = target;
}

// ask 1 shows the open dialog first. Status 1 means the grid was loaded, possibly with a data
// error; 0 means the load was cancelled or the file could not be opened or read.
void GridEditorLoadCsv(int window, int ask, int rowsFollow, int& status, int& filterIndex,
                       int labelsInFiles, std::string& fileName, const std::string& filter) {
    status = 0;
    GridCommandFrame frame(window);
    std::string name = fileName;
    if (ask == 1) {
        name = chooseFile(filter.empty() ? kCsvFilter : filter, kOpenDialogFlags, name,
                          &filterIndex);
        if (name.empty()) return;
    }
    frame.clearError();
    toolkitState().FileOsErrorCode = 0;
    GrdLoad(0, name, rowsFollow, 2 * labelsInFiles);
    // whole is taken before the switch: it is true only when GrdLoad reported no error at all.
    const bool whole = frame.lastError() == 0;
    switch (frame.lastError()) {
        case 1:
            // Status stays 0 and fileName is kept, so the editor stays titled with its old file.
            fileErrorBox("Error opening file", systemReason(), "File Error");
            break;
        case 2: {
            // The grid may hold part of the file: as after a data error, the
            // editor goes untitled so that Save does not write it over a file.
            const std::string reason = systemReason();
            fileErrorBox("Error reading file",
                         reason.empty() ? "The file could not be read whole" : reason,
                         "File Error");
            fileName.clear();
            break;
        }
        case 4:
        case 1009:
            gridCommandBox(0, 3, "Out of range value found for numeric cell", "Data Error");
            status = 1;
            break;
        case 11:
        case 12:
            gridCommandBox(0, 3, "Non-numeric data found for numeric cell", "Data Error");
            status = 1;
            break;
        case 1054:
            gridCommandBox(0, 3, "File contains too many rows/columns", "Data Error");
            status = 1;
            break;
        case 1055:
            gridCommandBox(0, 3, "Non-matching data found for menu cell", "Data Error");
            status = 1;
            break;
        case kUnreadCheckMark:
            gridCommandBox(0, 3, unreadMarksText(), "Data Error");
            status = 1;
            break;
        // Any other error number is taken as a finished load with no box.
        default:
            status = 1;
            break;
    }
    // Moves to cell 1,1 after every attempt, failed ones included.
    GrdSetCell(0, 1, 1);
    // The grid holds only part of a file read with a data error: the editor
    // stays untitled, so that Save does not write that part over the file.
    if (status == 1) fileName = whole ? std::string(trimBoth(name)) : std::string();
}

namespace {

// The confirmed file name, and whether only the selection is exported.
struct HtmlChoice {
    std::string name;
    bool selected = false;
};

// The HTML dialog's fields from the remembered settings.
void htmlFields(const std::string& proposal, bool block) {
    const GridEditorRemembered& m = gridEditorRemembered();
    DlgPutString(1002, proposal);
    // Each radio pair is set from the remembered flag: the second button of the pair when it is
    // on.
    DlgPutRadioButton(m.htmlTableOnly ? 1006 : 1005);
    DlgPutRadioButton(m.htmlYesNo ? 1009 : 1008);
    DlgPutCheckBox(1010, m.htmlCentred);
    DlgPutCheckBox(1011, m.htmlColours);
    DlgPutString(1013, m.htmlTitle);
    DlgPutInteger(1015, m.htmlBorder);
    // A border is a width: a negative one is refused where it is typed
    // rather than written as no border without a word.
    DlgRangeInteger(1015, 0, kHtmlBorderMost);
    // Without a block the selection choice is greyed, and the whole-grid button is chosen.
    DlgPutRadioButton(block ? 1018 : 1017);
    DlgFieldState(1018, block ? 1 : 0);
}

std::string fieldText(int field, std::size_t size) {
    // A padded buffer of the given size, read back with both ends trimmed.
    std::vector<char> buffer(size, ' ');
    DlgGetString(field, buffer);
    return std::string(trimBoth(std::string_view(buffer.data(), buffer.size())));
}

int checked(int field) {
    int state = 0;
    DlgGetCheckBox(field, state);
    return state;
}

// Called only on OK, so a cancelled dialog keeps the previous settings. Each radio pair is read
// through its second button.
void rememberHtml() {
    GridEditorRemembered& m = gridEditorRemembered();
    m.htmlTableOnly = checked(1006);
    m.htmlYesNo = checked(1009);
    m.htmlCentred = checked(1010);
    m.htmlColours = checked(1011);
    m.htmlTitle = fieldText(1013, 1024);
    DlgGetInteger(1015, m.htmlBorder);
}

// Runs the HTML dialog until OK with a name or Cancel.
bool askHtml(int window, HtmlChoice& choice) {
    int freeze = 0;
    FreezeWindowContents(1, -1, freeze);
    DialogShowNearWindow(1002, 3, window);
    std::string browsed;
    bool ok = false;
    for (;;) {
        int type = 0;
        EventRecord e{};
        DialogEventWait(type, e);
        if (type != PushButton) continue;
        const int button = e[1];
        if (button == 2) break;
        if (button == 1003) {
            const std::string chosen = chooseFile(kHtmlFilter, kSaveDialogFlags,
                                                  fieldText(1002, base::kFileNameLength), nullptr);
            if (!chosen.empty()) DlgPutString(1002, browsed = chosen);
            continue;
        }
        if (button != 1) continue;
        choice.name = fieldText(1002, base::kFileNameLength);
        if (choice.name.empty()) {
            gridCommandBox(0, 3, "You must enter a filename", "Select File");
            DlgSetField(1002);
            continue;
        }
        if (choice.name != browsed && fileExists(choice.name)) {
            gridCommandBox(3, 3, choice.name + " already exists\rDo you want to replace it?",
                           "Select File", 2);
            if (toolkitState().MessageBoxResult != 1) {
                DlgSetField(1002);
                continue;
            }
        }
        choice.selected = checked(1018) == 1;
        rememberHtml();
        ok = true;
        break;
    }
    DlgHide();
    FreezeWindowContents(0, -1, freeze);
    return ok;
}

}  // namespace

void GridEditorSaveHtml(int window, int firstRow, int lastRow, int firstColumn, int lastColumn,
                        int& status, int backup, const std::string& fileName) {
    status = 0;
    GridCommandFrame frame(window);
    // If the dialog cannot be loaded, status stays 0 and nothing happens.
    if (!frame.loadDialog(kGridHtmlDialog)) return;
    htmlFields(htmlProposal(fileName), firstRow != -1);
    HtmlChoice choice;
    const bool ok = askHtml(window, choice);
    // The dialog is unloaded before writing, whether it ended in OK or Cancel.
    frame.unloadDialog();
    if (!ok) return;
    backupCopy(backup, choice.name);
    const GridEditorRemembered& m = gridEditorRemembered();
    // Table-only adds 1, centred adds 2, Yes/No adds 4, and colours turned off add 8; for example
    // table-only with colours off gives 9.
    const int flags = (m.htmlTableOnly ? 1 : 0) + (m.htmlCentred ? 2 : 0) + (m.htmlYesNo ? 4 : 0) +
                      (m.htmlColours ? 0 : 8);
    std::string reason;
    writeReplacing(frame, choice.name, reason, [&](const std::string& name) {
        if (choice.selected)
            GrdSaveHTML(0, name, firstColumn + 1, lastColumn + 1, firstRow + 1, lastRow + 1, flags,
                        m.htmlTitle, m.htmlBorder);
        else
            GrdSaveHTML(0, name, std::nullopt, std::nullopt, std::nullopt, std::nullopt, flags,
                        m.htmlTitle, m.htmlBorder);
    });
    // The editor's file name is left unchanged: an HTML export never retitles the editor.
    status = saveOutcome(frame, reason);
}

}  // namespace tk

#include "shell/print_commands.h"

#include <array>

#include "files/view_settings.h"
#include "shell/print_dialog.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/hardcopy_options_dialogs.h"
#include "toolkit/output/printer_driver.h"
#include "toolkit/output/printer_primitives.h"
#include "util/message_boxes.h"
#include "util/pen_plotter.h"
#include "views/printed_report.h"

namespace shell {

namespace {

constexpr int kHourglass = 1, kArrow = 0;

constexpr std::array<int, 6> kPageOptions{tk::hc::PageWidth,   tk::hc::PageHeight,
                                          tk::hc::PageOffsetX, tk::hc::PageOffsetY,
                                          tk::hc::Orientation, tk::hc::Copies};

// The printer's page set-up, showing the page the last one confirmed; false
// unless confirmed.
bool printerOptionsConfirmed() {
    tk::HardcopyOptions& o = tk::hardcopyOptions();
    ShellSession::PrinterPage& kept = shellSession().ConfirmedPrinterPage;
    if (kept.held && o.printerAvailable != 0) {
        for (std::size_t k = 0; k < kPageOptions.size(); ++k)
            o[kPageOptions[k]] = kept.options[k];
        o.sheetWidth = kept.sheetWidth;
        o.sheetHeight = kept.sheetHeight;
    }
    tk::HardcopyOptionsShow();
    if (tk::hardcopyDialogResult() != 1) return false;
    kept.held = true;
    for (std::size_t k = 0; k < kPageOptions.size(); ++k)
        kept.options[k] = o[kPageOptions[k]];
    kept.sheetWidth = o.sheetWidth;
    kept.sheetHeight = o.sheetHeight;
    return true;
}

// A printout the print system did not make is not passed over in silence.
void tellIfNotPrinted() {
    const std::string failure = tk::PrintoutFailure();
    if (!failure.empty()) util::WINMSG("THE PRINTOUT WAS NOT MADE:\r\n" + failure);
}

// Output ended, the graphics state back for the screen.
void backToScreen() {
    tk::HardcopySwitch("S");
    tk::ResetGraphicsState(" ");
    util::PLOTXY(1.0f, 0.0f, 1, mainLoop().MapAxis);
}

void printMap() {
    tk::OutputWindowSelect(0);
    if (!printerOptionsConfirmed()) return;
    tk::CursorShapeSet(kHourglass);
    {
        // The job is named after the database whose map it holds.
        const std::string_view db = database().DBNAME.trimmed();
        tk::PrinterDocument document(db.empty() ? std::string("map") : std::string(db) + " map");
        util::PLOTXY(0.0f, 1.0f, 1, mainLoop().MapAxis);
        refreshMap();
        backToScreen();
    }
    tk::OutputWindowSelect(0);
    refreshMap();
    tk::CursorShapeSet(kArrow);
    tellIfNotPrinted();
}

void printProfile() {
    bool tables = false, nothing = false;
    // The selection is the Print's until it prints: a Print given up in the
    // page set-up keeps the boxes the settings held.
    const files::ViewSettings before = files::viewSettings();
    PRINTDLG(tables, false, nothing);
    if (nothing) return;
    if (!printerOptionsConfirmed()) {
        files::viewSettings() = before;
        return;
    }
    tk::CursorShapeSet(kArrow);
    tk::OutputWindowSelect(profileWindow());
    {
        // The graph and the report's pages, each an output of its own, are
        // printed as one document, named after the profile.
        tk::PrinterDocument document(workingProfile().PNAME.trimmed());
        views::PRINTPROFILE(workingProfile(), tables);
    }
    backToScreen();
    tk::OutputWindowSelect(profileWindow());
    refreshProfileWindow();
    tk::CursorShapeSet(kArrow);
    tellIfNotPrinted();
}

void printCommand(int window) {
    tk::PrintoutFailure().clear();
    tk::HardcopySelectDriver(1, tk::hc::PrinterDriverNumber);
    if (window == 0)
        printMap();
    else if (window == profileWindow())
        printProfile();
}

}  // namespace

void addPrintCommands(CommandTable& t) {
    t.set(CMD_PRINT, printCommand);
}

}  // namespace shell

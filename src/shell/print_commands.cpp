#include "shell/print_commands.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "files/view_settings.h"
#include "shell/print_dialog.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"
#include "toolkit/core/common_dialogs.h"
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

constexpr std::array<int, 4> kPageOptions{tk::hc::PageWidth, tk::hc::PageHeight,
                                          tk::hc::PageOffsetX, tk::hc::PageOffsetY};

// The page kept by the last confirmed page set-up, this run's or an earlier
// one's, put in the printer's options. This run's page set-up holds the
// paper it chose; a new run's shows the printer's own, which keeps the page
// as it was when it is the same sheet, and otherwise the kept orientation and
// margins on it.
void putKeptPage(tk::HardcopyOptions& o, const files::PrintedPage& kept) {
    const int longSide = std::max(o.sheetWidth, o.sheetHeight);
    const int shortSide = std::min(o.sheetWidth, o.sheetHeight);
    const int width = kept.orientation == 0 ? shortSide : longSide;
    const int height = kept.orientation == 0 ? longSide : shortSide;
    // The printer reports its sheet in whole points, the page set-up in its
    // own units: the same sheet may differ by the rounding of a point.
    const auto same = [](int a, int b) { return std::abs(a - b) <= 1; };
    const bool asKept = tk::pageSetupState().initialised ||
                        (same(width, kept.sheetWidth) && same(height, kept.sheetHeight));
    for (std::size_t k = 0; k < kPageOptions.size(); ++k)
        o[kPageOptions[k]] = kept.page[k];
    o[tk::hc::Orientation] = kept.orientation;
    if (asKept) {
        o.sheetWidth = kept.sheetWidth;
        o.sheetHeight = kept.sheetHeight;
        tk::pageSetupState().confirmed = {kept.unitKind, kept.typed, kept.page};
        return;
    }
    o[tk::hc::PageWidth] = std::max(1, width - kept.sheetWidth + kept.page[0]);
    o[tk::hc::PageHeight] = std::max(1, height - kept.sheetHeight + kept.page[1]);
    o.sheetWidth = width;
    o.sheetHeight = height;
}

// The printer's page set-up, showing the page the last one confirmed; false
// unless confirmed.
bool printerOptionsConfirmed() {
    tk::HardcopyOptions& o = tk::hardcopyOptions();
    files::PrintedPage& kept = files::viewSettings().PrinterPage;
    int& copies = shellSession().ConfirmedCopies;
    if (kept.held() && o.printerAvailable != 0) {
        putKeptPage(o, kept);
        if (copies > 0) o[tk::hc::Copies] = copies;
    }
    tk::HardcopyOptionsShow();
    if (tk::hardcopyDialogResult() != 1) return false;
    for (std::size_t k = 0; k < kPageOptions.size(); ++k)
        kept.page[k] = o[kPageOptions[k]];
    kept.orientation = o[tk::hc::Orientation];
    kept.sheetWidth = o.sheetWidth;
    kept.sheetHeight = o.sheetHeight;
    const tk::PageSetupState::Confirmed& typed = tk::pageSetupState().confirmed;
    kept.unitKind = typed.unitKind;
    kept.typed = typed.shown;
    copies = o[tk::hc::Copies];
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

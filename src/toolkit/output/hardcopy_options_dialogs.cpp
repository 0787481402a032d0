/*
 * Shows the options dialog of the active hardcopy driver and reports through hardcopyDialogResult
 * whether it was confirmed. HardcopyOptionsShow clears that result and refuses when no driver is
 * active. Otherwise it freezes window contents and resolves the units: an explicit magnitude 0-3
 * is used as given, anything else becomes 1 or 2 from the locale, and a negative value also sets
 * the sign flag. The printer driver then gets a page-setup dialog that writes its answers into the
 * hardcopy options. Every other driver gets a driver or file options dialog that edits an output
 * file name. The freeze is lifted after either path returns, including one that bails out early.
 */
#include "toolkit/output/hardcopy_options_dialogs.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "toolkit/core/common_dialogs.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/modal_state.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"

namespace tk {

namespace {

constexpr const char* kName = "HardcopyOptionsShow";

// A missing value counts as 4, so like any magnitude above 3 it falls to the locale: measure
// system 1 gives 1, anything else 2. Example: -2 sets sign and gives 2.
int chosenUnits(std::optional<int> units, bool& sign) {
    sign = units && *units < 0;
    const int value = units ? std::abs(*units) : 4;
    if (value <= 3) return value;
    int measure = 0;
    LocaleMeasureSystem(measure);
    return measure == 1 ? 1 : 2;
}

// Dialog units back to points, rounded half up: 2000 / 35.2778 = 56.69, plus 0.5, truncates to 57.
int toPoints(int value, float f) {
    return static_cast<int>(static_cast<float>(value) / f + 0.5f);
}

void printerPageSetup(int units) {
    HardcopyOptions& o = hardcopyOptions();
    HardcopyDeviceState& d = hardcopyDeviceState();
    if (o.printerAvailable == 0) {
        ReportLibraryError(63, kName);
        return;
    }
    // Dialog units per point, 35.2778 for units 2 and 3 and 13.8889 for 0 and 1; unitKind below
    // splits the units the same way.
    const float f = units >= 2 ? 35.2778f : 13.8889f;
    const auto scaled = [f](int points) {
        return static_cast<int>(static_cast<float>(points) * f);
    };
    constexpr std::array<int, 4> kPage{hc::PageWidth, hc::PageHeight, hc::PageOffsetX,
                                       hc::PageOffsetY};
    const int unitKind = units < 2 ? 1 : 2;
    // A size typed as 20.0 mm is kept as 57 points, which make 20.1 mm:
    // what the last confirmation kept is shown as it was typed.
    PageSetupState::Confirmed& last = pageSetupState().confirmed;
    std::array<int, 4> page{};
    for (std::size_t k = 0; k < kPage.size(); ++k)
        page[k] = last.unitKind == unitKind && last.points[k] == o[kPage[k]]
                      ? last.shown[k]
                      : scaled(o[kPage[k]]);
    int sheetWidth = 0, sheetHeight = 0;
    int orientation = o[hc::Orientation], copies = o[hc::Copies];
    int colours = d.colourCount, result = 0;
    // The dialog answers the sheet first and the printable page second.
    PageSetupDialogRun(sheetWidth, sheetHeight, page[0], page[1], page[2], page[3], orientation,
                       copies, unitKind, colours, result);
    if (result != 1) return;
    for (std::size_t k = 0; k < kPage.size(); ++k)
        HardcopyOptionSet(kPage[k], toPoints(page[k], f));
    last.unitKind = unitKind;
    last.shown = page;
    // The stored points are read back from the options after they are set, so the next comparison
    // above matches the value the options actually hold.
    for (std::size_t k = 0; k < kPage.size(); ++k)
        last.points[k] = o[kPage[k]];
    HardcopyOptionSet(hc::Orientation, orientation);
    HardcopyOptionSet(hc::Copies, copies);
    // Black lines go on when the colour count falls from above 2 to 2 or fewer, and off on the
    // opposite change; no crossing leaves the option alone.
    if (d.colourCount > 2 && colours <= 2) HardcopyOptionSet(hc::BlackLines, 1);
    if (d.colourCount <= 2 && colours > 2) HardcopyOptionSet(hc::BlackLines, 0);
    d.colourCount = colours;
    const int a = toPoints(sheetWidth, f), b = toPoints(sheetHeight, f);
    // Orientation 0 puts the smaller side as width, any other value puts the larger side as width.
    o.sheetWidth = orientation == 0 ? std::min(a, b) : std::max(a, b);
    o.sheetHeight = orientation == 0 ? std::max(a, b) : std::min(a, b);
    hardcopyDialogResult() = 1;
}

void otherDriver(int driver, int units, bool sign, std::optional<TextOut> fileName) {
    HardcopyOptions& o = hardcopyOptions();
    base::FileNameField work = o.defaultFileName;
    if (fileName) work.assign(std::string_view(fileName->data(), fileName->size()));
    TextOut text(work.data(), work.size());
    // Drivers 1, 2, 4 and 12 get the driver options dialog; every other number opens the file
    // options dialog as 32000 plus the driver.
    if (driver == 1 || driver == 2 || driver == 4 || driver == 12)
        HardcopyOptionsDialog(units, text, driver, 0, sign);
    else
        HardcopyFileOptionsDialog(units, text, 32000 + driver, 3, sign);
    // The edited name is kept only on a reading of 1: into the caller's text when one was given,
    // else as the default name.
    if (hardcopyDialogResult() != 1) return;
    if (fileName)
        putText(*fileName, work.view());
    else
        o.defaultFileName = work;
}

}  // namespace

// One value shared by this code and the dialogs, kept across calls.
int& hardcopyDialogResult() {
    static int result = 0;
    return result;
}

void HardcopyOptionsShow(std::optional<int> units, std::optional<TextOut> fileName) {
    // Only a confirmation in this call answers 1: a Cancel, a dialog that
    // could not be shown or no driver at all must not let an output go on
    // on the strength of an earlier dialog.
    hardcopyDialogResult() = 0;
    const int driver = hardcopyDeviceState().activeDriver;
    if (driver == 0) {
        ReportLibraryError(46, kName);
        return;
    }
    int status = 0;
    // A freeze failure is reported, but the dialog still runs.
    FreezeWindowContents(1, 0, status);
    if (status != 0) ReportLibraryError(status, kName);
    bool sign = false;
    const int chosen = chosenUnits(units, sign);
    if (driver == hc::PrinterDriverNumber)
        printerPageSetup(chosen);
    else
        otherDriver(driver, chosen, sign, fileName);
    FreezeWindowContents(0, 0, status);
}

}  // namespace tk

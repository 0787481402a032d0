/*
 * Shows the print or export selection dialog and the report's font dialog. Each loads its controls
 * from the view settings and writes the user's choices back only after OK, so Cancel leaves the
 * settings as they were. PRINTDLG repeats the modal dialog until OK brings at least one choice or
 * Cancel ends it. GETFONTTYPE maps between radio-button places and font values through the tables
 * below, so each table's order must follow its buttons' order.
 */
#include "shell/print_dialog.h"

#include <algorithm>
#include <array>

#include "files/view_settings.h"
#include "shell/dialog_support.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/dialogs/field_values.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

// The font kinds and styles in the order of the dialog's buttons.
constexpr std::array<int, 3> kFontKinds{101, 102, 103};
constexpr std::array<int, 4> kFontStyles{0, 2, 1, 3};

template <std::size_t N>
int placeOf(const std::array<int, N>& values, int value) {
    for (std::size_t k = 0; k < N; ++k)
        if (values[k] == value) return static_cast<int>(k) + 1;
    return 1;
}

template <std::size_t N>
int valueAt(const std::array<int, N>& values, int firstButton) {
    int place = 0;
    tk::DlgGetRadioButton(firstButton, place);
    return values[static_cast<std::size_t>(std::clamp<int>(place, 1, N) - 1)];
}

}  // namespace

void PRINTDLG(bool& tables, bool exportSelection, bool& nothing) {
    files::ViewSettings& v = files::viewSettings();
    loadDialog(exportSelection ? IDD_EXPORTSELECTION : IDD_PRINTSELECTION);
    if (!exportSelection) util::DLGPUTCHECKBOXL(IDC_PRINTGRAPH, v.LPGRAPH);
    util::DLGPUTCHECKBOXL(IDC_PRINTDATA, v.LPDATA);
    util::DLGPUTCHECKBOXL(IDC_PRINTREGIONAL, v.LPREG);
    util::DLGPUTCHECKBOXL(IDC_PRINTBODIES, v.LPBODS);
    DialogPosition centred;
    // GRAPH starts from the setting because the export dialog has no graph box to read it from.
    bool graph = v.LPGRAPH, data = false, regional = false, bodies = false;
    for (;;) {
        if (showModal(centred) != kOkButton) {
            nothing = true;
            return;
        }
        if (!exportSelection) util::DLGGETCHECKBOXL(IDC_PRINTGRAPH, graph);
        util::DLGGETCHECKBOXL(IDC_PRINTDATA, data);
        util::DLGGETCHECKBOXL(IDC_PRINTREGIONAL, regional);
        util::DLGGETCHECKBOXL(IDC_PRINTBODIES, bodies);
        tables = data || regional || bodies;
        if (tables || graph) break;
        // An empty choice is no print to make: it is said, and the dialog
        // comes back for one (the settings keep the choice they held).
        util::WINMSG(exportSelection ? "Nothing was chosen to export: please check what to export."
                                     : "Nothing was chosen to print: please check what to print.");
    }
    // The settings change only here, after an OK with a choice; Cancel returns earlier with them
    // untouched.
    v.LPGRAPH = graph;
    v.LPDATA = data;
    v.LPREG = regional;
    v.LPBODS = bodies;
    nothing = false;
}

void GETFONTTYPE(int& status) {
    // Static, so the dialog's position is kept from one call to the next.
    static DialogPosition where;
    files::ViewSettings& v = files::viewSettings();
    loadDialog(IDD_PRINTFONT);
    // Each group's buttons are taken to have consecutive ids, so a place offsets the group's first
    // id.
    tk::DlgPutRadioButton(IDC_FONTSYSTEM + placeOf(kFontKinds, v.PRINT_FONT_TYPE) - 1);
    tk::DlgPutRadioButton(IDC_STYLENORMAL + placeOf(kFontStyles, v.PRINT_FONT) - 1);
    tk::DlgPutReal(IDC_CHARWIDTH, v.PRINT_CHAR_WIDTH, "(F)");
    tk::DlgPutReal(IDC_CHARHEIGHT, v.PRINT_CHAR_HEIGHT, "(F)");
    if (showModalForNumbers(where, {IDC_CHARWIDTH, IDC_CHARHEIGHT}) != kOkButton) {
        status = -1;
        return;
    }
    v.PRINT_FONT_TYPE = valueAt(kFontKinds, IDC_FONTSYSTEM);
    v.PRINT_FONT = valueAt(kFontStyles, IDC_STYLENORMAL);
    tk::DlgGetReal(IDC_CHARWIDTH, v.PRINT_CHAR_WIDTH);
    tk::DlgGetReal(IDC_CHARHEIGHT, v.PRINT_CHAR_HEIGHT);
    status = 0;
}

}  // namespace shell

/*
 * Each question loads its dialog, fills the fields from the caller's values and shows it modally
 * at the place remembered for that dialog in positions(). The fields are read back only when OK
 * closes it, so status is 0 on acceptance and -1 for any other button. NUMINDLG, PROFILENAMEDLG,
 * COLORFILLDLG and CLNAMEINDLG refuse some answers with a message and show the dialog again until
 * it is accepted or cancelled. SHOWLISTS hides any profile list already shown and builds it again
 * as a modeless dialog, and resetSmallDialogs forgets every remembered place together with the
 * editor memory.
 */
#include "shell/small_dialogs.h"

#include <string>
#include <vector>

#include "base/fortran_format.h"
#include "files/profile_names.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/session_state.h"
#include "shell/dialog_support.h"
#include "shell/editor_memory.h"
#include "shell/resources/resource_ids.h"
#include "shell/view_properties_check.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_lists.h"
#include "toolkit/dialogs/field_values.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"
#include "util/text_clean.h"
#include "views/colour_ramp.h"
#include "views/view_state.h"

namespace shell {

namespace {

// One remembered place for each dialog resource; STRINGINDLG and PROFILENAMEDLG both load
// IDD_STRING and so share the string place.
struct Positions {
    DialogPosition number, integer, string, proceed, saveChanges, colourFill, lineName;
};

Positions& positions() {
    static Positions p;
    return p;
}

// The show mode for the profile list, the one dialog here that is not shown through showModal.
constexpr int kModeless = 2;

// The whole text of a field of the dialog shown, beyond what any name keeps.
std::string fieldText(int id) {
    std::string text;
    tk::FieldTextGet(id, text);
    return text;
}

}  // namespace

void NUMINDLG(std::string_view prompt, float& value, int& status,
              std::optional<model::ValueRange> range) {
    loadDialog(IDD_NUMBER);
    tk::DlgPutReal(IDC_NUMBERVALUE, value, "(F)");
    tk::DlgPutString(IDC_PROMPT, prompt);
    // 0 on the first showing; after a number out of range it names IDC_NUMBERVALUE, which is
    // passed to the next showModalForNumbers.
    int refused = 0;
    for (;;) {
        if (showModalForNumbers(positions().number, {IDC_NUMBERVALUE}, refused) != kOkButton) {
            status = -1;
            return;
        }
        float number = value;
        tk::DlgGetReal(IDC_NUMBERVALUE, number);
        // Without a range any number that reads is taken; with kNoisePercentRange, 1500 is refused
        // and the message names 0 and 1000.
        if (!range || range->holds(number)) {
            value = number;
            status = 0;
            return;
        }
        // Refused as typing that does not read is, naming what it may be;
        // the dialog comes back to correct the number.
        util::WINMSG("Please enter a number from " + base::shortestReal(range->lowest) + " to " +
                     base::shortestReal(range->highest) + " instead of " +
                     base::shortestReal(number));
        refused = IDC_NUMBERVALUE;
    }
}

void askNoisePercent(float& percent, int& status) {
    NUMINDLG("Add random noise to Synthetic (%)", percent, status, kNoisePercentRange);
}

void INUMINDLG(std::string_view prompt, int& value, int& status) {
    loadDialog(IDD_INTEGER);
    tk::DlgPutInteger(IDC_INTEGERVALUE, value);
    tk::DlgPutString(IDC_PROMPT, prompt);
    // No range check here, and Cancel leaves value as it was.
    if (showModalForNumbers(positions().integer, {IDC_INTEGERVALUE}) == kOkButton) {
        tk::DlgGetInteger(IDC_INTEGERVALUE, value);
        status = 0;
    } else {
        status = -1;
    }
}

void STRINGINDLG(std::string_view prompt, std::span<char> text, int& status) {
    loadDialog(IDD_STRING);
    // The field takes no more than the text keeps: what the user sees is
    // what is stored.
    tk::DlgTextLimit(IDC_STRINGVALUE, static_cast<int>(text.size()));
    tk::DlgPutString(IDC_PROMPT, prompt);
    tk::DlgPutString(IDC_STRINGVALUE, std::string_view(text.data(), text.size()));
    if (showModal(positions().string) == kOkButton) {
        // The span is written back in place, so Cancel leaves the caller's text untouched.
        tk::DlgGetString(IDC_STRINGVALUE, text);
        status = 0;
    } else {
        status = -1;
    }
}

void PROFILENAMEDLG(std::string_view prompt, base::FixedString<20>& name, int& status) {
    loadDialog(IDD_STRING);
    // The field takes no more characters than the name holds.
    tk::DlgTextLimit(IDC_STRINGVALUE, static_cast<int>(name.size()));
    tk::DlgPutString(IDC_PROMPT, prompt);
    tk::DlgPutString(IDC_STRINGVALUE, name.view());
    for (;;) {
        if (showModal(positions().string) != kOkButton) {
            status = -1;
            return;
        }
        // The refusal is judged on the whole text of the field rather than on what a
        // FixedString<20> would keep of it.
        const std::string typed = fieldText(IDC_STRINGVALUE);
        const std::string refusal = files::profileNameRefusal(typed);
        if (refusal.empty()) {
            // The name changes only here, so a refusal loop followed by Cancel leaves the caller's
            // name as it was.
            name = typed;
            status = 0;
            return;
        }
        util::WINMSG(refusal);
    }
}

void PROCEEDDLG(std::string_view message, int& status) {
    loadDialog(IDD_PROCEED);
    tk::DlgPutString(IDC_PROMPT, message);
    // Every button other than OK, the close box included, gives -1.
    status = showModal(positions().proceed) == kOkButton ? 0 : -1;
}

void SAVEFILEDLG2D(std::string_view name, bool& answer, int& status) {
    loadDialog(IDD_SAVECHANGES);
    tk::DlgPutString(IDC_SAVENAME, name);
    const int button = showModal(positions().saveChanges);
    answer = button == IDYESBUTTON;
    // Cancel leaves answer false but gives status -1, so callers must look at status before
    // answer.
    status = button == IDYESBUTTON || button == IDNOBUTTON ? 0 : -1;
}

void COLORFILLDLG(const model::PolygonModel& model, int& status) {
    files::ViewSettings& v = files::viewSettings();
    loadDialog(IDD_COLORFILL);
    tk::DlgPutReal(IDC_FILLFROM, v.FILL_MIN);
    tk::DlgPutReal(IDC_FILLTO, v.FILL_MAX);
    tk::DlgPutInteger(IDC_FILLGRIDX, v.ColorGridX);
    tk::DlgPutInteger(IDC_FILLGRIDY, v.ColorGridY);
    util::DLGPUTCHECKBOXL(IDC_REVERSEFILL, files::sessionState().LREDTOBLUE);
    int refused = 0;
    for (;;) {
        const int button =
            showModalForNumbers(positions().colourFill,
                                {IDC_FILLGRIDX, IDC_FILLGRIDY, IDC_FILLFROM, IDC_FILLTO}, refused);
        // Cleared so that a showing after Autoscale or after Cancel does not name a refused field.
        refused = 0;
        if (button == kOkButton) {
            // An empty range gives the colours nothing to spread over: it is
            // refused as a number out of its field's range is, and the dialog
            // comes back to correct it.
            float from = 0.0f, to = 0.0f;
            tk::DlgGetReal(IDC_FILLFROM, from);
            tk::DlgGetReal(IDC_FILLTO, to);
            // Only a rising range passes: 5 to 5 and 10 to 2 are both refused, and FILL_MIN is
            // left as it was.
            if (from < to) break;
            util::WINMSG("Please enter a range from a lower to a higher number instead of " +
                         base::shortestReal(from) + " to " + base::shortestReal(to));
            refused = IDC_FILLFROM;
            continue;
        }
        // Autoscale returns from showModalForNumbers like a button; any other non-OK result ends
        // the dialog with nothing stored.
        if (button != IDC_AUTOSCALE) {
            status = -1;
            return;
        }
        // The range offered is only shown: Cancel afterwards keeps the old one.
        float low = 0.0f, high = 0.0f;
        views::propertyRange(model, low, high);
        // A single property gives the colours nothing to spread over: the
        // round numbers about it, as View > Autoscale Fill Colors makes them.
        if (!(low < high)) views::SCALECOLORS(model, low, high);
        tk::DlgPutReal(IDC_FILLFROM, low);
        tk::DlgPutReal(IDC_FILLTO, high);
    }
    const float fromBefore = v.FILL_MIN, toBefore = v.FILL_MAX;
    tk::DlgGetReal(IDC_FILLFROM, v.FILL_MIN);
    tk::DlgGetReal(IDC_FILLTO, v.FILL_MAX);
    // The flag is set only when an end really changed, so OK on an unchanged range keeps the
    // earlier flag; takeUpFillRange keeps this flag for each kind of property.
    if (v.FILL_MIN != fromBefore || v.FILL_MAX != toBefore) v.FillRangeChosen = true;
    tk::DlgGetInteger(IDC_FILLGRIDX, v.ColorGridX);
    tk::DlgGetInteger(IDC_FILLGRIDY, v.ColorGridY);
    util::DLGGETCHECKBOXL(IDC_REVERSEFILL, files::sessionState().LREDTOBLUE);
    status = 0;
}

void CLNAMEINDLG(std::span<char> name, const model::ProfileDatabase& db, int& status) {
    const int n = static_cast<int>(name.size());
    util::CHR_CHK(name, n);
    loadDialog(IDD_LINENAME);
    tk::DlgPutString(IDC_LINENAME, std::string_view(name.data(), name.size()));
    for (;;) {
        if (showModal(positions().lineName) != kOkButton) {
            status = -1;
            return;
        }
        // Read before DlgGetString overwrites name, so the refusal check sees the full typing.
        const std::string typed = fieldText(IDC_LINENAME);
        tk::DlgGetString(IDC_LINENAME, name);
        const base::FixedString<20> asName(std::string_view(name.data(), name.size()));
        bool used = false;
        // Names are compared in the database's 20-character form, and the scan stops at the first
        // match among profiles 1 to NPROF.
        for (int i = 1; i <= db.NPROF && !used; ++i)
            used = db.profile(i).PNAME == asName;
        // A refused name is reported before a duplicate one, so only one message appears for each
        // try.
        if (const std::string refusal = files::profileNameRefusal(typed); !refusal.empty())
            util::WINMSG(refusal);
        else if (used)
            util::WINMSG("Profile name must be unique. " + std::string(name.data(), name.size()) +
                         " already used");
        else
            break;
    }
    status = 0;
}

void SHOWLISTS(const model::ProfileDatabase& db, int& listDialog) {
    // Refilling the list must raise no selection and no redraw.
    tk::OutputWindowSelect(0);
    tk::EventTypeEnable(tk::FieldChanged, 0);
    tk::EventTypeEnable(tk::Resize, 0);
    tk::EventTypeEnable(tk::Expose, 0);
    // A list already shown is hidden and forgotten first, so an empty database ends with no list
    // and listDialog 0.
    if (listDialog > 0) {
        tk::DlgSelect(listDialog);
        tk::DlgHide();
        listDialog = 0;
    }
    if (db.NPROF >= 1) {
        std::vector<std::string> entries;
        // This entry comes first, so profile i is entry i+1.
        entries.emplace_back(base::FixedString<24>("no profile selected").view());
        for (int i = 1; i <= db.NPROF; ++i)
            entries.emplace_back(db.name(i).view());
        tk::DlgLoad(IDD_PROFILELIST, IDD_PROFILELIST, 0);
        tk::DlgSelect(IDD_PROFILELIST);
        tk::DlgShow(0, 0, 0, kModeless);
        // CurrentProfile + 1 selects the matching entry: 0 selects "no profile selected", and
        // profile 3 selects entry 4.
        tk::DlgPutMenu(IDC_PROFILELIST, entries, static_cast<int>(entries.size()),
                       model::sessionState().CurrentProfile + 1);
        listDialog = IDD_PROFILELIST;
    }
    // Turned back on in every case, whether or not the list was shown.
    tk::EventTypeEnable(tk::FieldChanged, 1);
    tk::EventTypeEnable(tk::Resize, 1);
    tk::EventTypeEnable(tk::Expose, 1);
}

EditorMemory& editorMemory() {
    static EditorMemory memory;
    return memory;
}

void resetSmallDialogs() {
    // Back to defaults, so each dialog opens at its default place on its next use.
    positions() = Positions{};
    editorMemory() = EditorMemory{};
    resetViewProperties();
}

}  // namespace shell

/*
 * Runs the semi-modeless properties dialog for the map's axes (northing and easting pages) or for
 * the profile window's axes (data, distance and elevation pages). A Dialog descriptor, whose pages
 * point into the caller's axis records and titles, is rebuilt on every call, so the SETUP and
 * CHECK functions act on the same records without storing them. Setup fills and shows the dialog
 * and records the axis lengths in the shared ViewPropertiesState. Each event then goes through
 * check: it keeps paired inch and centimetre fields in step, reads everything back on Apply or OK
 * once all numbers parse, and restores the kept unit and name size on Cancel. CHECK relies on the
 * lengths recorded at setup, so setup must come first.
 */
#include "views/view_properties.h"

#include <algorithm>
#include <vector>

#include "files/view_settings.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_values.h"
#include "util/axis_copy.h"
#include "util/dialog_wrappers.h"
#include "views/view_properties_fields.h"

namespace views {

namespace {

constexpr int kSemiModeless = 3;
constexpr int kEnabled = 1;

// One tab page bound to an axis: x chooses the record's horizontal or vertical settings, while
// title, height and offset point into the caller's titles.
struct Page {
    int id;
    util::AxisRecord* axis;
    bool x;
    AxisTitle* title;
    float* height;
    float* offset;
    bool linearOnly;  // the model section's elevation is always read as linear
    std::string_view caption;

    // Which log flag applies follows from x; a linear-only page never reads as logarithmic.
    bool logarithmic() const { return !linearOnly && (x ? axis->logX : axis->logY); }
};

// A dialog with its pages in the order their unit states are set.
struct Dialog {
    int id;
    std::vector<Page> pages;
};

Dialog mapDialog(util::AxisRecord& a, const MapTitles& t, std::string_view eastingCaption = {},
                 std::string_view northingCaption = {}) {
    return {
        IDD_MAPPROPERTIES,
        {{IDD_NORTHINGPAGE, &a, false, &t.northing, &t.HIMAPV, &t.OFFMAPV, false, northingCaption},
         {IDD_EASTINGPAGE, &a, true, &t.easting, &t.HIMAPH, &t.OFFMAPH, false, eastingCaption}}};
}

Dialog profileDialog(AxisPair& a, const ProfileTitles& t, std::string_view distanceCaption = {},
                     std::string_view dataCaption = {}, std::string_view elevationCaption = {}) {
    // The data and distance pages share axes[0], as its y and x axes; elevation is the y axis of
    // axes[1].
    return {IDD_PROFILEPROPERTIES,
            {{IDD_DATAPAGE, &a[0], false, &t.data, &t.HIDATV, &t.OFFDATV, false, dataCaption},
             {IDD_DISTANCEPAGE, &a[0], true, &t.distance, &t.HIDATH, &t.OFFDATH, false,
              distanceCaption},
             {IDD_ELEVATIONPAGE, &a[1], false, &t.elevation, &t.HIMODV, &t.OFFMODV, true,
              elevationCaption}}};
}

// An axis's whole length is its division count times its division length: 5 divisions of 2 inches
// give 10.
float lengthX(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountX) * a.divLengthX;
}
float lengthY(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountY) * a.divLengthY;
}

void applyUnits(const Dialog& d) {
    // The unit comes from shared state, so ViewDialogInches must already hold the choice before
    // this is called.
    const bool inches = viewPropertiesState().ViewDialogInches;
    for (const Page& p : d.pages)
        INCHORCMAX(p.id, inches);
    INCHORCM(d.id, inches);
}

// What Cancel gives back: the unit and the name size as they are now.
void keep() {
    // Called after setup and after every read-back, so Cancel after Apply returns to the applied
    // values, not the opening ones. Only these two values are given back; the axis fields change
    // only at Apply and OK.
    ViewPropertiesState& s = viewPropertiesState();
    s.keptInches = s.ViewDialogInches;
    s.keptNameSize = files::viewSettings().HICNAME;
}

void giveBack() {
    ViewPropertiesState& s = viewPropertiesState();
    s.ViewDialogInches = s.keptInches;
    files::viewSettings().HICNAME = s.keptNameSize;
}

std::vector<int> pageIds(const Dialog& d) {
    std::vector<int> pages;
    for (const Page& p : d.pages) pages.push_back(p.id);
    return pages;
}

void setup(const Dialog& d) {
    files::ViewSettings& v = files::viewSettings();
    tk::DlgLoad(d.id);
    // Selecting a page makes it the current one, so the dialog itself is selected again before
    // Apply is enabled and the dialog is shown.
    tk::DlgSelect(d.id);
    putNameSize();
    tk::DlgPutInteger(IDC_LINEWIDTH, v.LineWidth);
    // The tab captions in tab order.
    for (const Page& p : d.pages) {
        fillAxisPage(p.id, standardPageFields(), *p.axis, p.x, *p.title, *p.height, *p.offset);
        tk::DlgSelect(p.id);
        tk::DlgTitle(p.caption);
    }
    // The record of which axis numbers are showing is kept for numbersGiven's checks.
    viewPropertiesState().shown = axisNumbersShowing(d.id, pageIds(d));
    tk::DlgSelect(d.id);
    // Apply is offered throughout, whatever the map's own way into the
    // dialog left it as.
    tk::DlgFieldState(IDC_APPLY, kEnabled);
    // Shown at the position close stored the last time.
    tk::DlgShow(v.VIEWDLG_X, v.VIEWDLG_Y, 0, kSemiModeless);
    tk::EventTypeEnable(tk::FieldChanged, 1);
    tk::EventTypeEnable(tk::PushButton, 1);
    ViewPropertiesState& s = viewPropertiesState();
    // No field is carried over from an earlier opening of the dialog.
    s.rememberedField = 0;
    applyUnits(d);
    s.ViewDialogOpen = true;
    keep();
}

// Every number of the dialog and its pages reads as a number; else the
// first that does not is reported and nothing is read back.
bool numbersGiven(const Dialog& d) {
    return axisDialogHoldsNumbers(d.id, pageIds(d), viewPropertiesState().shown);
}

void readBack(const Dialog& d) {
    files::ViewSettings& v = files::viewSettings();
    ViewPropertiesState& s = viewPropertiesState();
    tk::DlgSelect(d.id);
    readLineWidth();
    int position = 1;
    // Radio position 1 means inches; any other means centimetres, and the name size is then read
    // in that unit.
    tk::DlgGetRadioButton(IDC_UNITSINCHES, position);
    s.ViewDialogInches = position == 1;
    readLengthPair(IDC_NAMESIZEINCH, IDC_NAMESIZECM, v.HICNAME, s.ViewDialogInches);
    // Each page reads its fields in the chosen unit, logarithmic where Page::logarithmic says so.
    for (const Page& p : d.pages)
        readAxisPage(p.id, standardPageFields(), *p.axis, p.x, *p.title, *p.height, *p.offset,
                     s.ViewDialogInches, p.logarithmic());
    keep();
}

// Each axis keeps the length it had when the dialog opened, whatever number
// of divisions was chosen (a reversed axis keeps its sign).
void keepLengths(util::AxisRecord& a, bool x, bool y, float lx, float ly) {
    // Counts below 1 are skipped, so no division by zero happens. Example: a length of 10 over 4
    // divisions gives 2.5 each; a length of -10 gives -2.5.
    if (x && a.divCountX >= 1) a.divLengthX = lx / static_cast<float>(a.divCountX);
    if (y && a.divCountY >= 1) a.divLengthY = ly / static_cast<float>(a.divCountY);
}

void close(const Dialog& d) {
    files::ViewSettings& v = files::viewSettings();
    tk::DlgSelect(d.id);
    // Stored so that the next setup shows the dialog where it was left.
    v.VIEWDLG_X = tk::DialogInfoQuery(6);
    v.VIEWDLG_Y = tk::DialogInfoQuery(7);
    tk::DlgHide();
    viewPropertiesState().ViewDialogOpen = false;
}

// A page's length field left: its partner in the other unit follows (the
// length itself is read at Apply and OK).
void pairedLength(int inchField, int cmField, bool fromInches) {
    // The value read goes into a throwaway; only the partner field changes.
    float inches = 0.0f;
    readLengthPair(inchField, cmField, inches, fromInches);
}

void fieldChanged(const Dialog& d, const tk::EventRecord& e) {
    ViewPropertiesState& s = viewPropertiesState();
    files::ViewSettings& v = files::viewSettings();
    // A positive e[1] names the field the event reports. Otherwise the field remembered from the
    // previous event's e[2] is used.
    const int field = e[1] > 0 ? e[1] : s.rememberedField;
    // e[0] is the dialog or page the event came from; selecting it lets the length helpers reach
    // its fields.
    tk::DlgSelect(e[0]);
    switch (field) {
        case IDC_NAMESIZEINCH:
        case IDC_NAMESIZECM:
            // Unlike the page lengths, the name size goes into the settings at once.
            readLengthPair(IDC_NAMESIZEINCH, IDC_NAMESIZECM, v.HICNAME, field == IDC_NAMESIZEINCH);
            break;
        case IDC_TITLEHEIGHTINCH:
        case IDC_TITLEHEIGHTCM:
            pairedLength(IDC_TITLEHEIGHTINCH, IDC_TITLEHEIGHTCM, field == IDC_TITLEHEIGHTINCH);
            break;
        case IDC_TITLEOFFSETINCH:
        case IDC_TITLEOFFSETCM:
            pairedLength(IDC_TITLEOFFSETINCH, IDC_TITLEOFFSETCM, field == IDC_TITLEOFFSETINCH);
            break;
        default:
            break;
    }
    // A unit button switches at once, also when the event names it as the
    // field just entered (a click on it).
    if (field == IDC_UNITSINCHES || field == IDC_UNITSCM || e[2] == IDC_UNITSINCHES ||
        e[2] == IDC_UNITSCM) {
        s.ViewDialogInches = chosenUnit(d.id, pageIds(d), s.ViewDialogInches);
        applyUnits(d);
    }
    // Remembered for a following event that names no field.
    s.rememberedField = e[2];
}

enum class Outcome { None, Applied, Closed, Cancelled };

Outcome check(const Dialog& d, int type, const tk::EventRecord& e) {
    // Events from other dialogs pass through with no change and no outcome.
    if (!isViewPropertiesEvent(e)) return Outcome::None;
    if (type == tk::FieldChanged) {
        fieldChanged(d, e);
        return Outcome::None;
    }
    if (type != tk::PushButton) return Outcome::None;
    switch (e[1]) {
        case IDC_APPLY:
            // Numbers that do not parse leave the dialog open and the status unchanged.
            if (!numbersGiven(d)) return Outcome::None;
            readBack(d);
            return Outcome::Applied;
        // Button 1 acts as OK: it reads back, then closes.
        case 1:
            if (!numbersGiven(d)) return Outcome::None;
            readBack(d);
            close(d);
            return Outcome::Closed;
        case 2:
            // Cancel gives back the unit and name size kept at the last setup or read-back, then
            // closes.
            giveBack();
            close(d);
            return Outcome::Cancelled;
        default:
            return Outcome::None;
    }
}

int statusOf(Outcome o, int status) {
    // Applied and Closed give 0, Cancelled gives -1; any other event leaves the caller's status as
    // it was.
    if (o == Outcome::Applied || o == Outcome::Closed) return 0;
    if (o == Outcome::Cancelled) return -1;
    return status;
}

}  // namespace

ViewPropertiesState& viewPropertiesState() {
    static ViewPropertiesState s;
    return s;
}

void readLineWidth() {
    util::readFieldInteger(IDC_LINEWIDTH, files::viewSettings().LineWidth);
}

bool isViewPropertiesEvent(const tk::EventRecord& e) {
    // The map dialog, the profile dialog and their five pages.
    constexpr int ids[] = {IDD_MAPPROPERTIES,     IDD_NORTHINGPAGE, IDD_EASTINGPAGE,
                           IDD_PROFILEPROPERTIES, IDD_DISTANCEPAGE, IDD_DATAPAGE,
                           IDD_ELEVATIONPAGE};
    return std::find(std::begin(ids), std::end(ids), e[0]) != std::end(ids);
}

void VIEWPROPSETUP(util::AxisRecord& mapAxis, const MapTitles& titles,
                   std::string_view eastingCaption, std::string_view northingCaption) {
    ViewPropertiesState& s = viewPropertiesState();
    // The lengths are recorded once per setup, so every Apply or OK spreads the opening length
    // over the chosen divisions.
    s.Lx = lengthX(mapAxis);
    s.Ly = lengthY(mapAxis);
    setup(mapDialog(mapAxis, titles, eastingCaption, northingCaption));
}

void VIEWPROPCHECK(int type, const tk::EventRecord& event, util::AxisRecord& mapAxis,
                   const MapTitles& titles, int& status) {
    // Captions are left out here: only setup uses them, to title the pages.
    const Outcome o = check(mapDialog(mapAxis, titles), type, event);
    if (o == Outcome::Applied || o == Outcome::Closed) {
        const ViewPropertiesState& s = viewPropertiesState();
        // Runs after read-back, which may have changed the division counts.
        keepLengths(mapAxis, true, true, s.Lx, s.Ly);
    }
    status = statusOf(o, status);
}

void VIEWPROPSETUP3(AxisPair& axes, const ProfileTitles& titles, std::string_view distanceCaption,
                    std::string_view dataCaption, std::string_view elevationCaption) {
    ViewPropertiesState& s = viewPropertiesState();
    s.Lx = lengthX(axes[0]);
    s.Ly = lengthY(axes[0]);
    s.Ly2 = lengthY(axes[1]);
    setup(profileDialog(axes, titles, distanceCaption, dataCaption, elevationCaption));
}

void VIEWPROPCHECK3(int type, const tk::EventRecord& event, AxisPair& axes,
                    const ProfileTitles& titles, int& status) {
    const Outcome o = check(profileDialog(axes, titles), type, event);
    if (o == Outcome::Applied || o == Outcome::Closed) {
        const ViewPropertiesState& s = viewPropertiesState();
        keepLengths(axes[0], true, true, s.Lx, s.Ly);
        // Only the y length of axes[1] is kept; its x axis is taken from axes[0] next.
        keepLengths(axes[1], false, true, 0.0f, s.Ly2);
        // The model section's horizontal axis is the data graph's.
        util::COPYXAXIS(axes[1], axes[0]);
    }
    status = statusOf(o, status);
}

}  // namespace views

#include "shell/map_view_dialog.h"

#include <array>

#include "files/view_settings.h"
#include "shell/dialog_support.h"
#include "shell/resources/resource_ids.h"
#include "shell/view_commands.h"
#include "shell/window_views.h"
#include "toolkit/core/dialog_wait.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_values.h"
#include "util/dialog_wrappers.h"
#include "views/view_properties.h"

namespace shell {

namespace {

constexpr int kEnabled = 1, kDisabled = 0;
constexpr int kSemiModeless = 3;

// The two pages: the vertical (northing) half and the horizontal (easting)
// half of the map's record, with the title and the title lengths each edits.
struct MapPage {
    int id;
    bool x;
    std::size_t title;
    float files::ViewSettings::*height;
    float files::ViewSettings::*offset;
};

constexpr std::array<MapPage, 2> kPages = {{
    {IDD_NORTHINGPAGE, false, 7, &files::ViewSettings::HIMAPV, &files::ViewSettings::OFFMAPV},
    {IDD_EASTINGPAGE, true, 6, &files::ViewSettings::HIMAPH, &files::ViewSettings::OFFMAPH},
}};

constexpr std::array<int, 2> kPageIds = {kPages[0].id, kPages[1].id};

const MapPage* pageOf(int id) {
    for (const MapPage& p : kPages)
        if (p.id == id) return &p;
    return nullptr;
}

bool& inches() {
    return views::viewPropertiesState().ViewDialogInches;
}

void applyUnits() {
    INCHORCMA(IDD_MAPPROPERTIES, IDC_NAMESIZEINCH, IDC_UNITSINCHES, IDC_NAMESIZECM, IDC_UNITSCM,
              inches());
    for (const MapPage& p : kPages)
        INCHORCMAXA(p.id, IDC_TITLEHEIGHTINCH, IDC_TITLEOFFSETINCH, IDC_TITLEHEIGHTCM,
                    IDC_TITLEOFFSETCM, inches());
}

void enableApply(bool on) {
    tk::DlgSelect(IDD_MAPPROPERTIES);
    tk::DlgFieldState(IDC_APPLY, on ? kEnabled : kDisabled);
}

void open(const util::AxisRecord& axis) {
    files::ViewSettings& v = files::viewSettings();
    loadDialog(IDD_MAPPROPERTIES);
    views::putNameSize();
    tk::DlgPutInteger(IDC_LINEWIDTH, v.LineWidth);
    for (const MapPage& p : kPages) {
        const views::AxisPageFields f = views::standardPageFields();
        if (p.x)
            PUTLINAXISXA(p.id, f, axis, v.AxisLabels(p.title), v.*p.height, v.*p.offset);
        else
            PUTLINAXISYA(p.id, f, axis, v.AxisLabels(p.title), v.*p.height, v.*p.offset);
    }
    tk::DlgSelect(IDD_MAPPROPERTIES);
    tk::DlgShow(v.VIEWDLG_X, v.VIEWDLG_Y, 0, kSemiModeless);
    tk::EventTypeEnable(tk::FieldChanged, 1);
    tk::EventTypeEnable(tk::PushButton, 1);
    enableApply(false);
    applyUnits();
}

// The fields whose change Apply takes: the axes of both pages.
bool axisField(int field) {
    return field == IDC_AXISSTART || field == IDC_AXISSTEP || field == IDC_MAJORDIVISIONS ||
           field == IDC_MINORDIVISIONS;
}

// Whether a setting changed with the field. A field of the dialog left, and
// a unit switched, offers Apply.
bool fieldChanged(const tk::EventRecord& e, int& remembered) {
    files::ViewSettings& v = files::viewSettings();
    const int field = e[1] > 0 ? e[1] : remembered;
    remembered = e[2];
    tk::DlgSelect(e[0]);
    const MapPage* page = pageOf(e[0]);
    bool changed = true;
    if (field == IDC_NAMESIZEINCH || field == IDC_NAMESIZECM)
        views::readLengthPair(IDC_NAMESIZEINCH, IDC_NAMESIZECM, v.HICNAME,
                              field == IDC_NAMESIZEINCH);
    else if (field == IDC_LINEWIDTH)
        views::readLineWidth();
    else if (page && (field == IDC_TITLEHEIGHTINCH || field == IDC_TITLEHEIGHTCM))
        views::readLengthPair(IDC_TITLEHEIGHTINCH, IDC_TITLEHEIGHTCM, v.*page->height,
                              field == IDC_TITLEHEIGHTINCH);
    else if (page && (field == IDC_TITLEOFFSETINCH || field == IDC_TITLEOFFSETCM))
        views::readLengthPair(IDC_TITLEOFFSETINCH, IDC_TITLEOFFSETCM, v.*page->offset,
                              field == IDC_TITLEOFFSETINCH);
    else if (page && field == IDC_AXISTITLE) {
        views::AxisTitle& title = v.AxisLabels(page->title);
        tk::DlgGetString(IDC_AXISTITLE, std::span<char>(title.data(), 40));
    } else {
        changed = false;
    }
    // A unit button switches at once, also when it is the field entered.
    const bool units = field == IDC_UNITSINCHES || field == IDC_UNITSCM ||
                       e[2] == IDC_UNITSINCHES || e[2] == IDC_UNITSCM;
    if (units) {
        inches() = views::chosenUnit(IDD_MAPPROPERTIES, kPageIds, inches());
        applyUnits();
    }
    if (changed || units || (page && axisField(field))) enableApply(true);
    return changed;
}

bool numbersGiven(const views::ShownNumbers& shown) {
    return views::axisDialogHoldsNumbers(IDD_MAPPROPERTIES, kPageIds, shown);
}

// What Apply and OK read: the unit, the name size, both pages.
void readBack(util::AxisRecord& axis, bool lineWidth) {
    files::ViewSettings& v = files::viewSettings();
    tk::DlgSelect(IDD_MAPPROPERTIES);
    int position = 1;
    tk::DlgGetRadioButton(IDC_UNITSINCHES, position);
    inches() = position == 1;
    views::readLengthPair(IDC_NAMESIZEINCH, IDC_NAMESIZECM, v.HICNAME, inches());
    if (lineWidth) views::readLineWidth();
    for (const MapPage& p : kPages) {
        const views::AxisPageFields f = views::standardPageFields();
        if (p.x)
            GETLINAXISXA(p.id, f, axis, v.AxisLabels(p.title), v.*p.height, v.*p.offset, inches());
        else
            GETLINAXISYA(p.id, f, axis, v.AxisLabels(p.title), v.*p.height, v.*p.offset, inches());
    }
}

// What the dialog puts in force as it is edited: the axes at Apply and OK,
// the unit, the sizes, the titles and the line width as their fields change.
// Cancel gives all of it back as it was at opening or at the last Apply.
struct Backup {
    util::AxisRecord axis;
    bool inches;
    float nameSize;
    int lineWidth;
    std::array<views::AxisTitle, kPages.size()> titles;
    std::array<float, kPages.size()> heights, offsets;

    static Backup of(const util::AxisRecord& axis) {
        const files::ViewSettings& v = files::viewSettings();
        Backup b{axis, shell::inches(), v.HICNAME, v.LineWidth, {}, {}, {}};
        for (std::size_t i = 0; i < kPages.size(); ++i) {
            b.titles[i] = v.AxisLabels(kPages[i].title);
            b.heights[i] = v.*kPages[i].height;
            b.offsets[i] = v.*kPages[i].offset;
        }
        return b;
    }

    void giveBack(util::AxisRecord& to) const {
        files::ViewSettings& v = files::viewSettings();
        to = axis;
        shell::inches() = inches;
        v.HICNAME = nameSize;
        v.LineWidth = lineWidth;
        for (std::size_t i = 0; i < kPages.size(); ++i) {
            v.AxisLabels(kPages[i].title) = titles[i];
            v.*kPages[i].height = heights[i];
            v.*kPages[i].offset = offsets[i];
        }
    }
};

// Each axis keeps its length on the page whatever number of divisions.
void keepLengths(util::AxisRecord& a, float lx, float ly) {
    if (a.divCountX >= 1) a.divLengthX = lx / static_cast<float>(a.divCountX);
    if (a.divCountY >= 1) a.divLengthY = ly / static_cast<float>(a.divCountY);
}

}  // namespace

void PUTLINAXISXA(int page, const views::AxisPageFields& fields, const util::AxisRecord& axis,
                  const views::AxisTitle& title, float height, float offset) {
    views::fillAxisPage(page, fields, axis, true, title, height, offset);
}

void PUTLINAXISYA(int page, const views::AxisPageFields& fields, const util::AxisRecord& axis,
                  const views::AxisTitle& title, float height, float offset) {
    views::fillAxisPage(page, fields, axis, false, title, height, offset);
}

void GETLINAXISXA(int page, const views::AxisPageFields& fields, util::AxisRecord& axis,
                  views::AxisTitle& title, float& height, float& offset, bool inchesChosen) {
    views::readAxisPage(page, fields, axis, true, title, height, offset, inchesChosen, false);
}

void GETLINAXISYA(int page, const views::AxisPageFields& fields, util::AxisRecord& axis,
                  views::AxisTitle& title, float& height, float& offset, bool inchesChosen) {
    views::readAxisPage(page, fields, axis, false, title, height, offset, inchesChosen, false);
}

void INCHORCMA(int dialog, int inchField, int inchRadio, int cmField, int cmRadio,
               bool inchesChosen) {
    views::setDialogUnits(dialog, inchField, inchRadio, cmField, cmRadio, inchesChosen);
}

void INCHORCMAXA(int page, int heightInch, int offsetInch, int heightCm, int offsetCm,
                 bool inchesChosen) {
    views::setPageUnits(page, heightInch, offsetInch, heightCm, offsetCm, inchesChosen);
}

void VIEWDLGMAP(model::ProfileDatabase&, util::AxisRecord& mapAxis, int& status) {
    Backup backup = Backup::of(mapAxis);
    const float lx = static_cast<float>(mapAxis.divCountX) * mapAxis.divLengthX;
    const float ly = static_cast<float>(mapAxis.divCountY) * mapAxis.divLengthY;
    open(mapAxis);
    // A number shown and taken away is refused at Apply and OK, not kept unseen.
    const views::ShownNumbers shown = views::axisNumbersShowing(IDD_MAPPROPERTIES, kPageIds);
    int remembered = 0;
    for (;;) {
        int type = 0;
        tk::EventRecord e{};
        tk::DialogEventWait(type, e);
        const bool ours = e[0] == IDD_MAPPROPERTIES || pageOf(e[0]);
        if (!ours) continue;
        const SharedLook before = sharedLook();
        if (type == tk::FieldChanged) {
            // The settings a field writes are in force at once, until Cancel
            // gives them back: every window that draws them shows them at once.
            if (fieldChanged(e, remembered)) refreshAfterSettings(0, before);
            continue;
        }
        if (type != tk::PushButton) continue;
        const util::AxisRecord shownAxes = mapAxis;
        if (e[1] == IDC_APPLY && numbersGiven(shown)) {
            readBack(mapAxis, false);
            keepLengths(mapAxis, lx, ly);
            mapViewTyped(shownAxes);
            refreshAfterSettings(0, before);
            tk::DlgSelect(IDD_MAPPROPERTIES);
            tk::DlgSetField(kOkButton);
            enableApply(false);
            backup = Backup::of(mapAxis);
        } else if (e[1] == kOkButton && numbersGiven(shown)) {
            readBack(mapAxis, true);
            keepLengths(mapAxis, lx, ly);
            mapViewTyped(shownAxes);
            refreshAfterSettings(0, before);
            status = 0;
            break;
        } else if (e[1] == kCancelButton) {
            backup.giveBack(mapAxis);
            // What was drawn as it was typed is drawn as it was again.
            refreshAfterSettings(0, before);
            status = -1;
            break;
        }
    }
    // The dialog is the menu's View Properties too, which offers Apply
    // throughout: it is left as it was found.
    enableApply(true);
    tk::DlgHide();
}

}  // namespace shell

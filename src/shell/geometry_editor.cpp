#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/fortran_format.h"
#include "model/map_transforms.h"
#include "model/polygon_model.h"
#include "model/profile_geometry.h"
#include "shell/editor_memory.h"
#include "shell/profile_editors.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/dialogs/field_values.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

struct Help {
    int field;
    std::string_view text;
};

constexpr std::array<Help, 9> kHelp = {{
    {IDC_AZIMUTH,
     "Profile direction in terms of angle clockwise (east) from true north. If E-N coords are "
     "selected, this is automatically generated from X-Y values."},
    {IDC_TIEEAST,
     "X coordinate (in map coordinates) which specifies the tie point in X. If X-Y coords are "
     "selected, this is automatically generated from X-Y values."},
    {IDC_TIENORTH,
     "Y coordinate (in map coordinates) which specifies the tie point in Y. If X-Y coords are "
     "selected, this is automatically generated from X-Y values."},
    {IDC_TIEPROFILE,
     "Coordinate (in profile coordinates) which specifies the tie point along the profile which "
     "ties to the X-Y tie point. Automatically generated if X-Y coords are selected"},
    {IDC_STRIKE,
     "Strike direction of bodies clockwise from true north. Usually profile direction minus 90 "
     "degrees, although it can deviate up to 30 degrees + or - from that angle"},
    {IDC_BASELINE,
     "Coordinate in profile coordinates at which model baseline ties to profile. Baseline goes "
     "through center of symmetric 2.5-D bodies (with equal + and - strike extents)."},
    {IDC_GRIDROTATION,
     "Rotation between true north and grid north. For UTM, GKK or LO coordinates, this is "
     "positive right of the central meridian and negative left of the central meridian."},
    {IDC_PROFILECOORDS,
     "If profile coords are selected, X-Y coords are generated from the tie point and profile "
     "direction. Otherwise, the profile direction and coordinates are generated from X-Ys."},
    {IDC_MAPCOORDS,
     "If profile coords are selected, X-Y coords are generated from the tie point and profile "
     "direction. Otherwise, the profile direction and coordinates are generated from X-Ys."},
}};

void showHelp(int field) {
    for (const Help& h : kHelp)
        if (h.field == field) tk::DlgPutString(IDC_GEOMETRYHELP, h.text);
}

// The seven numbers of the geometry and the field each is shown in.
struct Value {
    int field;
    float model::ModelHeader::*member;
};

constexpr std::array<Value, 7> kValues = {{
    {IDC_AZIMUTH, &model::PolygonModel::AZIM},
    {IDC_TIEPROFILE, &model::PolygonModel::TIEPRF},
    {IDC_TIEEAST, &model::PolygonModel::TIEEAS},
    {IDC_TIENORTH, &model::PolygonModel::TIENOR},
    {IDC_STRIKE, &model::PolygonModel::STRIKE},
    {IDC_BASELINE, &model::PolygonModel::BASELN},
    {IDC_GRIDROTATION, &model::PolygonModel::GRIDROT},
}};

constexpr std::array<int, kValues.size()> kFields = [] {
    std::array<int, kValues.size()> fields{};
    for (std::size_t i = 0; i < kValues.size(); ++i) fields[i] = kValues[i].field;
    return fields;
}();

// Puts the model's numbers and answers the fields that show one: a number
// the user sees and takes away is refused at OK, not kept unseen.
std::vector<int> putAll(const model::PolygonModel& m) {
    for (const Value& v : kValues)
        util::putFieldReal(v.field, m.*v.member);
    tk::DlgPutRadioButton(model::mapCoordinates(m) ? IDC_MAPCOORDS : IDC_PROFILECOORDS);
    showHelp(IDC_AZIMUTH);
    return util::fieldsShowingText(kFields);
}

// A strike along the profile direction squeezes every body to a line
// across the profile: no curve could be calculated for the geometry. Typed
// (as the strike, or by the profile direction), it is refused with its field
// to correct, the dialog up with all that was typed; a geometry the profile
// held already (a file's) stays, as OK on what the editor showed is no edit.
bool refusesStrikeAlong(const model::ModelHeader& typed, const model::ModelHeader& held) {
    if (typed.STRIKE == held.STRIKE && typed.AZIM == held.AZIM) return false;
    if (!model::strikeAlongProfile(typed)) return false;
    util::WINMSG("The strike direction (" + base::shortestReal(typed.STRIKE) +
                 ") lies along the profile direction (" + base::shortestReal(typed.AZIM) +
                 "): every body would be squeezed to a line across the profile, and no forward "
                 "curve could be calculated.\r\nPlease enter a Strike Direction across the "
                 "profile, usually the profile direction minus 90 degrees.");
    tk::DlgSetField(IDC_STRIKE);
    return true;
}

// Stations that give the line no direction (none, or the last where the
// first stands, as a line read by its distances alone) would place every
// station at one point in map coordinates: the button says so and leaves
// the fields as they are.
bool refusesNoDirection(const model::ProfileLine& profile) {
    if (model::stationsGiveDirection(profile)) return false;
    util::WINMSG(profile.NSTA < 1
                     ? std::string("The profile has no stations to take its direction from.")
                     : std::string("The first and last stations stand at one place on the map: "
                                   "they give the profile no direction.\r\nPlease enter the "
                                   "Profile Direction and the tie point instead."));
    return true;
}

// The geometry the stations give, in map coordinates of a grid rotated by
// `gridRotation`, for the fields to show: the profile takes it only at OK,
// as it takes what is typed, so Cancel leaves the profile as the editor
// found it.
model::PolygonModel geometryFromStations(const model::ProfileLine& profile, float gridRotation) {
    model::ProfileLine derived = profile;
    derived.MODEL.GRIDROT = gridRotation;
    model::SETGEOMETRY(derived);
    model::chooseCoordinateMode(derived.MODEL, true);
    return std::move(derived.MODEL);
}

}  // namespace

void GEOMEDIT(model::ProfileLine& profile, model::PolygonModel& model, int& status) {
    loadDialog(IDD_GEOMETRY);
    takeValueRange({IDC_AZIMUTH, IDC_STRIKE, IDC_GRIDROTATION}, model::kTurnAngleRange);
    std::vector<int> shown = putAll(model);
    showSemiModeless(editorMemory().geometry);
    for (;;) {
        tk::EventRecord e{};
        if (waitForDialogEvent(IDD_GEOMETRY, e) == tk::FieldChanged) {
            showHelp(e[2]);
            continue;
        }
        if (e[1] == IDC_SETGEOMETRY) {
            // The stations are given in the grid whose rotation the field
            // shows, typed or not: it stays, and turns the direction.
            if (refusesNoDirection(profile) || !util::fieldsHoldNumbers({IDC_GRIDROTATION}))
                continue;
            float rotation = model.GRIDROT;
            util::readFieldNumber(IDC_GRIDROTATION, rotation);
            shown = putAll(geometryFromStations(profile, rotation));
            continue;
        }
        if (e[1] != kOkButton && e[1] != kCancelButton) continue;
        if (e[1] == kOkButton) {
            if (!util::fieldsHoldNumbers(kFields, shown)) continue;
            model::ModelHeader typed = model;
            for (const Value& v : kValues)
                util::readFieldNumber(v.field, typed.*v.member);
            if (refusesStrikeAlong(typed, model)) continue;
            for (const Value& v : kValues)
                model.*v.member = typed.*v.member;
            int position = 1;
            tk::DlgGetRadioButton(IDC_PROFILECOORDS, position);
            model::chooseCoordinateMode(model, position == 2);
        }
        status = e[1] == kOkButton ? 0 : -1;
        rememberPosition(editorMemory().geometry);
        closeDialog(IDD_GEOMETRY);
        return;
    }
}

}  // namespace shell

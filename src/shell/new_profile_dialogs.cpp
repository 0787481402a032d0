#include "shell/new_profile_dialogs.h"

#include <array>
#include <string_view>

#include "shell/dialog_support.h"
#include "shell/resources/resource_ids.h"
#include "shell/unit_lists.h"
#include "toolkit/dialogs/field_values.h"
#include "util/dialog_wrappers.h"

namespace shell {

namespace {

struct DataType {
    int button;
    std::string_view name;  // blank-padded to 20 by the profile's field
    // As the four characters of the field hold it: the gravity gradient's
    // "mgal/m" does not fit, and its readings are told per metre by their
    // type (model/reading_unit.h).
    std::string_view unit;
};

constexpr std::array<DataType, 3> kGravityTypes = {{
    {IDC_GRAVMILLIGALS, "Gravity Data", "mgal"},
    {IDC_GRAVMICROGALS, "Microgravity Data", "ugal"},
    {IDC_GRAVGRADIENT, "Gravity Gradient", "mgal"},
}};

constexpr std::array<DataType, 8> kMagneticTypes = {{
    {IDC_MAGTOTAL, "Magnetics Total Fld", "nT"},
    {IDC_MAGVERTGRAD, "Magnetics Vert Grad", "nT/m"},
    {IDC_MAGX, "Magnetics X-Comp.", "nT"},
    {IDC_MAGY, "Magnetics Y-Ccomp", "nT"},
    {IDC_MAGZ, "Magnetics Z-Comp", "nT"},
    {IDC_MAGXGRAD, "Magnetics X-V Grad", "nT/m"},
    {IDC_MAGYGRAD, "Magnetics Y-V Grad", "nT/m"},
    {IDC_MAGZGRAD, "Magnetics Z-V Grad", "nT/m"},
}};

// The sensor-elevation buttons in the order of the modes 1 to 4; the
// constant-height button has its own identifier in each dialog.
std::array<int, 4> elevationButtons(bool gravity) {
    return {IDC_ELEVSURFACE, gravity ? IDC_ELEVCONSTANTGRAV : IDC_ELEVCONSTANTMAG, IDC_ELEVMEASURED,
            IDC_ELEVSEALEVEL};
}

// The button of a one-based choice, the first when it is out of range.
template <std::size_t N>
int buttonOf(const std::array<int, N>& buttons, int choice) {
    return buttons[choice >= 1 && choice <= static_cast<int>(N) ? choice - 1 : 0];
}

int radioPosition(int field) {
    int position = 1;
    tk::DlgGetRadioButton(field, position);
    return position;
}

template <std::size_t N>
int typePosition(const std::array<DataType, N>& types, const base::FixedString<20>& type) {
    for (std::size_t i = 0; i < N; ++i)
        if (type == types[i].name) return static_cast<int>(i) + 1;
    return 1;
}

template <std::size_t N>
void putDataType(const std::array<DataType, N>& types, int position) {
    tk::DlgPutRadioButton(types[static_cast<std::size_t>(position - 1)].button);
}

model::ParameterWords wordsOf(const model::ProfileLine& p) {
    return {p.DTYPE, p.DUNIT[0], p.IDENUN, p.ISUSUN, p.XUNIT, p.ZUNIT, p.IELEV};
}

// The words a choice is read against: those the profile held before the
// dialog last changed them, while that change stands, else its own. A choice
// that shows one of them gives it back, so a change taken back leaves the
// profile as it was.
model::ParameterWords heldWords(const model::ProfileLine& p) {
    return p.parametersBeforeChange.value_or(wordsOf(p));
}

// Kept with the profile while its words differ from those held.
void rememberHeldWords(model::ProfileLine& p, const model::ParameterWords& held) {
    if (wordsOf(p) == held)
        p.parametersBeforeChange.reset();
    else
        p.parametersBeforeChange = held;
}

// Whether the button at `position` shows `type`, a type of the dialog's
// family.
template <std::size_t N>
bool showsType(const std::array<DataType, N>& types, std::string_view family, int position,
               const base::FixedString<20>& type) {
    return position == typePosition(types, type) &&
           type.view().find(family) != std::string_view::npos;
}

// The data type chosen. The button the dialog opened on, left as it was,
// keeps a type of the dialog's family that has no button of its own
// ("Gravity/Mag Data", the importers' "Magnetics Data"): OK on what the
// dialog shows changes nothing. The button a held type shows gives that
// type back with its unit.
template <std::size_t N>
void getDataType(const std::array<DataType, N>& types, std::string_view family,
                 const model::ParameterWords& held, model::ProfileLine& profile) {
    int position = radioPosition(types[0].button);
    if (position < 1 || position > static_cast<int>(N)) position = 1;
    if (showsType(types, family, position, profile.DTYPE)) return;
    if (showsType(types, family, position, held.DTYPE)) {
        profile.DTYPE = held.DTYPE;
        profile.DUNIT[0] = held.DUNIT;
        return;
    }
    const DataType& t = types[static_cast<std::size_t>(position - 1)];
    profile.DTYPE.assign(t.name);
    profile.DUNIT[0].assign(t.unit);
}

// The choice among `buttons` radio buttons from `field` on. The first
// button, which the dialog shows for every code that has no button of its
// own (0, as other programs write it, or one beyond the buttons), keeps such
// a code when it is left as it was, and gives a held one back: OK on what
// the dialog shows changes nothing the calculation reads.
int codeChosen(int field, int code, int held, int buttons) {
    const int position = radioPosition(field);
    const auto shows = [&](int c) { return position == 1 && (c < 1 || c > buttons); };
    return shows(code) ? code : shows(held) ? held : position;
}

// The distance unit chosen; Meters chosen anew gives back a held code that
// is none (blanks or zero bytes).
base::FixedString<8> distanceUnitChosen(int field, const base::FixedString<8>& shown,
                                        const base::FixedString<8>& held) {
    const base::FixedString<8> code = getDistanceUnit(field, shown);
    return !(code == shown) && noDistanceUnit(held) && code == kDistanceUnits[0].code ? held
                                                                                      : code;
}

void putCommon(const model::ProfileLine& profile, bool gravity) {
    putDistanceUnits(IDC_XUNIT, profile.XUNIT);
    putDistanceUnits(IDC_ZUNIT, profile.ZUNIT);
    tk::DlgPutReal(IDC_SENSORHEIGHT, profile.SENSHT);
    const int mode = profile.IELEV >= 2 && profile.IELEV <= 4 ? profile.IELEV : 1;
    tk::DlgPutRadioButton(elevationButtons(gravity)[static_cast<std::size_t>(mode - 1)]);
}

void getCommon(const model::ParameterWords& held, model::ProfileLine& profile) {
    profile.XUNIT = distanceUnitChosen(IDC_XUNIT, profile.XUNIT, held.XUNIT);
    profile.ZUNIT = distanceUnitChosen(IDC_ZUNIT, profile.ZUNIT, held.ZUNIT);
    profile.IELEV = codeChosen(IDC_ELEVSURFACE, profile.IELEV, held.IELEV, 4);
    tk::DlgGetReal(IDC_SENSORHEIGHT, profile.SENSHT);
}

// Shows the loaded dialog modally, centred; true when OK closed it.
bool confirmed(std::initializer_list<int> numericFields) {
    DialogPosition centred;
    return showModalForNumbers(centred, numericFields) == kOkButton;
}

}  // namespace

void GETGRAVDATATYPE(model::ProfileLine& profile, int& status) {
    loadDialog(IDD_NEWGRAVITY);
    // Every type but the two variants, "Gravity/Mag Data" among them, opens
    // as milligals.
    putDataType(kGravityTypes, typePosition(kGravityTypes, profile.DTYPE));
    tk::DlgPutRadioButton(profile.IDENUN == 2 ? IDC_DENSKGM3 : IDC_DENSGCC);
    putCommon(profile, true);
    if (!confirmed({IDC_SENSORHEIGHT})) {
        status = -1;
        return;
    }
    status = 0;
    const model::ParameterWords held = heldWords(profile);
    getDataType(kGravityTypes, "ravi", held, profile);
    profile.IDENUN = codeChosen(IDC_DENSGCC, profile.IDENUN, held.IDENUN, 2);
    getCommon(held, profile);
    rememberHeldWords(profile, held);
}

void GETMAGDATATYPE(model::ProfileLine& profile, int& status) {
    loadDialog(IDD_NEWMAGNETICS);
    putDataType(kMagneticTypes, typePosition(kMagneticTypes, profile.DTYPE));
    const std::array<int, 3> units = {IDC_SUSCCGS, IDC_SUSCMICROCGS, IDC_SUSCSI};
    tk::DlgPutRadioButton(buttonOf(units, profile.ISUSUN));
    tk::DlgPutReal(IDC_FIELDSTRENGTH, profile.FIELD);
    takeValueRange({IDC_FIELDINCL, IDC_FIELDDECL}, model::kTurnAngleRange);
    util::putFieldReal(IDC_FIELDINCL, profile.FINCL);
    util::putFieldReal(IDC_FIELDDECL, profile.FDECL);
    putCommon(profile, false);
    if (!confirmed({IDC_FIELDSTRENGTH, IDC_FIELDINCL, IDC_FIELDDECL, IDC_SENSORHEIGHT})) {
        status = -1;
        return;
    }
    status = 0;
    const model::ParameterWords held = heldWords(profile);
    getDataType(kMagneticTypes, "Mag", held, profile);
    profile.ISUSUN = codeChosen(IDC_SUSCCGS, profile.ISUSUN, held.ISUSUN, 3);
    tk::DlgGetReal(IDC_FIELDSTRENGTH, profile.FIELD);
    tk::DlgGetReal(IDC_FIELDINCL, profile.FINCL);
    tk::DlgGetReal(IDC_FIELDDECL, profile.FDECL);
    getCommon(held, profile);
    rememberHeldWords(profile, held);
}

}  // namespace shell

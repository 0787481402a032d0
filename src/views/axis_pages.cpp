#include "views/axis_pages.h"

#include <array>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "base/fortran_format.h"
#include "files/settings_keys.h"
#include "files/view_settings.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/value_text.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"
#include "views/view_properties_fields.h"

namespace views {

namespace {

constexpr int kDisabled = 0, kEnabled = 1, kReadOnly = 2;

// One half of an axis record.
struct Half {
    std::int32_t& count;
    float& start;
    float& step;
    std::int32_t& minorOrDecade;
};

Half half(util::AxisRecord& a, bool x) {
    return x ? Half{a.divCountX, a.startX, a.stepX, a.firstDecadeX}
             : Half{a.divCountY, a.startY, a.stepY, a.firstDecadeY};
}

// A length in its inch and centimetre fields, both held to what the
// settings keep of it.
void putLengths(int inchField, int cmField, float inches, const files::SettingRange<float>& range) {
    putLength(inchField, inches, false);
    putLength(cmField, inches, true);
    tk::FieldRangeSet(tk::currentField(inchField), range.lowest, range.highest);
    tk::FieldRangeSet(tk::currentField(cmField), range.lowest * kCentimetresPerInch,
                      range.highest * kCentimetresPerInch);
}

std::string fieldText(int field) {
    std::array<char, 256> text{};
    tk::DlgGetString(field, text);
    return std::string(tk::trimBoth(std::string_view(text.data(), text.size())));
}

// The length each length field's text was written for, by the dialog (or
// page) and the field; a text the user changed stands for what it reads.
using FieldKey = std::pair<int, int>;
struct WrittenLength {
    std::string text;
    float inches = 0.0f;
};

std::map<FieldKey, WrittenLength>& writtenLengths() {
    static std::map<FieldKey, WrittenLength> written;
    return written;
}

FieldKey keyOf(int field) {
    return {tk::toolkitState().CurrentDialogNumber, field};
}

}  // namespace

void putLength(int field, float inches, bool cm) {
    const float value = cm ? inches * kCentimetresPerInch : inches;
    // As wide as the number needs: the same length reads the same in every
    // field and dialog, whichever way it came into the field (a field keeps
    // the format it was last written in, so none may be left to its own).
    tk::DlgPutReal(field, value, "(F)");
    std::array<char, 101> text{};
    tk::yyrea2st(value, std::span<char>(text.data(), 100), "(F)", base::Overflow::Widen);
    const std::string shown = fieldText(field);
    // A length the field refused leaves its text, and what that stands for.
    if (shown == tk::trimBoth(std::string_view(text.data())))
        writtenLengths()[keyOf(field)] = {shown, inches};
}

bool readLength(int field, float& inches, bool cm) {
    float value = 0.0f;
    if (!util::readFieldNumber(field, value)) return false;
    const auto written = writtenLengths().find(keyOf(field));
    if (written != writtenLengths().end() && written->second.text == fieldText(field))
        inches = written->second.inches;
    else
        inches = cm ? value / kCentimetresPerInch : value;
    return true;
}

bool readLengthPair(int inchField, int cmField, float& inches, bool fromInches) {
    if (!readLength(fromInches ? inchField : cmField, inches, !fromInches)) return false;
    putLength(fromInches ? cmField : inchField, inches, fromInches);
    return true;
}

void putNameSize() {
    putLengths(IDC_NAMESIZEINCH, IDC_NAMESIZECM, files::viewSettings().HICNAME,
               files::kTitleHeight);
}

AxisPageFields standardPageFields() {
    AxisPageFields f;
    f.start = IDC_AXISSTART;
    f.step = IDC_AXISSTEP;
    f.title = IDC_AXISTITLE;
    f.heightInch = IDC_TITLEHEIGHTINCH;
    f.heightCm = IDC_TITLEHEIGHTCM;
    f.offsetInch = IDC_TITLEOFFSETINCH;
    f.offsetCm = IDC_TITLEOFFSETCM;
    f.major = IDC_MAJORDIVISIONS;
    f.minor = IDC_MINORDIVISIONS;
    return f;
}

namespace {

constexpr std::array<int, 3> kDialogNumbers = {IDC_NAMESIZEINCH, IDC_NAMESIZECM, IDC_LINEWIDTH};

std::array<int, 8> pageNumbers() {
    const AxisPageFields f = standardPageFields();
    return {f.start, f.step, f.heightInch, f.heightCm, f.offsetInch, f.offsetCm, f.major, f.minor};
}

}  // namespace

ShownNumbers axisNumbersShowing(int dialog, std::span<const int> pages) {
    ShownNumbers shown;
    tk::DlgSelect(dialog);
    shown.dialog = util::fieldsShowingText(kDialogNumbers);
    const std::array<int, 8> numbers = pageNumbers();
    for (const int page : pages) {
        tk::DlgSelect(page);
        shown.pages.push_back(util::fieldsShowingText(numbers));
    }
    tk::DlgSelect(dialog);
    return shown;
}

namespace {

// An increment of 0 lays every division on one value: the graph, and every
// click on it, would collapse to the start. Said, and the field given back.
// An axis not yet divided (no divisions shown) has no increment to keep.
bool stepIsNotZero() {
    float step = 1.0f;
    int count = 0;
    if (!util::readFieldInteger(IDC_MAJORDIVISIONS, count) || count < 1) return true;
    if (!util::readFieldNumber(IDC_AXISSTEP, step) || step != 0.0f) return true;
    util::WINMSG("Please enter an increment other than 0");
    tk::DlgSetField(IDC_AXISSTEP);
    return false;
}

}  // namespace

bool axisDialogHoldsNumbers(int dialog, std::span<const int> pages, const ShownNumbers& shown) {
    tk::DlgSelect(dialog);
    if (!util::fieldsHoldNumbers(kDialogNumbers, shown.dialog)) return false;
    const std::array<int, 8> numbers = pageNumbers();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        tk::DlgSelect(pages[i]);
        const std::span<const int> shownHere =
            i < shown.pages.size() ? std::span<const int>(shown.pages[i]) : std::span<const int>();
        if (!util::fieldsHoldNumbers(numbers, shownHere) || !stepIsNotZero()) return false;
    }
    return true;
}

std::string_view axisNumberFormat(float step) {
    const float a = std::fabs(step);
    if (a < 1.0E-5f) return "(1PE11.3)";
    if (a < 0.01f) return "(F11.6)";
    if (a <= 1000.0f) return "(F11.3)";
    return "(F11.0)";
}

void fillAxisPage(int page, const AxisPageFields& f, const util::AxisRecord& axis, bool x,
                  const AxisTitle& title, float height, float offset) {
    tk::DlgSelect(page);
    util::AxisRecord copy = axis;
    const Half h = half(copy, x);
    const bool logarithmic = x ? axis.logX : axis.logY;
    if (logarithmic) {
        // A log axis shows the value at its first decade; its step is a
        // decade and it has no minor divisions to choose.
        tk::DlgPutReal(f.start, std::pow(10.0f, static_cast<float>(h.minorOrDecade)), "(1PE11.3)");
        tk::DlgPutReal(f.step, 10.0f, "(F11.0)");
        util::putFieldInteger(f.minor, 0);
    } else {
        const std::string_view format = axisNumberFormat(h.step);
        tk::DlgPutReal(f.start, h.start, format);
        tk::DlgPutReal(f.step, h.step, format);
        util::putFieldInteger(f.minor, h.minorOrDecade);
    }
    tk::DlgFieldState(f.step, logarithmic ? kReadOnly : kEnabled);
    tk::DlgFieldState(f.minor, logarithmic ? kReadOnly : kEnabled);
    tk::DlgPutString(f.title, title.view());
    putLengths(f.heightInch, f.heightCm, height, files::kTitleHeight);
    putLengths(f.offsetInch, f.offsetCm, offset, files::kTitleOffset);
    util::putFieldInteger(f.major, h.count);
}

void readAxisPage(int page, const AxisPageFields& f, util::AxisRecord& axis, bool x,
                  AxisTitle& title, float& height, float& offset, bool inches, bool logarithmic) {
    tk::DlgSelect(page);
    const Half h = half(axis, x);
    if (logarithmic) {
        float first = 0.0f;
        if (util::readFieldNumber(f.start, first) && first > 0.0f)
            h.minorOrDecade = static_cast<std::int32_t>(std::floor(std::log10(first) + 1.0E-6f));
    } else {
        util::readFieldNumber(f.start, h.start);
        util::readFieldNumber(f.step, h.step);
        util::readFieldInteger(f.minor, h.minorOrDecade);
    }
    tk::DlgGetString(f.title, std::span<char>(title.data(), 40));
    readLengthPair(f.heightInch, f.heightCm, height, inches);
    readLengthPair(f.offsetInch, f.offsetCm, offset, inches);
    std::int32_t count = h.count;
    if (util::readFieldInteger(f.major, count) && count >= 1) h.count = count;
}

void setPageUnits(int page, int heightInch, int offsetInch, int heightCm, int offsetCm,
                  bool inches) {
    tk::DlgSelect(page);
    tk::DlgFieldState(heightInch, inches ? kEnabled : kDisabled);
    tk::DlgFieldState(offsetInch, inches ? kEnabled : kDisabled);
    tk::DlgFieldState(heightCm, inches ? kDisabled : kEnabled);
    tk::DlgFieldState(offsetCm, inches ? kDisabled : kEnabled);
}

void setDialogUnits(int dialog, int inchField, int inchRadio, int cmField, int cmRadio,
                    bool inches) {
    tk::DlgSelect(dialog);
    tk::DlgFieldState(inchField, inches ? kEnabled : kDisabled);
    tk::DlgFieldState(cmField, inches ? kDisabled : kEnabled);
    tk::DlgPutRadioButton(inches ? inchRadio : cmRadio);
}

bool chosenUnit(int dialog, std::span<const int> pages, bool current) {
    tk::DlgSelect(dialog);
    int position = 1;
    tk::DlgGetRadioButton(IDC_UNITSINCHES, position);
    const bool chosen = position == 1;
    if (chosen == current) return chosen;
    using Pair = std::array<int, 2>;  // the field of the unit left, its partner
    const std::array<Pair, 3> pairs =
        current ? std::array<Pair, 3>{Pair{IDC_NAMESIZEINCH, IDC_NAMESIZECM},
                                      Pair{IDC_TITLEHEIGHTINCH, IDC_TITLEHEIGHTCM},
                                      Pair{IDC_TITLEOFFSETINCH, IDC_TITLEOFFSETCM}}
                : std::array<Pair, 3>{Pair{IDC_NAMESIZECM, IDC_NAMESIZEINCH},
                                      Pair{IDC_TITLEHEIGHTCM, IDC_TITLEHEIGHTINCH},
                                      Pair{IDC_TITLEOFFSETCM, IDC_TITLEOFFSETINCH}};
    std::vector<int> windows{dialog};
    windows.insert(windows.end(), pages.begin(), pages.end());
    // A length field keeps the focus through the click only when it refused
    // what was typed there; greyed, it would hide that typing, and what was
    // typed next would go into it unseen and be kept at OK. It is set as the
    // field in front again, so that leaving it later reads it.
    for (const int window : windows) {
        tk::DlgSelect(window);
        const int focused = tk::DlgFocusedNumberField();
        for (const Pair& p : pairs) {
            if (focused != p[0]) continue;
            tk::DlgSetField(focused);
            tk::DlgSelect(dialog);
            return current;
        }
    }
    // The fields of the new unit show what those of the unit left hold, also
    // where the last typing was on a page the click did not hear leaving. A
    // partner already in line keeps its text, so that switching to and fro
    // changes nothing by rounding.
    for (const int window : windows) {
        tk::DlgSelect(window);
        for (const Pair& p : pairs) {
            float inches = 0.0f, shown = 0.0f;
            if (!tk::currentField(p[0]) || !readLength(p[0], inches, !current)) continue;
            if (readLength(p[1], shown, current) && shown == inches) continue;
            putLength(p[1], inches, current);
        }
    }
    tk::DlgSelect(dialog);
    return chosen;
}

void PUTLINAXISX(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset) {
    fillAxisPage(page, standardPageFields(), axis, true, title, height, offset);
}

void PUTLINAXISY(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset) {
    fillAxisPage(page, standardPageFields(), axis, false, title, height, offset);
}

void GETLINAXISX(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches) {
    readAxisPage(page, standardPageFields(), axis, true, title, height, offset, inches, false);
}

void GETLINAXISY(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches) {
    readAxisPage(page, standardPageFields(), axis, false, title, height, offset, inches, false);
}

void PUTLOGAXISX(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset) {
    PUTLINAXISX(page, axis, title, height, offset);
}

void PUTLOGAXISY(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset) {
    PUTLINAXISY(page, axis, title, height, offset);
}

void GETLOGAXISX(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches) {
    readAxisPage(page, standardPageFields(), axis, true, title, height, offset, inches, true);
}

void GETLOGAXISY(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches) {
    readAxisPage(page, standardPageFields(), axis, false, title, height, offset, inches, true);
}

void INCHORCMAX(int page, bool inches) {
    setPageUnits(page, IDC_TITLEHEIGHTINCH, IDC_TITLEOFFSETINCH, IDC_TITLEHEIGHTCM,
                 IDC_TITLEOFFSETCM, inches);
}

void fixPageTitle(int page) {
    tk::DlgSelect(page);
    tk::DlgFieldState(IDC_AXISTITLE, kDisabled);
}

void INCHORCM(int dialog, bool inches) {
    setDialogUnits(dialog, IDC_NAMESIZEINCH, IDC_UNITSINCHES, IDC_NAMESIZECM, IDC_UNITSCM, inches);
}

}  // namespace views

/*
 * Builds the text a label shows: value labels of the section graph read the property of their told
 * region, formatted in the profile's unit, while other labels return their stored text.
 * propertyUnit picks the unit code by whether the profile holds gravity, and regionProperty
 * resolves a region to the body the calculation takes there.
 */
#include "model/label_text.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "base/fortran_format.h"
#include "model/body_nesting.h"
#include "model/calculated_body.h"
#include "model/label_body.h"
#include "model/model_services.h"
#include "util/number_text.h"
#include "util/text_edit.h"
#include "util/text_search.h"

namespace model {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i - 1);
}

}  // namespace

std::string_view propertyUnitName(bool gravity, int code) {
    // Unknown codes fall to the first unit: g/cc for gravity, cgs otherwise.
    if (gravity) return code == 2 ? "kg/cu m" : "g/cc";
    if (code == 2) return "micro-cgs";
    return code == 3 ? "SI units" : "cgs";
}

std::string_view propertyUnit(const ProfileLine& p) {
    const bool gravity = holdsGravity(p);
    return propertyUnitName(gravity, gravity ? p.IDENUN : p.ISUSUN);
}

std::string propertyText(float value, std::string_view unit) {
    // Fixed-width unit text may carry blank or NUL padding; stripping it keeps the result in the
    // form "2.5 g/cc".
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\0'))
        unit.remove_suffix(1);
    return util::fullNumber(value) + ' ' + std::string(unit);
}

bool isValueLabel(const LabelSet& s, int i) {
    // The range check is against kLabelLimit, not NLAB.
    return i >= 1 && i <= kLabelLimit && s.IPARAM[at(i)] == kValueLabel &&
           s.IWINDOW[at(i)] == kSectionGraph;
}

float regionProperty(const PolygonModel& m, int region) {
    // A hidden body's place reads what the calculation and the fill take there.
    const int body = region > 0 ? calculatedBodyAt(m, region) : 0;
    // Region 0, or a region whose calculated body is 0, reads the background DBKG.
    return body > 0 ? m.DENS(body) : m.DBKG;
}

base::FixedString<50> labelText(const LabelSet& s, int i, const PolygonModel& m,
                                std::string_view unit) {
    if (i < 1 || i > kLabelLimit) return {};
    if (!isValueLabel(s, i)) return s.CMODL[at(i)];
    const int region = toldRegion(s, i, m);
    if (region == kRegionGone) return base::FixedString<50>(kGoneText);
    if (region < 0) return base::FixedString<50>(kOutsideText);
    return base::FixedString<50>(propertyText(regionProperty(m, region), unit));
}

base::FixedString<50> labelText(const ProfileLine& p, int i) {
    return labelText(p.LABELS, i, p.MODEL, propertyUnit(p));
}

}  // namespace model

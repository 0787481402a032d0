#include "model/label_text.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "base/fortran_format.h"
#include "model/body_nesting.h"
#include "model/calculated_body.h"
#include "model/label_body.h"
#include "model/model_services.h"
#include "util/text_edit.h"
#include "util/text_search.h"

namespace model {

namespace {

// Always with a decimal point, as the fixed-point edit descriptor writes it.
void plainNumberText(float x, std::span<char> text, int m, int& nd) {
    char buf[64];
    const int n =
        std::snprintf(buf, sizeof buf, "%#.*f", std::clamp(nd, 0, 9), static_cast<double>(x));
    const int len = std::clamp(std::min(n, m), 0, static_cast<int>(text.size()));
    std::fill(text.begin(), text.end(), ' ');
    std::copy_n(buf, len, text.begin());
    nd = len;
}

std::size_t at(int i) {
    return static_cast<std::size_t>(i - 1);
}

}  // namespace

std::string_view propertyUnit(const ProfileLine& p) {
    if (holdsGravity(p)) return p.IDENUN == 2 ? "kg/cu m" : "g/cc";
    if (p.ISUSUN == 2) return "micro-cgs";
    return p.ISUSUN == 3 ? "SI units" : "cgs";
}

std::string propertyText(float value, std::string_view unit) {
    base::FixedString<50> text;
    std::span<char> chars(text.data(), 50);
    int nd = base::shortestDecimals(value);
    if (auto& numberText = modelServices().numberText) {
        numberText(value, chars, 50, nd);
    } else {
        plainNumberText(value, chars, 50, nd);
    }
    // Trailing zeros first, then a trailing point: 2.50 gives 2.5, 100. gives 100.
    util::NTRAIL(chars, nd, '0');
    util::NTRAIL(chars, nd, '.');
    const int k = util::IBGSTR(text.view(), 50);
    if (k > 1) util::SHFSTR(chars, 50, -(k - 1));
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\0'))
        unit.remove_suffix(1);
    return std::string(text.trimmed()) + ' ' + std::string(unit);
}

bool isValueLabel(const LabelSet& s, int i) {
    return i >= 1 && i <= kLabelLimit && s.IPARAM[at(i)] == kValueLabel &&
           s.IWINDOW[at(i)] == kSectionGraph;
}

float regionProperty(const PolygonModel& m, int region) {
    // A hidden body's place reads what the calculation and the fill take there.
    const int body = region > 0 ? calculatedBodyAt(m, region) : 0;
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

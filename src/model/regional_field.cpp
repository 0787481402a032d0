#include "model/regional_field.h"

#include "base/missing_value.h"
#include "util/numeric_routines.h"

namespace model {

namespace {
constexpr int kControlPoints = 5;
}

float regionalAt(const ProfileLine& p, int i) {
    if (p.NREG > kControlPoints) return p.REG.has(i) ? p.REG(i) : base::kMissingValue;
    if (p.NREG < 1 || !p.STAT.has(i)) return base::kMissingValue;
    return base::readingOrMissing(
        p.NREG == 1 ? p.YREG[0] : util::FLAGRI(p.XREG, p.YREG, p.STAT(i), p.NREG));
}

}  // namespace model

#include "explorer_legal_oracle.h"

#include <string>
#include <vector>

#include "support/legal_oracle.h"

namespace explorer {

namespace {

// The judge's findings on a model, kept for the model last judged: most
// steps change nothing in the model.
const std::vector<legal_oracle::Finding>& judged(const model::PolygonModel& m) {
    static model::PolygonModel last;
    static std::vector<legal_oracle::Finding> found;
    static bool any = false;
    if (!any || !(m == last)) {
        found = legal_oracle::judge(m);
        last = m;
        any = true;
    }
    return found;
}

}  // namespace

std::optional<Failure> legalityMisjudged(const model::PolygonModel& m, bool flagged) {
    const std::vector<legal_oracle::Finding>& found = judged(m);
    if (!flagged && !found.empty())
        return Failure{"legal-model", "the model is taken as legal but the legality judge finds " +
                                          legal_oracle::told(found)};
    if (flagged && found.empty())
        return Failure{"bad-model-flag",
                       "the model is drawn as bad but the legality judge finds nothing illegal"};
    return std::nullopt;
}

}  // namespace explorer

/*
 * Checks the model's own nesting and bad-model flag against an independent legality judge, keeping
 * the judge's findings for the last model judged so that unchanged models are not judged again.
 * Nesting is compared, and contrast parents are built, only when the judge finds the model legal.
 * Wherever a layer is involved, the model's own parent is used instead of the judge's.
 * legalityMisjudged reports a disagreement in either direction.
 */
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
    // The judge runs again only when the model differs from the copy in `last`. `any` covers the
    // first call, before `last` holds a judged model.
    if (!any || !(m == last)) {
        found = legal_oracle::judge(m);
        last = m;
        any = true;
    }
    return found;
}

bool layerAmong(const model::PolygonModel& m, int b, int parent) {
    // True when body B is a layer, or when PARENT is a body in range that is a layer. A parent of
    // 0 or out of range counts only B itself.
    return m.LAYER(b) || (parent >= 1 && parent <= m.NBOD && m.LAYER(parent));
}

}  // namespace

std::optional<Failure> nestingMisjudged(const model::PolygonModel& m) {
    // An illegal model's nesting is not compared, since legalityMisjudged reports it.
    if (!judged(m).empty()) return std::nullopt;
    const legal_oracle::Nesting truth = legal_oracle::nesting(m);
    for (int b = 1; b <= m.NBOD; ++b) {
        // The judge's vectors are indexed directly by body number, which starts at 1.
        const auto at = static_cast<std::size_t>(b);
        // Skipped when either the judge's parent or the model's parent makes this a layer case.
        if (layerAmong(m, b, truth.parents[at]) || layerAmong(m, b, m.INCLBD(b))) continue;
        if (m.ILEVL(b) == truth.levels[at] && m.INCLBD(b) == truth.parents[at]) continue;
        return Failure{"nesting", "body " + std::to_string(b) + " is held at level " +
                                      std::to_string(m.ILEVL(b)) + " in body " +
                                      std::to_string(m.INCLBD(b)) + ", its area at level " +
                                      std::to_string(truth.levels[at]) + " in body " +
                                      std::to_string(truth.parents[at])};
    }
    return std::nullopt;
}

std::optional<std::vector<int>> contrastParents(const model::PolygonModel& m) {
    if (!judged(m).empty()) return std::nullopt;
    std::vector<int> parents = legal_oracle::nesting(m).parents;
    for (int b = 1; b <= m.NBOD; ++b) {
        int& parent = parents[static_cast<std::size_t>(b)];
        // For a layer case the model's INCLBD parent replaces the judge's, so the result mixes the
        // two sources.
        if (layerAmong(m, b, parent) || layerAmong(m, b, m.INCLBD(b))) parent = m.INCLBD(b);
    }
    return parents;
}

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

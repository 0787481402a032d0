// label-body: a value label tells the body it was made for. Across a step
// that leaves the label where it points (carried or not), the label tells
// the same body as before, found again in the model as the step left it:
// by its number while the bodies are as many as before, by its outline
// when a body before it was deleted (or one put back by an undo), and
// "body deleted" when the step deleted it. The text is judged as a number
// against that body's property as the model holds it; a step whose bodies
// cannot be followed by outline (a split of the body, a model pasted over
// of another count) is left unjudged.

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "model/label_body.h"
#include "model/label_text.h"
#include "shell/editing_test_support.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

using Outline = std::vector<std::pair<float, float>>;

std::vector<Outline> outlinesOf(const model::PolygonModel& m) {
    std::vector<Outline> out;
    for (int b = 1; b <= m.NBOD; ++b) {
        Outline o;
        for (int v = m.IV1(b); v <= m.IV2(b); ++v) o.emplace_back(m.XVRT(v), m.ZVRT(v));
        out.push_back(std::move(o));
    }
    return out;
}

bool tellsAProperty(const model::LabelSet& s, std::size_t k) {
    return s.IPARAM[k] == model::kValueLabel && s.IWINDOW[k] == model::kSectionGraph;
}

struct Before {
    int profile = 0;
    model::LabelSet labels;
    std::vector<Outline> bodies;
    std::vector<int> told;  // each label's body as the step found it (0: none to follow)
};

std::optional<Before>& before() {
    static std::optional<Before> b;
    return b;
}

// Where body B (from 1) of BEFORE is in AFTER: its number there, 0 when it
// was deleted, -1 when it cannot be told.
int followed(const std::vector<Outline>& was, const std::vector<Outline>& is, int b) {
    const Outline& own = was[static_cast<std::size_t>(b - 1)];
    int twins = 0;
    for (const Outline& o : was) twins += o == own ? 1 : 0;
    if (twins != 1) return -1;
    if (static_cast<int>(is.size()) >= b && is[static_cast<std::size_t>(b - 1)] == own) return b;
    int found = -1, same = 0;
    for (std::size_t k = 0; k < is.size(); ++k)
        if (is[k] == own) found = static_cast<int>(k) + 1, ++same;
    if (same == 1) return found;
    if (same > 1) return -1;
    // Edited in place, the bodies as many as before.
    if (is.size() == was.size()) return b;
    // Deleted: the others stand in their order.
    std::vector<Outline> rest = was;
    rest.erase(rest.begin() + (b - 1));
    return rest == is ? 0 : -1;
}

// The label's text read as a property: its number ("0.25 g/cc").
std::optional<float> numberOf(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const float v = std::strtof(start, &end);
    if (end == start) return std::nullopt;
    return v;
}

}  // namespace

void labelBodyBefore() {
    before().reset();
    if (shell::currentProfile() < 1) return;
    const model::ProfileLine& p = shell::workingProfile();
    Before b;
    b.profile = shell::currentProfile();
    b.labels = p.LABELS;
    b.bodies = outlinesOf(p.MODEL);
    for (int i = 1; i <= std::min(p.LABELS.NLAB, model::kLabelLimit); ++i) {
        const int region = model::toldRegion(p.LABELS, i, p.MODEL);
        // A label built with no body of its own tells what lies at its arrow.
        const auto k = static_cast<std::size_t>(i - 1);
        const bool own = tellsAProperty(p.LABELS, k) && p.LABELS.ITOLD[k] != model::kToldByArrow;
        b.told.push_back(own && region >= 1 && region <= p.MODEL.NBOD ? region : 0);
    }
    before() = std::move(b);
}

void checkLabelBody(const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::optional<Before> b = before();
    before().reset();
    if (!b || shell::currentProfile() != b->profile) return;
    const model::ProfileLine& p = shell::workingProfile();
    const model::LabelSet& s = p.LABELS;
    if (s.NLAB != b->labels.NLAB) return;
    const std::vector<Outline> bodies = outlinesOf(p.MODEL);
    for (std::size_t k = 0; k < b->told.size(); ++k) {
        if (b->told[k] == 0 || !tellsAProperty(s, k)) continue;
        // Its arrow pointed elsewhere (its box left where it was) tells what is there now.
        const bool arrowMoved = s.XARRO[k] != b->labels.XARRO[k] || s.YARRO[k] != b->labels.YARRO[k];
        const bool boxMoved = s.XCLAB[k] != b->labels.XCLAB[k] || s.YCLAB[k] != b->labels.YCLAB[k];
        if (arrowMoved && !boxMoved) continue;
        const int now = followed(b->bodies, bodies, b->told[k]);
        if (now < 0) continue;
        const int i = static_cast<int>(k) + 1;
        const std::string shown = model::labelText(p, i).str();
        reached(now == 0 ? "checked a value label of a deleted body" : "checked a value label tells its body");
        const std::string was = "label " + std::to_string(i) + ", made for body " + std::to_string(b->told[k]);
        if (now == 0) {
            if (shown != "body deleted")
                report({"label-body", was + " which the step deleted, reads \"" + shown + "\""});
            continue;
        }
        // A hidden body's place reads what encloses it.
        if (model::hiddenBody(p.MODEL, now)) continue;
        const float property = p.MODEL.DENS(now);
        const std::optional<float> read = numberOf(shown);
        if (!read || std::fabs(*read - property) > 1.0e-6f * std::max(1.0f, std::fabs(property)))
            report({"label-body", was + " (now body " + std::to_string(now) + " of property " +
                                      std::to_string(property) + "), reads \"" + shown + "\""});
    }
}

}  // namespace explorer

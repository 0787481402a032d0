/*
 * Removes labels from a label set and adjusts their sizes in place. Each label is one index across
 * parallel arrays, so DELETELABEL shifts every array together to keep the entries aligned;
 * CLEARLABELS builds on it by walking the set backwards.
 */
#include "views/label_set.h"

#include <algorithm>

namespace views {

void DELETELABEL(model::LabelSet& s, int& i) {
    if (i < 1 || i > s.NLAB || i > model::kLabelLimit) return;
    const auto k = static_cast<std::size_t>(i - 1);
    // Moves the entries after k one place down and resets the freed last slot, so labels 1..NLAB
    // stay contiguous.
    auto close = [k](auto& a, auto emptyValue) {
        std::move(a.begin() + static_cast<std::ptrdiff_t>(k) + 1, a.end(),
                  a.begin() + static_cast<std::ptrdiff_t>(k));
        a.back() = emptyValue;
    };
    if (i < s.NLAB) {
        close(s.CMODL, base::FixedString<50>());
        close(s.XARRO, 0.0f);
        close(s.YARRO, 0.0f);
        close(s.XCLAB, 0.0f);
        close(s.YCLAB, 0.0f);
        close(s.HILAB, 0.0f);
        close(s.WDLAB, 0.0f);
        close(s.IWINDOW, 0);
        close(s.IPARAM, 0);
        close(s.ITOLD, 0);
    }
    --s.NLAB;
    i = 0;
}

void CLEARLABELS(model::LabelSet& s, int graph) {
    // Runs from the top down: a deletion shifts only labels above I, and those have already been
    // visited.
    for (int i = std::min(s.NLAB, model::kLabelLimit); i >= 1; --i) {
        if (s.IWINDOW[static_cast<std::size_t>(i - 1)] != graph) continue;
        // A copy is passed, since DELETELABEL sets its argument to 0, which would end the loop.
        int k = i;
        DELETELABEL(s, k);
    }
}

void SCALELABELSIZE(model::LabelSet& s, std::array<float, model::kLabelLimit>& values,
                    float factor) {
    for (int i = 0; i < std::min(s.NLAB, model::kLabelLimit); ++i)
        values[static_cast<std::size_t>(i)] *= factor;
}

void INCLABELSIZE(model::LabelSet& s, std::array<float, model::kLabelLimit>& values,
                  float increment) {
    for (int i = 0; i < std::min(s.NLAB, model::kLabelLimit); ++i)
        values[static_cast<std::size_t>(i)] += increment;
}

}  // namespace views

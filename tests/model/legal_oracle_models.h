#pragma once
// Models for the tests of the legality judge: outlines put into a model as
// the model keeps them, and a vertex put on an edge as the program puts it.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/polygon_model.h"
#include "outline_model.h"

namespace legal_oracle_test {

using model_test::Outline;

// A model of the outlines (bodies in order) under the surface (none: no
// topography), every vertex free.
inline model::PolygonModel modelOf(const std::vector<Outline>& bodies, const Outline& surface = {}) {
    model::PolygonModel m;
    EXPECT_TRUE(model_test::allocateOutlines(m, bodies, surface));
    return m;
}

// The foot of a point at fraction t along AB, rounded to single precision
// as a vertex put on the edge is.
inline std::pair<float, float> along(std::pair<float, float> a, std::pair<float, float> b, double t) {
    return {static_cast<float>(a.first + t * (double(b.first) - a.first)),
            static_cast<float>(a.second + t * (double(b.second) - a.second))};
}

}  // namespace legal_oracle_test

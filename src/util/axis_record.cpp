/*
 * Turns the graph record into its fixed byte image and back: twenty reals, five integers, two raw
 * words and ten logicals, in that order. readAxisRecord mirrors writeAxisRecord step for step, so
 * the two stay inverse only while both loops list the fields alike. frontReplaced builds on that
 * pair, overlaying stored bytes on the image of a held record. chosenPart and firstUnheldReal work
 * on a record already decoded.
 */
#include "util/axis_record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/outside_number.h"

namespace util {

namespace {

// The reals of a record in file order; they lead the record.
template <typename Record>
auto realsOf(Record& a) {
    // This order is the file order of the reals, and firstUnheldReal's byte offsets count along it
    // too.
    return std::array{&a.originX,      &a.originY,  &a.divLengthX, &a.divLengthY, &a.startX,
                      &a.startY,       &a.stepX,    &a.stepY,      &a.offsetX,    &a.offsetY,
                      &a.scaleX,       &a.scaleY,   &a.tickLength, &a.extentLeft, &a.extentRight,
                      &a.extentLabelY, &a.clipXMin, &a.clipXMax,   &a.clipYMin,   &a.clipYMax};
}

void readExtra(base::ByteReader& in, std::array<std::uint8_t, 4>& word) {
    // The word is copied only when all four bytes came back; a short read leaves it as it was, all
    // zero in a fresh record.
    auto b = in.bytes(word.size());
    if (b.size() == word.size()) std::copy(b.begin(), b.end(), word.begin());
}

}  // namespace

void writeAxisRecord(base::ByteWriter& out, const AxisRecord& a) {
    for (const float* v : realsOf(a))
        out.f32(*v);
    for (std::int32_t v : {a.divCountX, a.divCountY, a.firstDecadeX, a.firstDecadeY, a.markerType})
        out.i32(v);
    out.bytes(a.yExtra1);
    out.bytes(a.yExtra2);
    for (bool v : {a.logX, a.logY, a.tickLengthSwitch, a.filledMarkers, a.noTurningBreaks,
                   a.thinFrame, a.xLabelsBelow, a.yLabelsLeft, a.yLabelsRight, a.xLabelsAbove})
        out.logical(v);
}

AxisRecord readAxisRecord(base::ByteReader& in) {
    // Starts from the default record, so any field left unset by a failed read keeps its default.
    AxisRecord a;
    for (float* v : realsOf(a))
        *v = in.f32();
    for (std::int32_t* v :
         {&a.divCountX, &a.divCountY, &a.firstDecadeX, &a.firstDecadeY, &a.markerType})
        *v = in.i32();
    readExtra(in, a.yExtra1);
    readExtra(in, a.yExtra2);
    for (bool* v :
         {&a.logX, &a.logY, &a.tickLengthSwitch, &a.filledMarkers, &a.noTurningBreaks, &a.thinFrame,
          &a.xLabelsBelow, &a.yLabelsLeft, &a.yLabelsRight, &a.xLabelsAbove})
        *v = in.logical();
    return a;
}

AxisRecord frontReplaced(const AxisRecord& held, std::span<const std::uint8_t> bytes) {
    base::ByteWriter out;
    writeAxisRecord(out, held);
    std::vector<std::uint8_t> merged = out.take();
    // Only the prefix the stored bytes cover is replaced, and bytes past the record's length are
    // ignored. For example, 80 bytes replace just the twenty reals, and every later field keeps
    // the held value.
    std::copy_n(bytes.begin(), std::min(bytes.size(), merged.size()), merged.begin());
    base::ByteReader in(merged);
    return readAxisRecord(in);
}

std::int32_t magnitude(std::int32_t count) {
    // std::abs of INT32_MIN overflows, so that one count maps to INT32_MAX instead.
    return count == INT32_MIN ? INT32_MAX : std::abs(count);
}

AxisRecord chosenPart(const AxisRecord& a) {
    // Every field not copied below stays at its default of zero or false.
    AxisRecord c;
    c.startX = a.startX;
    c.startY = a.startY;
    c.stepX = a.stepX;
    c.stepY = a.stepY;
    c.divCountX = magnitude(a.divCountX);
    c.divCountY = magnitude(a.divCountY);
    c.firstDecadeX = a.firstDecadeX;
    c.firstDecadeY = a.firstDecadeY;
    c.yExtra1 = a.yExtra1;
    c.yExtra2 = a.yExtra2;
    c.logX = a.logX;
    c.logY = a.logY;
    c.filledMarkers = a.filledMarkers;
    c.thinFrame = a.thinFrame;
    return c;
}

std::optional<std::size_t> firstUnheldReal(const AxisRecord& axis) {
    const auto reals = realsOf(axis);
    for (std::size_t k = 0; k < reals.size(); ++k)
        if (!base::holds(static_cast<double>(*reals[k]), base::Held::Single)) return k * 4;
    return std::nullopt;
}

}  // namespace util

#pragma once
// What the enhanced and the old-style metafile have in common: the same
// drawing-interface calls, each stored under its own record code and in its
// own layout. Each format keeps one table of its codes, read both ways (the
// recorder finds a call's code, the player a code's call), decodes a record
// into a MetaCall, and one routine makes the call on the context.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/meta_sink.h"
#include "platform/gdi/metafile_internal.h"

namespace win::gdi {

template <typename Code>
struct MetaCode {
    MetaOp op;
    Code code;
};

// The record code of a call, or none when the format has no record for it.
template <typename Code>
std::optional<Code> codeOf(std::span<const MetaCode<Code>> table, MetaOp op) {
    for (const MetaCode<Code>& c : table)
        if (c.op == op) return c.code;
    return std::nullopt;
}

// The call a record code stands for, or none.
template <typename Code>
std::optional<MetaOp> callOf(std::span<const MetaCode<Code>> table, Code code) {
    for (const MetaCode<Code>& c : table)
        if (c.code == code) return c.op;
    return std::nullopt;
}

// How a call's arguments are laid out, by the group MetaOp puts it in.
enum class MetaArgs { Value, Point, Scale, Rect, Arc, Points };
MetaArgs argsOf(MetaOp op);

// One call as a record holds it: `values` are the integer, the point (x, y)
// or the scale (x numerator, x denominator, y numerator, y denominator).
struct MetaCall {
    MetaOp op{};
    int values[4]{};
    RECT rect{};
    POINT start{}, end{};
    std::vector<POINT> points;
};

// Makes the call on the context.
void playCall(HDC hdc, const MetaCall& call);

// The eight bytes of a font record from italic to pitch and family.
void readFontFlags(const std::uint8_t* bytes, LOGFONTA& lf);
void writeFontFlags(RecordBytes& out, const LOGFONTA& lf);

// A pattern brush of the pixels; null when it cannot be made.
HBRUSH patternBrushOf(const Surface& pixels);

}  // namespace win::gdi

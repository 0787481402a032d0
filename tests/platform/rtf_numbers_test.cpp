// The numbers of RTF control words come from the document, which may be
// anything: each is taken only within the range the format gives it, and a
// number outside leaves the format as it was.

#include <gtest/gtest.h>

#include <string>

#include "platform/controls/rtf_text.h"

namespace {

using win::controls::readRtf;
using win::controls::RichFormat;
using win::controls::RichText;

// The format of the text's last character.
RichFormat lastFormat(const RichText& t) {
    EXPECT_FALSE(t.fmt.empty());
    return t.fmt.empty() ? RichFormat{} : t.formats[static_cast<std::size_t>(t.fmt.back())];
}

TEST(RtfNumbers, OnlyNumbersWithinTheirRangeChangeTheFormat) {
    const RichFormat base;
    struct Case {
        const char* rtf;
        win::LONG height;
        const char* face;
        win::COLORREF colour;
        bool autoColour;
    } cases[] = {
        // Within range: taken.
        {"{\\fonttbl{\\f3 Courier;}}\\f3\\fs30 x", 300, "Courier", 0, true},
        {"{\\colortbl;\\red255\\green0\\blue10;}\\cf1 x", 200, "Arial", 0x0A00FF, false},
        // A font number far beyond the table, negative or out of range.
        {"{\\fonttbl{\\f22222222 Big;}}\\f22222222 x", 200, "Arial", 0, true},
        {"{\\fonttbl{\\f-2 Minus;}}\\f-2 x", 200, "Arial", 0, true},
        {"{\\fonttbl\\f22222222;}x", 200, "Arial", 0, true},
        {"{\\fonttbl\\f-2;}x", 200, "Arial", 0, true},
        // Sizes that overflow when scaled, or are not sizes.
        {"\\fs7777777777777777777777 x", 200, "Arial", 0, true},
        {"\\fs-24 x", 200, "Arial", 0, true},
        {"\\fs0 x", 200, "Arial", 0, true},
        {"\\fs99999 x", 200, "Arial", 0, true},
        // Colour components are clamped to a byte; a number beyond the
        // format's range is not taken.
        {"{\\colortbl;\\red300\\green-5\\blue99999999999;}\\cf1 x", 200, "Arial", 0x0000FF, false},
        {"{\\colortbl;\\red1;}\\cf-1 x", 200, "Arial", 0, true},
        {"{\\colortbl;\\red1;}\\cf99999999999 x", 200, "Arial", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        const RichText t = readRtf(c.rtf, base);
        EXPECT_EQ(t.text, "x");
        const RichFormat f = lastFormat(t);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.face, c.face);
        EXPECT_EQ(f.autoColour, c.autoColour);
        if (!c.autoColour) {
            EXPECT_EQ(f.colour, c.colour);
        }
    }
}

}  // namespace

#include "base/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryByteThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(base::utf8ToCp1252(base::cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheWindowsRangeAndLatin1) {
    EXPECT_EQ(base::cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(base::cp1252ToUtf8("\xB0"), "\xC2\xB0");      // degree sign
    EXPECT_EQ(base::utf8ToCp1252("\xE2\x80\x94"), "\x97");  // em dash
}

TEST(Cp1252, ReplacesWhatTheCodePageCannotHold) {
    EXPECT_EQ(base::utf8ToCp1252("a\xE2\x88\x9E"
                                 "b"),
              "a?b");                                 // infinity
    EXPECT_EQ(base::utf8ToCp1252("\xFF\xC3"), "??");  // malformed
}

// File names: the program's code page on one side, the system's UTF-8 on
// the other, each part of a path on its own; names the code page cannot
// hold reach the system as they came from it, and either way twice is once.
TEST(Cp1252, FileNamesCrossToTheSystemAndBack) {
    struct Case {
        const char* program;
        const char* system;
    };
    const Case cases[] = {
        {"/data/\xE9\xDF\xB0.TQM", "/data/\xC3\xA9\xC3\x9F\xC2\xB0.TQM"},
        {"C:\\M\xF8re\\line 1.dat", "C:\\M\xC3\xB8re\\line 1.dat"},
        {"plain/NAME.GEO", "plain/NAME.GEO"},
        // A folder the code page cannot hold, a file it can.
        {"/home/\xE5\x8C\x97\xE4\xBA\xAC/\xE9t\xE9.TQM",
         "/home/\xE5\x8C\x97\xE4\xBA\xAC/\xC3\xA9t\xC3\xA9.TQM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::fileNameToSystem(c.program), c.system) << c.program;
        EXPECT_EQ(base::fileNameFromSystem(c.system), c.program) << c.system;
        EXPECT_EQ(base::fileNameToSystem(c.system), c.system) << c.system;
        EXPECT_EQ(base::fileNameFromSystem(c.program), c.program) << c.program;
    }
    // A name that is not UTF-8 at all stays as the system gave it.
    EXPECT_EQ(base::fileNameFromSystem("/data/\xFF\xFE.bin"), "/data/\xFF\xFE.bin");
}

// A drawing export onto a disk that fills up, with the toolkit's reports
// shown as boxes (the settings' report mode 4): the failed write is told
// once, not once for each of the drawing's thousands of lines.

#include "dialog_test_support.h"
#include "export_test_support.h"
#include "files/disk_conditions.h"

namespace shell::test {
namespace {

std::size_t boxesNaming(const std::string& word) {
    std::size_t n = 0;
    for (const std::string& text : boxTexts())
        if (text.find(word) != std::string::npos) ++n;
    return n;
}

TEST_F(ProgramTest, ADrawingExportedOntoAFullDiskIsToldOnceWhereReportsAreBoxes) {
    files_test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.fillLeaving(4096));  // room for the start of the drawing
    writeDatabase("SITE");
    fs::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile(), std::ios::binary) << "Debug=    4\r\n";
    auto played = std::make_shared<int>(0);
    Script s;
    answerEveryBoxFromHere(s);
    exportFrom(s, profileFrame, "DXF Graphics File", "DXF graphics file", disk.file("profile.dxf"));
    s.check([played] {
        EXPECT_EQ(boxesNaming("YYPROU"), 1u);
        EXPECT_EQ(boxesNaming("WAS NOT WRITTEN"), 1u);
        ++*played;
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
    EXPECT_FALSE(fs::exists(disk.file("profile.dxf")));
}

}  // namespace
}  // namespace shell::test

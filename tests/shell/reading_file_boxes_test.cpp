// A file box opened to read asks for a file that exists: a name no file
// carries is refused with the box kept open, and never offered to be made.

#include <memory>
#include <string>

#include "dialog_test_support.h"

namespace shell::test {
namespace {

struct Reader {
    const char* name;
    std::function<void(Script&)> open;  // up to the file box
    const char* title;                  // the file box's
};

TEST_F(ProgramTest, AFileBoxOpenedToReadAsksForAFileThatExists) {
    constexpr const char* kData = "Gravity/Magnetics Data Entry/Edit";
    const Reader readers[] = {
        {"File > Open", [](Script& s) { chooseMenu(s, "File", "Open"); }, "Pelk-GM Binary File"},
        {"View > Image File", [](Script& s) { chooseMenu(s, "View", "Image File..."); },
         "Show image file"},
        {"Import > ASCII Model File",
         [](Script& s) {
             clickMenuTitle(s, profileFrame, "File");
             s.clickMenuItem("Import");
             s.clickMenuItem("ASCII Model File");
         },
         "Kervo/Pelk-GM ASCII Model File"},
        {"Open Geometry",
         [kData](Script& s) {
             chooseProfileMenu(s, "Edit", "Data");
             s.check([kData] { ASSERT_TRUE(dialogTitled(kData)); });
             clickField(s, kData, IDC_OPENGEOMETRY);
         },
         "Varendal Geometry File"},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Reader& r : readers) {
        const std::string name = r.name;
        r.open(s);
        const std::string title = r.title;
        const auto box = [title] { return dialogTitled(title); };
        s.check([box, name] {
            ASSERT_TRUE(box()) << name;
            win::testing::resetMessageBoxes();
        });
        // Were the box to offer to make the file, No keeps it open too.
        s.answerMessageBox(win::IDNO);
        s.chord({win::VK_CONTROL, 'A'}).text("MISSING.TQM").key(win::VK_RETURN);
        s.check([box, name, played] {
            EXPECT_TRUE(box()) << name << ": the box stays for another name";
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << name;
            const std::string told = lastMessage();
            EXPECT_NE(told.find("File not found"), std::string::npos) << name << ": " << told;
            EXPECT_EQ(told.find("create"), std::string::npos) << name << ": " << told;
            ++*played;
        });
        s.clickOn([box] { return win::GetDlgItem(box(), win::IDCANCEL); });
        s.check([box, name] { EXPECT_FALSE(box()) << name; });
        if (name == "Open Geometry") clickField(s, kData, win::IDCANCEL);
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(readers)));
}

}  // namespace
}  // namespace shell::test

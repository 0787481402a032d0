/*
 * Tests how help names become document addresses: HelpTopicShow and HelpFile pick a page, PDF, old
 * help file or web address and pass it to the openDocument seam, which the fixture replaces to
 * record each address and return a chosen viewer result. Old .hlp and .chm names are redirected to
 * an .html page of the same base name, with the topic number, keyword or referenced page name as
 * the anchor. Missing files, unknown kinds and viewer failures set toolkitState's LastErrorNumber
 * and LastErrorRoutine instead of opening anything. OsFullPathname is checked for turning relative
 * names into absolute ones.
 */
#include "toolkit/core/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_test_support.h"

namespace tk {
namespace {

class HelpTest : public test::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Each address is recorded instead of launching a viewer, and returning viewerResult lets
        // a test make the viewer fail.
        seams().openDocument = [this](const std::string& document) {
            opened.push_back(document);
            return viewerResult;
        };
    }
    // Files are written with relative names and expected under dir.path(), so this folder serves
    // as the working folder of each test.
    test::TempDir dir;
    std::vector<std::string> opened;
    int viewerResult = 0;
};

TEST_F(HelpTest, OldHelpNamesOpenTheirWebPage) {
    test::writeFile("PELK-GM.html", "<html></html>");
    // A .hlp name opens the .html page with the same base name, matched without regard to case, so
    // "pelk-gm.hlp" finds "PELK-GM.html".
    HelpTopicShow("PELK-GM.HLP");
    HelpTopicShow("pelk-gm.hlp", 5);
    // Without a contents file the help still opens at its contents, not at
    // the index section further down the page.
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + dir.path() + "/PELK-GM.html#contents",
                                                "file://" + dir.path() + "/PELK-GM.html#5"}));
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    EXPECT_TRUE(HelpFileExists("pelk-gm.HLP"));
    EXPECT_FALSE(HelpFileExists("other.hlp"));
}

TEST_F(HelpTest, ContentsPopUpsKeywordsAndHtmlHelpReferencesKeepTheirTopic) {
    test::writeFile("guide.html", "");
    test::writeFile("guide.cnt", "");
    HelpTopicShow("guide.hlp");                      // a contents file: the contents
    HelpTopicShow("guide.hlp", 12, 1);               // a pop-up topic shows in the page
    HelpFile("guide.hlp", -1, "Colour Fill", 0, 0);  // a keyword
    // A .chm name also redirects to the page, with topic 40 as the anchor "#40".
    HelpTopicShow("guide.chm", 40);
    // For ms-its references the anchor is the referenced page's base name ("model" from
    // views/model.htm) or its own fragment ("keys"), and the case of the .chm name does not
    // matter.
    HelpFile("ms-its:guide.chm::/views/model.htm", -1, "-1", 0, 1);
    HelpFile("ms-its:GUIDE.CHM::/start.htm#keys", -1, "-1", 0, 1);
    const std::string page = "file://" + dir.path() + "/guide.html";
    EXPECT_EQ(opened,
              (std::vector<std::string>{page + "#contents", page + "#12", page + "#colour-fill",
                                        page + "#40", page + "#model", page + "#keys"}));
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
}

TEST_F(HelpTest, OldHelpFileItselfWhenNoPageExists) {
    test::writeFile("old.hlp", "x");
    HelpTopicShow("OLD.HLP", 3);
    EXPECT_EQ(opened, std::vector<std::string>{dir.path() + "/old.hlp"});
}

TEST_F(HelpTest, MissingFilesTakeTheNotFoundPath) {
    HelpTopicShow("absent.hlp");
    HelpTopicShow("absent.html");
    HelpTopicShow("absent.pdf");
    EXPECT_TRUE(opened.empty());
    // Missing .hlp, .html and .pdf files alike open nothing and record error 1 against HelpFile.
    EXPECT_EQ(toolkitState().LastErrorNumber, 1);
    EXPECT_EQ(toolkitState().LastErrorRoutine, "HelpFile");
}

TEST_F(HelpTest, KindsAndAnchors) {
    test::writeFile("guide.htm", "");
    test::writeFile("manual.pdf", "");
    HelpFile("  guide.htm  ", 0, "0", 0, 1);  // topic 0 adds no anchor
    // The keyword "intro" becomes the anchor even though topic 7 is given too.
    HelpFile("file://guide.htm", 7, "intro", 0, 1);
    // A PDF opens by plain path with no anchor, and the uppercase name still finds manual.pdf.
    HelpFile("MANUAL.PDF", -1, "", 0, 1);
    // A web address passes through unchanged apart from the topic appended as "#5".
    HelpFile("http://example.org/help", 5, "5", 0, 1);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "file://" + dir.path() + "/guide.htm",
                          "file://" + dir.path() + "/guide.htm#intro",
                          dir.path() + "/manual.pdf",
                          "http://example.org/help#5",
                      }));
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
}

// A page's address names the page however its folder is called: what means
// something in an address is escaped in the path, and the topic is the
// address's anchor, escaped too.
TEST_F(HelpTest, AddressesOfPagesInAnyFolderNameTheirPage) {
    // The folder on the disk is "...50%é" in the system's UTF-8.
    std::filesystem::create_directories("v2 #1?a=b 50%\xC3\xA9");
    test::writeFile("v2 #1?a=b 50%\xC3\xA9/guide.htm", "");
    test::writeFile("v2 #1?a=b 50%\xC3\xA9/old.html", "");
    // The name given with é as the single byte \xE9 still finds the UTF-8 folder; blank, #, ?, =
    // and % are percent-escaped, é appears as %C3%A9, and the blank in the topic as %20.
    HelpFile("v2 #1?a=b 50%\xE9/guide.htm", 7, "getting started", 0, 1);
    HelpTopicShow("v2 #1?a=b 50%\xE9/OLD.HLP", 12);
    const std::string folder = "file://" + dir.path() + "/v2%20%231%3Fa%3Db%2050%25%C3%A9";
    EXPECT_EQ(opened, (std::vector<std::string>{folder + "/guide.htm#getting%20started",
                                                folder + "/old.html#12"}));
}

TEST_F(HelpTest, UnknownKindsAndViewerFailures) {
    test::writeFile("notes.txt", "");
    HelpTopicShow("notes.txt");
    // An unknown kind records 1031, and a nonzero viewer result records 1030.
    EXPECT_EQ(toolkitState().LastErrorNumber, 1031);
    EXPECT_TRUE(opened.empty());
    viewerResult = 2;
    test::writeFile("g.html", "");
    HelpTopicShow("g.html");
    EXPECT_EQ(toolkitState().LastErrorNumber, 1030);
    toolkitState().LastErrorNumber = 0;
    HelpTopicShow("   ");  // closes help; nothing is opened
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    // Only g.html reached the viewer.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HelpTest, FoundBesideTheProgram) {
    // /proc/self/exe gives the test program's own path, so the file placed beside it checks that
    // lookup also searches the program's folder.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string beside = program.substr(0, program.find_last_of('/') + 1) + "pelk-help-beside.pdf";
    test::writeFile(beside, "%PDF");
    HelpTopicShow("pelk-help-beside.pdf");
    // Removed before the checks so a failed expectation leaves no file behind.
    std::filesystem::remove(beside);
    EXPECT_EQ(opened, std::vector<std::string>{beside});
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
}

TEST_F(HelpTest, FullPathnames) {
    char full[200];
    // Backslashes become slashes and the relative name is made absolute against the working
    // folder; the buffer is trimmed because the result may be padded.
    OsFullPathname("a\\b.txt", full);
    EXPECT_EQ(test::trimmed(test::text(full)), dir.path() + "/a/b.txt");
    OsFullPathname("   ", full);
    EXPECT_EQ(test::trimmed(test::text(full)), "");
}

}  // namespace
}  // namespace tk

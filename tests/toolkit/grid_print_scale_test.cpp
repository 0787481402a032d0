// The grid editor's print dialog takes a scale of 10 to 1000 percent; a
// scale that is no size is said so, the dialog stays for a new one, and
// nothing is printed at a scale the user did not give.

#include "grid_editor_test_support.h"
#include "platform/message_box.h"
#include "toolkit/editors/grid_print.h"

namespace tk::test {
namespace {

class GridPrintScale : public GridEditorTest {};

TEST_F(GridPrintScale, AScaleThatIsNoSizeIsRefusedAloud) {
    struct Case {
        const char* typed;
        int scale;  // kept after the dialog; 0 when the typed scale is refused
    };
    for (const Case& c : {Case{"50", 50}, Case{"250", 250}, Case{"0", 0}, Case{"", 0}}) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        GridEditorRecord* r =
            create(kGridEditorRowsFollow, writeFile("s.csv", "\"Kiruna\",12,\"north\"\r\n"));
        ASSERT_NE(r, nullptr);
        GridPrintOptionsSet(1, 1, 1, 1, 1, 100, 2);
        const std::size_t prints = printedFiles();
        const auto ok = [] { return win::GetDlgItem(dialogTitled("Print Grid"), win::IDOK); };
        Script s;
        s.check([r] { win::SetFocus(r->grid); });
        s.chord({win::VK_CONTROL, 'P'});
        s.check([] { ASSERT_TRUE(dialogTitled("Print Grid")); });
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), 1012); });
        s.chord({win::VK_CONTROL, 'A'}).key(win::VK_DELETE).text(c.typed);
        if (c.scale == 0) {
            s.answerMessageBox(win::IDOK).clickOn(ok);
            // Still there, told why; the user gives up.
            s.check([] { ASSERT_TRUE(dialogTitled("Print Grid")); });
            s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), win::IDCANCEL); });
        } else {
            s.clickOn(ok);
        }
        play(std::move(s));
        int o[5], scale = 0;
        GridPrintOptionsGet(o[0], o[1], o[2], o[3], o[4], scale, 2);
        EXPECT_EQ(scale, c.scale == 0 ? 100 : c.scale);
        EXPECT_EQ(printedFiles(), prints + (c.scale == 0 ? 0 : 1));
        EXPECT_EQ(win::testing::messageBoxes().size(), c.scale == 0 ? 1u : 0u);
        if (c.scale == 0) {
            EXPECT_EQ(win::testing::lastMessageBox()->text.rfind(
                          "Please enter a number from 10 to 1000 for Scale (%)", 0),
                      0u);
        }
        win::testing::resetMessageBoxes();
        closeEditorForNextCase();
    }
}

}  // namespace
}  // namespace tk::test

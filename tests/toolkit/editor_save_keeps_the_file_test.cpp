// A user's Save in the text and grid editors replaces the file the editor
// holds as that file: one only its owner may read stays so, and a link stays
// a link, the file it names taking the new contents.

#include <sys/stat.h>

#include <filesystem>

#include "grid_editor_test_support.h"
#include "toolkit/editors/editor_create.h"
#include "toolkit/editors/editor_record.h"
#include "toolkit/editors/editor_text.h"

namespace tk::test {
namespace {

namespace fs = std::filesystem;

class EditorSaveKeepsTheFile : public GridEditorTest {
  protected:
    unsigned modeOf(const std::string& name) const {
        struct stat st {};
        ::stat(path(name).c_str(), &st);
        return st.st_mode & 07777;
    }
    // The editor of the kind on the file, one change typed and Ctrl+S.
    void editAndSave(bool grid, const std::string& file) {
        Script s;
        if (grid) {
            GridEditorRecord* r = create(kGridEditorRowsFollow, file);
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->fileName, file);
            s.check([r] { win::SetFocus(r->grid); });
            s.chord({win::VK_CONTROL, 'I'});  // a row inserted
        } else {
            int status = 0;
            EditorWindowRecord* r = textEditor(0, status, 2, file);
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->fileName, file);
            s.check([r] { win::SetFocus(r->editControl); });
            s.text("new ");
        }
        s.chord({win::VK_CONTROL, 'S'});
        play(std::move(s));
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << win::testing::lastMessageBox()->text;
        win::DestroyWindow(frame);
        resetEditorRecords();
        resetGridEditorRecords();
        window = 0;
        frame = nullptr;
    }
};

TEST_F(EditorSaveKeepsTheFile, APrivateFileStaysPrivateAndALinkStaysALink) {
    const std::string before = "\"a\",1,\"b\"\r\n";
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid editor" : "text editor");
        const std::string kind = grid ? "grid" : "text";

        const std::string own = writeFile(kind + "-own.csv", before);
        ::chmod(own.c_str(), 0600);
        editAndSave(grid, own);
        EXPECT_NE(readFile(kind + "-own.csv"), before);
        EXPECT_EQ(modeOf(kind + "-own.csv"), 0600u);

        const std::string named = writeFile(kind + "-named.csv", before);
        fs::create_symlink(kind + "-named.csv", path(kind + "-link.csv"));
        editAndSave(grid, path(kind + "-link.csv"));
        ASSERT_TRUE(fs::is_symlink(path(kind + "-link.csv")));
        EXPECT_EQ(fs::read_symlink(path(kind + "-link.csv")), kind + "-named.csv");
        EXPECT_NE(readFile(kind + "-named.csv"), before);
        EXPECT_EQ(readFile(kind + "-link.csv"), readFile(kind + "-named.csv"));
        win::testing::resetMessageBoxes();
    }
    // Nothing else is left in the folder: no temporary file stayed behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"grid-link.csv", "grid-named.csv", "grid-own.csv", "prints",
                                        "text-link.csv", "text-named.csv", "text-own.csv"}));
}

}  // namespace
}  // namespace tk::test

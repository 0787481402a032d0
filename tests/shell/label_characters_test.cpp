// A label may hold any character of the program's code page: the curly
// quotes, dashes, euro sign and the rest of codes 128 to 159, the apostrophe
// and the grave accent, letters with accents. Each drawing of the profile
// window that keeps its text as text gives them back as themselves, read
// by a reader that is not ours.

#include <algorithm>
#include <cctype>

#include "base/cp1252.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"

namespace shell::test {
namespace {

// The label, and every other character of codes 128 to 159 the code
// page defines, with neighbours that a PostScript encoding changes.
const std::string kFault = "\x93" "Fault\x94 \x96 East";
const std::string kRest = "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x95\x97"
                          "\x98\x99\x9A\x9B\x9C\x9E\x9F'`\xE9\xFC\xDF\xB0";

// UTF-8 text without its blanks: readers space letters apart in their own
// ways.
std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    return text;
}

struct LabelOutput {
    const char* item;   // of File > Export; none: File > Print
    const char* title;  // of the file selector
    const char* file;
    // The text of the file, as its reader gives it in UTF-8; empty when
    // the reader is not installed here.
    std::function<std::string(const fs::path& file, const fs::path& dir)> text;
};

std::string pdfText(const fs::path& pdf) {
    return commandOutput("pdftotext '" + pdf.string() + "' - 2>/dev/null");
}

const std::vector<LabelOutput>& labelOutputs() {
    static const std::vector<LabelOutput> outputs = {
        {"EPS Graphics File", "EPS graphics file", "profile.eps",
         [](const fs::path& f, const fs::path&) {
             return commandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite "
                                  "-sOutputFile=- '" + f.string() + "' 2>&1");
         }},
        {"SVG Graphics File", "SVG graphics file", "profile.svg",
         [](const fs::path& f, const fs::path& dir) {
             commandOutput("rsvg-convert -f pdf -o '" + (dir / "svg.pdf").string() + "' '" +
                           f.string() + "' 2>&1");
             return pdfText(dir / "svg.pdf");
         }},
        {"WMF Graphics File", "WMF graphics file", "profile.wmf",
         [](const fs::path& f, const fs::path& dir) {
             if (std::system("command -v soffice >/dev/null 2>&1") != 0) return std::string();
             commandOutput("timeout 600 soffice -env:UserInstallation=file://" + dir.string() +
                           "/office --headless --convert-to pdf --outdir '" +
                           (dir / "wmf").string() + "' '" + f.string() + "' 2>&1");
             return pdfText(dir / "wmf" / "profile.pdf");
         }},
        {nullptr, nullptr, "prints",
         [](const fs::path& f, const fs::path&) {
             std::string text;
             for (const auto& e : fs::directory_iterator(f)) text += pdfText(e.path());
             return text;
         }},
    };
    return outputs;
}

TEST_F(EditingTest, ALabelsCharactersComeOutAsThemselvesInEveryFormat) {
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", (dir_ / "prints").c_str(), 1);
    fs::create_directories(dir_ / "prints");
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    for (const auto& [text, where] : {std::pair{kFault, atData(3000, 1.5f)},
                                      std::pair{kRest, atData(1000, 0.6f)}}) {
        popupItem(s, where, "New Label");
        s.check([] { ASSERT_TRUE(dialogTitled("Get Character String")); });
        s.text(text).key(win::VK_RETURN);
    }
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(l.NLAB, 2);
        ASSERT_EQ(l.CMODL[0].trimmed(), kFault);
        ASSERT_EQ(l.CMODL[1].trimmed(), kRest);
        saveShot(profileFrame(), "shell_label_characters.png");
    });
    for (const LabelOutput& o : labelOutputs())
        if (o.item) exportFrom(s, profileFrame, o.item, o.title, o.file);
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Print");
    s.check([] { ASSERT_TRUE(dialogTitled("Print Selection")); });
    clickField(s, "Print Selection", IDC_PRINTDATA);  // the graph alone
    clickField(s, "Print Selection", win::IDOK);
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")); });
    s.key(win::VK_RETURN);  // the page set-up as it stands
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    for (const LabelOutput& o : labelOutputs()) {
        SCOPED_TRACE(o.file);
        const std::string text = o.text(dir_ / o.file, dir_);
        if (text.empty()) continue;  // no reader here
        const std::string read = withoutBlanks(text);
        for (const std::string& label : {kFault, kRest}) {
            const std::string wanted = withoutBlanks(base::cp1252ToUtf8(label));
            EXPECT_NE(read.find(wanted), std::string::npos) << wanted << " in\n" << text;
        }
    }
}

}  // namespace
}  // namespace shell::test

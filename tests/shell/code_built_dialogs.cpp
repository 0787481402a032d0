/*
 * Collects, from each src .cpp file that calls dialogs::buildTemplate (except
 * dialog_template.cpp), the class, id and style of every item(...) call, matched by one regex.
 */
#include "code_built_dialogs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace shell::test {

std::vector<CodeBuiltDialog> codeBuiltDialogs() {
    namespace fs = std::filesystem;
    // Captures the class (a quoted or bare word), the id, and the style taken lazily up to the
    // comma before an integer x; a style containing a comma never matches.
    static const std::regex item(R"(item\(\s*("\w+"|\w+)\s*,\s*[^,]*?,\s*(\w+)\s*,\s*([^,]*?),\s*-?\d)");
    std::vector<CodeBuiltDialog> all;
    for (const auto& e : fs::recursive_directory_iterator(PELK_SOURCE_DIR "/src")) {
        if (e.path().extension() != ".cpp" || e.path().filename() == "dialog_template.cpp") continue;
        std::ifstream in(e.path());
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.find("dialogs::buildTemplate(") == std::string::npos) continue;
        CodeBuiltDialog d{e.path().stem().string(), std::move(text), {}};
        for (std::sregex_iterator m(d.text.begin(), d.text.end(), item), end; m != end; ++m)
            d.items.push_back({(*m)[1], (*m)[2], (*m)[3]});
        all.push_back(std::move(d));
    }
    return all;
}

}  // namespace shell::test

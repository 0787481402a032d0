#pragma once
// The dialogs the program builds in code rather than from its resources,
// found in its source, so that the tables generated from the dialogs take
// them as rows too.

#include <string>
#include <vector>

namespace shell::test {

// A control the dialog lays out: item(CLASS, TEXT, ID, STYLE, x, ...), each
// as the source spells it.
struct CodeBuiltItem {
    std::string className, id, style;
};

struct CodeBuiltDialog {
    std::string name;  // the file that makes its template, without ".cpp"
    std::string text;  // that file's source
    std::vector<CodeBuiltItem> items;
};

// Every file of the source that makes a template (dialogs::buildTemplate)
// but the maker's own.
std::vector<CodeBuiltDialog> codeBuiltDialogs();

}  // namespace shell::test

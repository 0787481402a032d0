#pragma once
// The File > Export steps of the drawing and image export journeys.

#include <functional>
#include <string>
#include <vector>

#include "program_test_support.h"

namespace shell::test {

// Picks the item of the window's File > Export menu and types the name into
// the file selector titled TITLE.
inline void exportFrom(Script& s, std::function<win::HWND()> window, const std::string& item,
                       const std::string& title, const std::string& name, bool replace = false) {
    clickMenuTitle(s, window, "File");
    s.clickMenuItem("Export");
    s.clickMenuItem(item);
    s.check([title] { ASSERT_TRUE(dialogTitled(title)) << title; });
    s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    if (replace) s.key(win::VK_RETURN);  // "Do you want to replace it?" Yes
    // The first click after the selector only brings the main window back.
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

// The characters of an SVG picture's text elements, in order, blanks left
// out (the drivers send device text one character at a time).
inline std::string textOf(const std::string& svg) {
    std::string out;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const std::size_t open = svg.find('>', at), close = svg.find("</text>", at);
        if (open == std::string::npos || close == std::string::npos || close < open) break;
        for (char c : svg.substr(open + 1, close - open - 1))
            if (c != ' ' && c != '\n' && c != '\r') out += c;
    }
    return out;
}

}  // namespace shell::test

#pragma once
// The File > Export steps of the drawing and image export journeys.

#include <cstdio>
#include <functional>
#include <sstream>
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

// The size of the window's drawing area.
inline win::SIZE clientOf(int window) {
    win::RECT r{};
    win::GetClientRect(tk::windowSystem().slots[static_cast<std::size_t>(window)].client, &r);
    return {r.right, r.bottom};
}

// The window's pixels, its own drawing whatever stands over it on the
// screen, row by row from the top.
inline std::vector<std::uint32_t> screenPixels(int window) {
    const win::SIZE size = clientOf(window);
    win::HWND client = tk::windowSystem().slots[static_cast<std::size_t>(window)].client;
    win::HDC dc = win::GetDC(client);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(win::GetPixel(dc, x, y));
    win::ReleaseDC(client, dc);
    return pixels;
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

// The words of a page (from 1) of a PDF file with their boxes in points
// from the page's top left, as poppler's pdftotext finds them.
struct PageWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PageWord> pdfWords(const fs::path& pdf, int page = 1) {
    std::istringstream in(commandOutput("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                        std::to_string(page) + " '" + pdf.string() +
                                        "' - 2>/dev/null"));
    std::vector<PageWord> words;
    for (std::string line; std::getline(in, line);) {
        PageWord w;
        char text[256] = {};
        if (std::sscanf(line.c_str(),
                        " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]",
                        &w.xMin, &w.yMin, &w.xMax, &w.yMax, text) == 5) {
            w.text = text;
            words.push_back(w);
        }
    }
    return words;
}

}  // namespace shell::test

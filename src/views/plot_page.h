#pragma once
// The 10 x 8 inch plot page every view draws on, started afresh before each
// redraw.

namespace views {

// True while the drawing goes to the screen, false under hardcopy output.
bool drawingOnScreen();

// The extent of the whole plot page on the output drawn on now: the selected
// window's client area in pixels on the screen; under hardcopy output the
// page's shape (its width over its height as the page is turned), whatever
// the window the drawing is made from. A drawing that keeps its proportions
// lays itself out for this.
struct PageShape {
    float width = 0.0f, height = 0.0f;
    // The strip along the page's top that bars standing in the window's
    // drawing area cover (the main window's profile list), in plot inches:
    // what is drawn there is hidden. None under hardcopy output.
    float coveredTop = 0.0f;
};
PageShape outputPageShape();

// Starts the page: on the screen the plotter's palette is defined (the
// first time) and the window cleared to white; under hardcopy output, which
// its caller started, only the page's units and font are reset.
void startPage();

// Lines of this many screen pixels from here on, on every output: a pixel
// of the window's logical inch (tk::kWindowPixelsPerInch) stands for its
// share of an inch on paper and in the exports, so that a line is as wide
// there as the window shows it.
void useLineWidth(int pixels);

// The font of the graphs' numbers and titles. Whatever measures them first
// selects it: a section draw leaves its labels' fixed-pitch font behind.
void useGraphFont();

}  // namespace views

#pragma once
// Blocks of cells through the clipboard as text: cells separated by tabs,
// rows ended by CR LF.

#include "toolkit/dialogs/grid_record.h"

namespace tk {

// 0 no text, 1 a single cell, 2 several cells.
int GridClipboardShape();
void GridClipboardSize(int& rows, int& columns);
bool GridSelectionEditable(const GridRecord& grid);
bool GridPasteTargetEditable(const GridRecord& grid);
// Whether a paste goes into the grid's cells (GridPasteClipboard) rather
// than into the typing of the current cell: the clipboard holds several
// cells, or it holds one and a block other than the current cell alone is
// lit (a scroll may have taken the current cell out of it). A
// header click lights a column and makes the first row in view current; a
// value pasted into that cell's typing would land in whatever row is in
// view, and only when the cell is left, where a paste on a lit column puts
// its first line in the column's first row.
bool GridPasteFillsCells(const GridRecord& grid);
bool GridCopySelection(GridRecord& grid);
void GridPasteClipboard(GridRecord& grid);
void GridClearSelection(GridRecord& grid);

// The grid's own keys for pasting (Ctrl+V, Shift+Insert) and for clearing
// the selected block (Delete, Shift+Delete and Ctrl+X, which copy it
// first): as GridPasteClipboard and GridClearSelection when every cell
// concerned may be changed; otherwise nothing changes and a box says so,
// rather than a key that seems not to have been pressed.
void GridPasteByKey(GridRecord& grid);
void GridClearByKey(GridRecord& grid, bool cut);

// The clipboard text split into rows of cells, as the paste reads it.
int gridClipboardShapeOf(const char* text);

}  // namespace tk

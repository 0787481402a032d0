#pragma once
// What the mouse handlers remember between events (beside the anchor, box
// corner, rubber end and pop-up body of ShellSession): the cursor and the
// press of the gesture under way, what the hover tests found under the cursor, the
// targets of the pop-up menus, the drag in progress with its undo copy, and
// the options and operands of the click modes (digitising, splitting,
// locking). One of each for the whole run, all zero at start-up.

#include <array>
#include <vector>

#include "model/polygon_model.h"
#include "model/profile_line.h"
#include "util/axis_record.h"
#include "views/hit_data_graph.h"
#include "views/hit_label.h"
#include "views/hit_model_section.h"
#include "views/rubber_band.h"

namespace shell {

inline constexpr int kLeftButton = 1;
inline constexpr int kMiddleButton = 2;
inline constexpr int kRightButton = 3;
// A press held this long (ms) and then carried is the hold's gesture: a
// rubber box, a label carried, a body moved by the right button.
inline constexpr int kHoldTime = 200;
// Both sides of a zoom or selection box must be longer than this (window units).
inline constexpr int kMinimumBox = 50;

struct PointerState {
    // Cursor and press.
    int CursorX = 0, CursorY = 0;
    // The working profile's graph under the cursor (one of its axis records),
    // null when the cursor is in no graph.
    util::AxisRecord* CursorAxis = nullptr;
    int PressTime = 0;
    int PressButton = 0;  // 0 none, 1 left, 3 right (the middle button starts no press)
    int PressWindow = 0;
    // Where the press was, and whether the pointer has since gone past the
    // desktop's drag distance from it: until it has, the press moves
    // nothing.
    int PressX = 0, PressY = 0;
    bool PressMoved = false;
    // The press is the second of a double click by the desktop's rule (its
    // double-click time and distance from the press before it): with the
    // first it is one gesture, whose release is no click of its own where
    // a click puts something.
    bool PressEndsDoubleClick = false;
    int PressBody = 0;
    bool PressOnVertex = false;
    bool PressVertexLocal = false;
    int PressEdgeBody = 0, PressEdgeVertex = 0;
    int PressLabel = 0;
    bool PressLabelArrow = false;
    int PressLabelPart = 0;
    bool SingleVertex = false;
    // Another button was pressed while this press was held (or this press
    // came while another button was held): no release of it is a click.
    bool OtherButtonPressed = false;
    // The gesture was taken back while a button was held: the releases that
    // follow, up to the next press, do nothing.
    bool GestureCancelled = false;

    // Hit results of the hover tests.
    views::ModelHits model;
    views::LabelHits label;
    int HighlightedLabel = 0;
    util::AxisRecord HighlightedLabelAxis{};
    int HitDataPoint = 0;
    int HitDataComponent = 1;  // the component of that station's datum under the cursor
    views::DataGraphHoverState dataHover;

    // Targets of the pop-up menus.
    // The body of a pop-up is the session's PopupBody.
    int PopupVertex = 0, PopupEdgeVertex = 0;
    float PopupX = 0, PopupZ = 0;
    float InsertX = 0, InsertZ = 0;
    std::array<float, 4> SelectionBox{};  // xmin, xmax, zmin, zmax
    int PopupLabel = 0, PopupPoint = 0;
    int PopupComponent = 1;  // the data component of PopupPoint's datum chosen
    // Where the pop-up opened, the property there and which menu it was.
    int PopupCursorX = 0, PopupCursorY = 0;
    float PopupProperty = 0.0f;
    int PopupMenu = 0;

    // The drag in progress (the vertex, edge, body and pivot flags are the
    // views' words, which the section drawing reads).
    bool DragLabel = false, RotateBody = false;
    int DragVertexIndex = 0, DragBodyIndex = 0, DragEdgeStart = 0, DragEdgeEnd = 0;
    bool DragHasLocks = false;
    bool LabelMovesWithArrow = false;
    model::PolygonModel DragUndoModel;
};

// Digitising, splitting and locking.
struct EditState {
    bool DigitisingLayer = false;
    // The property last given to a new body, one of each kind: a density
    // is no susceptibility to offer on a magnetic profile.
    float NewBodyDensity = 0.0f, NewBodySusceptibility = 0.0f;
    bool InsertionDialogShown = false;
    bool FollowersDialogShown = false;
    // The vertices put into the edges of other bodies for points of the
    // outline being digitised (a snapping click on an edge): the point each
    // was put for and where it was put.
    struct PutForPoint {
        int point = 0, vertex = 0;
        float x = 0.0f, z = 0.0f;
    };
    std::vector<PutForPoint> PutForOutline;
    int SplitBody = 0, SplitFirstVertex = 0;
    int SplitAnchorX = 0, SplitAnchorY = 0;  // the rubber line's start (window units)
    // Lock modes.
    int LockLeader = 0;
    int LockFollower = 0;  // the vertex waiting for its leader
    float LockFollowerX = 0, LockFollowerZ = 0;
    int PairFollower = 0;
    bool PairExpectFollower = true;
    bool PairRubberLine = false;
    // Which of the modeless dialogs (leader, followers, pairs, insertion,
    // split) are loaded.
    std::array<bool, 5> LoadedDialogs{};
    // The polyline traced on the map.
    views::NewLineBuffer NewLine;
};

PointerState& pointerState();

// What the press under way amounts to, the one rule every move and release
// asks before it acts: how far the press was carried (PressMoved, brought
// up to the event first) and how long it was held decide, nothing else.
enum class PressGesture {
    None,     // no press held, or the press was taken back
    Still,    // never carried past the drag distance, however long held
    Carried,  // carried past the drag distance within the hold time
    Held,     // held past the hold time and carried past the drag distance
};
PressGesture pressGesture(int time);
// Two places of WINDOW (DX, DY window units apart) are one place to the hand:
// neither way past the desktop's drag distance in pixels.
bool withinDragDistance(int window, int dx, int dy);
// Whether the press let go at `time` is a click: it stood still (however
// long it was held) and no other button was pressed meanwhile. Anything else
// is a drag of whatever the press took, in every click mode too.
bool releaseIsClick(int time);
// The press of `button` held at `time` is the hold's gesture: held past the
// hold time and carried. A press that only trembles begins no box, label
// carry or body move, so that its release stays a click.
bool holdGesture(int button, int time);
// The vertex the hover test found is one of `model` (a command since may
// have taken vertices or bodies away under a cursor that has not moved).
bool hitVertexInModel(const model::PolygonModel& model);
// The point lies in the box last dragged with the right button (its edges
// included), in the units of the graph it was dragged on.
bool inSelectionBox(float x, float y);
// Vertex v of `model` lies in that box.
bool vertexInSelectionBox(const model::PolygonModel& model, int v);
// The datum station i of PROFILE shows on data panel PANEL lies in that box,
// dragged on the data graph: the panels share one frame, and a second
// panel's datum lies in the box where that panel draws it.
bool datumInSelectionBox(const model::ProfileLine& profile, int i, int panel);
// A datum of station i on any data panel lies in that box.
bool stationInSelectionBox(const model::ProfileLine& profile, int i);
EditState& editState();
void resetPointerState();

}  // namespace shell

#pragma once
// The marks a waiting lock mode shows on the section: the box of the vertex
// waiting for its leader (Lock This Vertex To Another) and of the leader
// waiting for its followers (Lock Other Vertices To This Vertex). They are
// drawn from the mode's state, at its start and at every redraw of the
// profile window, so that they stand for as long as the mode waits,
// through refused clicks too, and go with it.

namespace shell {

void drawClickModeMarks();

}  // namespace shell

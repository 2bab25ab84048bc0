// How much of the frame a play pass draws. The frame keeps its content
// between flips, so while nothing but the worker and the box he pushes has
// changed since the last play pass drew the whole picture, only the cells
// around them are drawn again: a walking worker then costs little more than
// the flip itself.
#pragma once

// A rectangle of the frame in window pixels; `whole` means all of it.
struct RedrawArea {
  bool whole;
  int x, y, w, h;
};

// The part of the frame this pass must draw: all of it, unless the frame
// still holds the previous play pass's picture and only the worker's
// surroundings differ. draw_play_picture calls it before drawing.
RedrawArea play_redraw_area();

// Records what the pass has just drawn. draw_play_picture calls it once the
// pass's picture is complete, before the pass flips it.
void remember_play_picture();

// The frame no longer shows the play picture as the pass drew it (another
// screen drew into it, or the pass changed what must be shown after
// drawing): the next pass draws everything.
void forget_play_picture();

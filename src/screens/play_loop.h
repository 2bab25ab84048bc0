// The play loop and its heads-up display.
#pragma once

#include "screens/play_redraw.h"

// Rest after every pass of a push, and after a pass that took a step back
// or put one back.
constexpr double PUSH_EXTRA_REST = 0.001;
constexpr double UNDO_REST = 0.1;

// The rest per pass of speed level 1..4; other levels keep the current delay.
float step_delay_for_speed(int speed_level, float current_delay);

// Runs passes until the player leaves (Escape, the window's close button or
// the menu's exit item). Called by main after the first level is shown.
void play_loop();

// One pass: input, the step, the whole frame, the keys, the flip and the rests.
// Returns false when the player leaves. The benchmark times it.
bool play_pass();

// Draws this pass's picture into the target (the frame): the board, the aids'
// marks, the box in flight, the worker, the HUD and the aids' line; only the
// cells around the worker when nothing else has changed. Returns the part
// drawn. play_pass calls it first thing after the pass's input and step.
RedrawArea draw_play_picture();

// The sound icon, shaded while muted, drawn within `area` (what the pass's
// picture took in). play_pass draws it last before the flip, after the keys
// and the screens they open.
void draw_sound_icon(const RedrawArea& area);

// Draws the HUD strip: level, speed, push counter, toolbar and its highlight.
void draw_hud();

// The speed key: 1 -> 2 -> 3 -> 4 -> 1, with the matching step delay.
void change_speed();
// The sound key: on <-> muted.
void toggle_sound();
// Backspace takes the last step back; with Shift held it puts back the step
// taken back last instead, and never takes one back. Only while the worker
// stands (`idle`). True when the worker moved, which earns the pass the
// rest that paces a held key.
bool take_back_or_redo(bool idle);
// True when every target of the board in the grids carries a box, counted by
// this pass's draw_board; a board without targets never counts as solved.
bool level_solved();

// Composing and showing frames. Every screen draws into game.frame, a
// 1020 x 710 bitmap of our own, never into the window's back buffer:
// pictures that build up over many flips (fades, the title card, the
// results stages) then look the same on drivers that drop the back buffer
// after a flip, and how a frame reaches the window is decided here alone.
#pragma once

#include <allegro5/allegro.h>

// The colour the back buffer is filled with after a flip under the clobber switch.
inline ALLEGRO_COLOR clobber_colour() { return al_map_rgb(255, 0, 200); }

// Creates game.frame (opaque black). init_game calls it once the display is open.
bool create_frame();

// Destroys game.frame and the presenter's own copy; part of release_game.
void release_frame();

// Makes game.frame the drawing target: what the design calls "the back buffer".
void target_frame();

// Shows game.frame in the window, scaled to fit between bars when the window
// is not 1020 x 710, and flips; every loop and screen flips here. The drawing
// target is left as it was. Also handles the window's events (below).
void flip_display();

// Takes the window's events without waiting: the close button sets
// game.close_requested, a resize is acknowledged and remembered, F11 and
// Alt+Enter switch fullscreen. flip_display calls it before every flip.
void pump_window_events();

// Whether `key` (Enter or keypad Enter) is down for the screen that polls
// it. An Enter that began while Alt was held switches fullscreen and stays
// the window's until it is released, whichever key is let go first, so
// Alt+Enter never also resumes the menu or leaves the level-complete panel.
bool screen_enter_down(const ALLEGRO_KEYBOARD_STATE* keys, int key);

// The picture pixel under window pixel (wx, wy): where the pointer is in the
// 1020 x 710 picture whatever the window's size; POINTER_OFF_PICTURE over a bar.
void window_pointer_to_picture(int wx, int wy, int& px, int& py);

// A new 1020 x 710 bitmap holding the frame as composed so far (nullptr when
// none can be made). The screenshot fallback of the level-complete screen.
ALLEGRO_BITMAP* copy_frame();

// Writes the frame as composed so far to `path` (format by extension).
bool save_frame(const char* path);

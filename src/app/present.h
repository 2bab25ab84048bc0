// Composing and showing frames. Every screen draws into the frame, a
// 1020 x 710 bitmap of our own, never into the window's back buffer:
// pictures that build up over many flips (fades, the title card, the
// results stages) then look the same on drivers that drop the back buffer
// after a flip, and how a frame reaches the window is decided here alone.
#pragma once

#include <allegro5/allegro.h>

// The presenter's own state; created by create_frame, gone after release_frame.
struct FrameState {
  ALLEGRO_BITMAP* frame;        // the 1020 x 710 picture every screen composes; null outside init/release
  ALLEGRO_BITMAP* smooth_copy;  // the frame with smooth filtering, made once the window's scale is not whole; else null
  unsigned flips;               // flips of the frame so far (wraps): tells the play screen that another screen drew
};
extern FrameState frame_state;

// The colour the back buffer is filled with after a flip under the clobber switch.
inline ALLEGRO_COLOR clobber_colour() { return al_map_rgb(255, 0, 200); }

// Creates the frame (opaque black). init_game calls it once the display is open.
bool create_frame();

// Destroys the frame and its smooth copy; part of release_game.
void release_frame();

// Makes the frame the drawing target: what the design calls "the back buffer".
void target_frame();

// Shows the frame in the window, scaled to fit between bars when the window
// is not 1020 x 710, and flips; every loop and screen flips here. The drawing
// target is left as it was. Window events are taken by the pass's end
// (app/screen_step), not here.
void flip_display();

// A new 1020 x 710 bitmap holding the frame as composed so far (nullptr when
// none can be made). The screenshot fallback of the level-complete screen.
ALLEGRO_BITMAP* copy_frame();

// Writes the frame as composed so far to `path` (format by extension).
bool save_frame(const char* path);

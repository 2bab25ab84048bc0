// The fade-in and fade_out: faint copies of screen_copy laid over the
// frame, so the new picture builds up (or the old one sinks to black) over
// what the frame already shows.
#include "app/fades.h"

#include <allegro5/allegro.h>

#include "app/present.h"
#include "app/screen_step.h"
#include "app/window_events.h"
#include "core/board.h"
#include "core/game_state.h"

void fade_in_screen_copy(double rest) {
  target_frame();
  // The first step, tint 0, changes nothing.
  for (int i = 0; i < FADE_IN_STEPS; ++i) {
    if (close_requested()) break;  // leaving: the exit sequence fades out at once
    al_draw_tinted_bitmap(game.screen_copy, al_map_rgba(i, i, i, i), 0, 0, 0);
    al_rest(rest);
    flip_display();
    finish_pass(true);
  }
}

void fade_in_level() {
  al_set_target_bitmap(game.screen_copy);
  draw_board();
  fade_in_screen_copy(FADE_IN_REST);
}

void fade_out() {
  // The colour falls while the alpha rises: half and half at first, the
  // copy at 1/255 of its brightness, which is black, at the end.
  for (int n = FADE_OUT_FIRST_SHADE; n >= 1; --n) {
    al_draw_tinted_bitmap(game.screen_copy, al_map_rgba(n, n, n, 256 - n), 0, 0, 0);
    al_rest(FADE_OUT_REST);
    flip_display();
    finish_pass(true);
  }
}

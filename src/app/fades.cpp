// fade_in_level and fade_out: faint copies of screen_copy laid over the
// frame, so the new picture builds up (or the old one sinks to black) over
// what the frame already shows.
#include "app/fades.h"

#include <allegro5/allegro.h>

#include "app/present.h"
#include "core/board.h"
#include "core/game_state.h"

void fade_in_level() {
  al_set_target_bitmap(game.screen_copy);
  draw_board();
  target_frame();
  // Step i weighs the level i/255 and dims the rest by as much; the first
  // step, tint 0, changes nothing.
  for (int i = 0; i < FADE_IN_STEPS; ++i) {
    if (game.close_requested == 1) break;  // leaving: the exit sequence fades out
    al_draw_tinted_bitmap(game.screen_copy, al_map_rgba(i, i, i, i), 0, 0, 0);
    al_rest(FADE_IN_REST);
    flip_display();
  }
}

void fade_out() {
  // The colour falls while the alpha rises: half and half at first, the
  // copy at 1/255 of its brightness, which is black, at the end.
  for (int n = FADE_OUT_FIRST_SHADE; n >= 1; --n) {
    al_draw_tinted_bitmap(game.screen_copy, al_map_rgba(n, n, n, 256 - n), 0, 0, 0);
    al_rest(FADE_OUT_REST);
    flip_display();
  }
}

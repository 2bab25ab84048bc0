// Presenting game.frame in the window, with the test switch that mimics
// drivers which do not keep the back buffer across a flip.
#include "app/present.h"

#include "app/debug_switches.h"
#include "core/game_state.h"

bool create_frame() {
  game.frame = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
  if (game.frame == nullptr) return false;
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(game.frame);
  al_clear_to_color(al_map_rgb(0, 0, 0));
  al_set_target_bitmap(previous);
  return true;
}

void target_frame() { al_set_target_bitmap(game.frame); }

void flip_display() {
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_backbuffer(game.display);
  // A plain copy: where a fade has left the frame partly transparent, the
  // window must show the frame's colours, not what the back buffer held.
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_BLENDER);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  al_draw_bitmap(game.frame, 0, 0, 0);
  al_restore_state(&state);
  al_flip_display();
  if (switch_clobber_backbuffer()) al_clear_to_color(clobber_colour());
  al_set_target_bitmap(previous);
}

ALLEGRO_BITMAP* copy_frame() {
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  ALLEGRO_BITMAP* copy = al_clone_bitmap(game.frame);
  al_set_target_bitmap(previous);
  return copy;
}

bool save_frame(const char* path) { return al_save_bitmap(path, game.frame); }

// Presenting the frame in the window at whatever size the window has, and
// the test switch that mimics drivers which do not keep the back buffer
// across a flip.
#include "app/present.h"

#include "app/debug_switches.h"
#include "app/window_events.h"
#include "app/window_view.h"
#include "core/game_state.h"

FrameState frame_state;

namespace {

ALLEGRO_COLOR bar_colour() { return al_map_rgb(12, 12, 14); }

ALLEGRO_BITMAP* smooth_copy_of_frame() {
  if (frame_state.smooth_copy == nullptr) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(flags | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    frame_state.smooth_copy = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    al_set_new_bitmap_flags(flags);
    if (frame_state.smooth_copy == nullptr) return frame_state.frame;
  }
  al_set_target_bitmap(frame_state.smooth_copy);
  al_draw_bitmap(frame_state.frame, 0, 0, 0);
  al_set_target_backbuffer(game.display);
  return frame_state.smooth_copy;
}

}  // namespace

bool create_frame() {
  frame_state.frame = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
  if (frame_state.frame == nullptr) return false;
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(frame_state.frame);
  al_clear_to_color(al_map_rgb(0, 0, 0));
  al_set_target_bitmap(previous);
  return true;
}

void release_frame() {
  al_destroy_bitmap(frame_state.smooth_copy);
  frame_state.smooth_copy = nullptr;
  al_destroy_bitmap(frame_state.frame);
  frame_state.frame = nullptr;
}

void target_frame() { al_set_target_bitmap(frame_state.frame); }

void flip_display() {
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_backbuffer(game.display);
  const PictureView view =
      picture_view(al_get_display_width(game.display), al_get_display_height(game.display));
  // A plain copy: where a fade has left the frame partly transparent, the
  // window must show the frame's colours, not what the back buffer held.
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_BLENDER);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  if (view.x == 0 && view.y == 0 && view.scale == 1.0f) {
    al_draw_bitmap(frame_state.frame, 0, 0, 0);
  } else {
    al_clear_to_color(bar_colour());
    ALLEGRO_BITMAP* source = whole_scale(view) ? frame_state.frame : smooth_copy_of_frame();
    al_draw_scaled_bitmap(source, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, view.x, view.y, view.width,
                          view.height, 0);
  }
  al_restore_state(&state);
  al_flip_display();
  ++frame_state.flips;
  window_shown();
  if (switch_clobber_backbuffer()) al_clear_to_color(clobber_colour());
  al_set_target_bitmap(previous);
}

ALLEGRO_BITMAP* copy_frame() {
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  ALLEGRO_BITMAP* copy = al_clone_bitmap(frame_state.frame);
  al_set_target_bitmap(previous);
  return copy;
}

bool save_frame(const char* path) { return al_save_bitmap(path, frame_state.frame); }

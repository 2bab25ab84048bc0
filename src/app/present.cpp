// Presenting game.frame in the window at whatever size the window has, the
// window's own events (close, resize, fullscreen keys), and the test switch
// that mimics drivers which do not keep the back buffer across a flip.
#include "app/present.h"

#include "app/debug_switches.h"
#include "app/signals.h"
#include "app/window_view.h"
#include "core/game_state.h"

namespace {

// A copy of the frame with smooth filtering, made only while the window's
// scale is not whole; the frame itself keeps sharp pixels.
ALLEGRO_BITMAP* smooth_frame = nullptr;

ALLEGRO_COLOR bar_colour() { return al_map_rgb(12, 12, 14); }

ALLEGRO_BITMAP* smooth_copy_of_frame() {
  if (smooth_frame == nullptr) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(flags | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    smooth_frame = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    al_set_new_bitmap_flags(flags);
    if (smooth_frame == nullptr) return game.frame;
  }
  al_set_target_bitmap(smooth_frame);
  al_draw_bitmap(game.frame, 0, 0, 0);
  al_set_target_backbuffer(game.display);
  return smooth_frame;
}

void set_fullscreen(bool on) {
  if (!al_set_display_flag(game.display, ALLEGRO_FULLSCREEN_WINDOW, on)) return;
  game.window_fullscreen = on ? 1 : 0;
}

}  // namespace

bool create_frame() {
  game.frame = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
  if (game.frame == nullptr) return false;
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(game.frame);
  al_clear_to_color(al_map_rgb(0, 0, 0));
  al_set_target_bitmap(previous);
  return true;
}

void release_frame() {
  al_destroy_bitmap(smooth_frame);
  smooth_frame = nullptr;
  al_destroy_bitmap(game.frame);
  game.frame = nullptr;
}

void target_frame() { al_set_target_bitmap(game.frame); }

void pump_window_events() {
  if (game.window_events == nullptr) return;
  ALLEGRO_EVENT event;
  while (al_get_next_event(game.window_events, &event)) {
    switch (event.type) {
      case ALLEGRO_EVENT_DISPLAY_CLOSE:
      case EXIT_SIGNAL_EVENT:  // a signal ends the game like the close button
        game.close_requested = 1;
        break;
      case ALLEGRO_EVENT_DISPLAY_RESIZE:
        al_acknowledge_resize(game.display);
        if (!game.window_fullscreen) {
          game.window_width = al_get_display_width(game.display);
          game.window_height = al_get_display_height(game.display);
        }
        break;
      case ALLEGRO_EVENT_KEY_CHAR:
        if (event.keyboard.repeat) break;
        if (event.keyboard.keycode == ALLEGRO_KEY_F11 ||
            ((event.keyboard.keycode == ALLEGRO_KEY_ENTER ||
              event.keyboard.keycode == ALLEGRO_KEY_PAD_ENTER) &&
             (event.keyboard.modifiers & ALLEGRO_KEYMOD_ALT)))
          set_fullscreen(game.window_fullscreen == 0);
        break;
      default:
        break;
    }
  }
}

bool screen_enter_down(const ALLEGRO_KEYBOARD_STATE* keys, int key) {
  static bool taken_by_window[ALLEGRO_KEY_MAX] = {};
  if (key <= 0 || key >= ALLEGRO_KEY_MAX) return false;
  if (!al_key_down(keys, key)) {
    taken_by_window[key] = false;
    return false;
  }
  if (al_key_down(keys, ALLEGRO_KEY_ALT) || al_key_down(keys, ALLEGRO_KEY_ALTGR)) taken_by_window[key] = true;
  return !taken_by_window[key];
}

void flip_display() {
  pump_window_events();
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
    al_draw_bitmap(game.frame, 0, 0, 0);
  } else {
    al_clear_to_color(bar_colour());
    ALLEGRO_BITMAP* source = whole_scale(view) ? game.frame : smooth_copy_of_frame();
    al_draw_scaled_bitmap(source, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, view.x, view.y, view.width,
                          view.height, 0);
  }
  al_restore_state(&state);
  al_flip_display();
  ++game.frame_flips;
  if (switch_clobber_backbuffer()) al_clear_to_color(clobber_colour());
  al_set_target_bitmap(previous);
}

void window_pointer_to_picture(int wx, int wy, int& px, int& py) {
  if (game.display == nullptr) {
    px = wx;
    py = wy;
    return;
  }
  const PictureView view =
      picture_view(al_get_display_width(game.display), al_get_display_height(game.display));
  window_to_picture(view, wx, wy, px, py);
}

ALLEGRO_BITMAP* copy_frame() {
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  ALLEGRO_BITMAP* copy = al_clone_bitmap(game.frame);
  al_set_target_bitmap(previous);
  return copy;
}

bool save_frame(const char* path) { return al_save_bitmap(path, game.frame); }

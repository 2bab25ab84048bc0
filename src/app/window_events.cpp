// Taking the window's events: close, resize, expose, focus and the
// fullscreen keys.

// al_clear_keyboard_state is declared only for the unstable API. Asking for
// it here alone keeps al_init (called elsewhere) free of the exact-version
// check that the unstable API brings.
#define ALLEGRO_UNSTABLE
#include "app/window_events.h"

#include "app/signals.h"
#include "core/game_state.h"

WindowState window_state;

namespace {

void set_fullscreen(bool on) {
  if (!al_set_display_flag(game.display, ALLEGRO_FULLSCREEN_WINDOW, on)) return;
  game.window_fullscreen = on ? 1 : 0;
}

bool fullscreen_key(const ALLEGRO_KEYBOARD_EVENT& key) {
  if (key.repeat) return false;
  if (key.keycode == ALLEGRO_KEY_F11) return true;
  return (key.keycode == ALLEGRO_KEY_ENTER || key.keycode == ALLEGRO_KEY_PAD_ENTER) &&
         (key.modifiers & ALLEGRO_KEYMOD_ALT);
}

}  // namespace

bool open_window_events() {
  window_state.events = al_create_event_queue();
  if (window_state.events == nullptr) return false;
  al_register_event_source(window_state.events, al_get_display_event_source(game.display));
  al_register_event_source(window_state.events, al_get_keyboard_event_source());
  // Pointer events only end a rest; the pointer itself is polled.
  al_register_event_source(window_state.events, al_get_mouse_event_source());
  return true;
}

void close_window_events() {
  if (window_state.events != nullptr) al_destroy_event_queue(window_state.events);
  window_state.events = nullptr;
}

void register_window_event_source(ALLEGRO_EVENT_SOURCE* source) {
  if (window_state.events != nullptr) al_register_event_source(window_state.events, source);
}

void take_window_events() {
  if (window_state.events == nullptr) return;
  ALLEGRO_EVENT event;
  while (al_get_next_event(window_state.events, &event)) {
    switch (event.type) {
      case ALLEGRO_EVENT_DISPLAY_CLOSE:
      case EXIT_SIGNAL_EVENT:  // a signal ends the game like the close button
        request_close();
        break;
      case ALLEGRO_EVENT_DISPLAY_RESIZE:
        al_acknowledge_resize(game.display);
        if (!game.window_fullscreen) {
          game.window_width = al_get_display_width(game.display);
          game.window_height = al_get_display_height(game.display);
        }
        window_state.pass_due = 1;
        break;
      case ALLEGRO_EVENT_DISPLAY_EXPOSE:
      case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        window_state.pass_due = 1;
        break;
      case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        // Keys let go in another window never report their release here.
        al_clear_keyboard_state(nullptr);
        window_state.pass_due = 1;
        break;
      case ALLEGRO_EVENT_KEY_CHAR:
        if (fullscreen_key(event.keyboard)) {
          set_fullscreen(game.window_fullscreen == 0);
          window_state.pass_due = 1;
        }
        break;
      default:
        break;
    }
  }
}

void request_close() { window_state.close_requested = 1; }

bool close_requested() { return window_state.close_requested == 1; }

void window_shown() { window_state.pass_due = 0; }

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

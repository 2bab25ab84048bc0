// Deciding at the end of a pass whether to rest, and resting until the
// player or the window does something.
#include "app/screen_step.h"

#include <allegro5/allegro.h>

#include "app/window_events.h"
#include "core/game_state.h"

namespace {

ALLEGRO_MOUSE_STATE previous_sample{};

bool same_pointer(const ALLEGRO_MOUSE_STATE& a, const ALLEGRO_MOUSE_STATE& b) {
  return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

bool any_key_down(const ALLEGRO_KEYBOARD_STATE& keys) {
  for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
    if (al_key_down(&keys, key)) return true;
  return false;
}

// Blocks until an event is waiting or `seconds` pass; the event stays
// queued for take_window_events.
void wait_for_event(double seconds) {
  if (window_state.events != nullptr)
    al_wait_for_event_timed(window_state.events, nullptr, static_cast<float>(seconds));
  else
    al_rest(seconds);
}

}  // namespace

bool input_at_rest(bool pointer_matters) {
  ALLEGRO_KEYBOARD_STATE keys;
  al_get_keyboard_state(&keys);
  if (!pointer_matters) return !any_key_down(keys);
  ALLEGRO_MOUSE_STATE now;
  al_get_mouse_state(&now);
  const bool at_rest = !any_key_down(keys) && now.buttons == 0 &&
                       same_pointer(now, game.mouse_state) &&
                       same_pointer(game.mouse_state, previous_sample);
  previous_sample = game.mouse_state;
  return at_rest;
}

void finish_pass(bool busy, bool pointer_matters) {
  take_window_events();
  // The sample is taken every pass, busy or not, so the pointer's history
  // is never stale when the screen comes to rest.
  const bool at_rest = input_at_rest(pointer_matters);
  if (busy || !at_rest || close_requested() || window_state.pass_due) return;
  wait_for_event(IDLE_WAIT_SECONDS);
  take_window_events();
}

void wait_for_key_release(int key) {
  while (true) {
    take_window_events();
    al_get_keyboard_state(&game.keyboard_state);
    if (!al_key_down(&game.keyboard_state, key) || close_requested()) return;
    wait_for_event(RELEASE_WAIT_SECONDS);
  }
}

void wait_for_button_release() {
  while (true) {
    take_window_events();
    al_get_mouse_state(&game.mouse_state);
    if (game.mouse_state.buttons == 0 || close_requested()) return;
    wait_for_event(RELEASE_WAIT_SECONDS);
  }
}

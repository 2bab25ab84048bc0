// Detecting that the player is doing nothing, and waiting for them.
#include "app/idle.h"

#include <allegro5/allegro.h>

#include "core/game_state.h"

namespace {

ALLEGRO_MOUSE_STATE previous_sample{};
long waits = 0;

bool same_pointer(const ALLEGRO_MOUSE_STATE& a, const ALLEGRO_MOUSE_STATE& b) {
  return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

bool any_key_down(const ALLEGRO_KEYBOARD_STATE& keys) {
  for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
    if (al_key_down(&keys, key)) return true;
  return false;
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

void wait_for_input(double seconds) {
  // A close or a signal taken by this pass's flip must end the screen now.
  if (game.close_requested == 1) return;
  ++waits;
  // Events are only looked at, not taken: flip_display handles them.
  if (game.window_events != nullptr)
    al_wait_for_event_timed(game.window_events, nullptr, static_cast<float>(seconds));
  else
    al_rest(seconds);
}

long idle_wait_count() { return waits; }

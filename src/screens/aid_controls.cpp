// The play aids' controls: a click plans a walk, H asks for a hint, and the
// hint's search runs a slice per pass until its result has been shown long
// enough.
#include "screens/aid_controls.h"

#include <allegro5/allegro.h>

#include <cstddef>
#include <cstdint>

#include "core/aid_state.h"
#include "core/board.h"
#include "core/deadlock.h"
#include "core/game_state.h"
#include "core/hint.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "screens/pointer.h"

namespace {

// Clicks above this line fall on the HUD strip and never walk.
constexpr int HUD_STRIP_HEIGHT = 30;

// The search runs in chunks of expansions until a slice's time is spent, so a
// pass that searches still flips well within 50 ms.
constexpr std::uint64_t HINT_CHUNK_EXPANSIONS = 64;
constexpr double HINT_SLICE_SECONDS = 0.02;
// How long a found push stays shown, and a line that says none was found.
constexpr double HINT_SHOW_SECONDS = 2.0;
constexpr double HINT_LINE_SECONDS = 3.0;

// What the play screen remembers between passes to work the aids. Level
// loads keep the input edges: a button or key still held from the screen
// that loaded the level is no new press.
struct AidInput {
  int previous_buttons;    // game.mouse_buttons of the previous pass, to see a click begin
  int hint_key_held;       // 1 while H was down in the previous pass
  int hint_requested;      // 1 when H was pressed and the search waits for the worker to stand
  double hint_since;       // al_get_time() when the hint's search began or its result came
  std::size_t hint_steps;  // play.step_history size when the hint was asked; a change takes it down
};

AidInput input;

// A screen that opens or a restart ends the walk and takes the hint down.
bool turning_away() {
  const ALLEGRO_KEYBOARD_STATE* keys = &game.keyboard_state;
  return al_key_down(keys, ALLEGRO_KEY_R) || al_key_down(keys, ALLEGRO_KEY_I) ||
         clicked(HOTSPOT_HELP) || clicked(HOTSPOT_RESTART) || clicked(HOTSPOT_MENU);
}

// A click begins in the pass whose sample has the button down when the
// previous one had not, so holding the button plans nothing more.
void take_click() {
  const bool pressed = game.mouse_buttons == PRIMARY_BUTTON && input.previous_buttons != PRIMARY_BUTTON;
  input.previous_buttons = game.mouse_buttons;
  if (!pressed) return;
  const int x = game.mouse_x, y = game.mouse_y;
  const bool on_toolbar = game.hover_code == HOTSPOT_HELP || game.hover_code == HOTSPOT_RESTART ||
                          game.hover_code == HOTSPOT_MENU;
  if (on_toolbar || y < HUD_STRIP_HEIGHT || y >= WINDOW_HEIGHT || x < 0 || x >= WINDOW_WIDTH) return;

  play.walking = 0;  // another click ends the walk under way
  const int c = (x - BOARD_ORIGIN_X) / TILE, r = (y - BOARD_ORIGIN_Y) / TILE;
  if (terrain_at(c, r) > TERRAIN_TARGET || box_at(c, r)) return;
  // Whether he can get there is settled at each step's start (walk_path).
  play.walking = 1;
  play.walk_col = c;
  play.walk_row = r;
}

// H asks once per press; the search starts when the worker stands and no
// key or walk is about to move him.
void take_hint_key() {
  const bool down = al_key_down(&game.keyboard_state, ALLEGRO_KEY_H);
  if (down && !input.hint_key_held) input.hint_requested = 1;
  input.hint_key_held = down;
  if (!input.hint_requested || play.step_frame != 0 || play.walking || arrow_key_held()) return;
  input.hint_requested = 0;
  hint_start();
  input.hint_since = al_get_time();
  input.hint_steps = play.step_history.size();
}

void run_hint() {
  if (aids.hint_status == HINT_NONE) return;
  // Once the worker moves or a step is taken back, the hint is for a board that is gone.
  if (play.step_frame != 0 || play.step_history.size() != input.hint_steps) {
    hint_cancel();
    return;
  }
  if (aids.hint_status == HINT_SEARCHING) {
    const double start = al_get_time();
    while (hint_step(HINT_CHUNK_EXPANSIONS) == HINT_SEARCHING && al_get_time() - start < HINT_SLICE_SECONDS) {
    }
    if (aids.hint_status != HINT_SEARCHING) input.hint_since = al_get_time();
    return;
  }
  const double shown = aids.hint_status == HINT_FOUND ? HINT_SHOW_SECONDS : HINT_LINE_SECONDS;
  if (al_get_time() - input.hint_since > shown) hint_cancel();
}

}  // namespace

void update_aid_controls() {
  if (turning_away()) {
    play.walking = 0;
    input.hint_requested = 0;
    hint_cancel();
  }
  take_click();
  take_hint_key();
  run_hint();
  if (play.step_frame == 0) refresh_stuck_marks();
}

bool aid_controls_busy() { return input.hint_requested != 0 || aids.hint_status != HINT_NONE; }

void drop_hint_request() { input.hint_requested = 0; }

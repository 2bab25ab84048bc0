// Watching a kept best solution: the play screen's picture driven by the
// replay instead of the keys, its banner, and the way back to level select.
#include "screens/watch_solution.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "app/present.h"
#include "app/screen_step.h"
#include "app/texts.h"
#include "app/window_events.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/solution_replay.h"
#include "screens/panels.h"
#include "screens/play_loop.h"
#include "screens/play_redraw.h"
#include "screens/pointer.h"

namespace {

// The banner lies on the board's bottom row, the outer ring a level keeps
// clear of its play area, in the part of it the window shows.
constexpr int BANNER_ROW = BOARD_ROWS - 1;
constexpr float BANNER_TEXT_Y = cell_y(BANNER_ROW) + 3;
// The solved picture changes no more: the hold only looks at the input.
constexpr double HOLD_PASS_REST = 0.05;

ALLEGRO_COLOR banner_text_colour() { return al_map_rgb(222, 222, 222); }

// Within `area`, where this pass drew the play picture: elsewhere the frame
// holds the banner already, and its dimming must not darken twice.
void draw_banner(const RedrawArea& area) {
  if (!area.whole) al_set_clipping_rectangle(area.x, area.y, area.w, area.h);
  draw_dimmed_board_row(BANNER_ROW);
  al_draw_text(game.font_16, banner_text_colour(), WINDOW_WIDTH / 2.0f, BANNER_TEXT_Y,
               ALLEGRO_ALIGN_CENTRE, TEXT_WATCH_BANNER);
  if (!area.whole) al_reset_clipping_rectangle();
}

// The previous pass's samples: only a key or button that goes down while
// watching stops it, not the P that started it, still held.
struct WatchInput {
  ALLEGRO_KEYBOARD_STATE keys;
  int buttons;
};

WatchInput first_samples() {
  WatchInput input{};
  al_get_keyboard_state(&input.keys);
  ALLEGRO_MOUSE_STATE mouse;
  al_get_mouse_state(&mouse);
  input.buttons = mouse.buttons;
  return input;
}

// Takes this pass's samples; true when the player asks to stop.
bool stop_asked(WatchInput& input) {
  al_get_keyboard_state(&game.keyboard_state);
  ALLEGRO_MOUSE_STATE mouse;
  al_get_mouse_state(&mouse);
  const bool stop = watch_stop_key(input.keys, game.keyboard_state) || (mouse.buttons & ~input.buttons) != 0;
  input.keys = game.keyboard_state;
  input.buttons = mouse.buttons;
  return stop;
}

// The solved picture stays in the frame; a window uncovered meanwhile is shown again.
void hold_solved_picture(WatchInput& input) {
  const double until = al_get_time() + WATCH_SOLVED_HOLD_SECONDS;
  while (al_get_time() < until && !close_requested() && !stop_asked(input)) {
    if (window_state.pass_due) flip_display();
    al_rest(HOLD_PASS_REST);
    finish_pass(true);
  }
}

// Whatever the player still holds (the key or click that stopped the
// watch, or the P that started it) is let go before level select looks:
// Escape there ends the game, a click picks a level.
void wait_for_hands_off() {
  for (int key = 1; key < ALLEGRO_KEY_MODIFIERS && !close_requested(); ++key)
    if (al_key_down(&game.keyboard_state, key)) wait_for_key_release(key);
  wait_for_button_release();
  update_pointer();
}

}  // namespace

bool watch_stop_key(const ALLEGRO_KEYBOARD_STATE& before, const ALLEGRO_KEYBOARD_STATE& now) {
  if (al_key_down(&now, ALLEGRO_KEY_ALT) || al_key_down(&now, ALLEGRO_KEY_ALTGR)) return false;
  for (int key = 1; key < ALLEGRO_KEY_MODIFIERS; ++key)
    if (key != ALLEGRO_KEY_F11 && al_key_down(&now, key) && !al_key_down(&before, key)) return true;
  return false;
}

void watch_solution(const LevelRecord& record) {
  load_level();
  reset_play_state();
  forget_play_picture();
  target_frame();

  WatchInput input = first_samples();
  SolutionReplay replay{record.steps};
  bool stopped = false;
  // The play loop's pass with the replay for the keys: the same picture,
  // step, rests and sounds.
  while (!close_requested() && !(stopped = stop_asked(input)) && replay_pass(replay)) {
    const RedrawArea drawn = draw_play_picture();
    draw_banner(drawn);
    draw_sound_icon(drawn);
    flip_display();
    if (play.step_frame == STEP_PASSES) end_step();
    al_rest(game.step_delay);
    if (play.pushing == 1) al_rest(PUSH_EXTRA_REST);
    finish_pass(true);
  }
  // A replay that showed nothing has no picture to hold.
  if (!close_requested() && !stopped && !replay.broken && replay.next > 0) hold_solved_picture(input);
  if (!close_requested()) wait_for_hands_off();

  load_level();
  reset_play_state();
  forget_play_picture();
}

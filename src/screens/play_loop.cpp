// The play loop: one pass per animation frame and the HUD.
#include "screens/play_loop.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <string>

#include "app/present.h"
#include "app/screen_step.h"
#include "app/texts.h"
#include "app/window_events.h"
#include "core/board.h"
#include "core/fewest_proof.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/redo.h"
#include "core/undo.h"
#include "persist/progress.h"
#include "screens/aid_controls.h"
#include "screens/aid_marks.h"
#include "screens/fewest_proof_pass.h"
#include "screens/help.h"
#include "screens/level_complete.h"
#include "screens/pause_menu.h"
#include "screens/play_redraw.h"
#include "screens/pointer.h"

namespace {

constexpr float SPEED_DELAYS[SPEED_LEVEL_COUNT] = {0.003f, 0.002f, 0.001f, 0.0f};

// HUD layout, window pixels.
constexpr float HUD_LEVEL_X = 675, HUD_LEVEL_Y = 8;
constexpr float HUD_SPEED_BOX_X = 50, HUD_SPEED_BOX_Y1 = 5, HUD_SPEED_BOX_Y2 = 28;
constexpr float HUD_SPEED_X = 58, HUD_SPEED_Y = 8;
constexpr float HUD_COUNTER_X = 520, HUD_COUNTER_Y = 7;
constexpr float TOOLBAR_X = 740, TOOLBAR_Y = 6;
constexpr float HELP_HIGHLIGHT_X = 745, RESTART_HIGHLIGHT_X = 820, MENU_HIGHLIGHT_X = 922;
constexpr float HIGHLIGHT_Y = 7;
constexpr float SOUND_ICON_X = 580, SOUND_ICON_Y = 0;

ALLEGRO_COLOR hud_text_colour() { return al_map_rgb(222, 222, 222); }

// Not only drawing: it turns an idle worker back to the standing pose, since
// the move engine sets the facing when a step starts and never clears it.
void draw_worker() {
  if (play.step_frame == 0) play.facing = FACING_STANDING;
  if (game.boxes_on_targets >= game.target_count) return;
  al_draw_bitmap_region(game.sprite_sheet, REGION_WORKER.x + TILE * play.facing, REGION_WORKER.y,
                        TILE, TILE, game.player_x, game.player_y, 0);
}

// The box in flight is drawn one cell ahead of the worker until it lands.
void draw_moving_box() {
  if (play.pushing != 1 || play.step_frame > STEP_PASSES - 1) return;
  for (const Direction& d : DIRECTIONS) {
    if (play.*d.flag != 1) continue;
    draw_sheet_region(REGION_BOX, game.player_x + TILE * d.dc, game.player_y + TILE * d.dr);
  }
}

bool shift_held() {
  return al_key_down(&game.keyboard_state, ALLEGRO_KEY_LSHIFT) ||
         al_key_down(&game.keyboard_state, ALLEGRO_KEY_RSHIFT);
}

// Follows every load of a level during play.
void start_level_over() {
  reset_play_state();
  drop_hint_request();
}

void restart_level() {
  load_level();
  start_level_over();
}

// The play picture within `area` (all of it when whole), the sound icon
// apart: it is drawn last in a pass.
void draw_play_area(const RedrawArea& area) {
  if (!area.whole) al_set_clipping_rectangle(area.x, area.y, area.w, area.h);
  game.boxes_on_targets = 0;
  draw_board();
  draw_aid_marks();
  draw_moving_box();
  draw_worker();
  draw_hud();
  draw_aid_line();
  if (!area.whole) al_reset_clipping_rectangle();
}

// Where a pass drew only the worker's cells the frame still holds the icon
// of an earlier pass; the pause menu and the solved level's panel open over
// the play picture without it.
void take_sound_icon_off() {
  draw_play_area({false, static_cast<int>(SOUND_ICON_X), static_cast<int>(SOUND_ICON_Y),
                  REGION_SOUND_ICON.w, REGION_SOUND_ICON.h});
}

}  // namespace

float step_delay_for_speed(int speed_level, float current_delay) {
  if (speed_level < 1 || speed_level > SPEED_LEVEL_COUNT) return current_delay;
  return SPEED_DELAYS[speed_level - 1];
}

void change_speed() {
  game.speed_level = game.speed_level > SPEED_LEVEL_COUNT - 1 ? 1 : game.speed_level + 1;
  game.step_delay = step_delay_for_speed(game.speed_level, game.step_delay);
}

void toggle_sound() {
  // Any muted value turns the sound on; adding 1 to a stored INT_MAX would overflow.
  game.sound_muted = game.sound_muted == 0 ? 1 : 0;
}

bool take_back_or_redo(bool idle) {
  if (!idle || !al_key_down(&game.keyboard_state, ALLEGRO_KEY_BACKSPACE)) return false;
  if (shift_held()) return redo_step();
  if (play.step_history.empty()) return false;
  undo_step();
  return true;
}

bool level_solved() {
  // A board without targets (a damaged level) is never solved: counting it
  // solved would save and advance in every pass.
  return game.target_count > 0 && game.boxes_on_targets == game.target_count;
}

void draw_hud() {
  const ALLEGRO_COLOR text = hud_text_colour();
  draw_text_line_int(game.font_18, text, HUD_LEVEL_X, HUD_LEVEL_Y, ALLEGRO_ALIGN_CENTRE,
                     TEXT_HUD_LEVEL, game.current_level);
  // The box is as wide as the line as stored, placeholder and all, so it
  // keeps its size whatever the speed.
  const float w = al_get_text_width(game.font_18, game.text_lines[TEXT_HUD_SPEED].c_str());
  al_draw_filled_rectangle(HUD_SPEED_BOX_X, HUD_SPEED_BOX_Y1, HUD_SPEED_BOX_X + w,
                           HUD_SPEED_BOX_Y2, al_map_rgba(0, 0, 0, 80));
  al_draw_rectangle(HUD_SPEED_BOX_X, HUD_SPEED_BOX_Y1, HUD_SPEED_BOX_X + w, HUD_SPEED_BOX_Y2,
                    al_map_rgb(0, 0, 0), 1);
  draw_text_line_int(game.font_18, text, HUD_SPEED_X, HUD_SPEED_Y, ALLEGRO_ALIGN_LEFT,
                     TEXT_HUD_SPEED, game.speed_level);

  const std::string counter = " " + std::to_string(game.move_count) + " ";
  al_draw_text(game.font_22, text, HUD_COUNTER_X, HUD_COUNTER_Y, ALLEGRO_ALIGN_RIGHT,
               counter.c_str());
  draw_sheet_region(REGION_TOOLBAR, TOOLBAR_X, TOOLBAR_Y);
  if (game.hover_code == HOTSPOT_HELP)
    draw_sheet_region(REGION_HELP_HIGHLIGHT, HELP_HIGHLIGHT_X, HIGHLIGHT_Y);
  if (game.hover_code == HOTSPOT_RESTART)
    draw_sheet_region(REGION_RESTART_HIGHLIGHT, RESTART_HIGHLIGHT_X, HIGHLIGHT_Y);
  if (game.hover_code == HOTSPOT_MENU)
    draw_sheet_region(REGION_MENU_HIGHLIGHT, MENU_HIGHLIGHT_X, HIGHLIGHT_Y);
}

void play_loop() {
  while (play_pass()) {
  }
}

RedrawArea draw_play_picture() {
  const RedrawArea area = play_redraw_area();
  draw_play_area(area);
  remember_play_picture();
  return area;
}

void draw_sound_icon(const RedrawArea& area) {
  if (!area.whole) al_set_clipping_rectangle(area.x, area.y, area.w, area.h);
  draw_sheet_region(REGION_SOUND_ICON, SOUND_ICON_X, SOUND_ICON_Y);
  if (game.sound_muted == 1)
    al_draw_tinted_bitmap_region(game.sprite_sheet, al_map_rgba(10, 10, 10, 100),
                                 REGION_SOUND_ICON.x, REGION_SOUND_ICON.y, REGION_SOUND_ICON.w,
                                 REGION_SOUND_ICON.h, SOUND_ICON_X, SOUND_ICON_Y, 0);
  if (!area.whole) al_reset_clipping_rectangle();
}

bool play_pass() {
  al_get_keyboard_state(&game.keyboard_state);
  update_pointer();
  update_aid_controls();
  run_fewest_proof_pass();

  update_step();
  const bool idle = play.step_frame == 0;

  const RedrawArea drawn = draw_play_picture();
  // Set when this pass changes what the screen should show after drawing
  // it: the next pass must show the change before the loop may rest.
  bool picture_stale = false;
  if (idle && al_key_down(&game.keyboard_state, ALLEGRO_KEY_S)) {
    change_speed();
    picture_stale = true;
    wait_for_key_release(ALLEGRO_KEY_S);
  }

  if (al_key_down(&game.keyboard_state, ALLEGRO_KEY_I) || clicked(HOTSPOT_HELP)) {
    help_screen();
    picture_stale = true;  // the frame holds the help panel
  }

  if (al_key_down(&game.keyboard_state, ALLEGRO_KEY_R) || clicked(HOTSPOT_RESTART)) {
    restart_level();
    picture_stale = true;
  }

  if (level_solved()) {
    save_progress();
    take_sound_icon_off();
    level_complete_screen();
    start_level_over();
    picture_stale = true;
  }

  // Resume and exit leave the push counter and the undo history as they were.
  if (clicked(HOTSPOT_MENU)) {
    take_sound_icon_off();
    if (pause_menu(&play.exit_requested)) start_level_over();
    picture_stale = true;  // the frame still holds the menu's picture
  }

  const bool undo_done = take_back_or_redo(idle);
  picture_stale = picture_stale || undo_done;

  if (idle && al_key_down(&game.keyboard_state, ALLEGRO_KEY_M)) {
    toggle_sound();
    picture_stale = true;
    wait_for_key_release(ALLEGRO_KEY_M);
  }

  // Drawn after the keys, so the pictures that the menu and the solved
  // level's panel open over do not hold it; a change shows in this flip or
  // the next.
  draw_sound_icon(drawn);
  if (picture_stale) forget_play_picture();
  flip_display();
  if (play.step_frame == STEP_PASSES) end_step();

  al_rest(game.step_delay);
  if (play.pushing == 1) al_rest(PUSH_EXTRA_REST);
  if (undo_done) al_rest(UNDO_REST);
  // A worker at rest with nothing held draws the same frame again: the game
  // may wait for the player, unless a hint is asked for, searched or shown,
  // or a collection level's fewest pushes are being proven.
  const bool busy = !idle || play.step_frame != 0 || picture_stale || undo_done || aid_controls_busy() ||
                    fewest_proof_running();
  finish_pass(busy);

  // The close button acts like Escape: the game leaves through its exit
  // sequence, so the progress is saved.
  return !(close_requested() || al_key_down(&game.keyboard_state, ALLEGRO_KEY_ESCAPE) ||
           play.exit_requested == 1);
}

// The level-complete screen: success sound, counter advance, the result
// panel over the solved board, its screenshot, and the wait for Enter.
#include "screens/level_complete.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "app/collection_start.h"
#include "app/fades.h"
#include "app/present.h"
#include "app/screen_step.h"
#include "app/startup.h"
#include "app/texts.h"
#include "app/window_events.h"
#include "core/aid_state.h"
#include "core/board.h"
#include "core/collection_run.h"
#include "core/game_paths.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/level_key.h"
#include "core/play_state.h"
#include "core/proven_solution.h"
#include "persist/collection_progress.h"
#include "persist/level_records.h"
#include "screens/final_screen.h"
#include "screens/panels.h"
#include "screens/result_strip.h"

namespace {

constexpr float PANEL_X1 = 350, PANEL_Y1 = 250, PANEL_X2 = 666, PANEL_Y2 = 416;
constexpr int PANEL_SHADE = 120;
constexpr float OUTER_FRAME = 8, PULSE_FRAME = 2, LAST_LEVEL_FRAME = 4;
constexpr float TEXT_X = 505, SOLVED_Y = 310, PUSHES_Y = 340, CLOSING_Y = 385;
constexpr float TITLE_X = 506, TITLE_Y = 268;
// The heading's dark outline: four black copies one pixel off the coloured one.
constexpr struct {
  float x, y;
} TITLE_SHADOWS[] = {{505, 268}, {507, 267}, {507, 268}, {506, 269}};
// The ring starts 5 pixels outside the panel and grows outwards; its line
// thins by one every 5 counts (0 and below draw a hairline).
constexpr float RING_GAP = 5, RING_THICKNESS = 10;
constexpr int RING_THINNING = 5;

constexpr float SUCCESS_GAIN = 1.0f;

void play_success_sound() {
  if (game.sound_muted != 0 || !audio_available() || game.sample_s3 == nullptr) return;
  al_play_sample(game.sample_s3, SUCCESS_GAIN, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void draw_panel() {
  draw_framed_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2, PANEL_SHADE, OUTER_FRAME);

  for (const auto& offset : TITLE_SHADOWS)
    draw_text_line(game.font_30, al_map_rgb(0, 0, 0), offset.x, offset.y, ALLEGRO_ALIGN_CENTRE,
                   TEXT_COMPLETE_TITLE);
  draw_text_line(game.font_30, al_map_rgb(200, 200, 111), TITLE_X, TITLE_Y, ALLEGRO_ALIGN_CENTRE,
                 TEXT_COMPLETE_TITLE);

  const ALLEGRO_COLOR teal = al_map_rgb(100, 180, 180);
  const ALLEGRO_COLOR grey = al_map_rgb(200, 200, 200);
  const int solved = game.current_level - 1;
  if (game.current_level < game.level_count)
    draw_text_line_int(game.font_18, teal, TEXT_X, SOLVED_Y, ALLEGRO_ALIGN_CENTRE,
                       TEXT_COMPLETE_SOLVED, solved);
  else if (game.current_level == game.level_count)
    draw_text_line_int(game.font_22, al_map_rgb(200, 200, 111), TEXT_X, SOLVED_Y,
                       ALLEGRO_ALIGN_CENTRE, TEXT_COMPLETE_SOLVED_LAST, solved);

  record_level_moves();
  draw_text_line_int(game.font_18, teal, TEXT_X, PUSHES_Y, ALLEGRO_ALIGN_CENTRE,
                     push_count_text_line(game.move_count), game.move_count);

  if (game.current_level < game.level_count)
    draw_text_line(game.font_18, grey, TEXT_X, CLOSING_Y, ALLEGRO_ALIGN_CENTRE, TEXT_COMPLETE_NEXT);
  else if (game.current_level == game.level_count)
    draw_text_line(game.font_22, grey, TEXT_X, CLOSING_Y, ALLEGRO_ALIGN_CENTRE,
                   TEXT_COMPLETE_TO_RESULTS);
}

// screen_copy becomes the composed panel screen, read back from the
// screenshot. When the file cannot be written or read back (read-only
// folder, full disk, a folder in its way) the picture is copied from the
// frame instead: the closing fade and the last-level animation need it.
void keep_screenshot() {
  ALLEGRO_BITMAP* shot = nullptr;
  // Kept where the paths put it (the working folder, or the player's data
  // folder) until the game ends; the exit sequence removes it.
  const char* screenshot = game_paths().screenshot.c_str();
  if (save_frame(screenshot)) shot = al_load_bitmap(screenshot);
  if (shot != nullptr && (al_get_bitmap_width(shot) != WINDOW_WIDTH ||
                          al_get_bitmap_height(shot) != WINDOW_HEIGHT)) {
    al_destroy_bitmap(shot);
    shot = nullptr;
  }
  if (shot == nullptr) shot = copy_frame();
  if (shot == nullptr) return;  // no memory for a copy: the old picture stays
  al_destroy_bitmap(game.screen_copy);
  game.screen_copy = shot;
}

// True while a pass draws something: the pulsing frame, or the last-level
// frame and ring. Drawing stops once the results have sent the game back to
// level 1, or when the counters point past the level file.
bool panel_animates() {
  return game.unlocked_level > 1 && game.current_level <= game.level_count;
}

// The frame keeps its content, so the pulsing outline is all a pass adds.
// After the last level the whole panel is redrawn under a static frame and
// the growing ring.
void draw_pass(const Pulse& pulse) {
  if (game.unlocked_level <= 1) return;
  if (game.current_level < game.level_count) {
    al_draw_rectangle(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2, al_map_rgb(0, pulse.value, 50),
                      PULSE_FRAME);
  } else if (game.current_level == game.level_count) {
    al_draw_bitmap(game.screen_copy, 0, 0, 0);
    al_draw_rectangle(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2, al_map_rgb(0, 200, 50),
                      LAST_LEVEL_FRAME);
    const float r = pulse.ring;
    al_draw_rectangle(PANEL_X1 - RING_GAP - r, PANEL_Y1 - RING_GAP - r, PANEL_X2 + RING_GAP + r,
                      PANEL_Y2 + RING_GAP + r, al_map_rgba(55, 55, 55, pulse.ring),
                      RING_THICKNESS - pulse.ring / RING_THINNING);
  }
}

}  // namespace

void advance_level_counters() {
  if (game.chosen_from_menu == 0) {
    game.solved_count += 1;
    game.current_level += 1;
    game.unlocked_level = game.current_level;
  } else {
    game.current_level = game.unlocked_level = game.solved_count + 1;
  }
  game.chosen_from_menu = 0;
}

void record_level_moves() {
  const int entry = game.current_level - 1;
  if (entry >= 0 && entry < LEVEL_MOVES_SIZE) game.level_moves[entry] = game.move_count;
}

int push_count_text_line(int move_count) {
  // The remainder keeps the sign of a negative count; its digit is the same.
  int digit = move_count % 10;
  if (digit < 0) digit = -digit;
  return digit >= 2 && digit <= 4 ? TEXT_COMPLETE_PUSHES_FEW : TEXT_COMPLETE_PUSHES;
}

bool enter_starts_next_level(int unlocked_level, int level_count, bool enter, bool pad_enter) {
  return unlocked_level < level_count && (enter || pad_enter);
}

bool enter_opens_results(int unlocked_level, int level_count, bool enter) {
  return unlocked_level >= level_count && enter;
}

void hand_over_to_results() {
  game.unlocked_level = 1;
  game.current_level = 0;
  game.solved_count = 0;
}

void advance_pulse(Pulse& pulse) {
  if (pulse.value == PULSE_LOW) {
    pulse.value = PULSE_LOW + 1;
    pulse.rising = 1;
  } else if (pulse.value == PULSE_HIGH) {
    pulse.value = PULSE_HIGH - 1;
    pulse.rising = 0;
  } else {
    pulse.value += pulse.rising ? 1 : -1;
  }
  if (pulse.value % PULSE_RING_EVERY == 0) pulse.ring += 1;
  if (pulse.ring > RING_MAX) pulse.ring = 0;
}

void level_complete_screen() {
  // Asked before the advance moves current_level on from the level solved.
  const int fewest = proven_fewest_pushes(game.current_level);
  // The level's start is still the area the aids took from the load.
  const RecordOutcome record = keep_level_record(level_key(aids.area), {game.move_count, play.step_history});
  play_success_sound();
  advance_level_counters();
  target_frame();
  draw_dimmed_hud_strip();
  draw_panel();
  draw_result_strip(record, fewest, game.move_count);
  keep_screenshot();

  Pulse pulse = PULSE_START;
  for (;;) {
    // The close button leaves like Escape: the play loop then saves and exits.
    if (al_key_down(&game.keyboard_state, ALLEGRO_KEY_ESCAPE) || close_requested()) return;
    al_get_keyboard_state(&game.keyboard_state);
    advance_pulse(pulse);
    draw_pass(pulse);

    const bool enter = screen_enter_down(&game.keyboard_state, ALLEGRO_KEY_ENTER);
    const bool pad_enter = screen_enter_down(&game.keyboard_state, ALLEGRO_KEY_PAD_ENTER);
    if (enter_starts_next_level(game.unlocked_level, game.level_count, enter, pad_enter)) {
      fade_out();
      load_level();
      fade_in_level();
      return;
    }
    al_rest(COMPLETE_REST);
    flip_display();
    // The results screen returns without waiting; its last picture stays in
    // the frame until Enter leads on to level 1.
    if (enter_opens_results(game.unlocked_level, game.level_count, enter)) {
      // A collection's part is kept as finished before the counters start over.
      if (collection_run.open) save_collection_run_progress();
      hand_over_to_results();
      final_screen();
      if (collection_run.open) {
        begin_next_part();
        save_collection_run_progress();
      }
    }
    // Once nothing pulses the picture is final until a key is pressed.
    finish_pass(panel_animates(), KEYS_ONLY);
  }
}

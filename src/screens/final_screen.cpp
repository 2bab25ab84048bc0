// The final results screen: the board covered tile by tile, a picture that
// grows out of a point beside a darkening column, then captions and the
// table of push counts. Every stage draws over what the frame already holds.
#include "screens/final_screen.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <string>

#include "app/present.h"
#include "app/screen_step.h"
#include "app/texts.h"
#include "app/window_events.h"
#include "core/board.h"
#include "core/game_state.h"
#include "screens/play_loop.h"

namespace {

constexpr int RESULTS_SPEED_LEVEL = 2;  // the rest a new game starts with, whatever speed is shown

// Stage 2: the picture's top-left starts here and moves up-left one pixel a
// frame; the shadow lies SHADOW_OFFSET right of and below it.
constexpr float PICTURE_X = 220, PICTURE_Y = 200, SHADOW_OFFSET = 20;
constexpr float SCALE_STEP = 0.01f;
constexpr float COLUMN_X1 = 880, COLUMN_Y1 = 30, COLUMN_X2 = 980, COLUMN_Y2 = 680;
constexpr float COLUMN_OUTLINE = 2;

// Stage 3.
constexpr float CAPTION_X = 200, CAPTION_Y = 500;
constexpr float SMALL_CAPTION_X = 590, SMALL_CAPTION_1_Y = 500, SMALL_CAPTION_2_Y = 525;
constexpr float HEADING_X = 930, HEADING_Y = 40;
constexpr float LEVEL_NUMBER_X = 930, RESULT_X = 965;
constexpr float TABLE_Y = 50, TABLE_ROW_HEIGHT = 20;

void cover_board() {
  for (int r = 0; r < BOARD_ROWS; ++r)
    for (int c = 0; c < BOARD_COLS; ++c) {
      if (close_requested()) return;  // leaving: the results need not build up
      draw_sheet_region(REGION_PLAIN_1_TILE, cell_x(c), cell_y(r));
      al_rest(RESULTS_REST);
      flip_display();
      finish_pass(true);
    }
}

void draw_picture(ALLEGRO_COLOR tint, float x, float y, float scale) {
  const SheetRegion& p = REGION_RESULTS_PICTURE;
  al_draw_tinted_scaled_rotated_bitmap_region(game.sprite_sheet, p.x, p.y, p.w, p.h, tint, 0, 0, x,
                                              y, scale, scale, 0, 0);
}

void grow_picture() {
  float scale = 0;
  for (int i = 0; i < RESULTS_GROW_FRAMES; ++i) {
    if (close_requested()) return;
    scale += SCALE_STEP;
    draw_picture(al_map_rgba_f(0, 0, 0, 0.2f), PICTURE_X + SHADOW_OFFSET - i,
                 PICTURE_Y + SHADOW_OFFSET - i, scale);
    draw_picture(al_map_rgba_f(1, 1, 1, 1), PICTURE_X - i, PICTURE_Y - i, scale);
    // A faint black veil each frame: the column darkens as the picture grows.
    al_draw_filled_rectangle(COLUMN_X1, COLUMN_Y1, COLUMN_X2, COLUMN_Y2, al_map_rgba(0, 0, 0, 2));
    al_draw_rectangle(COLUMN_X1, COLUMN_Y1, COLUMN_X2, COLUMN_Y2, al_map_rgba(0, 0, 0, i),
                      COLUMN_OUTLINE);
    al_rest(RESULTS_REST);
    flip_display();
    finish_pass(true);
  }
}

void draw_captions_and_table() {
  const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
  draw_text_line(game.font_26, black, CAPTION_X, CAPTION_Y, ALLEGRO_ALIGN_LEFT, TEXT_RESULTS_CAPTION);
  draw_text_line(game.font_18, black, SMALL_CAPTION_X, SMALL_CAPTION_1_Y, ALLEGRO_ALIGN_LEFT,
                 TEXT_RESULTS_LINE_1);
  draw_text_line(game.font_18, black, SMALL_CAPTION_X, SMALL_CAPTION_2_Y, ALLEGRO_ALIGN_LEFT,
                 TEXT_RESULTS_LINE_2);
  draw_text_line(game.font_18, al_map_rgb(222, 222, 222), HEADING_X, HEADING_Y,
                 ALLEGRO_ALIGN_CENTRE, TEXT_RESULTS_HEADING);

  const ALLEGRO_COLOR row = al_map_rgb(122, 166, 122);
  for (int n = 1; n <= RESULTS_TABLE_ROWS; ++n) {
    const float y = TABLE_Y + TABLE_ROW_HEIGHT * n;
    const std::string number = std::to_string(n) + " - ";
    const std::string result = std::to_string(game.level_moves[n]);
    al_draw_text(game.font_18, row, LEVEL_NUMBER_X, y, ALLEGRO_ALIGN_RIGHT, number.c_str());
    al_draw_text(game.font_18, row, RESULT_X, y, ALLEGRO_ALIGN_RIGHT, result.c_str());
  }
}

}  // namespace

static_assert(RESULTS_TABLE_ROWS < LEVEL_MOVES_SIZE, "the table reads level_moves[1..30]");
static_assert(RESULTS_COVER_TILES == BOARD_COLS * BOARD_ROWS, "stage 1 covers every cell");

void reset_counters_after_results() {
  game.unlocked_level = 1;
  game.current_level = 1;
  game.step_delay = step_delay_for_speed(RESULTS_SPEED_LEVEL, game.step_delay);
}

void final_screen() {
  target_frame();
  cover_board();
  grow_picture();
  draw_captions_and_table();
  flip_display();
  finish_pass(true);
  reset_counters_after_results();
}

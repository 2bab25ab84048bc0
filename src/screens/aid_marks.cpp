// Drawing the play aids: stuck crates in red, the hinted push as a frame and
// an arrow, and the hint's line on a dark band.
#include "screens/aid_marks.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "app/texts.h"
#include "core/aid_state.h"
#include "core/board.h"
#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"

namespace {

// Multiplies the box's colours: what is left is its red.
ALLEGRO_COLOR stuck_tint() { return al_map_rgba_f(1.0f, 0.3f, 0.25f, 1.0f); }
ALLEGRO_COLOR hint_colour() { return al_map_rgb(255, 214, 0); }
ALLEGRO_COLOR outline_colour() { return al_map_rgb(20, 20, 20); }
ALLEGRO_COLOR line_text_colour() { return al_map_rgb(222, 222, 222); }
ALLEGRO_COLOR line_band_colour() { return al_map_rgba(0, 0, 0, 170); }

// The hint's frame and arrow, window pixels.
constexpr float FRAME_INSET = 3, FRAME_THICKNESS = 4;
constexpr float ARROW_TAIL = 0.2f * TILE, ARROW_NECK = 0.55f * TILE, ARROW_TIP = 0.95f * TILE;
constexpr float ARROW_SHAFT = 8, ARROW_HALF_HEAD = 14, ARROW_OUTLINE = 2;
// The hint's line: centred at the foot of the window on a dark band.
constexpr float LINE_Y = 672, LINE_BAND_PAD_X = 14, LINE_BAND_PAD_Y = 4, LINE_HEIGHT = 24;

void draw_hint_mark() {
  const Direction& d = DIRECTIONS[aids.hint_direction];
  const float x = cell_x(aids.hint_col), y = cell_y(aids.hint_row);
  al_draw_rectangle(x + FRAME_INSET, y + FRAME_INSET, x + TILE - FRAME_INSET, y + TILE - FRAME_INSET,
                    outline_colour(), FRAME_THICKNESS + 2 * ARROW_OUTLINE);
  al_draw_rectangle(x + FRAME_INSET, y + FRAME_INSET, x + TILE - FRAME_INSET, y + TILE - FRAME_INSET,
                    hint_colour(), FRAME_THICKNESS);

  const float cx = x + TILE / 2.0f, cy = y + TILE / 2.0f;
  const float px = -d.dr, py = d.dc;  // across the arrow
  for (int pass = 0; pass < 2; ++pass) {
    const float grow = pass == 0 ? ARROW_OUTLINE : 0;
    const ALLEGRO_COLOR colour = pass == 0 ? outline_colour() : hint_colour();
    al_draw_line(cx + d.dc * ARROW_TAIL, cy + d.dr * ARROW_TAIL, cx + d.dc * ARROW_NECK,
                 cy + d.dr * ARROW_NECK, colour, ARROW_SHAFT + 2 * grow);
    const float neck_x = cx + d.dc * (ARROW_NECK - grow), neck_y = cy + d.dr * (ARROW_NECK - grow);
    const float half = ARROW_HALF_HEAD + grow;
    al_draw_filled_triangle(cx + d.dc * (ARROW_TIP + grow), cy + d.dr * (ARROW_TIP + grow),
                            neck_x + px * half, neck_y + py * half, neck_x - px * half,
                            neck_y - py * half, colour);
  }
}

}  // namespace

void draw_aid_marks() {
  const bool was_held = al_is_bitmap_drawing_held();
  al_hold_bitmap_drawing(true);
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (aids.stuck[c][r] && box_at(c, r))
        al_draw_tinted_bitmap_region(game.sprite_sheet, stuck_tint(), REGION_BOX.x, REGION_BOX.y,
                                     REGION_BOX.w, REGION_BOX.h, cell_x(c), cell_y(r), 0);
  al_hold_bitmap_drawing(was_held);
  // The pass that starts the worker's next step already goes without it.
  if (aids.hint_status == HINT_FOUND && play.step_frame == 0) draw_hint_mark();
}

void draw_aid_line() {
  int line = -1;
  if (aids.hint_status == HINT_SEARCHING) line = TEXT_HINT_SEARCHING;
  if (aids.hint_status == HINT_UNSOLVABLE) line = TEXT_HINT_NO_SOLUTION;
  if (aids.hint_status == HINT_NOT_FOUND) line = TEXT_HINT_NOT_FOUND;
  if (line < 0) return;
  const float w = al_get_text_width(game.font_18, game.text_lines[line].c_str());
  const float cx = WINDOW_WIDTH / 2.0f;
  al_draw_filled_rectangle(cx - w / 2 - LINE_BAND_PAD_X, LINE_Y - LINE_BAND_PAD_Y, cx + w / 2 + LINE_BAND_PAD_X,
                           LINE_Y + LINE_HEIGHT + LINE_BAND_PAD_Y, line_band_colour());
  draw_text_line(game.font_18, line_text_colour(), cx, LINE_Y, ALLEGRO_ALIGN_CENTRE, line);
}

// Draws the board from the two grids, batched into one held drawing.
#include "core/board.h"

#include <allegro5/allegro.h>

#include "core/game_state.h"

void draw_sheet_region(const SheetRegion& region, float x, float y) {
  al_draw_bitmap_region(game.sprite_sheet, region.x, region.y, region.w, region.h, x, y, 0);
}

static void draw_tile(int code, int c, int r) {
  al_draw_bitmap_region(game.sprite_sheet, TILE * (code % SHEET_TILES_PER_ROW),
                        TILE * (code / SHEET_TILES_PER_ROW), TILE, TILE, cell_x(c), cell_y(r), 0);
}

void draw_board() {
  // All 315+ tiles come from one bitmap: holding the drawing sends them as
  // one batch, which is ten times faster under software rendering.
  const bool was_held = al_is_bitmap_drawing_held();
  al_hold_bitmap_drawing(true);
  for (int r = 0; r < BOARD_ROWS; ++r) {
    for (int c = 0; c < BOARD_COLS; ++c) {
      const int t = game.terrain[c][r];
      draw_tile(t, c, r);
      const int o = game.objects[c][r];
      if (o % SHEET_TILES_PER_ROW != 0 && o / SHEET_TILES_PER_ROW != 0) draw_tile(o, c, r);
      if (o > 0 && t == TERRAIN_TARGET) ++game.boxes_on_targets;
    }
  }
  al_hold_bitmap_drawing(was_held);
}

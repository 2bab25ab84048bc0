// The dimmed HUD strip and the framed panel.
#include "screens/panels.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "core/board.h"
#include "core/game_state.h"

namespace {

constexpr float INNER_FRAME = 2;

}  // namespace

// The HUD strip is board row 0, so dimming it means dimming that row.
void draw_dimmed_hud_strip() { draw_dimmed_board_row(0); }

void draw_dimmed_board_row(int row) {
  const ALLEGRO_COLOR tint = al_map_rgba(120, 120, 120, 140);
  const SheetRegion& tile = REGION_PLAIN_1_TILE;
  // Each of the row's columns is covered with the plain tile, whatever it held, so boxes, walls
  // and text there show only through the tint.
  for (int c = 0; c < BOARD_COLS; ++c)
    al_draw_tinted_bitmap_region(game.sprite_sheet, tint, tile.x, tile.y, tile.w, tile.h, cell_x(c),
                                 cell_y(row), 0);
}

void draw_framed_panel(float x1, float y1, float x2, float y2, int shade_alpha, float outer_frame) {
  // Shade first, then the black frame, then the green over it: with an outer frame wider than two
  // pixels the green stays inside a black border.
  al_draw_filled_rectangle(x1, y1, x2, y2, al_map_rgba(0, 0, 0, shade_alpha));
  al_draw_rectangle(x1, y1, x2, y2, al_map_rgb(0, 0, 0), outer_frame);
  al_draw_rectangle(x1, y1, x2, y2, al_map_rgb(111, 222, 111), INNER_FRAME);
}

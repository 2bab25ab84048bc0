// Draws the board from the two grids, batched into one held drawing.
#include "core/board.h"

#include <allegro5/allegro.h>

#include <cstring>

#include "core/game_state.h"

void draw_sheet_region(const SheetRegion& region, float x, float y) {
  al_draw_bitmap_region(game.sprite_sheet, region.x, region.y, region.w, region.h, x, y, 0);
}

static void draw_tile(int code, int c, int r) {
  al_draw_bitmap_region(game.sprite_sheet, TILE * (code % SHEET_TILES_PER_ROW),
                        TILE * (code / SHEET_TILES_PER_ROW), TILE, TILE, cell_x(c), cell_y(r), 0);
}

namespace {

// The terrain of the last board drawn, kept as one picture: the terrain only
// changes when a level is loaded, and one blit costs far less than 315 tiles
// under software rendering. Boxes are always drawn from the grid.
struct TerrainLayer {
  ALLEGRO_BITMAP* bitmap = nullptr;
  const ALLEGRO_BITMAP* sheet = nullptr;  // the sheet it was drawn from
  int terrain[BOARD_COLS][BOARD_ROWS] = {};
};
TerrainLayer layer;

void draw_terrain_tiles() {
  for (int r = 0; r < BOARD_ROWS; ++r)
    for (int c = 0; c < BOARD_COLS; ++c) draw_tile(game.terrain[c][r], c, r);
}

// True when the layer shows the terrain in the grids, redrawing it if needed.
// Only for video targets: a memory target (tests, tools) may swap sheets at
// will, and gains nothing from the layer.
bool terrain_layer_ready() {
  ALLEGRO_BITMAP* target = al_get_target_bitmap();
  if (target == nullptr || (al_get_bitmap_flags(target) & ALLEGRO_MEMORY_BITMAP)) return false;
  if (layer.bitmap != nullptr && layer.sheet == game.sprite_sheet &&
      std::memcmp(layer.terrain, game.terrain, sizeof layer.terrain) == 0)
    return true;
  if (layer.bitmap == nullptr) layer.bitmap = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
  if (layer.bitmap == nullptr) return false;
  // Tiles drawn onto transparent black and the layer then drawn with the
  // same blending give exactly the pixels the tiles would give directly.
  al_set_target_bitmap(layer.bitmap);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  al_hold_bitmap_drawing(true);
  draw_terrain_tiles();
  al_hold_bitmap_drawing(false);
  al_set_target_bitmap(target);
  layer.sheet = game.sprite_sheet;
  std::memcpy(layer.terrain, game.terrain, sizeof layer.terrain);
  return true;
}

}  // namespace

void release_board_cache() {
  al_destroy_bitmap(layer.bitmap);
  layer = TerrainLayer{};
}

void draw_board() {
  // All 315+ tiles come from one bitmap: holding the drawing sends them as
  // one batch, which is ten times faster under software rendering.
  const bool was_held = al_is_bitmap_drawing_held();
  al_hold_bitmap_drawing(false);
  const bool layered = terrain_layer_ready();
  al_hold_bitmap_drawing(true);
  if (layered) al_draw_bitmap(layer.bitmap, 0, 0, 0);
  for (int r = 0; r < BOARD_ROWS; ++r) {
    for (int c = 0; c < BOARD_COLS; ++c) {
      const int t = game.terrain[c][r];
      if (!layered) draw_tile(t, c, r);
      const int o = game.objects[c][r];
      // Of the object codes only the box (5) passes: 0 is "nothing", and the
      // test would refuse any code whose tile lies in the sheet's first row or column.
      if (o % SHEET_TILES_PER_ROW != 0 && o / SHEET_TILES_PER_ROW != 0) draw_tile(o, c, r);
      if (o > 0 && t == TERRAIN_TARGET) ++game.boxes_on_targets;
    }
  }
  al_hold_bitmap_drawing(was_held);
}

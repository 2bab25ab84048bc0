// The look-at-it picture: loads the saved sheet the way the game does, runs
// the game's start-up touch-up of the box tile, and lays out a board with
// every piece, the HUD strip, the toolbar, level cells and the pause-menu bar.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <string>

#include "app/title.h"
#include "parts.h"

namespace {

// Size of the saved mock-up picture in pixels.
constexpr int PREVIEW_W = 760;
constexpr int PREVIEW_H = 560;
// Height of the top HUD strip.
constexpr int HUD_H = 35;

// '#' wall, ' ' floor, '.' target, '$' crate on floor, '*' crate on target,
// '@' worker, ',' meadow; anything else is grass.
const char* const MOCK_BOARD[] = {
    "g,gggg,ggggggg,g",
    "ggg#######g,gggg",
    "g,g#  .  #######",
    "ggg# $#*   .  #g",
    "g###  @ $   $ #,",
    "g#.   #  #  * #g",
    "g# *$ ###   . #g",
    "g#    #g##### #g",
    "g######g,g  ###g",
};

// A terrain code picks its cell on the sheet: column code % SHEET_TILES_PER_ROW, row code /
// SHEET_TILES_PER_ROW.
void draw_tile(ALLEGRO_BITMAP* sheet, int code, float x, float y) {
  al_draw_bitmap_region(sheet, TILE * (code % SHEET_TILES_PER_ROW), TILE * (code / SHEET_TILES_PER_ROW), TILE, TILE,
                        x, y, 0);
}

void draw_region(ALLEGRO_BITMAP* sheet, const SheetRegion& r, float x, float y) {
  al_draw_bitmap_region(sheet, r.x, r.y, r.w, r.h, x, y, 0);
}

void draw_board(ALLEGRO_BITMAP* sheet) {
  int row = 0;
  for (const char* line : MOCK_BOARD) {
    for (int col = 0; line[col] != '\0'; ++col) {
      // The board is shifted 15 pixels up and left so the outer row and column show cut off;
      // column 2 starts at 2 * TILE - 15.
      const float x = col * TILE - 15.0f;
      const float y = row * TILE - 15.0f;
      const char c = line[col];
      // Codes follow parts.h: wall 4, target 3, floor 2, ',' 1, any other character 0. A crate or
      // worker stands on floor, while '*' gets a target beneath its crate.
      const int terrain = c == '#' ? 4 : (c == '.' || c == '*') ? 3 : (c == ' ' || c == '$' || c == '@') ? 2 : c == ',' ? 1 : 0;
      draw_tile(sheet, terrain, x, y);
      // Drawn after the terrain so the pieces sit on top of it.
      if (c == '$' || c == '*') draw_region(sheet, REGION_BOX, x, y);
      if (c == '@') draw_region(sheet, REGION_WORKER, x, y);
    }
    ++row;
  }
}

void draw_hud(ALLEGRO_BITMAP* sheet, const SpriteFonts& fonts) {
  // The sheet's strip from (TILE, 0), HUD_H tall, is repeated darkened and translucent from x =
  // -15 across the width, in step with the board's offset.
  for (int x = -15; x < PREVIEW_W; x += TILE)
    al_draw_tinted_bitmap_region(sheet, al_map_rgba(120, 120, 120, 140), TILE, 0, TILE, HUD_H, x, 0, 0);
  al_draw_filled_rectangle(8, 6, 110, 28, al_map_rgb(0, 0, 0));
  al_draw_text(fonts.regular_18, al_map_rgb(230, 230, 230), 14, 6, 0, "Speed: 3");
  al_draw_text(fonts.regular_18, al_map_rgb(240, 240, 240), 300, 6, ALLEGRO_ALIGN_CENTRE, "Level 7");
  draw_region(sheet, REGION_SOUND_ICON, 380, 0);
  // The second speaker is drawn again with a dark tint over it, to show one plain and one dimmed
  // icon.
  draw_region(sheet, REGION_SOUND_ICON, 430, 0);
  al_draw_tinted_bitmap_region(sheet, al_map_rgba(10, 10, 10, 100), REGION_SOUND_ICON.x, REGION_SOUND_ICON.y,
                               REGION_SOUND_ICON.w, REGION_SOUND_ICON.h, 430, 0, 0);
  draw_region(sheet, REGION_TOOLBAR, 500, 6);
  // The highlight goes one pixel lower than the toolbar, where interface.cpp paints the buttons.
  draw_region(sheet, REGION_RESTART_HIGHLIGHT, 500 + 80, 7);
}

void draw_shelf(ALLEGRO_BITMAP* sheet, const SpriteFonts& fonts) {
  // Starts 10 pixels below the ninth board row; the dark fill begins right at the board's bottom
  // edge.
  const float top = 9 * TILE - 15.0f + 10;
  al_draw_filled_rectangle(0, top - 10, PREVIEW_W, PREVIEW_H, al_map_rgb(0, 20, 0));
  for (int k = 0; k < 5; ++k) {
    draw_tile(sheet, k % 2 == 0 ? 2 : 3, 10 + k * 55.0f, top);
    // Pose k is read k tiles to the right of REGION_WORKER, each on floor or target in turn, 55
    // pixels apart.
    al_draw_bitmap_region(sheet, REGION_WORKER.x + TILE * k, REGION_WORKER.y, TILE, TILE, 10 + k * 55.0f, top, 0);
  }
  draw_tile(sheet, 2, 290, top);
  draw_region(sheet, REGION_BOX, 290, top);
  draw_tile(sheet, 3, 345, top);
  draw_region(sheet, REGION_BOX, 345, top);
  draw_tile(sheet, 4, 400, top);

  // Four cells numbered 12 to 15: plain, then each overlay over a plain cell.
  const SheetRegion* overlays[] = {nullptr, &REGION_CELL_SOLVED, &REGION_CELL_FRONTIER, &REGION_CELL_LOCKED};
  for (int k = 0; k < 4; ++k) {
    const float x = 470 + k * 48.0f;
    draw_region(sheet, REGION_LEVEL_CELL, x, top);
    if (overlays[k] != nullptr) draw_region(sheet, *overlays[k], x, top);
    al_draw_text(fonts.regular_18, al_map_rgb(40, 30, 20), x + 20, top + 6, ALLEGRO_ALIGN_CENTRE,
                 std::to_string(k + 12).c_str());
  }
  draw_region(sheet, REGION_MENU_BAR, 470, top + 32);
  al_draw_text(fonts.regular_18, al_map_rgb(210, 210, 210), 470 + 139, top + 34, ALLEGRO_ALIGN_CENTRE,
               "Resume (Enter)");
  draw_region(sheet, REGION_TOOLBAR, 470, top - 2 + 64 + 10);
  draw_region(sheet, REGION_HELP_HIGHLIGHT, 475, top + 73);
  draw_region(sheet, REGION_MENU_HIGHLIGHT, 652, top + 73);
}

}  // namespace

bool write_preview(const char* sheet_path, const char* preview_path, const SpriteFonts& fonts) {
  ALLEGRO_BITMAP* sheet = al_load_bitmap(sheet_path);
  if (sheet == nullptr) return false;
  // Turns the saved magenta key into transparency, as the game does when it loads the sheet.
  al_convert_mask_to_alpha(sheet, al_map_rgb(255, 0, 255));
  // The game's own start-up touch-up, so the preview shows the real box.
  game.sprite_sheet = sheet;
  touch_up_sprite_sheet();
  game.sprite_sheet = nullptr;

  // A memory bitmap, since main set ALLEGRO_MEMORY_BITMAP for new bitmaps before this is called.
  ALLEGRO_BITMAP* canvas = al_create_bitmap(PREVIEW_W, PREVIEW_H);
  al_set_target_bitmap(canvas);
  al_clear_to_color(al_map_rgb(0, 0, 0));
  draw_board(sheet);
  draw_hud(sheet, fonts);
  draw_shelf(sheet, fonts);
  const bool saved = al_save_bitmap(preview_path, canvas);
  al_destroy_bitmap(canvas);
  al_destroy_bitmap(sheet);
  return saved;
}

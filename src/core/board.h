// The board renderer and the sprite-sheet layout that every screen draws from.
#pragma once

// Tile of cell code v on the sprite sheet: (TILE * (v % 4), TILE * (v / 4)).
constexpr int SHEET_TILES_PER_ROW = 4;

// Sprite-sheet regions, (x, y, w, h) in sheet pixels.
struct SheetRegion {
  int x, y, w, h;
};
constexpr SheetRegion REGION_PLAIN_1_TILE{50, 0, 50, 50};    // terrain 1; also the grey HUD strip and the results cover
constexpr SheetRegion REGION_BOX_OVERLAY{200, 0, 50, 50};    // drawn onto the box tile at start-up
constexpr SheetRegion REGION_BOX{50, 50, 50, 50};            // the box (object code 5)
constexpr SheetRegion REGION_BOX_SOURCE{150, 50, 50, 50};    // tinted base of the box tile at start-up
constexpr SheetRegion REGION_WORKER{0, 100, 50, 50};         // pose k at x = 50k: standing, right, left, up, down
constexpr SheetRegion REGION_LEVEL_CELL{310, 140, 40, 27};   // level cell base
constexpr SheetRegion REGION_CELL_SOLVED{350, 140, 40, 27};
constexpr SheetRegion REGION_CELL_FRONTIER{390, 140, 40, 27};
constexpr SheetRegion REGION_CELL_LOCKED{430, 140, 40, 27};
constexpr SheetRegion REGION_MENU_BAR{0, 162, 278, 27};      // pause-menu highlight bar
constexpr SheetRegion REGION_SOUND_ICON{350, 175, 50, 30};
constexpr SheetRegion REGION_TOOLBAR{10, 195, 240, 22};
constexpr SheetRegion REGION_HELP_HIGHLIGHT{15, 220, 50, 20};
constexpr SheetRegion REGION_RESTART_HIGHLIGHT{90, 220, 80, 20};
constexpr SheetRegion REGION_MENU_HIGHLIGHT{192, 220, 58, 20};
constexpr SheetRegion REGION_RESULTS_PICTURE{0, 244, 700, 500};
constexpr int SHEET_MIN_WIDTH = 700;
constexpr int SHEET_MIN_HEIGHT = 744;

// Draws `region` of the sprite sheet with its top-left at window (x, y).
void draw_sheet_region(const SheetRegion& region, float x, float y);

// Paints every terrain tile and box into the current target and adds the boxes
// standing on targets to game.boxes_on_targets. The worker is not drawn.
void draw_board();

// Frees the terrain picture draw_board keeps between calls; release_game
// calls it before the display goes.
void release_board_cache();

// Board renderer on memory bitmaps: tile choice, boxes over terrain, target count.
#include <gtest/gtest.h>

#include "allegro_env.h"
#include "core/board.h"
#include "core/game_state.h"

namespace {

// A sheet whose tile of code v is filled with a colour that names v.
Rgb code_colour(int v) { return Rgb{static_cast<unsigned char>(20 + 30 * v), 7, 9}; }

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_allegro_headless();
    game = GameState{};
    game.sprite_sheet = al_create_bitmap(SHEET_MIN_WIDTH, SHEET_MIN_HEIGHT);
    al_set_target_bitmap(game.sprite_sheet);
    al_clear_to_color(al_map_rgb(1, 2, 3));
    for (int v = 0; v < 8; ++v) {
      const Rgb c = code_colour(v);
      const float x = TILE * (v % 4), y = TILE * (v / 4);
      al_draw_filled_rectangle(x, y, x + TILE, y + TILE, al_map_rgb(c.r, c.g, c.b));
    }
    // The box tile is transparent around a 10 px core, so the terrain shows beside it.
    al_draw_filled_rectangle(REGION_BOX.x, REGION_BOX.y, REGION_BOX.x + TILE, REGION_BOX.y + TILE,
                             al_map_rgba(0, 0, 0, 0));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_filled_rectangle(REGION_BOX.x, REGION_BOX.y, REGION_BOX.x + TILE, REGION_BOX.y + TILE,
                             al_map_rgba(0, 0, 0, 0));
    al_draw_filled_rectangle(REGION_BOX.x + 20, REGION_BOX.y + 20, REGION_BOX.x + 30,
                             REGION_BOX.y + 30, al_map_rgb(200, 100, 50));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    target_ = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    al_set_target_bitmap(target_);
  }
  void TearDown() override {
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(target_);
    al_destroy_bitmap(game.sprite_sheet);
    game.sprite_sheet = nullptr;
  }
  // Pixel of cell (c, r) at offset (dx, dy) from the cell's corner.
  Rgb cell_pixel(int c, int r, int dx = 25, int dy = 25) {
    return pixel_at(target_, cell_x(c) + dx, cell_y(r) + dy);
  }

  ALLEGRO_BITMAP* target_ = nullptr;
};

TEST_F(BoardTest, EachTerrainCodeDrawsItsOwnTile) {
  for (int t = TERRAIN_PLAIN_0; t <= TERRAIN_WALL; ++t) game.terrain[2 + t][3] = t;
  draw_board();
  for (int t = TERRAIN_PLAIN_0; t <= TERRAIN_WALL; ++t)
    EXPECT_EQ(cell_pixel(2 + t, 3), code_colour(t)) << "terrain " << t;
  // The wall tile comes from (0, 50); nothing else is left undrawn.
  EXPECT_EQ(cell_pixel(20, 14, 5, 5), code_colour(0));
}

TEST_F(BoardTest, BoxesDrawOverTerrainAndCountOnlyOnTargets) {
  const struct {
    int terrain;
    bool box;
    int counted;
  } cases[] = {{TERRAIN_TARGET, true, 1}, {TERRAIN_FLOOR, true, 0}, {TERRAIN_PLAIN_0, true, 0},
               {TERRAIN_PLAIN_1, true, 0}, {TERRAIN_TARGET, false, 0}};
  for (const auto& c : cases) {
    for (auto& column : game.objects)
      for (int& o : column) o = OBJECT_NONE;
    game.terrain[5][5] = c.terrain;
    game.objects[5][5] = c.box ? OBJECT_BOX : OBJECT_NONE;
    game.boxes_on_targets = 0;
    draw_board();
    EXPECT_EQ(game.boxes_on_targets, c.counted) << "terrain " << c.terrain << " box " << c.box;
    // Box core in the middle, terrain around it.
    const Rgb box_core{200, 100, 50};
    EXPECT_EQ(cell_pixel(5, 5), c.box ? box_core : code_colour(c.terrain));
    EXPECT_EQ(cell_pixel(5, 5, 3, 3), code_colour(c.terrain));
  }
}

TEST_F(BoardTest, CountAddsUpAcrossCallsUntilTheCallerResets) {
  game.terrain[3][3] = game.terrain[4][3] = TERRAIN_TARGET;
  game.objects[3][3] = game.objects[4][3] = OBJECT_BOX;
  game.boxes_on_targets = 0;
  draw_board();
  draw_board();
  EXPECT_EQ(game.boxes_on_targets, 4);
}

TEST_F(BoardTest, CornerCellSitsPartlyOutsideTheWindow) {
  game.terrain[0][0] = TERRAIN_WALL;
  draw_board();
  // Cell (0, 0) spans -15..34: its visible part ends at 34, column 1 starts at 35.
  EXPECT_EQ(pixel_at(target_, 0, 0), code_colour(TERRAIN_WALL));
  EXPECT_EQ(pixel_at(target_, 34, 34), code_colour(TERRAIN_WALL));
  EXPECT_EQ(pixel_at(target_, 35, 34), code_colour(0));
  EXPECT_EQ(pixel_at(target_, 34, 35), code_colour(0));
}

TEST_F(BoardTest, LeavesTargetAndBlenderAlone) {
  int op, src, dst;
  al_get_blender(&op, &src, &dst);
  draw_board();
  EXPECT_EQ(al_get_target_bitmap(), target_);
  int op2, src2, dst2;
  al_get_blender(&op2, &src2, &dst2);
  EXPECT_EQ(op, op2);
  EXPECT_EQ(src, src2);
  EXPECT_EQ(dst, dst2);
  EXPECT_FALSE(al_is_bitmap_drawing_held());
}

}  // namespace

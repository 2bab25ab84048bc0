// The aids on a collection's level as the game loads it: turned a quarter,
// with a box that starts on its target. The hint searches (the proven
// solutions are the designed levels' and must not be followed), the click
// walk finds its way, and the box at home is never marked stuck.
#include <gtest/gtest.h>

#include <string>

#include "collection_board_fixture.h"
#include "core/aid_state.h"
#include "core/collection_run.h"
#include "core/deadlock.h"
#include "core/game_state.h"
#include "core/hint.h"
#include "core/level_file.h"
#include "core/walk_path.h"

namespace {

using namespace board_fixture;

// 4 wide and 17 tall: only turned does it fit the board.
std::string tall_level() {
  std::string text = "; Tall\n####\n#@ #\n#$ #\n";
  for (int k = 0; k < 12; ++k) text += "#  #\n";
  return text + "#.*#\n####\n";
}

class CollectionAidsTest : public CollectionBoardTest {
 protected:
  void SetUp() override {
    CollectionBoardTest::SetUp();
    open_collection_text(tall_level(), "tall.txt");
    game.current_level = 1;
    load_level();
    reset_aids();
  }
};

TEST_F(CollectionAidsTest, HintWalkAndStuckMarksWorkOnATurnedLevelWithABoxHome) {
  ASSERT_EQ(collection_run.collection.levels.size(), 1u);
  ASSERT_TRUE(collection_run.collection.levels[0].turned);
  ASSERT_EQ(game.target_count, 2);

  hint_start();
  ASSERT_EQ(hint_step(1ull << 40), HINT_FOUND);
  // The box to push is the loose one, not the one already home.
  EXPECT_EQ(game.objects[aids.hint_col][aids.hint_row], OBJECT_BOX);
  EXPECT_NE(game.terrain[aids.hint_col][aids.hint_row], TERRAIN_TARGET);

  // The worker can walk to the far end of the corridor, around nothing.
  const int worker_col = (game.player_x - BOARD_ORIGIN_X) / TILE;
  const int worker_row = (game.player_y - BOARD_ORIGIN_Y) / TILE;
  int far_col = -1, far_row = -1;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (game.terrain[c][r] == TERRAIN_TARGET && game.objects[c][r] == OBJECT_NONE) far_col = c, far_row = r;
  ASSERT_GE(far_col, 0);
  std::string letters;
  EXPECT_TRUE(walk_path(worker_col, worker_row, far_col, far_row, &letters));
  EXPECT_GE(letters.size(), 14u);

  refresh_stuck_marks();
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) EXPECT_FALSE(aids.stuck[c][r]) << c << "," << r;
}

}  // namespace

// Stuck crates: dead squares of a level and crates frozen among walls and
// crates, marked only off target, and the mark gone again with an undo.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board_fixture.h"
#include "core/aid_state.h"
#include "core/deadlock.h"
#include "core/game_state.h"
#include "core/undo.h"

namespace {

using namespace board_fixture;
using Cells = std::vector<std::pair<int, int>>;

// The cells (column, row) marked stuck after a refresh, in column order.
Cells stuck_cells() {
  refresh_stuck_marks();
  Cells found;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (aids.stuck[c][r]) found.push_back({c, r});
  return found;
}

void load_board(const Board& board) {
  clear_all();
  set_board(board);
  reset_aids();
}

using DeadlockTest = BoardTest;

TEST_F(DeadlockTest, DeadSquaresAreCornersAndWallRunsWithoutATargetNeverTargets) {
  //  col 0123456
  load_board({"#######",    // row 0
              "#@    #",    // row 1: along the top wall, no target: dead
              "# $.  #",    // row 2: a box can still reach the target from here
              "#     #",    // row 3: along the bottom wall: dead
              "#######"});
  const struct {
    int c, r;
    bool dead;
  } cases[] = {
      {1, 1, true},  {5, 1, true},  {3, 1, true},   // corners and the top run
      {1, 2, true},  {5, 2, true},                  // against the side walls
      {2, 2, false}, {3, 2, false}, {4, 2, false},  // the middle row, target included
      {3, 3, true},                                 // the bottom run
      {0, 0, false},                                // a wall is no square at all
  };
  for (const auto& tc : cases) EXPECT_EQ(dead_square(tc.c, tc.r), tc.dead) << tc.c << "," << tc.r;
}

struct StuckCase {
  const char* name;
  Board board;
  Cells stuck;
};

TEST_F(DeadlockTest, CratesOffTargetThatCanNeverReachOneAreMarked) {
  const StuckCase cases[] = {
      {"a crate in a corner", {"######", "#$  .#", "#  @ #", "######"}, {{1, 1}}},
      {"a crate on a wall run without a target",
       {"#######", "#  $  #", "#  @ .#", "#     #", "#######"}, {{3, 1}}},
      {"a 2x2 block in the open",
       {"########", "#      #", "# $$  .#", "# $$ ..#", "#   @ .#", "########"},
       {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
      {"a frozen pair on targets is home, not stuck",
       {"########", "# **   #", "#   @  #", "########"}, {}},
      {"a frozen pair, one crate home: the other is stuck",
       {"########", "# *$ . #", "#   @  #", "########"}, {{3, 1}}},
      {"a crate on a target in a corner", {"#####", "#*  #", "# @ #", "#####"}, {}},
      {"a crate that can still go anywhere", {"#######", "#     #", "# $@ .#", "#     #", "#######"}, {}},
      {"a pair beside each other in the open",
       {"#######", "#     #", "# $$ .#", "#   @.#", "#######"}, {}},
  };
  for (const StuckCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    load_board(tc.board);
    EXPECT_EQ(stuck_cells(), tc.stuck);
  }
}

TEST_F(DeadlockTest, ThePushThatStrandsACrateMarksItAndItsUndoTakesTheMarkAway) {
  load_board({"#######",
              "#     #",
              "#  .  #",
              "# $@  #",
              "#     #",
              "#######"});
  EXPECT_EQ(stuck_cells(), Cells{});
  ASSERT_TRUE(take_step({ALLEGRO_KEY_LEFT}));  // against the left wall, which has no target
  EXPECT_EQ(stuck_cells(), (Cells{{1, 3}}));
  undo_step();
  EXPECT_EQ(stuck_cells(), Cells{});
}

}  // namespace

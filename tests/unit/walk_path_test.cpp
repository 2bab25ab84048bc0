// Walk by click: shortest walks around crates and along corridors, cells that
// cannot be reached, and the move engine leading the worker step by step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board_fixture.h"
#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/undo.h"
#include "core/walk_path.h"

namespace {

using namespace board_fixture;

struct WalkCase {
  const char* name;
  Board board;
  int to_col, to_row;
  bool reachable;
  int length;         // steps of a shortest walk
  const char* exact;  // the walk itself where only one is shortest, else nullptr
};

// Follows `letters` from the worker over free cells; the cell reached, or
// (-1, -1) when a letter leads into a wall or a box.
std::pair<int, int> follow(const std::string& letters) {
  int c = worker_column(), r = worker_row();
  for (char letter : letters) {
    const Direction* d = direction_for_letter(letter);
    if (!d) return {-1, -1};
    c += d->dc;
    r += d->dr;
    if (terrain_at(c, r) > TERRAIN_TARGET || box_at(c, r)) return {-1, -1};
  }
  return {c, r};
}

using WalkPathTest = BoardTest;

TEST_F(WalkPathTest, ShortestWalksAroundCratesAndUnreachableCells) {
  const WalkCase cases[] = {
      {"along a corridor", {"#######", "#@    #", "##### #", "#     #", "#######"}, 1, 3, true, 10,
       "PPPPDDLLLL"},
      {"around a crate in the way", {"#######", "#     #", "#@ $ .#", "#     #", "#######"}, 5, 2, true, 6,
       nullptr},
      {"onto a target", {"#####", "#@ .#", "#####"}, 3, 1, true, 2, "PP"},
      {"his own cell", {"#####", "#@  #", "#####"}, 1, 1, true, 0, ""},
      {"walled off by crates", {"#######", "#@ $  #", "###$###", "#     #", "#######"}, 4, 1, false, 0, nullptr},
      {"behind a crate in a corridor", {"#######", "#@ $  #", "#######"}, 5, 1, false, 0, nullptr},
      {"a wall", {"#####", "#@  #", "#####"}, 2, 0, false, 0, nullptr},
      {"a crate", {"#####", "#@ $#", "#####"}, 3, 1, false, 0, nullptr},
      {"outside the grid", {"#####", "#@  #", "#####"}, BOARD_COLS, 1, false, 0, nullptr},
  };
  for (const WalkCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    clear_all();
    set_board(tc.board);
    std::string letters = "stale";
    EXPECT_EQ(walk_path(worker_column(), worker_row(), tc.to_col, tc.to_row, &letters), tc.reachable);
    if (!tc.reachable) {
      EXPECT_EQ(letters, "");
      continue;
    }
    EXPECT_EQ(static_cast<int>(letters.size()), tc.length) << letters;
    EXPECT_EQ(follow(letters), std::make_pair(tc.to_col, tc.to_row)) << letters;
    if (tc.exact) {
      EXPECT_EQ(letters, tc.exact);
    }
  }
}

// --- the move engine walking a click --------------------------------------------

const Board ROOM_WITH_CRATE = {
    "#######",
    "#@    #",
    "#  $  #",
    "#     #",
    "#######",
};

void click_walk_to(int c, int r) {
  play.walking = 1;
  play.walk_col = c;
  play.walk_row = r;
}

// Runs passes with no key held until the worker stands with the walk over.
int walk_until_done() {
  int passes = 0;
  do {
    run_pass();
    ++passes;
  } while ((play.walking || play.step_frame != 0) && passes < 100 * STEP_PASSES);
  return passes;
}

TEST_F(WalkPathTest, ClickWalkTakesPlainStepsIntoTheHistoryAndBackspaceTakesThemBackOneByOne) {
  set_board(ROOM_WITH_CRATE);
  const Board start = board_text(7, 5);
  release_keys();
  click_walk_to(4, 3);

  walk_until_done();
  EXPECT_EQ(worker_column(), 4);
  EXPECT_EQ(worker_row(), 3);
  EXPECT_EQ(game.player_x, cell_x(4));
  EXPECT_EQ(game.player_y, cell_y(3));
  // Five steps, each a designed one: recorded, never a push, the crate untouched.
  EXPECT_EQ(play.step_history.size(), 5u);
  EXPECT_EQ(play.push_history, "-----");
  EXPECT_EQ(game.move_count, 0);
  EXPECT_EQ(board_text(7, 5)[2], start[2]);

  const std::string steps = play.step_history;
  for (int k = 4; k >= 0; --k) {
    undo_step();
    EXPECT_EQ(play.step_history, steps.substr(0, k));
  }
  EXPECT_EQ(board_text(7, 5), start);
}

TEST_F(WalkPathTest, ClickWalkKeepsTheDesignedPaceOfOneStepPerFiftyPasses) {
  set_board(ROOM_WITH_CRATE);
  release_keys();
  click_walk_to(3, 1);
  run_pass();
  EXPECT_EQ(play.moving_right, 1);
  EXPECT_EQ(game.player_x, cell_x(1) + 1);
  run_passes(STEP_PASSES - 1);
  EXPECT_EQ(game.player_x, cell_x(2));
  // The next step follows in the very next pass, as with a held key.
  run_pass();
  EXPECT_EQ(play.step_frame, 1);
  run_passes(STEP_PASSES - 1);
  EXPECT_EQ(game.player_x, cell_x(3));
  run_pass();
  EXPECT_EQ(play.step_frame, 0);
  EXPECT_EQ(play.walking, 0);
}

TEST_F(WalkPathTest, AHeldArrowKeyEndsTheWalkAndItsStepRulesApply) {
  set_board(ROOM_WITH_CRATE);
  release_keys();
  click_walk_to(5, 3);
  run_pass();
  ASSERT_EQ(play.walking, 1);
  hold_keys({ALLEGRO_KEY_DOWN});
  run_pass();
  EXPECT_EQ(play.walking, 0);
  release_keys();
  // The step under way ends where it was going; nothing follows it.
  walk_until_done();
  EXPECT_EQ(play.step_history.size(), 1u);
  EXPECT_EQ(std::abs(worker_column() - 1) + std::abs(worker_row() - 1), 1);
}

TEST_F(WalkPathTest, AWalkToACellOutOfReachMovesNothing) {
  set_board({"#######", "#@ $  #", "#######"});
  const Board start = board_text(7, 3);
  release_keys();
  click_walk_to(5, 1);
  walk_until_done();
  EXPECT_EQ(board_text(7, 3), start);
  EXPECT_EQ(play.step_history, "");
  EXPECT_EQ(play.walking, 0);
}

}  // namespace

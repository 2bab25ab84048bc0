// The hint: the first push of a push-optimal line from the board as it
// stands, found in slices; positions without a solution said to be so.
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"
#include "core/aid_state.h"
#include "core/game_state.h"
#include "core/hint.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/solver.h"
#include "core/walk_path.h"

namespace {

using namespace board_fixture;

constexpr std::uint64_t WHOLE_SEARCH = 1ull << 40;

int run_hint_to_end() {
  hint_start();
  return hint_step(WHOLE_SEARCH);
}

struct FirstPushCase {
  const char* name;
  Board board;
  std::vector<int> keys_first;  // steps taken before H
  int box_col, box_row;
  char letter;  // the push, as the histories write it
};

using HintTest = BoardTest;

TEST_F(HintTest, ShowsTheFirstPushOfAnOptimalLineAndMovesNothing) {
  const FirstPushCase cases[] = {
      {"push right", {"######", "#@$ .#", "######"}, {}, 2, 1, 'P'},
      {"push left", {"######", "#. $@#", "######"}, {}, 3, 1, 'L'},
      {"push up", {"###", "#.#", "# #", "#$#", "#@#", "###"}, {}, 1, 3, 'G'},
      // The worker has walked off his start and one crate is home already.
      {"after some steps, one crate home",
       {"#########", "#*@   $.#", "#########"}, {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_RIGHT}, 6, 1, 'P'},
      // One push down, from the cell the worker has to walk to first.
      {"push down after a walk", {"#####", "#  @#", "# $ #", "# . #", "#####"}, {}, 2, 2, 'D'},
  };
  for (const FirstPushCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    clear_all();
    set_board(tc.board);
    reset_aids();
    for (int key : tc.keys_first) ASSERT_TRUE(take_step({key}));
    const Board before = board_text(BOARD_COLS, BOARD_ROWS);
    ASSERT_EQ(run_hint_to_end(), HINT_FOUND);
    EXPECT_EQ(aids.hint_col, tc.box_col);
    EXPECT_EQ(aids.hint_row, tc.box_row);
    EXPECT_EQ(DIRECTIONS[aids.hint_direction].letter, tc.letter);
    EXPECT_EQ(board_text(BOARD_COLS, BOARD_ROWS), before);
  }
}

struct LostCase {
  const char* name;
  Board board;
  int status;
};

TEST_F(HintTest, PositionsWithoutASolutionAreSaidToBeSo) {
  const LostCase cases[] = {
      {"a crate in a corner", {"######", "#$  .#", "#  @ #", "######"}, HINT_UNSOLVABLE},
      {"a frozen pair off target", {"#######", "#.$$. #", "#   @ #", "#######"}, HINT_UNSOLVABLE},
      // Nothing is dead or frozen yet: only the search sees the near crate
      // can never get past the far one.
      {"two crates in a corridor", {"#########", "#@ $ $..#", "#########"}, HINT_UNSOLVABLE},
      // One crate can never fill two targets, but that is no proof the solver gives.
      {"more targets than crates", {"#######", "#@$ ..#", "#######"}, HINT_NOT_FOUND},
  };
  for (const LostCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    clear_all();
    set_board(tc.board);
    reset_aids();
    EXPECT_EQ(run_hint_to_end(), tc.status);
    EXPECT_FALSE(aids.hint_run.search) << "the search's memory is kept";
  }
}

void load_shipped(int level) {
  clear_all();
  game.current_level = level;
  load_level_from(level_file_path().c_str());
  reset_play_state();
}

bool every_box_home() {
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (box_at(c, r) && game.terrain[c][r] != TERRAIN_TARGET) return false;
  return true;
}

// Every hint takes exactly one push off the optimum, so following them solves
// a level in the fewest pushes there are.
TEST_F(HintTest, FollowingTheHintsSolvesShippedLevelsInTheFewestPushes) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    load_shipped(level);
    const Solution optimum = solve(aids.area);
    ASSERT_TRUE(optimum.solved);
    int pushes = 0;
    while (!every_box_home() && pushes <= optimum.pushes) {
      ASSERT_EQ(run_hint_to_end(), HINT_FOUND);
      const Direction& d = DIRECTIONS[aids.hint_direction];
      const int c = aids.hint_col, r = aids.hint_row;
      std::string walk;
      ASSERT_TRUE(walk_path(worker_column(), worker_row(), c - d.dc, r - d.dr, &walk));
      ASSERT_TRUE(box_at(c, r));
      ASSERT_FALSE(box_at(c + d.dc, r + d.dr));
      ASSERT_LE(terrain_at(c + d.dc, r + d.dr), TERRAIN_TARGET);
      set_object_at(c, r, OBJECT_NONE);
      set_object_at(c + d.dc, r + d.dr, OBJECT_BOX);
      game.player_x = cell_x(c);
      game.player_y = cell_y(r);
      ++pushes;
    }
    EXPECT_TRUE(every_box_home());
    EXPECT_EQ(pushes, optimum.pushes);
  }
}

// A level number without a certificate: the hint searches level 11's start.
constexpr int UNCERTIFIED_LEVEL = 0;

TEST_F(HintTest, ASearchInSlicesEndsWithTheSameHintAsOneInAPiece) {
  load_shipped(11);
  game.current_level = UNCERTIFIED_LEVEL;
  ASSERT_EQ(run_hint_to_end(), HINT_FOUND);
  const int col = aids.hint_col, row = aids.hint_row, direction = aids.hint_direction;

  hint_start();
  int slices = 1;
  while (hint_step(1) == HINT_SEARCHING) ++slices;
  EXPECT_GT(slices, 100);
  ASSERT_EQ(aids.hint_status, HINT_FOUND);
  EXPECT_EQ(aids.hint_col, col);
  EXPECT_EQ(aids.hint_row, row);
  EXPECT_EQ(aids.hint_direction, direction);
}

TEST_F(HintTest, CancelAndLevelLoadDropTheSearch) {
  load_shipped(11);
  game.current_level = UNCERTIFIED_LEVEL;
  hint_start();
  ASSERT_EQ(hint_step(1), HINT_SEARCHING);
  hint_cancel();
  EXPECT_EQ(aids.hint_status, HINT_NONE);
  EXPECT_FALSE(aids.hint_run.search);

  hint_start();
  ASSERT_EQ(hint_step(1), HINT_SEARCHING);
  reset_play_state();
  EXPECT_EQ(aids.hint_status, HINT_NONE);
  EXPECT_FALSE(aids.hint_run.search);
}

}  // namespace

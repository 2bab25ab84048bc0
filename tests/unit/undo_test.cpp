// Undo: plain steps and pushes taken back in every direction, the push count
// and sound of a taken-back push, several undos in a row, an empty history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/undo.h"

namespace {

using namespace board_fixture;

using UndoTest = BoardTest;

// The worker stands with a target on each of its four sides and no box next to it, so every arrow
// key gives a plain step and never a push.
const Board CROSS_ROOM = {
    "#######",
    "#  $  #",
    "#  .  #",
    "#$.@.$#",
    "#  .  #",
    "#  $  #",
    "#######",
};

struct DirectionCase {
  const char* name;
  int key;
};

// One case per arrow key; the name labels the trace of each pass.
const DirectionCase ALL_DIRECTIONS[] = {
    {"right", ALLEGRO_KEY_RIGHT},
    {"left", ALLEGRO_KEY_LEFT},
    {"up", ALLEGRO_KEY_UP},
    {"down", ALLEGRO_KEY_DOWN},
};

TEST_F(UndoTest, PlainStepGoesBackWithoutCountOrSound) {
  for (const DirectionCase& tc : ALL_DIRECTIONS) {
    SCOPED_TRACE(tc.name);
    // Counters, sound tallies and both histories start from zero in every pass.
    clear_all();
    set_board(CROSS_ROOM);
    const Board start = board_text(7, 7);
    ASSERT_TRUE(take_step({tc.key}));
    // The step must change the board, or the undo check below would pass without the undo doing
    // anything.
    ASSERT_NE(board_text(7, 7), start);

    undo_step();
    EXPECT_EQ(board_text(7, 7), start);
    EXPECT_EQ(game.move_count, 0);
    EXPECT_EQ(sound_log.s1_requests, 0);
    EXPECT_EQ(sound_log.s2_requests, 0);
    EXPECT_EQ(play.step_history, "");
    EXPECT_EQ(play.push_history, "");
  }
}

// Each push moves a box from a target onto the room's outer floor ring, so
// the board after the undo must show it back on the target.
const Board PUSH_ROOM = {
    "#######",
    "#     #",
    "#  *  #",
    "# *@* #",
    "#  *  #",
    "#     #",
    "#######",
};

// The outer loop runs every direction twice, once with sound on and once muted, since only the
// push sound may depend on muting.
TEST_F(UndoTest, PushIsTakenBackAndCountsAgain) {
  for (int muted = 0; muted <= 1; ++muted) {
    for (const DirectionCase& tc : ALL_DIRECTIONS) {
      SCOPED_TRACE(testing::Message() << tc.name << (muted ? ", muted" : ", sound on"));
      clear_all();
      set_board(PUSH_ROOM);
      game.sound_muted = muted;
      const Board start = board_text(7, 7);
      ASSERT_TRUE(take_step({tc.key}));
      ASSERT_EQ(game.move_count, 1);
      ASSERT_EQ(box_count(), 4);
      // Sound counts are taken after the push, so the checks below compare only what the undo
      // itself asked for.
      const int s1_after_push = sound_log.s1_requests;
      const int s2_after_push = sound_log.s2_requests;

      undo_step();
      EXPECT_EQ(board_text(7, 7), start);
      EXPECT_EQ(box_count(), 4);
      // The push counted 1 and its undo counts again, so one push taken back gives 2, not 0.
      EXPECT_EQ(game.move_count, 2);
      EXPECT_EQ(sound_log.s1_requests - s1_after_push, muted ? 0 : 1);
      EXPECT_EQ(sound_log.s2_requests, s2_after_push);
      EXPECT_EQ(play.step_history, "");
      EXPECT_EQ(play.push_history, "");
    }
  }
}

TEST_F(UndoTest, UndoingStepByStepRetracesEveryBoard) {
  set_board({
      "#######",
      "#     #",
      "#@$ . #",
      "#  $  #",
      "# .   #",
      "#######",
  });
  const std::vector<int> keys = {
      ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT,
      ALLEGRO_KEY_UP,    ALLEGRO_KEY_LEFT,  ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN,
  };
  // boards[k] is the board after k steps, with boards[0] the starting board.
  std::vector<Board> boards = {board_text(7, 6)};
  for (int key : keys) {
    ASSERT_TRUE(take_step({key})) << "key " << key << " after " << play.step_history;
    boards.push_back(board_text(7, 6));
  }
  const int pushes = game.move_count;
  ASSERT_GT(pushes, 1);
  ASSERT_EQ(play.step_history.size(), keys.size());

  while (!play.step_history.empty()) {
    // Popping before the undo leaves boards.back() as the board expected once this step is taken
    // back.
    boards.pop_back();
    undo_step();
    ASSERT_EQ(board_text(7, 6), boards.back()) << "history left: " << play.step_history;
    // Both histories must shrink together, one letter for each undo.
    ASSERT_EQ(play.push_history.size(), play.step_history.size());
  }
  // Each push is counted once when made and once when taken back.
  EXPECT_EQ(game.move_count, 2 * pushes);
  EXPECT_EQ(box_count(), 2);
}

TEST_F(UndoTest, PushToTheGridEdgeIsTakenBack) {
  // No wall ring: the box sits on the last column after the push.
  set_board({"@$ "}, BOARD_COLS - 3, 4);
  const Board start = board_text(3, 1, BOARD_COLS - 3, 4);
  ASSERT_TRUE(take_step({ALLEGRO_KEY_RIGHT}));
  ASSERT_EQ(board_text(3, 1, BOARD_COLS - 3, 4), (Board{" @$"}));
  undo_step();
  EXPECT_EQ(board_text(3, 1, BOARD_COLS - 3, 4), start);
  EXPECT_EQ(box_count(), 1);
  // One push made and one taken back count 2.
  EXPECT_EQ(game.move_count, 2);
}

TEST_F(UndoTest, EmptyHistoryChangesNothing) {
  set_board(PUSH_ROOM);
  const Board start = board_text(BOARD_COLS, BOARD_ROWS);
  const int x0 = game.player_x, y0 = game.player_y;
  // Undo with both histories empty must leave the board, the worker, the count and the sound tally
  // as they were.
  undo_step();
  EXPECT_EQ(board_text(BOARD_COLS, BOARD_ROWS), start);
  EXPECT_EQ(game.player_x, x0);
  EXPECT_EQ(game.player_y, y0);
  EXPECT_EQ(game.move_count, 0);
  EXPECT_EQ(sound_log.s1_requests, 0);
  EXPECT_EQ(play.step_history, "");
  EXPECT_EQ(play.push_history, "");
}

}  // namespace

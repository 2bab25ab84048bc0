// Redo: Shift+Backspace puts back what Backspace took back, one step at a
// time; a new step, a restart, a level load and a click walk's step drop it;
// the push counter and a redo that solves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/redo.h"
#include "core/undo.h"
#include "screens/play_loop.h"

namespace {

using namespace board_fixture;

using RedoTest = BoardTest;

// One crate on the top row, its target two cells beyond it; a free row below.
const Board LEVEL_ONE = {
    "#######",
    "#@ $ .#",
    "#     #",
    "#######",
};
const Board LEVEL_TWO = {
    "#######",
    "#.$  @#",
    "#     #",
    "#######",
};

int targets_without_box() {
  int n = 0;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      n += game.terrain[c][r] == TERRAIN_TARGET && game.objects[c][r] != OBJECT_BOX;
  return n;
}

// What the play loop does after loading a level.
void load(const Board& level) {
  set_board(level);
  reset_play_state();
}

// Backspace, with the keys held beside it, in a pass where the worker stands.
bool press_backspace(std::vector<int> with) {
  with.push_back(ALLEGRO_KEY_BACKSPACE);
  hold_keys(with);
  const bool moved = take_back_or_redo(true);
  release_keys();
  return moved;
}

// Plays a script of player actions, each finished before the next:
//   > < ^ v   a step (or push) by arrow key; a blocked one makes no step
//   B         Backspace            S  Shift+Backspace   T  right Shift+Backspace
//   W         a click on the cell below the worker, walked to
//   R         restart (LEVEL_ONE loaded again)   N  LEVEL_TWO loaded
void play_script(const std::string& script) {
  for (char a : script) {
    SCOPED_TRACE(std::string("action ") + a);
    switch (a) {
      case '>': take_step({ALLEGRO_KEY_RIGHT}); break;
      case '<': take_step({ALLEGRO_KEY_LEFT}); break;
      case '^': take_step({ALLEGRO_KEY_UP}); break;
      case 'v': take_step({ALLEGRO_KEY_DOWN}); break;
      case 'B': press_backspace({}); break;
      case 'S': press_backspace({ALLEGRO_KEY_LSHIFT}); break;
      case 'T': press_backspace({ALLEGRO_KEY_RSHIFT}); break;
      case 'W': {
        release_keys();
        play.walking = 1;
        play.walk_col = worker_column();
        play.walk_row = worker_row() + 1;
        int passes = 0;
        do {
          run_pass();
        } while ((play.walking || play.step_frame != 0) && ++passes < 10 * STEP_PASSES);
        break;
      }
      // The counter starts over with the level, and so does the sound tally.
      case 'R': load(LEVEL_ONE); sound_log = SoundLog{}; break;
      case 'N': load(LEVEL_TWO); sound_log = SoundLog{}; break;
      default: FAIL() << "unknown action";
    }
  }
}

struct RedoCase {
  const char* name;
  const char* script;
  Board board;       // rows 1 and 2 of the board afterwards
  int pushes;        // the push counter afterwards
  size_t redo_left;  // steps still there to be redone
};

const RedoCase REDO_CASES[] = {
    {"a plain step comes back without a count", ">BS", {"# @$ .#", "#     #"}, 0, 0},
    {"a push comes back and counts again", ">>BS", {"#  @$.#", "#     #"}, 3, 0},
    {"two taken back, one put back", ">>BBS", {"# @$ .#", "#     #"}, 2, 1},
    {"two taken back, both put back in order", ">>BBSS", {"#  @$.#", "#     #"}, 3, 0},
    {"the right Shift redoes too", ">>BT", {"#  @$.#", "#     #"}, 3, 0},
    {"nothing to redo: Shift+Backspace takes nothing back", ">>S", {"#  @$.#", "#     #"}, 1, 0},
    {"Backspace after a redo takes the step back again", ">>BSB", {"# @$ .#", "#     #"}, 4, 1},
    {"a step the wall blocks is no step: the redo stays", ">B<S", {"# @$ .#", "#     #"}, 0, 0},
    {"a new step by key drops the redo", ">Bv S", {"#  $ .#", "#@    #"}, 0, 0},
    {"a click walk's step drops the redo", ">BWS", {"#  $ .#", "#@    #"}, 0, 0},
    {"a restart drops the redo", ">>BRS", {"#@ $ .#", "#     #"}, 0, 0},
    {"a level load drops the redo", ">>BNS", {"#.$  @#", "#     #"}, 0, 0},
    {"undo all and redo all onto the target", ">>>BBBSSS", {"#   @*#", "#     #"}, 6, 0},
};

TEST_F(RedoTest, ScriptsOfStepsUndosRedosAndWhatDropsThem) {
  for (const RedoCase& tc : REDO_CASES) {
    SCOPED_TRACE(tc.name);
    clear_all();
    load(LEVEL_ONE);
    std::string script = tc.script;
    script.erase(std::remove(script.begin(), script.end(), ' '), script.end());
    play_script(script);
    const Board board = board_text(7, 4);
    EXPECT_EQ(Board(board.begin() + 1, board.begin() + 3), tc.board);
    EXPECT_EQ(game.move_count, tc.pushes);
    EXPECT_EQ(play.redo.step_letters.size(), tc.redo_left);
    EXPECT_EQ(play.redo.push_marks.size(), play.redo.step_letters.size());
    EXPECT_EQ(play.push_history.size(), play.step_history.size());
    // Every push counted since the level began sounds once: the push, its
    // undo, its redo.
    EXPECT_EQ(sound_log.s1_requests, game.move_count);
  }
}

TEST_F(RedoTest, ARedoThatPutsTheLastCrateOnItsTargetSolves) {
  load(LEVEL_ONE);
  play_script(">>>B");
  ASSERT_EQ(targets_without_box(), 1);
  EXPECT_TRUE(press_backspace({ALLEGRO_KEY_LSHIFT}));
  EXPECT_EQ(targets_without_box(), 0);
  EXPECT_EQ(game.move_count, 4);
  EXPECT_EQ(play.step_history, "PPP");
  EXPECT_EQ(play.push_history, "-PP");
}

TEST_F(RedoTest, UndoingAllAndRedoingAllRetracesEveryBoardAndBothHistories) {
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
  std::vector<Board> boards = {board_text(7, 6)};
  for (int key : keys) {
    ASSERT_TRUE(take_step({key}));
    boards.push_back(board_text(7, 6));
  }
  const std::string steps = play.step_history, pushes = play.push_history;
  const int pushes_made = game.move_count;
  for (size_t k = keys.size(); k > 0; --k) ASSERT_TRUE(press_backspace({}));
  ASSERT_EQ(board_text(7, 6), boards.front());
  EXPECT_FALSE(press_backspace({})) << "nothing left to take back";

  for (size_t k = 1; k <= keys.size(); ++k) {
    ASSERT_TRUE(press_backspace({ALLEGRO_KEY_LSHIFT}));
    ASSERT_EQ(board_text(7, 6), boards[k]) << "after redo " << k;
  }
  EXPECT_FALSE(press_backspace({ALLEGRO_KEY_LSHIFT})) << "nothing left to redo";
  EXPECT_EQ(play.step_history, steps);
  EXPECT_EQ(play.push_history, pushes);
  EXPECT_EQ(game.move_count, 3 * pushes_made);
}

TEST_F(RedoTest, OnlyWhileTheWorkerStands) {
  load(LEVEL_ONE);
  play_script(">B");
  hold_keys({ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_BACKSPACE});
  EXPECT_FALSE(take_back_or_redo(false));
  EXPECT_EQ(play.redo.step_letters, "P");
  EXPECT_EQ(board_text(7, 4)[1], "#@ $ .#");
}

TEST_F(RedoTest, AMemoryThatNoLongerFitsTheBoardIsDroppedAndMovesNothing) {
  // Redo trusts its memory only as far as the step rules allow: here the
  // crate it would push stands against the wall.
  load({"####", "#@$#", "####"});
  remember_for_redo('P', 'P');
  remember_for_redo('P', 'P');
  play_script("S");
  EXPECT_EQ(board_text(4, 3)[1], "#@$#");
  EXPECT_EQ(play.redo.step_letters, "");
  EXPECT_EQ(game.move_count, 0);
}

}  // namespace

// Move engine: key priority, refused and accepted pushes, counting, sounds,
// histories, the per-pass motion and safety at the edge of the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"

namespace {

using namespace board_fixture;

constexpr int K_RIGHT = ALLEGRO_KEY_RIGHT;
constexpr int K_LEFT = ALLEGRO_KEY_LEFT;
constexpr int K_UP = ALLEGRO_KEY_UP;
constexpr int K_DOWN = ALLEGRO_KEY_DOWN;

// A letter with no Direction records a failure and falls back to DIRECTIONS[0], so the case goes
// on without dereferencing null.
const Direction& direction(char letter) {
  const Direction* d = direction_for_letter(letter);
  EXPECT_NE(d, nullptr) << letter;
  return d ? *d : DIRECTIONS[0];
}

// Sums the four moving flags: an idle worker gives 0 and a running step exactly 1, as the tests
// below expect.
int raised_flags() {
  return play.moving_right + play.moving_left + play.moving_up + play.moving_down;
}

// Everything a step that never started must leave as it was.
void expect_no_step(const Board& board_before, int x, int y) {
  EXPECT_EQ(play.step_frame, 0);
  EXPECT_EQ(raised_flags(), 0);
  EXPECT_EQ(play.pushing, 0);
  EXPECT_EQ(game.player_x, x);
  EXPECT_EQ(game.player_y, y);
  EXPECT_EQ(game.move_count, 0);
  EXPECT_EQ(sound_log.s1_requests, 0);
  EXPECT_EQ(sound_log.s2_requests, 0);
  EXPECT_EQ(play.step_history, "");
  EXPECT_EQ(play.push_history, "");
  // The whole grid is compared with the snapshot taken before the passes, so any box or terrain
  // change made by a refused step shows up here.
  EXPECT_EQ(board_text(BOARD_COLS, BOARD_ROWS), board_before);
}

using MoveEngineTest = BoardTest;

// --- which held key wins -----------------------------------------------------

struct PriorityCase {
  const char* name;
  Board board;
  std::vector<int> keys;
  char letter;  // the step taken, '\0' for none
  int facing;   // the facing after the first pass
};

// The worker stands in the middle with floor on all four sides, so any single key can start a
// step.
const Board OPEN_ROOM = {
    "#####",
    "#   #",
    "# @ #",
    "#   #",
    "#####",
};

// Letters P, L, G and D stand for right, left, up and down. Vertical keys beat horizontal ones,
// opposite keys cancel, and a key into a wall drops out before the contest. A case with no step
// leaves facing at FACING_STANDING, except when the key faces an immovable box.
TEST_F(MoveEngineTest, HeldKeysPickOneDirectionOrNone) {
  const PriorityCase cases[] = {
      {"nothing held", OPEN_ROOM, {}, '\0', FACING_STANDING},
      {"right alone", OPEN_ROOM, {K_RIGHT}, 'P', FACING_RIGHT},
      {"left alone", OPEN_ROOM, {K_LEFT}, 'L', FACING_LEFT},
      {"up alone", OPEN_ROOM, {K_UP}, 'G', FACING_UP},
      {"down alone", OPEN_ROOM, {K_DOWN}, 'D', FACING_DOWN},
      {"left and right cancel", OPEN_ROOM, {K_LEFT, K_RIGHT}, '\0', FACING_STANDING},
      {"left and right cancel even with up", OPEN_ROOM, {K_LEFT, K_RIGHT, K_UP}, '\0', FACING_STANDING},
      {"up and down cancel even with right", OPEN_ROOM, {K_UP, K_DOWN, K_RIGHT}, '\0', FACING_STANDING},
      {"all four cancel", OPEN_ROOM, {K_UP, K_DOWN, K_LEFT, K_RIGHT}, '\0', FACING_STANDING},
      {"up beats right", OPEN_ROOM, {K_RIGHT, K_UP}, 'G', FACING_UP},
      {"up beats left", OPEN_ROOM, {K_UP, K_LEFT}, 'G', FACING_UP},
      {"down beats right", OPEN_ROOM, {K_DOWN, K_RIGHT}, 'D', FACING_DOWN},
      {"down beats left", OPEN_ROOM, {K_LEFT, K_DOWN}, 'D', FACING_DOWN},
      {"a key into a wall does not qualify", {"#####", "#@  #", "#####"}, {K_LEFT}, '\0', FACING_STANDING},
      {"up into a wall leaves right", {"#####", "#@  #", "#####"}, {K_RIGHT, K_UP}, 'P', FACING_RIGHT},
      {"down into a wall leaves left", {"####", "# @#", "####"}, {K_LEFT, K_DOWN}, 'L', FACING_LEFT},
      // Opposite keys cancel before walls are looked at.
      {"left and right cancel with right into a wall", {"####", "# @#", "####"}, {K_RIGHT, K_LEFT}, '\0',
       FACING_STANDING},
      {"down into a wall leaves right", {"####", "#@ #", "####"}, {K_DOWN, K_RIGHT}, 'P', FACING_RIGHT},
      // A stuck box above still wins the key contest: the worker only turns.
      {"up onto an immovable box blocks right as well",
       {"#####", "# $ #", "# @ #", "#   #", "#####"}, {K_RIGHT, K_UP}, '\0', FACING_UP},
      {"up free beats right onto a movable box",
       {"#######", "#     #", "# @$  #", "#######"}, {K_RIGHT, K_UP}, 'G', FACING_UP},
      {"walking onto a target", {"####", "#@.#", "####"}, {K_RIGHT}, 'P', FACING_RIGHT},
  };
  for (const PriorityCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Every case shares the fixture's global game and play state, so it is reset before each board
    // is laid out.
    clear_all();
    set_board(tc.board);
    const Board before = board_text(BOARD_COLS, BOARD_ROWS);
    const std::vector<int> objects_before = object_cells();
    const int x0 = game.player_x, y0 = game.player_y;
    hold_keys(tc.keys);

    // After one pass the step has begun and the worker has moved one pixel, d.dc or d.dr, not a
    // whole tile.
    run_pass();
    EXPECT_EQ(play.facing, tc.facing);
    if (!tc.letter) {
      expect_no_step(before, x0, y0);
      continue;
    }
    const Direction& d = direction(tc.letter);
    EXPECT_EQ(play.step_frame, 1);
    EXPECT_EQ(play.*d.flag, 1);
    EXPECT_EQ(raised_flags(), 1);
    EXPECT_EQ(play.pushing, 0);
    EXPECT_EQ(game.player_x, x0 + d.dc);
    EXPECT_EQ(game.player_y, y0 + d.dr);
    EXPECT_EQ(game.move_count, 0);
    EXPECT_EQ(sound_log.s1_requests + sound_log.s2_requests, 0);

    // With one pixel per pass, TILE pixels after STEP_PASSES passes holds only while the two
    // constants are equal.
    run_passes(STEP_PASSES - 1);
    EXPECT_EQ(game.player_x, x0 + TILE * d.dc);
    EXPECT_EQ(game.player_y, y0 + TILE * d.dr);
    EXPECT_EQ(play.step_history, std::string(1, tc.letter));
    // A plain step writes '-' to the push history so that both histories keep the same length.
    EXPECT_EQ(play.push_history, "-");
    // move_count stays 0 because only pushes are counted; the mixed-steps test ends with two
    // pushes and a count of 2.
    EXPECT_EQ(game.move_count, 0);
    // Plain steps leave every box where it was.
    EXPECT_EQ(object_cells(), objects_before);
  }
}

// --- pushes that are refused ----------------------------------------------------

struct RefusedCase {
  const char* name;
  Board board;
  // The grid cell at which the board's top-left character is placed; 0, 0 for boards with their
  // own wall ring.
  int left, top;
  int key;
  int facing;
};

TEST_F(MoveEngineTest, RefusedPushMovesCountsPlaysAndRecordsNothing) {
  const RefusedCase cases[] = {
      {"right, box against wall", {"#####", "#@$##", "#####"}, 0, 0, K_RIGHT, FACING_RIGHT},
      {"right, box against box", {"######", "#@$$ #", "######"}, 0, 0, K_RIGHT, FACING_RIGHT},
      {"left, box against wall", {"#####", "#$@ #", "#####"}, 0, 0, K_LEFT, FACING_LEFT},
      {"left, box against box on target", {"######", "#*$@ #", "######"}, 0, 0, K_LEFT, FACING_LEFT},
      {"up, box against box", {"###", "# #", "#$#", "#$#", "#@#", "###"}, 0, 0, K_UP, FACING_UP},
      {"down, box against wall", {"###", "#@#", "#$#", "###"}, 0, 0, K_DOWN, FACING_DOWN},
      // No wall ring: the cell past the box lies outside the grid.
      {"right, box on the last column", {"  @$"}, BOARD_COLS - 4, 5, K_RIGHT, FACING_RIGHT},
      {"up, box on the first row", {"$", "@", " "}, 4, 0, K_UP, FACING_UP},
      {"left, box on the first column", {"$@ "}, 0, 3, K_LEFT, FACING_LEFT},
      {"down, box on the last row", {" ", "@", "$"}, 7, BOARD_ROWS - 3, K_DOWN, FACING_DOWN},
  };
  for (const RefusedCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    clear_all();
    // The small board is drawn into the full grid starting at column left and row top.
    set_board(tc.board, tc.left, tc.top);
    const Board before = board_text(BOARD_COLS, BOARD_ROWS);
    const int x0 = game.player_x, y0 = game.player_y;
    hold_keys({tc.key});
    // Held long enough for two whole steps: it must stay refused every pass.
    for (int pass = 0; pass < 2 * STEP_PASSES; ++pass) {
      run_pass();
      // ASSERT stops the case at the first pass that starts a step, instead of piling up failures.
      ASSERT_EQ(play.step_frame, 0) << "pass " << pass;
    }
    // The worker still turns toward the refused key even though nothing moves.
    EXPECT_EQ(play.facing, tc.facing);
    expect_no_step(before, x0, y0);
  }
}

// --- pushes that go ahead ---------------------------------------------------------

struct PushCase {
  const char* name;
  Board board;
  int left, top;
  int key;
  char letter;
  int knocks;  // s2 requests: 1 when a wall or box stands behind the box's new place
  Board after;
};

TEST_F(MoveEngineTest, PushCountsAtOnceCarriesTheBoxAndLandsItInTheLastPass) {
  const PushCase cases[] = {
      {"right, floor behind", {"######", "#@$  #", "######"}, 0, 0, K_RIGHT, 'P', 0,
       {"######", "# @$ #", "######"}},
      {"right, wall behind", {"#####", "#@$ #", "#####"}, 0, 0, K_RIGHT, 'P', 1,
       {"#####", "# @$#", "#####"}},
      {"right, box behind", {"#######", "#@$ $ #", "#######"}, 0, 0, K_RIGHT, 'P', 1,
       {"#######", "# @$$ #", "#######"}},
      {"right, box onto a target", {"######", "#@$. #", "######"}, 0, 0, K_RIGHT, 'P', 0,
       {"######", "# @* #", "######"}},
      {"right, box off a target, worker onto it", {"######", "#@*  #", "######"}, 0, 0, K_RIGHT, 'P', 0,
       {"######", "# +$ #", "######"}},
      {"left, wall behind", {"#####", "# $@#", "#####"}, 0, 0, K_LEFT, 'L', 1,
       {"#####", "#$@ #", "#####"}},
      {"left, floor behind", {"######", "#  $@#", "######"}, 0, 0, K_LEFT, 'L', 0,
       {"######", "# $@ #", "######"}},
      {"up, floor behind", {"###", "# #", "# #", "#$#", "#@#", "###"}, 0, 0, K_UP, 'G', 0,
       {"###", "# #", "#$#", "#@#", "# #", "###"}},
      {"up, box behind", {"###", "#$#", "# #", "#$#", "#@#", "###"}, 0, 0, K_UP, 'G', 1,
       {"###", "#$#", "#$#", "#@#", "# #", "###"}},
      {"down, box behind", {"###", "#@#", "#$#", "# #", "#$#", "###"}, 0, 0, K_DOWN, 'D', 1,
       {"###", "# #", "#@#", "#$#", "#$#", "###"}},
      {"down, floor behind", {"###", "#@#", "#$#", "# #", "# #", "###"}, 0, 0, K_DOWN, 'D', 0,
       {"###", "# #", "#@#", "#$#", "# #", "###"}},
      // No wall ring: the box lands on the edge cell and the cell behind it is
      // off the grid, which knocks like a wall.
      {"right onto the last column", {"@$ "}, BOARD_COLS - 3, 6, K_RIGHT, 'P', 1, {" @$"}},
      {"up onto the first row", {" ", "$", "@"}, 9, 0, K_UP, 'G', 1, {"$", "@", " "}},
      {"left onto the first column", {" $@"}, 0, 9, K_LEFT, 'L', 1, {"$@ "}},
      {"down onto the last row", {"@", "$", " "}, 11, BOARD_ROWS - 3, K_DOWN, 'D', 1, {" ", "@", "$"}},
  };
  for (const PushCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    clear_all();
    set_board(tc.board, tc.left, tc.top);
    const Direction& d = direction(tc.letter);
    // Converts pixels to cells by taking away the board origin and dividing by TILE. For example,
    // a worker at BOARD_ORIGIN_X + 3 * TILE is in column 3.
    const int c0 = (game.player_x - BOARD_ORIGIN_X) / TILE, r0 = (game.player_y - BOARD_ORIGIN_Y) / TILE;
    const int x0 = game.player_x, y0 = game.player_y;
    const int boxes = box_count();
    hold_keys({tc.key});

    // First pass: counted, sounded, the box is lifted off the grid.
    run_pass();
    // Keys go up after the first pass, so everything below runs on the push alone.
    release_keys();
    EXPECT_EQ(play.step_frame, 1);
    EXPECT_EQ(play.pushing, 1);
    EXPECT_EQ(play.*d.flag, 1);
    EXPECT_EQ(play.facing, d.facing);
    EXPECT_EQ(game.move_count, 1);
    EXPECT_EQ(sound_log.s1_requests, 1);
    EXPECT_EQ(sound_log.s2_requests, tc.knocks);
    EXPECT_EQ(box_count(), boxes - 1);
    // The box's old cell is already empty in the first pass, because the box is carried off the
    // grid while the step moves.
    EXPECT_EQ(game.objects[c0 + d.dc][r0 + d.dr], OBJECT_NONE);
    EXPECT_EQ(play.step_history, "");
    EXPECT_EQ(play.push_history, "");

    // Second pass records the push under its own letter in both histories.
    run_pass();
    EXPECT_EQ(play.step_history, std::string(1, tc.letter));
    EXPECT_EQ(play.push_history, std::string(1, tc.letter));

    // The box stays off the grid until the step's last pass.
    for (int frame = 3; frame < STEP_PASSES; ++frame) {
      run_pass();
      ASSERT_EQ(play.step_frame, frame);
      ASSERT_EQ(box_count(), boxes - 1) << "frame " << frame;
      // The worker has gone frame pixels in the step's direction by frame number frame.
      ASSERT_EQ(game.player_x, x0 + frame * d.dc);
      ASSERT_EQ(game.player_y, y0 + frame * d.dr);
    }
    // The step's last pass puts the box back on its new cell and clears the step.
    run_pass();
    EXPECT_EQ(box_count(), boxes);
    EXPECT_EQ(play.step_frame, 0);
    EXPECT_EQ(play.pushing, 0);
    EXPECT_EQ(raised_flags(), 0);
    EXPECT_EQ(game.player_x, x0 + TILE * d.dc);
    EXPECT_EQ(game.player_y, y0 + TILE * d.dr);
    // Only a window the size of tc.after at the case's offset is compared, so the rest of the grid
    // is not checked here.
    EXPECT_EQ(board_text(static_cast<int>(tc.after[0].size()), static_cast<int>(tc.after.size()), tc.left, tc.top),
              tc.after);
    // Nothing more is counted or played while the push runs.
    EXPECT_EQ(game.move_count, 1);
    EXPECT_EQ(sound_log.s1_requests, 1);
    EXPECT_EQ(sound_log.s2_requests, tc.knocks);
  }
}

// With sound_muted set, a push still counts, lands and is recorded, but neither sound request is
// made.
TEST_F(MoveEngineTest, MutedPushStillCountsAndLandsButPlaysNothing) {
  set_board({"#####", "#@$ #", "#####"});
  game.sound_muted = 1;
  // take_step returns whether a step started, which the mixed-steps test compares with its
  // expected answer.
  ASSERT_TRUE(take_step({K_RIGHT}));
  EXPECT_EQ(game.move_count, 1);
  EXPECT_EQ(sound_log.s1_requests, 0);
  EXPECT_EQ(sound_log.s2_requests, 0);
  EXPECT_EQ(board_text(5, 3), (Board{"#####", "# @$#", "#####"}));
  EXPECT_EQ(play.push_history, "P");
}

// --- the step in time ---------------------------------------------------------------

TEST_F(MoveEngineTest, PlainStepMovesOnePixelPerPassAndRecordsInItsSecondPass) {
  set_board({"#####", "#@  #", "#####"});
  const int x0 = game.player_x, y0 = game.player_y;
  hold_keys({K_RIGHT});
  run_pass();
  // The key may go up at once: the step runs on its own.
  release_keys();
  EXPECT_EQ(play.step_history, "");
  EXPECT_EQ(play.push_history, "");
  // update_step is called directly, not through run_pass. The history written in frame 2 must
  // survive every later frame.
  for (int frame = 2; frame <= STEP_PASSES; ++frame) {
    update_step();
    ASSERT_EQ(play.step_frame, frame);
    ASSERT_EQ(game.player_x, x0 + frame);
    ASSERT_EQ(game.player_y, y0);
    ASSERT_EQ(play.step_history, "P") << "frame " << frame;
    ASSERT_EQ(play.push_history, "-") << "frame " << frame;
  }
  // Exactly on the next cell, and the step is over only after end_step.
  EXPECT_EQ(game.player_x, cell_x(2));
  EXPECT_EQ(game.player_y, cell_y(1));
  // The direction flag stays raised at frame STEP_PASSES; only end_step lowers it.
  EXPECT_EQ(play.moving_right, 1);
  end_step();
  EXPECT_EQ(play.step_frame, 0);
  EXPECT_EQ(raised_flags(), 0);
  // Nothing held: the worker stays put.
  run_passes(STEP_PASSES);
  EXPECT_EQ(game.player_x, cell_x(2));
  EXPECT_EQ(play.step_history, "P");
}

// The box starts in column 2, so three pushes take it to column 5 beside the wall in column 6.
// Only the third push knocks, and a fourth push is refused.
TEST_F(MoveEngineTest, HeldKeyChainsStepsWithoutAnIdlePass) {
  set_board({"#######", "#@$   #", "#######"});
  const int x0 = game.player_x;
  hold_keys({K_RIGHT});
  const int steps = 3;
  for (int pass = 1; pass <= steps * STEP_PASSES; ++pass) {
    run_pass();
    // A new step starts in the pass right after one ends, so the worker gains exactly one pixel on
    // every pass.
    ASSERT_EQ(game.player_x, x0 + pass) << "pass " << pass;
  }
  // Each push landed its box in time for the next one to find it.
  EXPECT_EQ(board_text(7, 3), (Board{"#######", "#   @$#", "#######"}));
  EXPECT_EQ(game.move_count, steps);
  EXPECT_EQ(play.step_history, "PPP");
  EXPECT_EQ(play.push_history, "PPP");
  EXPECT_EQ(sound_log.s1_requests, steps);
  EXPECT_EQ(sound_log.s2_requests, 1);  // the third push ends against the wall
  // The fourth push is against the wall: refused, the chain ends.
  run_passes(STEP_PASSES);
  EXPECT_EQ(game.player_x, x0 + steps * TILE);
  EXPECT_EQ(game.move_count, steps);
}

// Worker at column 1, row 2; boxes at columns 2 and 4 of row 2. The steps leave the first box at
// column 3, row 1, and the worker at column 2, row 2.
TEST_F(MoveEngineTest, HistoriesStayInStepAcrossMixedSteps) {
  set_board({
      "#######",
      "#     #",
      "#@$ $ #",
      "#   . #",
      "#######",
  });
  const struct {
    int key;
    bool started;
  } steps[] = {
      {K_RIGHT, true},   // push the first box to column 3
      {K_RIGHT, false},  // box against box: refused, not recorded
      {K_DOWN, true},    // plain
      {K_RIGHT, true},   // plain
      {K_UP, true},      // push the box up from row 2 to row 1
      {K_LEFT, true},    // plain
  };
  for (const auto& s : steps) {
    EXPECT_EQ(take_step({s.key}), s.started);
    // Both histories grow only when a step starts, so they stay the same length even after the
    // refused second step.
    EXPECT_EQ(play.step_history.size(), play.push_history.size());
  }
  EXPECT_EQ(play.step_history, "PDPGL");
  EXPECT_EQ(play.push_history, "P--G-");
  EXPECT_EQ(game.move_count, 2);
  EXPECT_EQ(board_text(7, 5), (Board{
                                  "#######",
                                  "#  $  #",
                                  "# @ $ #",
                                  "#   . #",
                                  "#######",
                              }));
}

// --- the edge of the grid ----------------------------------------------------------

TEST_F(MoveEngineTest, CellsOutsideTheGridReadAsWallWithoutBox) {
  // A grid full of boxes with no walls shows that any wall or emptiness read outside comes from
  // the bounds check, not from the board.
  const Board open(BOARD_ROWS, std::string(BOARD_COLS, '$'));
  set_board(open);
  const struct {
    int c, r;
  } outside[] = {{-1, 0}, {0, -1}, {BOARD_COLS, 0}, {0, BOARD_ROWS}, {-1, -1}, {BOARD_COLS, BOARD_ROWS}, {-3, 7}, {10, 17}};
  for (const auto& cell : outside) {
    SCOPED_TRACE(testing::Message() << "(" << cell.c << ", " << cell.r << ")");
    EXPECT_EQ(terrain_at(cell.c, cell.r), TERRAIN_WALL);
    EXPECT_FALSE(box_at(cell.c, cell.r));
    // Writes to cells outside the grid must be ignored: the full box count checked below would
    // drop if one landed inside.
    set_object_at(cell.c, cell.r, OBJECT_NONE);
  }
  EXPECT_EQ(box_count(), BOARD_COLS * BOARD_ROWS);
  // Cells inside the grid still read their own terrain, so the wall answer applies only outside.
  EXPECT_EQ(terrain_at(0, 0), TERRAIN_FLOOR);
  EXPECT_TRUE(box_at(BOARD_COLS - 1, BOARD_ROWS - 1));
}

// A blank grid with no wall ring, so the only thing stopping the worker is the grid's edge.
TEST_F(MoveEngineTest, WorkerOnTheEdgeCannotStepOffTheGrid) {
  const struct {
    const char* name;
    int c, r, key;
  } cases[] = {
      {"first column, left", 0, 5, K_LEFT},
      {"last column, right", BOARD_COLS - 1, 5, K_RIGHT},
      {"first row, up", 5, 0, K_UP},
      {"last row, down", 5, BOARD_ROWS - 1, K_DOWN},
      {"corner, up", 0, 0, K_UP},
      {"corner, down", BOARD_COLS - 1, BOARD_ROWS - 1, K_DOWN},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    clear_all();
    set_board(Board(BOARD_ROWS, std::string(BOARD_COLS, ' ')));
    // The blank board holds no worker, so the worker is placed by pixels on the chosen edge cell.
    game.player_x = cell_x(tc.c);
    game.player_y = cell_y(tc.r);
    const Board before = board_text(BOARD_COLS, BOARD_ROWS);
    hold_keys({tc.key});
    run_passes(STEP_PASSES);
    // Unlike a refused push, stepping off the grid does not even turn the worker, so the facing
    // stays standing.
    EXPECT_EQ(play.facing, FACING_STANDING);
    expect_no_step(before, cell_x(tc.c), cell_y(tc.r));
  }
}

}  // namespace

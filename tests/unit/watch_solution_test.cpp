// Watching a best solution: the replay takes each step as its key would,
// reaches the solved position of every shipped level from its proven
// solution, and stops quietly at a step the board does not allow; which
// keys stop the watch; the preview's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/certificate.h"
#include "core/game_paths.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/solution_replay.h"
#include "screens/level_select.h"
#include "screens/watch_solution.h"

namespace {

using namespace board_fixture;

using SolutionReplayTest = BoardTest;

// Runs the replay to its end as the watch does, ending each step after its
// last pass; returns the passes it took. Stops short of a runaway replay.
int replay_to_end(SolutionReplay& replay) {
  // The replay never ends a step by itself. Once a pass brings step_frame to STEP_PASSES, this
  // loop calls end_step, so the following replay_pass can start the next step. Without that call
  // the worker would stay mid-step and the replay would stall.
  int passes = 0;
  while (replay_pass(replay)) {
    if (play.step_frame == STEP_PASSES) end_step();
    // The cap allows STEP_PASSES passes for each step plus one spare step. For the nine steps of
    // ROOM_SOLUTION the loop reports a failure once passes exceeds 10 * STEP_PASSES.
    if (++passes > STEP_PASSES * (static_cast<int>(replay.steps.size()) + 1)) {
      ADD_FAILURE() << "the replay does not end";
      break;
    }
  }
  return passes;
}

// Counts the cells that hold a box on terrain other than a target, scanning the whole BOARD_COLS
// by BOARD_ROWS grid; each true comparison adds 1. Zero is what these tests take as solved.
int boxes_off_target() {
  int n = 0;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) n += box_at(c, r) && game.terrain[c][r] != TERRAIN_TARGET;
  return n;
}

// The solver's letters (u d l r, capitals push) as the histories' P L G D.
std::string history_letters(const std::string& path) {
  // Case is dropped, so a push and a plain step in the same direction give the same letter.
  // Whether a step pushes is settled by the board when the step is taken.
  std::string steps;
  for (char ch : path) {
    switch (ch) {
      case 'u': case 'U': steps += 'G'; break;
      case 'd': case 'D': steps += 'D'; break;
      case 'l': case 'L': steps += 'L'; break;
      case 'r': case 'R': steps += 'P'; break;
      // An unknown letter adds a test failure and is left out. The result is then shorter than the
      // path, so the pass count check fails as well.
      default: ADD_FAILURE() << "unknown letter " << ch;
    }
  }
  return steps;
}

// Only called with the letters of ROOM_SOLUTION, and direction_for_letter maps each of those to a
// direction.
int key_of(char letter) { return direction_for_letter(letter)->key; }

// Two boxes to push right onto their targets, the second after a walk
// around the first; its last push knocks against the wall.
const Board ROOM = {
    "########",
    "#      #",
    "#@$  . #",
    "#   $ .#",
    "########",
};
// Traced from the worker at (1,2): PPP pushes the first box from column 2 to its target at column
// 5. G, L, D, D lead the worker round to (3,3). PP then pushes the second box from (4,3) onto
// (6,3), against the wall. That makes nine steps with five pushes.
const std::string ROOM_SOLUTION = "PPPGLDDPP";

TEST_F(SolutionReplayTest, EveryShippedLevelEndsSolvedByItsProvenSolution) {
  const int level_count = level_count_of(level_file_path().c_str());
  // The level file path is relative, so this test only finds the shipped file when run from the
  // repository root.
  ASSERT_GT(level_count, 1) << "the shipped level file is read from the repository root";
  // Levels are checked from 1 up to but not including the count that level_count_of returns.
  for (int level = 1; level < level_count; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    clear_all();
    game.current_level = level;
    load_level_from(level_file_path().c_str());
    reset_play_state();
    const Certificate line = read_certificate(data_file(SOLUTION_FILE_NAME).c_str(), level);
    ASSERT_EQ(line.level, level) << "the shipped solution file has the level";
    // Makes sure each level starts unsolved, so the zero checked after the replay is something the
    // replay achieved.
    ASSERT_GT(boxes_off_target(), 0);

    // The certificate stores solver letters, and the replay takes history letters, so the path is
    // converted first.
    SolutionReplay replay{history_letters(line.path)};
    const int passes = replay_to_end(replay);
    EXPECT_FALSE(replay.broken);
    // Each step takes exactly STEP_PASSES passes with no idle pass between steps, so the total is
    // the path length times STEP_PASSES. Any pause between steps would change it.
    EXPECT_EQ(passes, STEP_PASSES * static_cast<int>(line.path.size()));
    EXPECT_EQ(boxes_off_target(), 0);
    // move_count counts pushes only (a plain walk leaves it at 0), so it must equal the
    // certificate's push count.
    EXPECT_EQ(game.move_count, line.pushes);
    EXPECT_EQ(play.step_history, replay.steps);
    EXPECT_EQ(play.step_frame, 0);
  }
}

// Each round reaches one state by holding keys and another by replaying, then compares the two;
// the rounds run with sound on and muted.
TEST_F(SolutionReplayTest, TakesEachStepAsItsKeyWould) {
  const std::string steps = ROOM_SOLUTION;
  for (int muted = 0; muted < 2; ++muted) {
    SCOPED_TRACE(muted ? "muted" : "sound on");
    clear_all();
    set_board(ROOM);
    game.sound_muted = muted;
    for (char letter : steps) ASSERT_TRUE(take_step({key_of(letter)})) << letter;
    const Board by_keys = board_text(8, 5);
    // Whole copies of the state are kept, because clear_all and the replay below overwrite game,
    // play and sound_log.
    const GameState keys_game = game;
    const PlayState keys_play = play;
    const SoundLog keys_sounds = sound_log;

    clear_all();
    set_board(ROOM);
    game.sound_muted = muted;
    SolutionReplay replay{steps};
    replay_to_end(replay);
    EXPECT_FALSE(replay.broken);
    EXPECT_EQ(board_text(8, 5), by_keys);
    EXPECT_EQ(game.player_x, keys_game.player_x);
    EXPECT_EQ(game.player_y, keys_game.player_y);
    EXPECT_EQ(game.move_count, keys_game.move_count);
    EXPECT_EQ(play.step_history, keys_play.step_history);
    EXPECT_EQ(play.push_history, keys_play.push_history);
    EXPECT_EQ(sound_log.s1_requests, keys_sounds.s1_requests);
    EXPECT_EQ(sound_log.s2_requests, keys_sounds.s2_requests);
    // ROOM_SOLUTION has five pushes, three on the first box and two on the second, and five s1
    // requests are expected with sound on. Muted, neither sound is requested at all.
    EXPECT_EQ(sound_log.s1_requests, muted ? 0 : 5);
    EXPECT_EQ(sound_log.s2_requests, muted ? 0 : 1);
    EXPECT_EQ(boxes_off_target(), 0);
  }
}

TEST_F(SolutionReplayTest, StopsQuietlyAtAStepTheBoardDoesNotAllow) {
  const struct {
    const char* name;
    std::string steps;
    std::size_t taken;  // steps done before the one that does not fit
  } cases[] = {
      {"into the wall at once", "L", 0},
      {"into the wall after a walk", "GL", 1},
      {"a box against the wall", "PPPPP", 4},
      {"a box against a box", "PPGPD", 4},
      {"a letter that is no step", "Px", 1},
      {"a history's push mark", "P-", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_all();
    set_board(ROOM);
    // The reference state comes from replaying only the first `taken` steps. Matching it shows the
    // refused step left no trace: no position, push count, history or sound changed.
    SolutionReplay before{c.steps.substr(0, c.taken)};
    replay_to_end(before);
    ASSERT_FALSE(before.broken);
    const Board board = board_text(8, 5);
    const int x = game.player_x, y = game.player_y, pushes = game.move_count;
    const std::string history = play.step_history;
    const SoundLog sounds = sound_log;

    clear_all();
    set_board(ROOM);
    SolutionReplay replay{c.steps};
    replay_to_end(replay);
    EXPECT_TRUE(replay.broken);
    // next stays on the index of the refused step. For "PPGPD" that index is 4: the final D would
    // push the box at (4,2) into the box at (4,3).
    EXPECT_EQ(replay.next, c.taken);
    // A broken replay must keep refusing later passes instead of retrying the same step.
    EXPECT_FALSE(replay_pass(replay)) << "a broken replay stays stopped";
    EXPECT_EQ(board_text(8, 5), board);
    EXPECT_EQ(game.player_x, x);
    EXPECT_EQ(game.player_y, y);
    EXPECT_EQ(game.move_count, pushes);
    EXPECT_EQ(play.step_history, history);
    EXPECT_EQ(sound_log.s1_requests, sounds.s1_requests);
    // step_frame 0 shows no step was left half started.
    EXPECT_EQ(play.step_frame, 0);
  }
}

TEST_F(SolutionReplayTest, AStepStartsOnlyWhileTheWorkerStands) {
  set_board(ROOM);
  const Direction& up = *direction_for_letter('G');
  // After one pass of a step up, the worker is between cells. A new step is then refused in any
  // direction, and the first step's direction flags stay as they were.
  ASSERT_TRUE(start_step_towards(up));
  advance_step();
  EXPECT_FALSE(start_step_towards(up));
  EXPECT_FALSE(start_step_towards(*direction_for_letter('P')));
  EXPECT_EQ(play.moving_up, 1);
  EXPECT_EQ(play.moving_right, 0);
}

// Only keys going down between the two states count, and modifiers, F11 and Alt+Enter are
// excluded. So the P that started the watch stops it only when it is pressed again.
TEST(WatchStopKey, AKeyGoingDownStopsButNotTheWindowsOwnOrAModifier) {
  const struct {
    const char* name;
    std::vector<int> before, now;
    bool stops;
  } cases[] = {
      {"nothing", {}, {}, false},
      {"the P that started it, still held", {ALLEGRO_KEY_P}, {ALLEGRO_KEY_P}, false},
      {"P let go", {ALLEGRO_KEY_P}, {}, false},
      {"P pressed again", {}, {ALLEGRO_KEY_P}, true},
      {"Escape", {}, {ALLEGRO_KEY_ESCAPE}, true},
      {"an arrow while P is held", {ALLEGRO_KEY_P}, {ALLEGRO_KEY_P, ALLEGRO_KEY_LEFT}, true},
      {"Space", {}, {ALLEGRO_KEY_SPACE}, true},
      {"Shift alone", {}, {ALLEGRO_KEY_LSHIFT}, false},
      {"a letter with Shift", {ALLEGRO_KEY_LSHIFT}, {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_A}, true},
      {"F11, fullscreen", {}, {ALLEGRO_KEY_F11}, false},
      {"Alt and Enter, fullscreen", {ALLEGRO_KEY_ALT}, {ALLEGRO_KEY_ALT, ALLEGRO_KEY_ENTER}, false},
      {"Enter", {}, {ALLEGRO_KEY_ENTER}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hold_keys(c.before);
    // The first state is copied before hold_keys overwrites game.keyboard_state with the second.
    const ALLEGRO_KEYBOARD_STATE before = game.keyboard_state;
    hold_keys(c.now);
    EXPECT_EQ(watch_stop_key(before, game.keyboard_state), c.stops);
  }
  // Releasing all keys keeps them from staying held for later tests.
  release_keys();
}

// "push" and "step" take the plural form unless the count is 1. The step count is the length of
// the record's step string, so 1000 G letters read as 1000 steps.
TEST(BestResultLine, PushesAndStepsOfTheRecordInEnglish) {
  const struct {
    LevelRecord record;
    const char* line;
  } cases[] = {
      {{6, "PPPPLLDPP"}, "Your best: 6 pushes, 9 steps   P: watch"},
      {{1, "P"}, "Your best: 1 push, 1 step   P: watch"},
      {{1, "GP"}, "Your best: 1 push, 2 steps   P: watch"},
      {{127, std::string(1000, 'G')}, "Your best: 127 pushes, 1000 steps   P: watch"},
  };
  for (const auto& c : cases) EXPECT_EQ(best_result_line(c.record), c.line);
}

}  // namespace

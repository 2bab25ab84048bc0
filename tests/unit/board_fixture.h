// Test helpers for the move engine, undo and the play loop: boards drawn as
// text, held keys, and play-loop passes without a display or audio.
#pragma once

#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/level_text.h"

namespace board_fixture {

// A board as text, one string per row.
using Board = std::vector<std::string>;

// Board text, one string per row:
//   '#' wall   ' ' floor   '.' target   '$' box   '*' box on target
//   '@' worker   '+' worker on target
// Cells that the text does not cover are wall. The characters are the level
// tool's notation (core/level_text.h).

// Clears the game, the play state and the sound log.
inline void clear_all() {
  game = GameState{};
  play = PlayState{};
  reset_play_state();
  sound_log = SoundLog{};
}

// Lays `rows` onto the grid with its first character at (left, top); every
// other cell is wall. The worker goes where '@' or '+' stands.
inline void set_board(const Board& rows, int left = 0, int top = 0) {
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      game.terrain[c][r] = TERRAIN_WALL;
      game.objects[c][r] = OBJECT_NONE;
    }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    for (int j = 0; j < static_cast<int>(rows[i].size()); ++j) {
      const int c = left + j, r = top + i;
      ASSERT_TRUE(c < BOARD_COLS && r < BOARD_ROWS) << "board text does not fit the grid";
      const char ch = rows[i][j];
      const bool on_target = ch == NOTE_TARGET || ch == NOTE_BOX_ON_TARGET || ch == NOTE_WORKER_ON_TARGET;
      game.terrain[c][r] = ch == NOTE_WALL ? TERRAIN_WALL : on_target ? TERRAIN_TARGET : TERRAIN_FLOOR;
      if (ch == NOTE_BOX || ch == NOTE_BOX_ON_TARGET) game.objects[c][r] = OBJECT_BOX;
      if (ch == NOTE_WORKER || ch == NOTE_WORKER_ON_TARGET) {
        game.player_x = cell_x(c);
        game.player_y = cell_y(r);
      }
    }
}

// The area (left, top, width, height) of the grid as board text; the worker is
// drawn only when he stands exactly on a cell.
inline Board board_text(int width, int height, int left = 0, int top = 0) {
  Board rows;
  for (int r = top; r < top + height; ++r) {
    std::string row;
    for (int c = left; c < left + width; ++c) {
      const bool worker = game.player_x == cell_x(c) && game.player_y == cell_y(r);
      const bool target = game.terrain[c][r] == TERRAIN_TARGET;
      const bool box = game.objects[c][r] == OBJECT_BOX;
      char ch = NOTE_FLOOR;
      if (game.terrain[c][r] == TERRAIN_WALL) ch = NOTE_WALL;
      else if (worker) ch = target ? NOTE_WORKER_ON_TARGET : NOTE_WORKER;
      else if (box) ch = target ? NOTE_BOX_ON_TARGET : NOTE_BOX;
      else if (target) ch = NOTE_TARGET;
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

// Every object code of the grid, column by column.
inline std::vector<int> object_cells() {
  std::vector<int> cells;
  for (auto& column : game.objects) cells.insert(cells.end(), std::begin(column), std::end(column));
  return cells;
}

inline int box_count() {
  int n = 0;
  for (auto& column : game.objects)
    for (int o : column) n += o == OBJECT_BOX;
  return n;
}

// Holds exactly `keys` in game.keyboard_state, as al_key_down reads it.
inline void hold_keys(const std::vector<int>& keys) {
  game.keyboard_state = ALLEGRO_KEYBOARD_STATE{};
  for (int key : keys)
    game.keyboard_state.__key_down__internal__[key / 32] |= 1u << (key % 32);
}

inline void release_keys() { hold_keys({}); }

// One pass of the play loop as far as the move engine is concerned.
inline void run_pass() {
  update_step();
  if (play.step_frame == STEP_PASSES) end_step();
}

inline void run_passes(int n) {
  for (int i = 0; i < n; ++i) run_pass();
}

// Holds `keys` for the pass that starts a step, then lets the step finish
// with no key down. Returns false when no step started.
inline bool take_step(const std::vector<int>& keys) {
  hold_keys(keys);
  run_pass();
  release_keys();
  if (play.step_frame == 0) return false;
  for (int i = 1; i < STEP_PASSES && play.step_frame != 0; ++i) run_pass();
  return true;
}

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { clear_all(); }
  void TearDown() override { clear_all(); }
};

}  // namespace board_fixture

// A level as 21 x 15 cell codes: the form the level file's records take and
// the one the notation reader places a level in, with the floods over it.
#pragma once

#include <array>

#include "core/game_state.h"
#include "core/level_file.h"
#include "core/solver.h"

// File codes 0..6; the terrain ones come from game_state.h.
constexpr int CODE_BOX = FILE_CODE_BOX;
constexpr int CODE_WORKER = FILE_CODE_START;
constexpr int CODE_MAX = FILE_CODE_START;
// In memory only: the level file has no code for a box or the worker that
// starts on a target, but the notation has.
constexpr int CODE_BOX_ON_TARGET = 7;
constexpr int CODE_WORKER_ON_TARGET = 8;

// The part of the board the window shows whole: the designed levels and their
// walls live here.
constexpr int VISIBLE_FIRST_COL = 1;
constexpr int VISIBLE_LAST_COL = 19;
constexpr int VISIBLE_FIRST_ROW = 1;
constexpr int VISIBLE_LAST_ROW = 13;
constexpr int VISIBLE_COLS = VISIBLE_LAST_COL - VISIBLE_FIRST_COL + 1;
constexpr int VISIBLE_ROWS = VISIBLE_LAST_ROW - VISIBLE_FIRST_ROW + 1;

struct Grid {
  std::array<std::array<int, BOARD_ROWS>, BOARD_COLS> code{};  // [column][row]
};

struct Cell {
  int col = -1;
  int row = -1;
};

// The scenery code for a cell outside the walls: a sparse diagonal scatter of
// code 1 on code 0, with the HUD row left plain.
int scenery_code(int col, int row);

// Non-wall cells reachable from `start` through non-wall cells, [column][row].
// Cells on the grid edge are reached too; the caller decides what that means.
std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> flood_from(const Grid& grid, Cell start);

// Non-wall cells reachable from the grid's edge without crossing a wall:
// what lies outside a level's walls.
std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> outside_of(const Grid& grid);

Cell find_worker(const Grid& grid);  // col -1 when there is none

// The worker's area of a grid as the solver sees it.
inline Puzzle puzzle_from_grid(const Grid& grid) { return puzzle_from_codes(grid.code); }

// A level as the file stores it: 21 x 15 file codes, and the record bytes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/level_file.h"
#include "core/solver.h"

// File codes 0..6; the terrain ones come from game_state.h.
constexpr int CODE_BOX = FILE_CODE_BOX;
constexpr int CODE_WORKER = FILE_CODE_START;
constexpr int CODE_MAX = FILE_CODE_START;

// The part of the board the window shows whole: a level and its walls live here.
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

// One record in the standard spacing, exactly LEVEL_RECORD_SIZE bytes.
std::string format_record(const Grid& grid);

// Reads level `level` (1-based) of a file with the game's loader.
// A record without a worker leaves `worker_found` false.
Grid load_grid(const std::string& path, int level, bool* worker_found = nullptr);

// Whole file or nothing: the bytes go to a temporary file beside `path`,
// which is then renamed over it. Throws std::runtime_error on failure.
void write_file_atomically(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);  // throws when unreadable

// Non-wall cells reachable from `start` through non-wall cells, [column][row].
// Cells on the grid edge are reached too; the caller decides what that means.
std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> flood_from(const Grid& grid, Cell start);

Cell find_worker(const Grid& grid);  // col -1 when there is none

// The worker's area of a grid as the solver sees it.
inline Puzzle puzzle_from_grid(const Grid& grid) { return puzzle_from_codes(grid.code); }

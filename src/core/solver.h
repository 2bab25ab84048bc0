// The push-optimal solver: A* over box placements with the worker's area normalised.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level_grid.h"

// A level as the solver sees it: only the worker's area exists; everything
// else is wall. Cells are numbered 0..cell_count-1 in row-major board order,
// so a smaller number means further up, then further left.
struct Puzzle {
  int cell_count = 0;
  std::vector<int> board_col;             // board column of each cell
  std::vector<int> board_row;             // board row of each cell
  std::vector<std::array<int, 4>> next;   // neighbour per direction (DIRECTION_*), -1 = wall
  std::vector<char> is_target;
  std::vector<int> boxes;                 // cells of the boxes at the start
  int worker = -1;                        // cell of the worker at the start
};

// Directions in the order of their letters "udlr".
constexpr int DIRECTION_UP = 0;
constexpr int DIRECTION_DOWN = 1;
constexpr int DIRECTION_LEFT = 2;
constexpr int DIRECTION_RIGHT = 3;
constexpr const char* DIRECTION_LETTERS = "udlr";
constexpr int MAX_BOXES = 15;

struct SolveLimits {
  std::uint64_t max_states = 40'000'000;  // give up beyond this many stored states
};

struct Solution {
  bool solved = false;
  bool gave_up = false;       // the state limit was hit before the search ended
  int pushes = 0;
  int moves = 0;              // pushes plus the shortest walks between them
  std::string path;           // u d l r walks, U D L R pushes
  std::uint64_t states = 0;   // distinct states stored
  double seconds = 0;
};

// The worker's area of a grid, flood-filled through every cell that is not a
// wall. Boxes and targets outside it are left out; `check` reports them.
Puzzle puzzle_from_grid(const Grid& grid);

// Finds a solution with the fewest pushes; among equal pushes any one.
Solution solve(const Puzzle& puzzle, const SolveLimits& limits = {});

// Cells from which no box can ever reach a target (1 = dead).
std::vector<char> dead_cells(const Puzzle& puzzle);
// Pushes from each cell to the nearest target, other boxes ignored; dead cells get a huge number.
std::vector<int> nearest_target_pushes(const Puzzle& puzzle);

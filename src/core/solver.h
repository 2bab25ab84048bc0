// The push-optimal solver: A* over box placements with the worker's area
// normalised. The level tool runs a search whole; the game's hint and the
// proof of a collection level's fewest pushes run theirs in slices, a few
// hundred expansions per play-loop pass.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"

// File codes per cell, [column][row]: terrain codes 0..4, 5 a box and 6 the
// worker, both on floor (level_file.h).
using CodeGrid = std::array<std::array<int, BOARD_ROWS>, BOARD_COLS>;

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
  // The bound is the plain sum of each box's pushes to its nearest target
  // instead of the matching: weaker, so the states it stores measure how much
  // a level hides from a simple search. Still optimal.
  bool plain_bound = false;
  // Room for max_states is made at the start, so that no expansion stops to
  // grow the tables (at a quarter of a million states a growth costs about
  // 10 ms): for a search run in slices that must stay short, with a cap of
  // its own. The room is reserved, not written: its pages are taken as the
  // search reaches them.
  bool room_first = false;
};

struct Solution {
  bool solved = false;
  bool gave_up = false;       // the state limit was hit before the search ended
  bool unsupported = false;   // no worker, no boxes, box and target counts differ, more than
                              // MAX_BOXES boxes or 255 cells and more: nothing was searched
  int pushes = 0;
  int moves = 0;              // pushes plus the shortest walks between them
  std::string path;           // u d l r walks, U D L R pushes
  int first_box = -1;         // cell of the box the first push moves; -1 without a push
  int first_direction = -1;   // DIRECTION_* of that push
  std::uint64_t states = 0;   // distinct states stored
  double seconds = 0;         // time spent searching, summed over the slices
};

// The worker's area of a code grid, flood-filled through every cell that is
// not a wall. Boxes and targets outside it are left out.
Puzzle puzzle_from_codes(const CodeGrid& codes);

// Finds a solution with the fewest pushes; among equal pushes any one.
Solution solve(const Puzzle& puzzle, const SolveLimits& limits = {});

// A search that can stop after any number of expansions and go on later.
struct SolveSearch;
struct SolveSearchDeleter {
  void operator()(SolveSearch* search) const;
};
struct SolveRun {
  std::unique_ptr<SolveSearch, SolveSearchDeleter> search;  // null once finished or stopped
  Solution solution;  // the outcome, complete once solve_continue returned true
};

// Begins a search of `puzzle` (copied). A start that is already lost (a box
// on a dead cell or frozen off a target) finishes here, as do unsupported puzzles.
void solve_start(SolveRun& run, const Puzzle& puzzle, const SolveLimits& limits = {});
// Expands at most `expansions` more states. Returns true once the search has
// finished (solved, proven unsolvable, or given up at the state limit); the
// search's memory is then released and run.solution holds the outcome.
bool solve_continue(SolveRun& run, std::uint64_t expansions);
// Drops a search in progress and its memory; run.solution is left as it was.
void solve_stop(SolveRun& run);

// Cells from which no box can ever reach a target (1 = dead).
std::vector<char> dead_cells(const Puzzle& puzzle);
// Pushes from each cell to the nearest target, other boxes ignored; dead cells get a huge number.
std::vector<int> nearest_target_pushes(const Puzzle& puzzle);

// The boxes (1 in `box_at`, per cell) that stand frozen: held on both axes by
// walls, frozen boxes or dead cells on both sides, so they never move again.
// `dead` comes from dead_cells. One entry per cell, 1 = a frozen box.
std::vector<char> frozen_boxes(const Puzzle& puzzle, const std::vector<char>& dead,
                               const std::vector<char>& box_at);

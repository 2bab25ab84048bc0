// The play aids' state: the level's dead squares, the stuck-crate marks and
// the hint. Set up by reset_aids after every level load; lives as long as
// the play loop. How the play screen asks for them is its own business
// (screens/aid_controls).
#pragma once

#include <vector>

#include "core/game_state.h"
#include "core/solver.h"

// hint_status values.
constexpr int HINT_NONE = 0;        // nothing asked for, or taken down again
constexpr int HINT_SEARCHING = 1;   // a search runs, a slice per play-loop pass
constexpr int HINT_FOUND = 2;       // hint_col, hint_row and hint_direction hold the next push
constexpr int HINT_UNSOLVABLE = 3;  // proven: no solution from the position searched
constexpr int HINT_NOT_FOUND = 4;   // the search gave up at its state cap, or the level is beyond the solver

struct AidState {
  // --- the level's area and its dead squares, set by reset_aids ---
  Puzzle area;             // the worker's area of the level as the solver sees it (boxes as loaded)
  std::vector<char> dead;  // per area cell: 1 where no push can ever bring a box onto a target
  int area_cell[BOARD_COLS][BOARD_ROWS];  // area cell of each board cell; -1 outside the area

  // --- stuck crates, refreshed while the worker stands ---
  int stuck[BOARD_COLS][BOARD_ROWS];  // 1 where a box off target can never reach a target again

  // --- the hint ---
  int hint_status;     // HINT_*
  int hint_col;        // column of the box the hinted push moves; 0..20 while HINT_FOUND
  int hint_row;        // its row; 0..14 while HINT_FOUND
  int hint_direction;  // index into DIRECTIONS of the hinted push; 0..3 while HINT_FOUND
  SolveRun hint_run;   // the search while HINT_SEARCHING; empty otherwise
};

// The one instance, used by the play loop.
extern AidState aids;

// Works out the level's area and dead squares from the grids and the worker's
// cell, clears the marks and drops any hint. Called by reset_play_state
// after every level load.
void reset_aids();

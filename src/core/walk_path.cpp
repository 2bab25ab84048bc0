// Breadth-first search over the grids for the click walk.
#include "core/walk_path.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/move_engine.h"

namespace {

// Direction indices are never negative, so -1 can mark a cell the search has not reached yet.
constexpr int NOT_REACHED = -1;

bool free_cell(int c, int r) { return terrain_at(c, r) <= TERRAIN_TARGET && !box_at(c, r); }

}  // namespace

bool walk_path(int from_col, int from_row, int to_col, int to_row, std::string* letters) {
  letters->clear();
  if (!free_cell(to_col, to_row) || terrain_at(from_col, from_row) > TERRAIN_TARGET) return false;

  // came_by[c][r]: index into DIRECTIONS of the step that first reached the cell.
  int came_by[BOARD_COLS][BOARD_ROWS];
  for (auto& column : came_by) std::fill(std::begin(column), std::end(column), NOT_REACHED);
  // Each cell is queued at most once, when it is first marked in came_by, so a queue the size of
  // the board never overflows.
  int queue[BOARD_COLS * BOARD_ROWS][2];
  int head = 0, tail = 0;
  queue[tail][0] = from_col, queue[tail][1] = from_row, ++tail;
  // The start holds index 0 only to mark it as reached; the walk-back below stops at the start
  // before it would read that entry.
  came_by[from_col][from_row] = 0;
  // The search ends as soon as the goal is marked, since breadth-first order reaches each cell
  // first by a shortest walk.
  while (head < tail && came_by[to_col][to_row] == NOT_REACHED) {
    const int c = queue[head][0], r = queue[head][1];
    ++head;
    for (int k = 0; k < static_cast<int>(std::size(DIRECTIONS)); ++k) {
      const int nc = c + DIRECTIONS[k].dc, nr = r + DIRECTIONS[k].dr;
      if (!free_cell(nc, nr) || came_by[nc][nr] != NOT_REACHED) continue;
      came_by[nc][nr] = k;
      queue[tail][0] = nc, queue[tail][1] = nr, ++tail;
    }
  }
  if (came_by[to_col][to_row] == NOT_REACHED) return false;

  // Steps back from the goal against each recorded direction, so the letters come out goal-first
  // and are reversed after.
  for (int c = to_col, r = to_row; c != from_col || r != from_row;) {
    const Direction& d = DIRECTIONS[came_by[c][r]];
    *letters += d.letter;
    c -= d.dc;
    r -= d.dr;
  }
  std::reverse(letters->begin(), letters->end());
  return true;
}

// Dead squares of the loaded level and the stuck marks of the boxes on it.
#include "core/deadlock.h"

#include <algorithm>
#include <vector>

#include "core/aid_state.h"
#include "core/game_state.h"
#include "core/level_key.h"
#include "core/move_engine.h"
#include "core/solver.h"

namespace {

// -1 both off the grid and for cells outside the worker's area, since area_cell holds -1 there.
int area_cell_at(int c, int r) {
  const bool inside = c >= 0 && c < BOARD_COLS && r >= 0 && r < BOARD_ROWS;
  return inside ? aids.area_cell[c][r] : -1;
}

}  // namespace

void prepare_dead_squares() {
  aids.area = area_in_grids();
  // Reset to -1 first so entries left from the previous level's area do not survive into this one.
  for (auto& column : aids.area_cell) std::fill(std::begin(column), std::end(column), -1);
  // The inverse of the area's board_col and board_row: board cell to area index.
  for (int i = 0; i < aids.area.cell_count; ++i) aids.area_cell[aids.area.board_col[i]][aids.area.board_row[i]] = i;
  aids.dead = dead_cells(aids.area);
}

bool dead_square(int c, int r) {
  const int i = area_cell_at(c, r);
  return i >= 0 && aids.dead[i];
}

void refresh_stuck_marks() {
  // Cleared first because the loop below only ever sets marks.
  for (auto& column : aids.stuck) std::fill(std::begin(column), std::end(column), 0);
  const Puzzle& area = aids.area;
  std::vector<char> box_here(area.cell_count, 0);
  // Only boxes on cells of the worker's area are seen; a box elsewhere is not counted.
  for (int i = 0; i < area.cell_count; ++i) box_here[i] = box_at(area.board_col[i], area.board_row[i]);
  const std::vector<char> frozen = frozen_boxes(area, aids.dead, box_here);
  // A box on a target is never marked, even when it is frozen or its square is dead.
  for (int i = 0; i < area.cell_count; ++i)
    if (box_here[i] && !area.is_target[i] && (aids.dead[i] || frozen[i]))
      aids.stuck[area.board_col[i]][area.board_row[i]] = 1;
}

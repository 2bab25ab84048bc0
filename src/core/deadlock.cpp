// Dead squares of the loaded level and the stuck marks of the boxes on it.
#include "core/deadlock.h"

#include <algorithm>
#include <vector>

#include "core/aid_state.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/solver.h"

namespace {

int area_cell_at(int c, int r) {
  const bool inside = c >= 0 && c < BOARD_COLS && r >= 0 && r < BOARD_ROWS;
  return inside ? aids.area_cell[c][r] : -1;
}

}  // namespace

void prepare_dead_squares() {
  CodeGrid codes;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) codes[c][r] = game.terrain[c][r];
  const int wc = worker_column(), wr = worker_row();
  const bool worker_inside = terrain_at(wc, wr) != TERRAIN_WALL;
  if (worker_inside) codes[wc][wr] = FILE_CODE_START;

  aids.area = puzzle_from_codes(codes);
  for (auto& column : aids.area_cell) std::fill(std::begin(column), std::end(column), -1);
  for (int i = 0; i < aids.area.cell_count; ++i) {
    const int c = aids.area.board_col[i], r = aids.area.board_row[i];
    aids.area_cell[c][r] = i;
    // The worker's code hides what lies under him; the boxes lie in the other grid.
    aids.area.is_target[i] = game.terrain[c][r] == TERRAIN_TARGET;
    if (box_at(c, r)) aids.area.boxes.push_back(i);
  }
  aids.dead = dead_cells(aids.area);
}

bool dead_square(int c, int r) {
  const int i = area_cell_at(c, r);
  return i >= 0 && aids.dead[i];
}

void refresh_stuck_marks() {
  for (auto& column : aids.stuck) std::fill(std::begin(column), std::end(column), 0);
  const Puzzle& area = aids.area;
  std::vector<char> box_here(area.cell_count, 0);
  for (int i = 0; i < area.cell_count; ++i) box_here[i] = box_at(area.board_col[i], area.board_row[i]);
  const std::vector<char> frozen = frozen_boxes(area, aids.dead, box_here);
  for (int i = 0; i < area.cell_count; ++i)
    if (box_here[i] && !area.is_target[i] && (aids.dead[i] || frozen[i]))
      aids.stuck[area.board_col[i]][area.board_row[i]] = 1;
}

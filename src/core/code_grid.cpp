// Scenery and the floods over a grid of cell codes.
#include "core/code_grid.h"

#include <vector>

// Row 0 is always plain. Elsewhere, for example, (3, 1) gives 3*3 + 5*1 = 14, which divides by 7,
// so it gets TERRAIN_PLAIN_1; (4, 1) gives 17 and stays TERRAIN_PLAIN_0.
int scenery_code(int col, int row) {
  if (row == 0) return TERRAIN_PLAIN_0;
  return (3 * col + 5 * row) % 7 == 0 ? TERRAIN_PLAIN_1 : TERRAIN_PLAIN_0;
}

// A depth-first flood with an explicit stack. A start off the grid or on a wall gives an all-zero
// result.
std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> flood_from(const Grid& grid, Cell start) {
  std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> seen{};
  if (start.col < 0 || start.col >= BOARD_COLS || start.row < 0 || start.row >= BOARD_ROWS) return seen;
  if (grid.code[start.col][start.row] == TERRAIN_WALL) return seen;
  std::vector<Cell> stack{start};
  // Cells are marked when pushed, not when popped, so each cell enters the stack at most once.
  seen[start.col][start.row] = 1;
  while (!stack.empty()) {
    const Cell at = stack.back();
    stack.pop_back();
    const Cell around[4] = {{at.col, at.row - 1}, {at.col, at.row + 1}, {at.col - 1, at.row}, {at.col + 1, at.row}};
    for (const Cell& n : around) {
      if (n.col < 0 || n.col >= BOARD_COLS || n.row < 0 || n.row >= BOARD_ROWS) continue;
      if (seen[n.col][n.row] || grid.code[n.col][n.row] == TERRAIN_WALL) continue;
      seen[n.col][n.row] = 1;
      stack.push_back(n);
    }
  }
  return seen;
}

// Floods from each non-wall edge cell and ORs the results together.
std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> outside_of(const Grid& grid) {
  std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> outside{};
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      const bool edge = c == 0 || r == 0 || c == BOARD_COLS - 1 || r == BOARD_ROWS - 1;
      // Edge cells already marked are skipped, so a region touching the edge in many places is
      // flooded once.
      if (!edge || outside[c][r] || grid.code[c][r] == TERRAIN_WALL) continue;
      const auto reached = flood_from(grid, {c, r});
      for (int cc = 0; cc < BOARD_COLS; ++cc)
        for (int rr = 0; rr < BOARD_ROWS; ++rr) outside[cc][rr] |= reached[cc][rr];
    }
  return outside;
}

// Scans row by row, so with several workers the topmost one is returned, and the leftmost of
// those.
Cell find_worker(const Grid& grid) {
  for (int r = 0; r < BOARD_ROWS; ++r)
    for (int c = 0; c < BOARD_COLS; ++c)
      if (grid.code[c][r] == CODE_WORKER || grid.code[c][r] == CODE_WORKER_ON_TARGET) return {c, r};
  return {};
}

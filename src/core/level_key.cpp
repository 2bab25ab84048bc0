// The level key behind the kept best results, and the area it is taken from.
#include "core/level_key.h"

#include "core/game_state.h"
#include "core/level_file.h"
#include "core/move_engine.h"

namespace {

struct Fnv1a {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  void add(int value) {
    // Four bytes, low first, so the key is the same on any machine.
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= static_cast<std::uint64_t>((static_cast<unsigned>(value) >> shift) & 0xffu);
      hash *= 0x100000001b3ull;
    }
  }
};

}  // namespace

Puzzle area_in_grids() {
  CodeGrid codes;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) codes[c][r] = game.terrain[c][r];
  const int wc = worker_column(), wr = worker_row();
  const bool worker_inside = terrain_at(wc, wr) != TERRAIN_WALL;
  if (worker_inside) codes[wc][wr] = FILE_CODE_START;

  Puzzle area = puzzle_from_codes(codes);
  area.boxes.clear();
  for (int i = 0; i < area.cell_count; ++i) {
    const int c = area.board_col[i], r = area.board_row[i];
    // The worker's code hides what lies under him; the boxes lie in the other grid.
    area.is_target[i] = game.terrain[c][r] == TERRAIN_TARGET;
    if (box_at(c, r)) area.boxes.push_back(i);
  }
  return area;
}

std::uint64_t level_key(const Puzzle& area) {
  Fnv1a fnv;
  fnv.add(area.cell_count);
  for (int i = 0; i < area.cell_count; ++i) {
    fnv.add(area.board_col[i]);
    fnv.add(area.board_row[i]);
    fnv.add(area.is_target[i]);
  }
  fnv.add(static_cast<int>(area.boxes.size()));
  for (int box : area.boxes) fnv.add(box);
  fnv.add(area.worker);
  return fnv.hash;
}

std::uint64_t loaded_level_key() { return level_key(area_in_grids()); }

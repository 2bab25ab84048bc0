// The shipped set's criteria over the figures `check` gathers per level.
#include "level_criteria.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The floor cells of a level relative to the top-left corner of its area.
std::set<std::pair<int, int>> floor_shape(const Grid& grid) {
  // The area is the flood from the worker's cell. A grid without a worker (negative column) gives
  // an empty shape, which shared_floor scores as nothing in common.
  const Cell worker = find_worker(grid);
  std::set<std::pair<int, int>> cells;
  if (worker.col < 0) return cells;
  const auto area = flood_from(grid, worker);
  // Two passes: the first finds the least column and least row the area touches, the second shifts
  // every cell by them. Levels placed at different board offsets then compare cell for cell; for
  // example, cells (12,4) and (13,5) become (0,0) and (1,1).
  int left = BOARD_COLS, top = BOARD_ROWS;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (area[c][r]) left = std::min(left, c), top = std::min(top, r);
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (area[c][r]) cells.insert({c - left, r - top});
  return cells;
}

std::string level_name(int level) { return "level " + std::to_string(level) + ": "; }

}  // namespace

// Common cells over the cells of either shape, intersection over union. Example: shapes of 40 and
// 50 cells with 36 in common give 36 / (40 + 50 − 36) = 36/54 ≈ 0.67.
double shared_floor(const Grid& a, const Grid& b) {
  const auto first = floor_shape(a), second = floor_shape(b);
  std::size_t common = 0;
  for (const auto& cell : first) common += second.count(cell);
  const std::size_t either = first.size() + second.size() - common;
  if (first.empty() || second.empty()) return 0;  // nothing to compare
  return static_cast<double>(common) / static_cast<double>(either);
}

// One pass in level order carries the longest optimum so far, the count of long closing levels and
// the previous level for the shape check. So each criterion looks only at levels before the
// current one.
std::vector<std::string> criteria_faults(const std::vector<LevelFigures>& levels) {
  std::vector<std::string> faults;
  int longest_before = 0;
  int long_closing = 0;
  const LevelFigures* previous = nullptr;
  for (const LevelFigures& f : levels) {
    const std::string name = level_name(f.level);
    // An unsolved level gets this one fault and skips every other check. It still becomes
    // `previous`, so the next level's shape is compared with it, while longest_before stays
    // unchanged.
    if (f.pushes < 0) {
      faults.push_back(name + "no proven optimum");
      previous = &f;
      continue;
    }
    if (f.level <= TEACHING_LAST_LEVEL && f.pushes > TEACHING_MOST_PUSHES)
      faults.push_back(name + "a teaching level needs at most " + std::to_string(TEACHING_MOST_PUSHES) +
                       " pushes, not " + std::to_string(f.pushes));
    if (f.level >= MIDDLE_FIRST_LEVEL && f.level < CLOSING_FIRST_LEVEL && f.pushes < MIDDLE_FEWEST_PUSHES)
      faults.push_back(name + "levels " + std::to_string(MIDDLE_FIRST_LEVEL) + " to " +
                       std::to_string(CLOSING_FIRST_LEVEL - 1) + " need at least " +
                       std::to_string(MIDDLE_FEWEST_PUSHES) + " pushes, not " + std::to_string(f.pushes));
    if (f.level >= CLOSING_FIRST_LEVEL) {
      if (f.pushes < CLOSING_FEWEST_PUSHES)
        faults.push_back(name + "a closing level needs at least " + std::to_string(CLOSING_FEWEST_PUSHES) +
                         " pushes, not " + std::to_string(f.pushes));
      if (f.pushes >= CLOSING_LONG_PUSHES) ++long_closing;
      if (f.plain_states < CLOSING_FEWEST_PLAIN_STATES)
        faults.push_back(name + "a closing level needs at least " + std::to_string(CLOSING_FEWEST_PLAIN_STATES) +
                         " states searched with the plain bound, not " + std::to_string(f.plain_states));
    }
    // The allowed dip is the larger of a fixed floor and a share of the longest optimum so far.
    // Example: longest 60 gives max(3, 6) = 6, so 53 pushes is a fault and 54 passes; longest 20
    // gives max(3, 2) = 3.
    const int dip = std::max(DIP_FEWEST_PUSHES, static_cast<int>(longest_before * DIP_SHARE));
    if (f.pushes < longest_before - dip)
      faults.push_back(name + "the optimum must rise with the level number: " + std::to_string(f.pushes) +
                       " pushes after " + std::to_string(longest_before) + " (a dip of at most " +
                       std::to_string(dip) + ")");
    // Updated only after the dip check, so a level is never measured against itself.
    longest_before = std::max(longest_before, f.pushes);
    if (previous) {
      const double shared = shared_floor(previous->grid, f.grid);
      if (shared >= NEIGHBOUR_MOST_SHARED_FLOOR)
        faults.push_back(name + "its shape repeats level " + std::to_string(previous->level) + "'s (" +
                         std::to_string(static_cast<int>(shared * 100)) + "% of the floor in common)");
    }
    previous = &f;
  }
  // The long-closing count is judged only when the last entry reaches the closing stretch. A list
  // that ends earlier has no closing stretch to count.
  const bool closing_present = !levels.empty() && levels.back().level >= CLOSING_FIRST_LEVEL;
  if (closing_present && long_closing < CLOSING_LONG_LEVELS)
    faults.push_back("levels " + std::to_string(CLOSING_FIRST_LEVEL) + " to " + std::to_string(levels.back().level) +
                     ": at least " + std::to_string(CLOSING_LONG_LEVELS) + " need " +
                     std::to_string(CLOSING_LONG_PUSHES) + " pushes or more, " + std::to_string(long_closing) +
                     " do");
  return faults;
}

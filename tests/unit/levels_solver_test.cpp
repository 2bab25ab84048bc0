// The solver: optimal push counts on levels whose answer is known by hand,
// solutions that really solve, unsolvable levels, dead cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cctype>
#include <cstring>

#include "levels_test_support.h"
#include "core/level_file.h"
#include "core/solver.h"

namespace {

using levels_test::puzzle_of;

// Plays `path` on the puzzle; returns the pushes made, or -1 on an illegal
// step. `solved` tells whether every box ends on a target.
int replay(const Puzzle& puzzle, const std::string& path, bool* solved) {
  std::vector<char> box_at(puzzle.cell_count, 0);
  for (int b : puzzle.boxes) box_at[b] = 1;
  int worker = puzzle.worker;
  int pushes = 0;
  for (char letter : path) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const char* found = std::strchr(DIRECTION_LETTERS, lower);
    if (!found || lower == '\0') return -1;
    const int d = static_cast<int>(found - DIRECTION_LETTERS);
    const int to = puzzle.next[worker][d];
    if (to < 0) return -1;
    const bool push = letter != lower;
    if (push != static_cast<bool>(box_at[to])) return -1;  // capitals exactly when a box moves
    if (push) {
      const int beyond = puzzle.next[to][d];
      if (beyond < 0 || box_at[beyond]) return -1;
      box_at[to] = 0;
      box_at[beyond] = 1;
      ++pushes;
    }
    worker = to;
  }
  *solved = true;
  for (int c = 0; c < puzzle.cell_count; ++c)
    if (box_at[c] && !puzzle.is_target[c]) *solved = false;
  return pushes;
}

struct KnownLevel {
  const char* name;
  const char* text;
  int pushes;  // the optimum, worked out by hand
  int moves;   // the walk of the optimum where it is forced, else -1
};

// Each optimum is forced by the layout: the comments say why.
const KnownLevel KNOWN_LEVELS[] = {
    {"one_push", "#####\n#@$.#\n#####\n", 1, 1},
    {"walk_first", "######\n#@ $.#\n######\n", 1, 2},
    // Box 1 goes four right, box 2 two right: the distances add up to six.
    {"first_push", "########\n#      #\n#@$   .#\n#   $ .#\n#      #\n########\n", 6, 9},
    // Three right and one down, in either order: no fewer pushes will do.
    {"turn_once",
     "#######\n"
     "#     #\n"
     "#@$   #\n"
     "#    .#\n"
     "#######\n",
     4, -1},
    // Crossing targets: either matching of boxes to targets costs seven.
    {"two_boxes",
     "########\n"
     "#      #\n"
     "#@$ $ .#\n"
     "#     .#\n"
     "########\n",
     7, -1},
};

class KnownOptimum : public ::testing::TestWithParam<KnownLevel> {};

TEST_P(KnownOptimum, FindsTheFewestPushesAndAPathThatSolves) {
  const KnownLevel& known = GetParam();
  const Puzzle puzzle = puzzle_of(known.text);
  const Solution solution = solve(puzzle);
  ASSERT_TRUE(solution.solved);
  EXPECT_FALSE(solution.gave_up);
  EXPECT_EQ(solution.pushes, known.pushes);
  if (known.moves >= 0) {
    EXPECT_EQ(solution.moves, known.moves);
  }
  EXPECT_EQ(solution.moves, static_cast<int>(solution.path.size()));
  bool solved = false;
  EXPECT_EQ(replay(puzzle, solution.path, &solved), known.pushes) << solution.path;
  EXPECT_TRUE(solved) << solution.path;
}

INSTANTIATE_TEST_SUITE_P(Levels, KnownOptimum, ::testing::ValuesIn(KNOWN_LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

struct Unsolvable {
  const char* name;
  const char* text;
};

const Unsolvable UNSOLVABLE_LEVELS[] = {
    // Corner: the box can never leave it.
    {"box_in_corner", "#####\n#@ $#\n#.  #\n#####\n"},
    // Two boxes side by side under the top wall hold each other; the targets
    // on that wall keep the cells themselves from being dead.
    {"frozen_pair", "#######\n#.$$. #\n#   @ #\n#######\n"},
    // A box on a wall run without a target can only slide along it.
    {"box_on_dead_wall_run", "######\n#@$ ##\n#   .#\n######\n"},
    // In a one-cell corridor the near box runs into the far one: no cell is
    // dead and nothing is frozen at the start, so only the search can tell.
    {"boxes_in_a_corridor", "#########\n#@ $ $..#\n#########\n"},
};

class UnsolvableLevel : public ::testing::TestWithParam<Unsolvable> {};

TEST_P(UnsolvableLevel, IsReportedUnsolvableNotGivenUp) {
  const Solution solution = solve(puzzle_of(GetParam().text));
  EXPECT_FALSE(solution.solved);
  EXPECT_FALSE(solution.gave_up);
  EXPECT_TRUE(solution.path.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, UnsolvableLevel, ::testing::ValuesIn(UNSOLVABLE_LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolverLimits, GivesUpWhenTheStateLimitIsReached) {
  const Puzzle puzzle = puzzle_of("########\n#      #\n#@$   .#\n#   $ .#\n#      #\n########\n");
  const Solution solution = solve(puzzle, SolveLimits{2});
  EXPECT_FALSE(solution.solved);
  EXPECT_TRUE(solution.gave_up);
}

TEST(DeadCells, CornersAndWallRunsWithoutTargetsAreDeadTargetsNever) {
  //  #######
  //  #@    #     row 1 runs along the top wall with no target: all dead
  //  # $.  #
  //  #     #     row 3 runs along the bottom wall: dead too
  //  #######
  const Puzzle puzzle = puzzle_of("#######\n#@    #\n# $.  #\n#     #\n#######\n");
  const std::vector<char> dead = dead_cells(puzzle);
  const int top = puzzle.board_row[0];
  const int left = puzzle.board_col[0];
  for (int c = 0; c < puzzle.cell_count; ++c) {
    const int row = puzzle.board_row[c] - top;
    const int col = puzzle.board_col[c] - left;
    const bool expected_dead = row != 1 || col == 0 || col == 4;
    EXPECT_EQ(static_cast<bool>(dead[c]), expected_dead) << "column " << col << ", row " << row;
    if (puzzle.is_target[c]) {
      EXPECT_FALSE(dead[c]);
    }
  }
}

TEST(SolverInput, RejectsLevelsItCannotHold) {
  Puzzle puzzle = puzzle_of("#####\n#@$.#\n#####\n");
  puzzle.boxes.clear();  // no boxes, one target
  EXPECT_FALSE(solve(puzzle).solved);
}

// Breadth-first search on pushes with nothing pruned: slow, but plainly right.
// States are the sorted boxes plus the smallest cell of the worker's area.
int fewest_pushes_by_breadth_first(const Puzzle& puzzle) {
  using State = std::vector<int>;
  auto area_of = [&](const std::vector<char>& box_at, int from) {
    std::vector<char> seen(puzzle.cell_count, 0);
    std::vector<int> queue{from};
    seen[from] = 1;
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (int d = 0; d < 4; ++d) {
        const int n = puzzle.next[queue[i]][d];
        if (n >= 0 && !box_at[n] && !seen[n]) {
          seen[n] = 1;
          queue.push_back(n);
        }
      }
    return seen;
  };
  auto make_state = [&](std::vector<int> boxes, const std::vector<char>& area) {
    std::sort(boxes.begin(), boxes.end());
    boxes.push_back(static_cast<int>(std::find(area.begin(), area.end(), 1) - area.begin()));
    return boxes;
  };
  std::vector<char> box_at(puzzle.cell_count, 0);
  for (int b : puzzle.boxes) box_at[b] = 1;
  std::set<State> seen{make_state(puzzle.boxes, area_of(box_at, puzzle.worker))};
  std::vector<State> layer(seen.begin(), seen.end());
  for (int pushes = 0; !layer.empty(); ++pushes) {
    std::vector<State> next_layer;
    for (const State& state : layer) {
      const std::vector<int> boxes(state.begin(), state.end() - 1);
      if (std::all_of(boxes.begin(), boxes.end(), [&](int b) { return puzzle.is_target[b]; })) return pushes;
      std::fill(box_at.begin(), box_at.end(), 0);
      for (int b : boxes) box_at[b] = 1;
      const std::vector<char> area = area_of(box_at, state.back());
      for (std::size_t i = 0; i < boxes.size(); ++i)
        for (int d = 0; d < 4; ++d) {
          const int stand = puzzle.next[boxes[i]][d ^ 1];
          const int to = puzzle.next[boxes[i]][d];
          if (stand < 0 || to < 0 || !area[stand] || box_at[to]) continue;
          std::vector<int> moved = boxes;
          moved[i] = to;
          box_at[boxes[i]] = 0;
          box_at[to] = 1;
          State after = make_state(moved, area_of(box_at, boxes[i]));
          box_at[to] = 0;
          box_at[boxes[i]] = 1;
          if (seen.insert(after).second) next_layer.push_back(after);
        }
    }
    layer.swap(next_layer);
  }
  return -1;
}

// The pruning (dead cells, frozen boxes) and the bound must never cost the
// optimum: the first shipped levels are small enough to check the hard way
// (the later ones take minutes in the sanitized build).
TEST(SolverAgainstBreadthFirst, SameFewestPushesOnTheEarlyShippedLevels) {
  for (int level = 1; level <= 6; ++level) {
    const Puzzle puzzle = puzzle_from_grid(load_grid(level_file_path(), level));
    const Solution solution = solve(puzzle);
    ASSERT_TRUE(solution.solved) << "level " << level;
    EXPECT_EQ(solution.pushes, fewest_pushes_by_breadth_first(puzzle)) << "level " << level;
  }
}

TEST(SolverAgainstBreadthFirst, BothSeeNoSolutionWhereThereIsNone) {
  const Puzzle puzzle = puzzle_of("#########\n#@ $ $..#\n#########\n");
  EXPECT_EQ(fewest_pushes_by_breadth_first(puzzle), -1);
  EXPECT_FALSE(solve(puzzle).solved);
}

}  // namespace

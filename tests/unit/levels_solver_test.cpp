// The solver: optimal push counts on levels whose answer is known by hand,
// solutions that really solve, unsolvable levels, dead cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "levels_test_support.h"
#include "solver.h"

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

}  // namespace

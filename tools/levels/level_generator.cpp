// Scrambling by pulls can only make solvable levels: every pull is a push
// played backward. Each room gets many scrambles of different lengths; the
// solver measures each and the one with the most optimal pushes wins.
#include "level_generator.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <random>

#include "level_commands.h"
#include "level_text.h"
#include "solver.h"

namespace {

constexpr int SCRAMBLE_TRIES = 48;
constexpr int SHORTEST_WALK = 40;       // worker steps of the shortest scramble
constexpr int WALK_GROWTH = 25;         // extra steps per try
constexpr double PULL_CHANCE = 0.7;     // chance to pull a box that lies behind a step
constexpr std::uint64_t TRY_STATE_LIMIT = 1'500'000;  // keeps the shipped set fast to check
constexpr std::uint32_t SEED_BASE = 20261215u;

struct Scramble {
  std::vector<int> boxes;  // puzzle cells
  int worker = -1;
};

// Walks the worker at random from the solved position, pulling boxes along.
Scramble scramble(const Puzzle& puzzle, int steps, std::mt19937& random) {
  std::vector<char> box_at(puzzle.cell_count, 0);
  Scramble s;
  for (int c = 0; c < puzzle.cell_count; ++c)
    if (puzzle.is_target[c]) box_at[c] = 1;
  s.worker = puzzle.worker;
  if (box_at[s.worker]) {  // the drawn worker stands on a target: start beside it
    for (int c = 0; c < puzzle.cell_count; ++c)
      if (!box_at[c]) {
        s.worker = c;
        break;
      }
  }
  std::uniform_int_distribution<int> direction(0, 3);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  auto settled = [&] {
    if (puzzle.is_target[s.worker]) return false;
    for (int c = 0; c < puzzle.cell_count; ++c)
      if (box_at[c] && puzzle.is_target[c]) return false;
    return true;
  };
  // Keep walking past the planned length until nothing starts on a target.
  for (int step = 0; step < steps || (!settled() && step < steps * 4); ++step) {
    const int d = direction(random);
    const int to = puzzle.next[s.worker][d];
    if (to < 0 || box_at[to]) continue;
    const int behind = puzzle.next[s.worker][d ^ 1];
    if (behind >= 0 && box_at[behind] && chance(random) < PULL_CHANCE) {
      box_at[behind] = 0;
      box_at[s.worker] = 1;
    }
    s.worker = to;
  }
  if (!settled()) return {};
  for (int c = 0; c < puzzle.cell_count; ++c)
    if (box_at[c]) s.boxes.push_back(c);
  return s;
}

Grid with_scramble(const Grid& room, const Puzzle& puzzle, const Scramble& s) {
  Grid grid = room;
  for (int c = 0; c < puzzle.cell_count; ++c) {
    int& code = grid.code[puzzle.board_col[c]][puzzle.board_row[c]];
    if (code == CODE_BOX || code == CODE_WORKER) code = TERRAIN_FLOOR;
  }
  for (int b : s.boxes) grid.code[puzzle.board_col[b]][puzzle.board_row[b]] = CODE_BOX;
  grid.code[puzzle.board_col[s.worker]][puzzle.board_row[s.worker]] = CODE_WORKER;
  return grid;
}

std::string without_mark(std::string title) {
  const std::size_t at = title.find(KEEP_MARK);
  if (at == std::string::npos) return title;
  title.erase(at, std::string(KEEP_MARK).size());
  title.erase(title.find_last_not_of(' ') + 1);
  return title;
}

}  // namespace

int generate_levels(const std::string& rooms_path, const std::string& out_path, std::ostream& out,
                    std::ostream& err) {
  std::vector<LevelText> made;
  try {
    const std::vector<LevelText> rooms = parse_levels(read_file(rooms_path), rooms_path);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
      const Grid room = place_level(rooms[k], rooms_path);
      const Puzzle puzzle = puzzle_from_grid(room);
      Grid best = room;
      Solution best_solution;
      if (rooms[k].title.find(KEEP_MARK) != std::string::npos) {
        best_solution = solve(puzzle);
      } else {
        std::mt19937 random(SEED_BASE + static_cast<std::uint32_t>(k));
        for (int t = 0; t < SCRAMBLE_TRIES; ++t) {
          const Scramble s = scramble(puzzle, SHORTEST_WALK + WALK_GROWTH * t, random);
          if (s.boxes.empty()) continue;
          const Grid candidate = with_scramble(room, puzzle, s);
          const Solution solution = solve(puzzle_from_grid(candidate), {TRY_STATE_LIMIT});
          if (!solution.solved) continue;
          const bool better = solution.pushes > best_solution.pushes ||
                              (solution.pushes == best_solution.pushes && solution.moves > best_solution.moves);
          if (!best_solution.solved || better) {
            best = candidate;
            best_solution = solution;
          }
        }
      }
      if (!best_solution.solved)
        throw LevelSourceError(rooms_path + ":" + std::to_string(rooms[k].first_line) + ": no solvable level found");
      LevelText level = level_from_grid(best);
      level.title = without_mark(rooms[k].title);
      made.push_back(level);
      out << std::setw(3) << k + 1 << "  " << std::setw(3) << puzzle.boxes.size() << " boxes  " << std::setw(4)
          << best_solution.pushes << " pushes  " << std::setw(4) << best_solution.moves << " moves  "
          << std::setw(9) << best_solution.states << " states  " << level.title << std::endl;
    }
    write_file_atomically(out_path, format_levels(made));
  } catch (const std::exception& error) {
    err << "generate: " << error.what() << "\n";
    return EXIT_FAULT;
  }
  return EXIT_OK;
}

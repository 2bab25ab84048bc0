// Scrambling by pulls can only make solvable levels: every pull is a push
// played backward. Each room gets fresh scrambles of growing length, then a
// climb: a few more pulls from the best so far, kept when the solver says the
// optimum did not drop. Pulls that take a box away from the targets are
// favoured, as is pulling the same box on, since random pulls mostly undo
// each other. A room marked deep climbs toward levels that make the solver
// search longest instead, within a tighter state cap: long push counts alone
// made levels that were long but obvious. A room marked farthest gets no
// random scramble at all: the reverse search (reverse_search.h) walks every
// position the room can be played from and keeps one of those that need the
// most pushes, which the solver then certifies; a hand-drawn room with a deep
// store makes the long closing levels that way.
#include "level_generator.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <random>

#include "level_commands.h"
#include "level_grid.h"
#include "reverse_search.h"
#include "core/level_text.h"
#include "core/solver.h"

namespace {

constexpr int FRESH_TRIES = 24;
constexpr int CLIMB_TRIES = 320;
constexpr int MOST_CLIMB_PULLS = 8;
constexpr int BACKTRACK_PULLS = 3;       // pulls undone when the worker is cornered
constexpr int SCRAMBLE_ATTEMPTS = 20;   // scrambles that trap the worker are thrown away
constexpr int FEWEST_PULLS = 10;        // pulls of the shortest scramble
constexpr int PULL_GROWTH = 4;          // extra pulls per try
constexpr double KEEP_BOX_CHANCE = 0.5; // chance to pull the same box again
constexpr double FARTHER_CHANCE = 0.7;  // chance to pick a pull that takes a box farther from the targets
constexpr std::uint64_t TRY_STATE_LIMIT = 300'000;  // keeps the shipped set fast to check
constexpr std::uint64_t DEEP_STATE_LIMIT = 160'000; // a deep level solves in about half a second
constexpr int DEEP_FEWEST_PUSHES = 31;              // the deep levels close the set, after 30 pushes
constexpr std::uint64_t FARTHEST_POSITION_LIMIT = 150'000'000;  // about 2.4 GB of positions
constexpr const char* GENERATED_HEADER =
    "; Brumlaki levels, the readable source of media/mapy30.txt.\n"
    "; Made by `brumlaki-levels generate tools/levels/rooms.txt levels/brumlaki.txt`,\n"
    "; then `brumlaki-levels import levels/brumlaki.txt media/mapy30.txt`\n"
    "; and `brumlaki-levels certify media/mapy30.txt media/solutions.txt`.\n"
    "; Notation: # wall, space floor, $ box, . target, @ worker; a blank line ends a level.\n\n";
constexpr std::uint32_t SEED_BASE = 20261215u;

struct Scramble {
  std::vector<int> boxes;  // puzzle cells
  int worker = -1;
};

// Cells the worker reaches around the boxes.
std::vector<int> reachable(const Puzzle& puzzle, const std::vector<char>& box_at, int from) {
  std::vector<char> seen(puzzle.cell_count, 0);
  std::vector<int> cells{from};
  seen[from] = 1;
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (int d = 0; d < 4; ++d) {
      const int n = puzzle.next[cells[i]][d];
      if (n < 0 || box_at[n] || seen[n]) continue;
      seen[n] = 1;
      cells.push_back(n);
    }
  return cells;
}

struct Pull {
  int box;
  int to;
  int worker_to;
  bool operator==(const Pull& other) const { return box == other.box && to == other.to; }
};

struct PullChoices {
  std::vector<Pull> any;
  std::vector<Pull> same_box;  // of the box pulled last
  std::vector<Pull> farther;   // taking a box farther from the targets
};

PullChoices pull_choices(const Puzzle& puzzle, const std::vector<int>& nearest, const std::vector<char>& box_at,
                         int worker, int last_box) {
  std::vector<char> in_area(puzzle.cell_count, 0);
  for (int c : reachable(puzzle, box_at, worker)) in_area[c] = 1;
  PullChoices choices;
  for (int b = 0; b < puzzle.cell_count; ++b) {
    if (!box_at[b]) continue;
    for (int d = 0; d < 4; ++d) {
      const int p = puzzle.next[b][d];  // where the worker stands to pull
      if (p < 0 || !in_area[p]) continue;
      const int q = puzzle.next[p][d];  // where it steps back to
      if (q < 0 || box_at[q]) continue;
      choices.any.push_back({b, p, q});
      if (b == last_box) choices.same_box.push_back({b, p, q});
      if (nearest[p] > nearest[b]) choices.farther.push_back({b, p, q});
    }
  }
  return choices;
}

// Pulls boxes away from the solved position, one random pull at a time among
// all the worker can reach, often going on with the box it just moved.
// Starts from `from`, or from the solved position when it has no boxes.
Scramble scramble(const Puzzle& puzzle, const std::vector<int>& nearest, const Scramble& from, int pulls,
                  std::mt19937& random) {
  std::vector<char> box_at(puzzle.cell_count, 0);
  int worker = from.worker;
  if (from.boxes.empty()) {
    for (int c = 0; c < puzzle.cell_count; ++c)
      if (puzzle.is_target[c]) box_at[c] = 1;
    worker = puzzle.worker;
    for (int c = 0; c < puzzle.cell_count && box_at[worker]; ++c) worker = c;
  } else {
    for (int b : from.boxes) box_at[b] = 1;
  }
  if (box_at[worker]) return {};
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  auto boxes_on_targets = [&] {
    int on = 0;
    for (int c = 0; c < puzzle.cell_count; ++c) on += box_at[c] && puzzle.is_target[c];
    return on;
  };
  int last_box = -1;
  // Positions before each pull, to back out of a corner the worker has
  // pulled itself into.
  struct Position {
    std::vector<char> box_at;
    int worker;
  };
  std::vector<Position> history;
  int step = 0;
  for (int budget = pulls * 8; (step < pulls || boxes_on_targets() > 0) && budget > 0; --budget) {
    PullChoices choices = pull_choices(puzzle, nearest, box_at, worker, last_box);
    // A pull after which the worker cannot pull again walls it in: try another.
    bool pulled = false;
    while (!pulled) {
      std::vector<Pull>* pick = &choices.any;
      if (!choices.farther.empty() && chance(random) < FARTHER_CHANCE) pick = &choices.farther;
      if (!choices.same_box.empty() && chance(random) < KEEP_BOX_CHANCE) pick = &choices.same_box;
      if (pick->empty()) pick = &choices.any;
      if (pick->empty()) break;
      const std::size_t i = std::uniform_int_distribution<std::size_t>(0, pick->size() - 1)(random);
      const Pull pull = (*pick)[i];
      box_at[pull.box] = 0;
      box_at[pull.to] = 1;
      if (!pull_choices(puzzle, nearest, box_at, pull.worker_to, pull.to).any.empty()) {
        box_at[pull.to] = 0;
        box_at[pull.box] = 1;
        history.push_back({box_at, worker});
        box_at[pull.box] = 0;
        box_at[pull.to] = 1;
        worker = pull.worker_to;
        last_box = pull.to;
        pulled = true;
        ++step;
        break;
      }
      box_at[pull.to] = 0;
      box_at[pull.box] = 1;
      for (std::vector<Pull>* list : {&choices.any, &choices.farther, &choices.same_box})
        list->erase(std::remove(list->begin(), list->end(), pull), list->end());
    }
    if (pulled) continue;
    // Every pull from here walls the worker in: go back a few pulls.
    if (history.empty()) return {};
    const int back = std::min<int>(static_cast<int>(history.size()), BACKTRACK_PULLS);
    for (int b = 0; b < back; ++b) {
      box_at = history.back().box_at;
      worker = history.back().worker;
      history.pop_back();
      --step;
    }
    last_box = -1;
  }
  if (boxes_on_targets() > 0) return {};
  // Any cell of the worker's area starts the same game; pick one off the targets.
  std::vector<int> free_cells;
  for (int c : reachable(puzzle, box_at, worker))
    if (!puzzle.is_target[c]) free_cells.push_back(c);
  if (free_cells.empty()) return {};
  Scramble s;
  s.worker = free_cells[std::uniform_int_distribution<std::size_t>(0, free_cells.size() - 1)(random)];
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

// A target some box can come from: a neighbour that is not dead with the
// cell beyond it free for the worker.
bool can_be_filled(const Puzzle& puzzle, const std::vector<char>& dead, int target) {
  for (int d = 0; d < 4; ++d) {
    const int from = puzzle.next[target][d];
    if (from >= 0 && puzzle.next[from][d] >= 0 && !dead[from]) return true;
  }
  return false;
}

// Seeded by the room's name, the title after "Level N:" (FNV-1a), so moving
// a room in the file and renumbering it keeps its level.
std::uint32_t seed_of(const std::string& title) {
  const std::size_t colon = title.find(':');
  const std::string name = colon == std::string::npos ? title : title.substr(colon + 1);
  std::uint32_t hash = SEED_BASE;
  for (unsigned char ch : name) hash = (hash ^ ch) * 16777619u;
  return hash;
}

bool has_mark(const std::string& title, const char* mark) { return title.find(mark) != std::string::npos; }

std::string without_marks(std::string title) {
  for (const char* mark : {KEEP_MARK, DEEP_MARK, FARTHEST_MARK}) {
    const std::size_t at = title.find(mark);
    if (at == std::string::npos) continue;
    title.erase(at, std::string(mark).size());
  }
  title.erase(title.find_last_not_of(' ') + 1);
  return title;
}

// Whether a scramble's solution beats the best so far. Equal scores are
// taken too, so the climb can drift across plateaus.
bool beats(const Solution& candidate, const Solution& best, bool deep) {
  if (!best.solved) return true;
  if (deep) {
    // Short ones climb on pushes until they are long enough to close the set.
    const bool long_enough = candidate.pushes >= DEEP_FEWEST_PUSHES;
    if (long_enough != (best.pushes >= DEEP_FEWEST_PUSHES)) return long_enough;
    if (!long_enough || candidate.states == best.states) return candidate.pushes >= best.pushes;
    return candidate.states > best.states;
  }
  if (candidate.pushes != best.pushes) return candidate.pushes > best.pushes;
  return candidate.moves >= best.moves;
}

}  // namespace

int generate_levels(const std::string& rooms_path, const std::string& out_path, std::ostream& out,
                    std::ostream& err) {
  std::vector<LevelText> made;
  bool failed = false;
  try {
    const std::vector<LevelText> rooms = parse_levels(read_file(rooms_path), rooms_path);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
      const Grid room = place_level(rooms[k], rooms_path);
      const Puzzle puzzle = puzzle_from_grid(room);
      Grid best = room;
      Solution best_solution;
      const std::string where = rooms_path + ":" + std::to_string(rooms[k].first_line) + ": ";
      const std::vector<char> dead = dead_cells(puzzle);
      const std::vector<int> nearest = nearest_target_pushes(puzzle);
      const Cell origin = level_origin(rooms[k]);
      bool fillable = true;
      for (int c = 0; c < puzzle.cell_count; ++c)
        if (puzzle.is_target[c] && !can_be_filled(puzzle, dead, c)) {
          err << "generate: " << rooms_path << ":" << rooms[k].first_line + puzzle.board_row[c] - origin.row
              << ": no box can ever be pushed onto the target in column " << puzzle.board_col[c] - origin.col + 1
              << "\n";
          fillable = false;
        }
      if (!fillable) {
        failed = true;
        continue;
      }
      const bool deep = has_mark(rooms[k].title, DEEP_MARK);
      std::string how = "scrambled by pulls";
      if (has_mark(rooms[k].title, KEEP_MARK)) {
        best_solution = solve(puzzle);
        how = "as drawn";
      } else if (has_mark(rooms[k].title, FARTHEST_MARK)) {
        const FarthestPosition farthest = farthest_position(puzzle, FARTHEST_POSITION_LIMIT);
        if (farthest.gave_up) {
          err << "generate: " << where << "more than " << FARTHEST_POSITION_LIMIT << " positions\n";
          failed = true;
          continue;
        }
        out << "reverse search: " << farthest.positions << " positions in " << std::fixed << std::setprecision(1)
            << farthest.seconds << " s; the farthest start needs " << farthest.pushes << " pushes" << std::endl;
        if (farthest.found) {
          best = with_scramble(room, puzzle, Scramble{farthest.boxes, farthest.worker});
          best_solution = solve(puzzle_from_grid(best));
          out << "solver: certified in " << best_solution.seconds << " s, " << best_solution.states << " states"
              << std::endl;
          how = "the farthest of " + std::to_string(farthest.positions) + " positions, " +
                std::to_string(farthest.pushes) + " pushes from solved";
          if (best_solution.solved && best_solution.pushes != farthest.pushes) {
            err << "generate: " << where << "the solver finds " << best_solution.pushes
                << " pushes where the reverse search found " << farthest.pushes << "\n";
            failed = true;
            continue;
          }
        }
      } else {
        std::mt19937 random(seed_of(rooms[k].title));
        Scramble best_scramble;
        for (int t = 0; t < FRESH_TRIES + CLIMB_TRIES; ++t) {
          // Fresh scrambles first, then small steps onward from the best so far.
          const bool climb = t >= FRESH_TRIES && best_solution.solved;
          const int pulls = climb ? std::uniform_int_distribution<int>(1, MOST_CLIMB_PULLS)(random)
                                  : FEWEST_PULLS + PULL_GROWTH * t;
          Scramble s;
          for (int attempt = 0; attempt < SCRAMBLE_ATTEMPTS && s.boxes.empty(); ++attempt)
            s = scramble(puzzle, nearest, climb ? best_scramble : Scramble{}, pulls, random);
          if (s.boxes.empty()) continue;
          const Grid candidate = with_scramble(room, puzzle, s);
          const Solution solution =
              solve(puzzle_from_grid(candidate), {deep ? DEEP_STATE_LIMIT : TRY_STATE_LIMIT});
          if (!solution.solved) continue;
          if (beats(solution, best_solution, deep)) {
            best = candidate;
            best_scramble = s;
            best_solution = solution;
          }
        }
      }
      if (!best_solution.solved) {
        err << "generate: " << where << "no solvable level found\n";
        failed = true;
        continue;
      }
      LevelText level = level_from_grid(best);
      level.title = without_marks(rooms[k].title);
      level.made = how;
      made.push_back(level);
      out << std::setw(3) << k + 1 << "  " << std::setw(3) << puzzle.boxes.size() << " boxes  " << std::setw(4)
          << best_solution.pushes << " pushes  " << std::setw(4) << best_solution.moves << " moves  "
          << std::setw(9) << best_solution.states << " states  " << level.title << "\n"
          << format_levels({level}) << std::flush;
    }
    if (failed) return EXIT_FAULT;
    write_file_atomically(out_path, std::string(GENERATED_HEADER) + format_levels(made));
  } catch (const std::exception& error) {
    err << "generate: " << error.what() << "\n";
    return EXIT_FAULT;
  }
  return EXIT_OK;
}

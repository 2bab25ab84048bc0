// Solver time per shipped level, read from media/mapy30.txt in the working
// directory (the benchmark runs from the repository root).
#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "core/level_file.h"
#include "level_check.h"
#include "core/solver.h"

namespace {

void solve_shipped_level(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  if (level > record_count(read_file(level_file_path()).size())) {
    state.SkipWithError("no such level in media/mapy30.txt");
    return;
  }
  // The loader fills the global game state; the window benchmarks share it.
  const GameState saved = game;
  const Puzzle puzzle = puzzle_from_grid(load_grid(level_file_path(), level));
  game = saved;
  Solution solution;
  for (auto _ : state) {
    solution = solve(puzzle);
    benchmark::DoNotOptimize(solution.pushes);
  }
  if (!solution.solved) state.SkipWithError("not solved");
  state.counters["boxes"] = static_cast<double>(puzzle.boxes.size());
  state.counters["pushes"] = solution.pushes;
  state.counters["moves"] = solution.moves;
  state.counters["states"] = static_cast<double>(solution.states);
}

}  // namespace

BENCHMARK(solve_shipped_level)->DenseRange(1, MAX_LEVELS)->Iterations(1)->Unit(benchmark::kMillisecond);

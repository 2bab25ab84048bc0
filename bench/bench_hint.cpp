// The hint's search time: from the start of every shipped level, and from 200
// positions reached by random legal pushes from the starts, where it must
// find a push or prove there is none before its state cap. Read from
// media/mapy30.txt in the working directory (the benchmark runs from the
// repository root). The times are the search alone, without the passes the
// game draws between its slices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "core/aid_state.h"
#include "core/game_state.h"
#include "core/hint.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/play_state.h"

namespace {

constexpr int RANDOM_POSITIONS = 200;
constexpr int MOST_RANDOM_PUSHES = 8;
constexpr unsigned RANDOM_SEED = 11;
constexpr double START_TARGET_SECONDS = 0.5;  // the cap a hint should answer within

// Loads a level into the game's grids as play would, and puts the game back
// afterwards: the window benchmarks share it.
struct LevelInPlay {
  GameState saved_game = game;
  PlayState saved_play = play;
  explicit LevelInPlay(int level) {
    game.current_level = level;
    load_level();
    reset_play_state();
  }
  ~LevelInPlay() {
    game = saved_game;
    play = saved_play;
    reset_aids();
  }
};

struct HintTime {
  double wall;  // seconds on the clock
  double cpu;   // seconds of processor time: what the search costs on a busy machine
};

// Runs the hint to its end and says how long it took.
HintTime run_hint() {
  const auto started = std::chrono::steady_clock::now();
  const std::clock_t cpu_started = std::clock();
  hint_start();
  while (hint_step(1 << 20) == HINT_SEARCHING) {
  }
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
          static_cast<double>(std::clock() - cpu_started) / CLOCKS_PER_SEC};
}

int shipped_levels() { return std::min(level_count_of(level_file_path().c_str()) - 1, MAX_LEVELS); }

HintTime slowest_start{0, 0};
int slowest_start_level = 0;

void hint_at_level_start(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  if (level > shipped_levels()) return state.SkipWithError("no such level in media/mapy30.txt");
  const LevelInPlay in_play(level);
  HintTime time{0, 0};
  for (auto _ : state) {
    time = run_hint();
    state.SetIterationTime(time.wall);
  }
  if (aids.hint_status != HINT_FOUND) state.SkipWithError("no hint at the start");
  if (time.wall > slowest_start.wall) slowest_start = time, slowest_start_level = level;
  state.counters["boxes"] = static_cast<double>(aids.area.boxes.size());
  state.counters["states"] = static_cast<double>(aids.hint_run.solution.states);
  state.counters["cpu_s"] = time.cpu;
  if (level == shipped_levels())
    std::printf("hint at the level starts: slowest %.3f s (%.3f s of processor time, level %d); target at most %.1f s each\n",
                slowest_start.wall, slowest_start.cpu, slowest_start_level, START_TARGET_SECONDS);
}
BENCHMARK(hint_at_level_start)->DenseRange(1, MAX_LEVELS)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Pushes a box the worker can reach, chosen at random among all such pushes;
// false when there is none.
bool random_push(std::mt19937& random) {
  struct Push {
    int c, r;
    const Direction* d;
  };
  std::vector<Push> pushes;
  bool reached[BOARD_COLS][BOARD_ROWS] = {};
  std::vector<std::pair<int, int>> queue{{worker_column(), worker_row()}};
  reached[queue[0].first][queue[0].second] = true;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const auto [c, r] = queue[i];
    for (const Direction& d : DIRECTIONS) {
      const int nc = c + d.dc, nr = r + d.dr;
      if (terrain_at(nc, nr) > TERRAIN_TARGET) continue;
      if (box_at(nc, nr)) {
        const int bc = nc + d.dc, br = nr + d.dr;
        if (terrain_at(bc, br) <= TERRAIN_TARGET && !box_at(bc, br)) pushes.push_back({nc, nr, &d});
      } else if (!reached[nc][nr]) {
        reached[nc][nr] = true;
        queue.push_back({nc, nr});
      }
    }
  }
  if (pushes.empty()) return false;
  const Push& push = pushes[std::uniform_int_distribution<std::size_t>(0, pushes.size() - 1)(random)];
  set_object_at(push.c, push.r, OBJECT_NONE);
  set_object_at(push.c + push.d->dc, push.r + push.d->dr, OBJECT_BOX);
  game.player_x = cell_x(push.c);
  game.player_y = cell_y(push.r);
  return true;
}

void hint_at_random_positions(benchmark::State& state) {
  const int levels = shipped_levels();
  if (levels < 1) return state.SkipWithError("no levels in media/mapy30.txt");
  std::mt19937 random(RANDOM_SEED);
  std::vector<double> times, cpu_times;
  int found = 0, unsolvable = 0, not_found = 0, answered_in_time = 0;
  for (auto _ : state) {
    for (int i = 0; i < RANDOM_POSITIONS; ++i) {
      const LevelInPlay in_play(i % levels + 1);
      const int pushes = std::uniform_int_distribution<int>(1, MOST_RANDOM_PUSHES)(random);
      for (int k = 0; k < pushes && random_push(random); ++k) {
      }
      const HintTime time = run_hint();
      times.push_back(time.wall);
      cpu_times.push_back(time.cpu);
      found += aids.hint_status == HINT_FOUND;
      unsolvable += aids.hint_status == HINT_UNSOLVABLE;
      not_found += aids.hint_status == HINT_NOT_FOUND;
      answered_in_time += aids.hint_status != HINT_NOT_FOUND && time.wall <= START_TARGET_SECONDS;
    }
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu_times.begin(), cpu_times.end());
  const double answered = 100.0 * (found + unsolvable) / static_cast<double>(times.size());
  const double in_time = 100.0 * answered_in_time / static_cast<double>(times.size());
  std::printf(
      "hint at %zu random positions: %d pushes shown, %d proven without solution, %d gave up "
      "(cap %llu states): %.1f%% answered, %.1f%% within %.1f s; median %.4f s, largest %.3f s "
      "(processor time: median %.4f s, largest %.3f s)\n",
      times.size(), found, unsolvable, not_found, static_cast<unsigned long long>(HINT_STATE_CAP), answered,
      in_time, START_TARGET_SECONDS, times[times.size() / 2], times.back(), cpu_times[cpu_times.size() / 2],
      cpu_times.back());
  state.counters["answered_%"] = answered;
  state.counters["in_time_%"] = in_time;
  state.counters["median_s"] = times[times.size() / 2];
  state.counters["largest_s"] = times.back();
}
BENCHMARK(hint_at_random_positions)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

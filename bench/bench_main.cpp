// Benchmark entry: opens the game's window (run it under Xvfb from the
// repository root), times a play-loop pass against a bare full-window blit
// plus flip, and runs every other registered benchmark (the level solver).
#include <benchmark/benchmark.h>

#include <allegro5/allegro.h>

#include <cstdio>
#include <map>
#include <string>

#include "app/present.h"
#include "app/startup.h"
#include "app/title.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "screens/play_loop.h"
#include "core/play_state.h"

namespace {

bool window_open = false;

// A play-loop pass at speed 4: no rest, so it costs what drawing and flipping cost.
void BM_PlayLoopPass(benchmark::State& state) {
  if (!window_open) return state.SkipWithError("no display");
  game.speed_level = 4;
  game.step_delay = 0.0f;
  for (auto _ : state) play_pass();
}
BENCHMARK(BM_PlayLoopPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: one full-window bitmap drawn to the back buffer and flipped.
void BM_FullWindowBlitFlip(benchmark::State& state) {
  if (!window_open) return state.SkipWithError("no display");
  al_set_target_backbuffer(game.display);
  for (auto _ : state) {
    al_draw_bitmap(game.screen_copy, 0, 0, 0);
    al_flip_display();
  }
  target_frame();
}
BENCHMARK(BM_FullWindowBlitFlip)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the console output and remembers the per-iteration time of each run.
struct RatioReporter : benchmark::ConsoleReporter {
  std::map<std::string, double> ms_per_iteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.iterations > 0)
        ms_per_iteration[run.benchmark_name()] =
            run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (al_init() && al_install_keyboard() && al_install_mouse()) {
    init_game();
    window_open = game.display != nullptr;
    game.level_count = level_count_of(LEVEL_FILE_PATH);
    touch_up_sprite_sheet();
    game.current_level = 1;
    load_level();
    al_set_target_bitmap(game.screen_copy);
    al_clear_to_color(al_map_rgb(40, 60, 40));
    target_frame();
    reset_play_state();
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto pass = reporter.ms_per_iteration.find("BM_PlayLoopPass/min_time:2.000");
  const auto blit = reporter.ms_per_iteration.find("BM_FullWindowBlitFlip/min_time:2.000");
  if (pass != reporter.ms_per_iteration.end() && blit != reporter.ms_per_iteration.end()) {
    std::printf("\nplay-loop pass at speed 4: %.3f ms\n", pass->second);
    std::printf("full-window blit + flip:   %.3f ms\n", blit->second);
    std::printf("ratio pass / blit:         %.2f (target at most 1.6)\n", pass->second / blit->second);
  }
  benchmark::Shutdown();
  return 0;
}

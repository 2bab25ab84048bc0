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

// The window at `scale` times the designed size (1 or 2); the picture is
// scaled to fit by the presenter.
bool size_window(int scale) {
  if (al_get_display_width(game.display) == WINDOW_WIDTH * scale &&
      al_get_display_height(game.display) == WINDOW_HEIGHT * scale)
    return true;
  if (!al_resize_display(game.display, WINDOW_WIDTH * scale, WINDOW_HEIGHT * scale)) return false;
  al_acknowledge_resize(game.display);
  pump_window_events();
  return al_get_display_width(game.display) == WINDOW_WIDTH * scale;
}

// A play-loop pass at speed 4 while the worker walks: no rest, so it costs
// what drawing and flipping cost.
void BM_PlayLoopPass(benchmark::State& state) {
  if (!window_open) return state.SkipWithError("no display");
  if (!size_window(static_cast<int>(state.range(0)))) return state.SkipWithError("cannot resize");
  game.speed_level = 4;
  game.step_delay = 0.0f;
  const int start_x = game.player_x;
  for (auto _ : state) {
    // Always mid-step, as while the worker walks: a resting screen would
    // wait for input instead of drawing.
    state.PauseTiming();
    reset_play_state();
    game.player_x = start_x;
    play.step_frame = 1;
    play.moving_right = 1;
    play.facing = FACING_RIGHT;
    state.ResumeTiming();
    play_pass();
  }
  reset_play_state();
  game.player_x = start_x;
}
BENCHMARK(BM_PlayLoopPass)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: one full-window bitmap drawn to the back buffer and flipped.
void BM_FullWindowBlitFlip(benchmark::State& state) {
  if (!window_open) return state.SkipWithError("no display");
  const int scale = static_cast<int>(state.range(0));
  if (!size_window(scale)) return state.SkipWithError("cannot resize");
  ALLEGRO_BITMAP* picture = al_create_bitmap(WINDOW_WIDTH * scale, WINDOW_HEIGHT * scale);
  al_set_target_bitmap(picture);
  al_clear_to_color(al_map_rgb(40, 60, 40));
  al_set_target_backbuffer(game.display);
  for (auto _ : state) {
    al_draw_bitmap(picture, 0, 0, 0);
    al_flip_display();
  }
  al_destroy_bitmap(picture);
  target_frame();
}
BENCHMARK(BM_FullWindowBlitFlip)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

  for (const char* size : {"1", "2"}) {
    const auto pass = reporter.ms_per_iteration.find(std::string("BM_PlayLoopPass/") + size + "/min_time:2.000");
    const auto blit =
        reporter.ms_per_iteration.find(std::string("BM_FullWindowBlitFlip/") + size + "/min_time:2.000");
    if (pass == reporter.ms_per_iteration.end() || blit == reporter.ms_per_iteration.end()) continue;
    std::printf("\nwindow at %sx the designed size\n", size);
    std::printf("  play-loop pass at speed 4: %.3f ms\n", pass->second);
    std::printf("  full-window blit + flip:   %.3f ms\n", blit->second);
    std::printf("  ratio pass / blit:         %.2f (target at most 1.6)\n", pass->second / blit->second);
  }
  benchmark::Shutdown();
  return 0;
}

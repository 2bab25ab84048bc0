// Benchmark entry: opens the game's window (run it under Xvfb from the
// repository root), times a play-loop pass against a bare full-window blit
// plus flip, the title sequence and both fades against the rests they take,
// and runs every other registered benchmark (the level solver).
#include <benchmark/benchmark.h>

#include <allegro5/allegro.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/fades.h"
#include "app/present.h"
#include "app/window_events.h"
#include "app/startup.h"
#include "app/title.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "screens/play_loop.h"
#include "screens/play_redraw.h"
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
  take_window_events();
  return al_get_display_width(game.display) == WINDOW_WIDTH * scale;
}

// A play-loop pass at speed 4 while the worker walks: no rest, so it costs
// what drawing and flipping cost. Mid-step only the cells around the worker
// are drawn; with `whole` set every pass draws the whole frame, as the pass
// that ends a step does (its counter and grid change).
void play_loop_passes(benchmark::State& state, bool whole) {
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
    if (whole) forget_play_picture();
    state.ResumeTiming();
    play_pass();
  }
  reset_play_state();
  game.player_x = start_x;
}
void BM_PlayLoopPass(benchmark::State& state) { play_loop_passes(state, false); }
void BM_PlayLoopPassWholeFrame(benchmark::State& state) { play_loop_passes(state, true); }
BENCHMARK(BM_PlayLoopPass)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlayLoopPassWholeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

// Wall time of one blocking animation, in seconds.
double seconds_of(const std::function<void()>& animation) {
  const auto start = std::chrono::steady_clock::now();
  animation();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The blocking animations, timed once each: wall time against the sum of
// the rests they take, so slow drawing shows as a ratio above 1.
struct AnimationTimes {
  double title = 0, fade_in = 0, fade_out = 0;
};

void print_animation(const char* name, double wall, double rests) {
  std::printf("%-16s %7.3f s wall, %6.3f s of rests, ratio %.2f\n", name, wall, rests, wall / rests);
}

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
  AnimationTimes times;
  if (al_init() && al_install_keyboard() && al_install_mouse()) {
    init_game();
    window_open = game.display != nullptr;
    game.level_count = level_count_of(level_file_path().c_str());
    times.title = seconds_of(run_title_sequence);
    game.current_level = 1;
    load_level();
    times.fade_in = seconds_of(fade_in_level);
    times.fade_out = seconds_of(fade_out);
    al_set_target_bitmap(game.screen_copy);
    al_clear_to_color(al_map_rgb(40, 60, 40));
    target_frame();
    reset_play_state();
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  for (const char* size : {"1", "2"}) {
    const auto pass = reporter.ms_per_iteration.find(std::string("BM_PlayLoopPass/") + size + "/min_time:2.000");
    const auto whole =
        reporter.ms_per_iteration.find(std::string("BM_PlayLoopPassWholeFrame/") + size + "/min_time:2.000");
    const auto blit =
        reporter.ms_per_iteration.find(std::string("BM_FullWindowBlitFlip/") + size + "/min_time:2.000");
    if (pass == reporter.ms_per_iteration.end() || blit == reporter.ms_per_iteration.end()) continue;
    std::printf("\nwindow at %sx the designed size\n", size);
    std::printf("  play-loop pass at speed 4: %.3f ms\n", pass->second);
    std::printf("  full-window blit + flip:   %.3f ms\n", blit->second);
    std::printf("  ratio pass / blit:         %.2f (target at most 1.6)\n", pass->second / blit->second);
    if (whole != reporter.ms_per_iteration.end())
      std::printf("  a step's last pass, drawn whole: %.3f ms (ratio %.2f)\n", whole->second,
                  whole->second / blit->second);
  }
  if (window_open) {
    const double fade_in_rests = FADE_IN_STEPS * FADE_IN_REST;
    const double fade_out_rests = FADE_OUT_FIRST_SHADE * FADE_OUT_REST;
    std::printf("\n");
    print_animation("title sequence:", times.title,
                    FADE_IN_STEPS * TITLE_FADE_REST + TITLE_HOLD + fade_out_rests);
    print_animation("fade-in:", times.fade_in, fade_in_rests);
    print_animation("fade-out:", times.fade_out, fade_out_rests);
  }
  benchmark::Shutdown();
  return 0;
}

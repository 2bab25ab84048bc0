// Saves two alternating sets of progress values as fast as it can, so the
// crash test can kill it at any moment of a save.
#include <chrono>
#include <cstdio>

#include "core/game_state.h"
#include "core/game_paths.h"
#include "persist/progress.h"

namespace {

// Plain texts of different lengths, so a cut-off copy of the longer one
// cannot pass for the shorter one.
void set_values(bool second) {
  if (second) {
    game.step_delay = 0.0f;
    game.speed_level = 4;
    game.sound_muted = 1;
    game.unlocked_level = 30;
    game.solved_count = 29;
  } else {
    game.step_delay = 0.003f;
    game.speed_level = 1;
    game.sound_muted = 0;
    game.unlocked_level = 5;
    game.solved_count = 4;
  }
}

}  // namespace

// Runs in the folder it is started in, which must hold media/. Prints
// "ready" once the first save has put a complete file in place. Stops by
// itself after a while, should the test that kills it be gone.
int main() {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (unsigned long count = 0; std::chrono::steady_clock::now() < give_up; ++count) {
    set_values(count % 2 == 1);
    if (!save_progress_to(game_paths().progress_file.c_str(), game_paths().progress_plain.c_str())) {
      std::fprintf(stderr, "save %lu failed\n", count);
      return 1;
    }
    if (count == 0) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
  return 0;
}

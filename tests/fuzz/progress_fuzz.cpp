// Fuzz target: the progress-file loader with any bytes as media/dane.txt.
// Whatever the file holds, the loaded values end inside the ranges the game
// can run with, the stored file is left as it was and no plain copy stays.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "persist/progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzTempPath stored("dane.txt");
  static const FuzzTempPath plain("xh.txt");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  stored.write(bytes);

  // A short file leaves the fields after its last good value as they were:
  // start from values no save can hold, so the guard has to do all the work.
  game.step_delay = std::numeric_limits<float>::quiet_NaN();
  game.speed_level = std::numeric_limits<int>::min();
  game.sound_muted = std::numeric_limits<int>::max();
  game.unlocked_level = std::numeric_limits<int>::min();
  game.solved_count = std::numeric_limits<int>::max();

  load_progress_from(stored.path.c_str(), plain.path.c_str());

  FUZZ_CHECK(std::isfinite(game.step_delay));
  FUZZ_CHECK(game.step_delay >= 0.0f && game.step_delay <= PROGRESS_MAX_STEP_DELAY);
  FUZZ_CHECK(game.speed_level >= 1 && game.speed_level <= SPEED_LEVEL_COUNT);
  FUZZ_CHECK(game.sound_muted == 0 || game.sound_muted == 1);
  FUZZ_CHECK(game.unlocked_level >= 0);
  FUZZ_CHECK(game.solved_count >= 0 && game.solved_count <= MAX_LEVELS);

  FUZZ_CHECK(!std::filesystem::exists(plain.path));
  FUZZ_CHECK(stored.read() == bytes);
  return 0;
}

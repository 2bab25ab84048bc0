// Fuzz target: the progress-file loader with any bytes as media/dane.txt.
// Whatever the file holds, the loaded values end inside the ranges the game
// can run with, the stored file is left as it was and no plain copy stays.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "core/game_state.h"
#include "fuzz_check.h"
#include "persist/progress.h"

namespace {

namespace fs = std::filesystem;

// The loader reads and writes real files; these are unique to this process
// and removed when it ends normally.
struct TempFiles {
  std::string stored;
  std::string plain;
  TempFiles() {
    const std::string base =
        (fs::temp_directory_path() / ("brumlaki-fuzz-progress-" + std::to_string(::getpid()))).string();
    stored = base + ".dane";
    plain = base + ".xh";
  }
  ~TempFiles() {
    std::remove(stored.c_str());
    std::remove(plain.c_str());
  }
};

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempFiles files;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(files.stored, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
  }

  // A short file leaves the fields after its last good value as they were:
  // start from values no save can hold, so the guard has to do all the work.
  game.step_delay = std::numeric_limits<float>::quiet_NaN();
  game.speed_level = std::numeric_limits<int>::min();
  game.sound_muted = std::numeric_limits<int>::max();
  game.unlocked_level = std::numeric_limits<int>::min();
  game.solved_count = std::numeric_limits<int>::max();

  load_progress_from(files.stored.c_str(), files.plain.c_str());

  FUZZ_CHECK(std::isfinite(game.step_delay));
  FUZZ_CHECK(game.step_delay >= 0.0f && game.step_delay <= PROGRESS_MAX_STEP_DELAY);
  FUZZ_CHECK(game.unlocked_level >= 0);
  FUZZ_CHECK(game.solved_count >= 0 && game.solved_count <= MAX_LEVELS);

  FUZZ_CHECK(!fs::exists(files.plain));
  FUZZ_CHECK(read_all(files.stored) == bytes);
  return 0;
}

// Saving and loading the progress file dane.txt: the plain text, its scrambling, the
// round trip through xh.txt, the atomic replacement and the loaded-value guard.
#include "persist/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "core/collection_run.h"
#include "core/game_paths.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "persist/atomic_file.h"
#include "persist/collection_progress.h"
#include "persist/player_folder.h"

namespace {

// Removes whatever an earlier run left under the plain copy's name, unless it
// is a directory (never ours to remove). Opening it instead would fail on a
// dangling link or a read-only file and so block every later save, follow a
// link to a file elsewhere, or hang on a named pipe.
void remove_leftover(const char* path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return;
  std::filesystem::remove(path, error);
}

// Writes `bytes` to `path`, replacing it. `created` tells whether a file of
// that name was opened, so the caller knows whether it has one to remove;
// a directory standing in the way is never ours to remove.
bool write_plain_file(const char* path, const std::string& bytes, bool& created) {
  remove_leftover(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  created = out.is_open();
  if (!created) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

// Everything before the first line end, and the stream's size in bytes.
bool read_first_line(std::istream& in, std::string& line, long long& size) {
  if (!in) return false;
  in.seekg(0, std::ios::end);
  size = static_cast<long long>(in.tellg());
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) return false;
  line.clear();
  std::getline(in, line);
  // Only bytes of the line count, and never more than the size said.
  if (static_cast<long long>(line.size()) > size) line.resize(static_cast<size_t>(size));
  return !in.bad();
}

// Reads the five values in file order, each straight into its field. The
// first item that does not parse becomes 0 and the fields after it keep what
// they held, so a short or damaged text fills what it can.
void read_progress_values(std::istream& in) {
  in.imbue(std::locale::classic());
  float delay = 0.0f;
  if (!(in >> delay)) {
    game.step_delay = 0.0f;
    return;
  }
  game.step_delay = delay;
  for (int* field : {&game.speed_level, &game.sound_muted, &game.unlocked_level, &game.solved_count}) {
    int value = 0;
    if (!(in >> value)) {
      *field = 0;
      return;
    }
    *field = value;
  }
}

}  // namespace

std::string progress_plain_text() {
  // The stream's default float form is printf's %g at precision 6; the
  // classic locale keeps the point and leaves out digit grouping whatever
  // locale the process runs in.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << static_cast<double>(game.step_delay) << ' ' << game.speed_level << ' ' << game.sound_muted
      << ' ' << game.unlocked_level << ' ' << game.solved_count;
  return out.str();
}

std::string scramble_progress(const std::string& plain) {
  std::string stored(plain);
  for (size_t i = 0; i < stored.size(); ++i)
    stored[i] = static_cast<char>(static_cast<unsigned char>(stored[i]) + i);
  return stored;
}

std::string unscramble_progress(const std::string& stored) {
  std::string plain(stored);
  for (size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) - i);
  return plain;
}

void save_progress() {
  // A collection run plays its own levels in the counters; the designed
  // levels' place is written back as it was found, and the collection's
  // goes to its own file.
  const int unlocked = game.unlocked_level, solved = game.solved_count;
  if (collection_run.open) {
    game.unlocked_level = collection_run.designed_unlocked;
    game.solved_count = collection_run.designed_solved;
  }
  const GamePaths& paths = game_paths();
  std::string problem;
  if (!prepare_player_folder(paths.progress_file, paths.player_data_folder, "XDG_DATA_HOME", problem) ||
      !save_progress_to(paths.progress_file.c_str(), paths.progress_plain.c_str(), &problem))
    report_unsaved(paths.progress_file.empty() ? PROGRESS_NAME : paths.progress_file.c_str(), problem);
  if (collection_run.open) {
    game.unlocked_level = unlocked;
    game.solved_count = solved;
    save_collection_run_progress();
  }
}

bool save_progress_to(const char* stored_path, const char* plain_path, std::string* problem) {
  const std::string plain = progress_plain_text();
  bool created = false;
  const bool written = write_plain_file(plain_path, plain, created);
  std::string line;
  long long size = -1;
  bool read_back = false;
  if (written) {
    std::ifstream in(plain_path, std::ios::binary);
    read_back = read_first_line(in, line, size);
  }
  if (created) std::remove(plain_path);

  // A plain copy that did not come back whole would overwrite good progress
  // with an empty or stale line; the old file is worth more than that.
  if (!read_back || line.empty() || line != plain || size != static_cast<long long>(line.size())) {
    if (problem != nullptr)
      *problem = std::string("the plain copy ") + plain_path +
                 (written ? " did not read back whole" : " could not be written");
    return false;
  }
  return replace_stored_file(stored_path, scramble_progress(line), problem);
}

void load_progress() {
  load_progress_from(game_paths().progress_file.c_str(), game_paths().progress_plain.c_str());
}

void load_progress_from(const char* stored_path, const char* plain_path) {
  game.level_count = level_count_of(level_file_path().c_str());

  std::ifstream stored(stored_path, std::ios::binary);
  if (!stored.is_open()) {
    game.step_delay = PROGRESS_DEFAULT_STEP_DELAY;
    game.speed_level = PROGRESS_DEFAULT_SPEED_LEVEL;
    game.sound_muted = PROGRESS_DEFAULT_SOUND_MUTED;
    game.unlocked_level = PROGRESS_DEFAULT_UNLOCKED_LEVEL;
    game.solved_count = PROGRESS_DEFAULT_SOLVED_COUNT;
    return;
  }
  std::string line;
  long long size = 0;
  // An unreadable file (a folder of that name, say) reads as an empty line.
  if (!read_first_line(stored, line, size)) line.clear();
  stored.close();
  const std::string plain = unscramble_progress(line);

  bool created = false;
  const bool written = write_plain_file(plain_path, plain, created);
  std::ifstream plain_in;
  if (written) plain_in.open(plain_path, std::ios::binary);
  if (plain_in.is_open()) {
    read_progress_values(plain_in);
  } else {
    // No room for the plain copy: the same text read from memory gives the
    // values the copy would have given.
    std::istringstream from_memory(plain);
    read_progress_values(from_memory);
  }
  plain_in.close();
  if (created) std::remove(plain_path);

  make_loaded_progress_safe();
}

void make_loaded_progress_safe() {
  // The delay is handed to al_rest on every pass: NaN or a large value would
  // freeze the game, a negative one is meaningless.
  if (!std::isfinite(game.step_delay) || game.step_delay < 0.0f ||
      game.step_delay > PROGRESS_MAX_STEP_DELAY)
    game.step_delay = PROGRESS_DEFAULT_STEP_DELAY;
  // The speed is shown and cycled; the delay it goes with was made safe above
  // and keeps its own value, as the two may disagree in a good file too.
  if (game.speed_level < 1 || game.speed_level > SPEED_LEVEL_COUNT)
    game.speed_level = PROGRESS_DEFAULT_SPEED_LEVEL;
  // Any value but 0 has kept the sound off; 1 keeps it off and toggles back.
  if (game.sound_muted != 0) game.sound_muted = 1;
  // Below 0 the level loader gives an empty board that counts as solved at
  // once; 0 is what the start-up check already turns into level 1.
  if (game.unlocked_level < 0) game.unlocked_level = 0;
  // The game stores up to level_count itself: one more than the levels in
  // the file once the last one is solved and left from its panel. Beyond
  // that only a damaged file goes; a level replayed from the level select
  // then leads to level solved_count + 1.
  game.solved_count = std::clamp(game.solved_count, 0, std::max(game.level_count, 0));
}

// Reading and writing okno.txt.
#include "persist/window_settings.h"

#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>

#include "core/game_paths.h"
#include "core/game_state.h"
#include "persist/atomic_file.h"
#include "persist/player_folder.h"

namespace {

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

WindowSettings default_window_settings() { return {WINDOW_WIDTH, WINDOW_HEIGHT, 0}; }

WindowSettings parse_window_settings(const std::string& text) {
  std::istringstream in(text);
  // The classic locale keeps a global locale's number formatting out of reading the file.
  in.imbue(std::locale::classic());
  WindowSettings s{};
  if (!(in >> s.width >> s.height >> s.fullscreen)) return default_window_settings();
  in >> std::ws;
  // Skipping whitespace before the eof check lets a trailing newline pass, while "800 600 0 x"
  // gives the defaults.
  if (!in.eof()) return default_window_settings();
  if (!in_range(s.width, WINDOW_MIN_WIDTH, WINDOW_MAX_SIDE) ||
      !in_range(s.height, WINDOW_MIN_HEIGHT, WINDOW_MAX_SIDE) || !in_range(s.fullscreen, 0, 1))
    return default_window_settings();
  return s;
}

std::string window_settings_text(const WindowSettings& s) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << s.width << ' ' << s.height << ' ' << s.fullscreen << '\n';
  return out.str();
}

void load_window_settings() { load_window_settings(game_paths().window_settings.c_str()); }

void load_window_settings(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) {
    // One byte past the cap is read so that an oversized file can be seen: a gcount of 65 leads to
    // the defaults below, without the whole file being read.
    text.resize(WINDOW_SETTINGS_MAX_BYTES + 1);
    in.read(text.data(), WINDOW_SETTINGS_MAX_BYTES + 1);
    text.resize(static_cast<size_t>(in.gcount()));
  }
  const WindowSettings s = text.size() > static_cast<size_t>(WINDOW_SETTINGS_MAX_BYTES)
                               ? default_window_settings()
                               : parse_window_settings(text);
  game.window_width = s.width;
  game.window_height = s.height;
  game.window_fullscreen = s.fullscreen;
}

bool save_window_settings() {
  const GamePaths& paths = game_paths();
  std::string problem;
  // The folder is readied first; on failure the file is reported as unsaved by its name and
  // nothing is written.
  if (!prepare_player_folder(paths.window_settings, paths.player_config_folder, "XDG_CONFIG_HOME",
                             problem)) {
    report_unsaved(WINDOW_SETTINGS_NAME, problem);
    return false;
  }
  return save_window_settings(paths.window_settings.c_str());
}

bool save_window_settings(const char* path) {
  // Writing the fields to text and parsing them back turns any out-of-range value in game into the
  // defaults before it reaches the file.
  const WindowSettings s = parse_window_settings(window_settings_text(
      {game.window_width, game.window_height, game.window_fullscreen}));
  std::string problem;
  if (replace_stored_file(path, window_settings_text(s), &problem)) return true;
  // The path and the problem filled in by replace_stored_file are reported; the header says the
  // old file stays untouched.
  report_unsaved(path, problem);
  return false;
}

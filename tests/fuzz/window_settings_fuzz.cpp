// Fuzz target: the window settings reader with any bytes as media/okno.txt.
// The loaded size and mode are always ones a window can open with, a file
// the reader accepts is written back as the same values, and a file too long
// to be ours gives the defaults.
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "persist/window_settings.h"

namespace {

bool usable(const WindowSettings& s) {
  return s.width >= WINDOW_MIN_WIDTH && s.width <= WINDOW_MAX_SIDE && s.height >= WINDOW_MIN_HEIGHT &&
         s.height <= WINDOW_MAX_SIDE && (s.fullscreen == 0 || s.fullscreen == 1);
}

bool same(const WindowSettings& a, const WindowSettings& b) {
  return a.width == b.width && a.height == b.height && a.fullscreen == b.fullscreen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzTempPath file("okno.txt");
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const WindowSettings parsed = parse_window_settings(bytes);
  FUZZ_CHECK(usable(parsed));
  FUZZ_CHECK(same(parse_window_settings(window_settings_text(parsed)), parsed));

  file.write(bytes);
  game.window_width = game.window_height = game.window_fullscreen = -1;
  load_window_settings(file.path.c_str());
  const WindowSettings loaded{game.window_width, game.window_height, game.window_fullscreen};
  FUZZ_CHECK(usable(loaded));
  FUZZ_CHECK(same(loaded, size <= WINDOW_SETTINGS_MAX_BYTES ? parsed : default_window_settings()));
  return 0;
}

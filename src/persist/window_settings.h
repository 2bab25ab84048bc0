// The window settings file okno.txt: the last windowed size and the
// fullscreen choice, as one plain line "width height fullscreen". It is
// kept apart from the progress file, whose stored form never changes.
#pragma once

#include <string>

// Sizes outside these bounds come only from a damaged or hand-edited file.
constexpr int WINDOW_MIN_WIDTH = 255;
constexpr int WINDOW_MIN_HEIGHT = 177;
constexpr int WINDOW_MAX_SIDE = 16384;
// The file is one short line; a longer file is not ours and gives the defaults.
constexpr int WINDOW_SETTINGS_MAX_BYTES = 64;

struct WindowSettings {
  int width, height;  // windowed size in pixels
  int fullscreen;     // 0 or 1
};

// 1020 x 710, windowed.
WindowSettings default_window_settings();

// Parses the file's text; a missing field, trailing junk or a value out of
// range gives the defaults as a whole, so a damaged file never opens a
// window nobody can use.
WindowSettings parse_window_settings(const std::string& text);
std::string window_settings_text(const WindowSettings& settings);

// Sets game.window_width/height/fullscreen from the file of this run's paths
// (media/okno.txt, or okno.txt in the player's config folder; defaults when
// it is missing or damaged). main calls it before init_game opens the window.
void load_window_settings();
void load_window_settings(const char* path);
// Writes the three fields of game to the file, atomically, making the
// player's config folder on the first save. Called by the exit sequence;
// returns false (old file untouched, stderr saying why) when it cannot be
// written.
bool save_window_settings();
bool save_window_settings(const char* path);

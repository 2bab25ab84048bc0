// Library start-up, resources and their release.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// Data file names, read from the data folder of this run's paths.
constexpr const char* SPRITE_SHEET_NAME = "gr.png";
constexpr const char* FONT_BOLD_NAME = "palab.ttf";
constexpr const char* FONT_REGULAR_NAME = "pala.ttf";
constexpr const char* SAMPLE_S1_NAME = "s1.wav";
constexpr const char* SAMPLE_S2_NAME = "s2.wav";
constexpr const char* SAMPLE_S3_NAME = "s3.wav";
constexpr int RESERVED_SAMPLES = 13;

// Loads the sprite sheet with its magenta made transparent. Null, with
// `problem` saying why, when the file is missing, is no picture, or is
// smaller than the regions the screens draw from (a larger sheet serves).
// init_game calls it; it needs the image add-on started.
ALLEGRO_BITMAP* load_sprite_sheet(const char* path, std::string& problem);

// Starts the library and add-ons, opens the window and loads every resource
// into `game`, then reads the texts. Called first by main. When the window
// cannot open or an asset is missing it reports which and exits with code 1.
void init_game();

// A start-up failure the game cannot play through: says what is wrong on
// stderr and in a message box (none with BRUMLAKI_NO_DIALOGS), exits with 1.
[[noreturn]] void fail_start(const std::string& message);

// True when a sound device was opened; without one the game plays silently.
bool audio_available();

// Destroys the display and the three bitmaps; the last step of the exit sequence.
void release_game();

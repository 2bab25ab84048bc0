// init_game: library, add-ons, window, bitmaps, sprite sheet, fonts, samples, texts.
#include "app/startup.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/debug_switches.h"
#include "app/keep_libraries.h"
#include "app/present.h"
#include "app/signals.h"
#include "app/texts.h"
#include "app/window_events.h"
#include "core/board.h"
#include "core/game_paths.h"
#include "core/game_state.h"
#include "core/level_file.h"

static bool audio_on = false;

bool audio_available() { return audio_on; }

void fail_start(const std::string& message) {
  std::fprintf(stderr, "Brumlaki: %s\n", message.c_str());
  if (!switch_no_dialogs() && al_init_native_dialog_addon()) {
    al_show_native_message_box(game.display, "Brumlaki", "The game cannot start.", message.c_str(),
                               nullptr, ALLEGRO_MESSAGEBOX_ERROR);
  }
  std::exit(1);
}

// What is wrong with an asset the library could not load.
static std::string load_problem(const char* path) {
  if (al_filename_exists(path))
    return std::string("cannot load ") + path + ": the file is damaged or not of its kind";
  switch (game_paths().place) {
    case DataPlace::none:
      return std::string("cannot load ") + path + " (looked for the game's data in " +
             data_places_looked_in() +
             ", and neither holds all of it: run the game from the folder that holds media/, "
             "e.g. with 'make run', or install it)";
    case DataPlace::installed:
      return std::string("cannot load ") + path + " (the installed game is incomplete)";
    case DataPlace::media_here:
      break;
  }
  return std::string("cannot load ") + path +
         " (run the game from the folder that holds media/, e.g. with 'make run')";
}

static void missing(const char* path) { fail_start(load_problem(path)); }
static void missing(const std::string& path) { missing(path.c_str()); }

ALLEGRO_BITMAP* load_sprite_sheet(const char* path, std::string& problem) {
  ALLEGRO_BITMAP* sheet = al_load_bitmap(path);
  if (sheet == nullptr) {
    problem = load_problem(path);
    return nullptr;
  }
  const int width = al_get_bitmap_width(sheet);
  const int height = al_get_bitmap_height(sheet);
  // Drawing a region that lies outside the bitmap shows nothing or garbage
  // depending on the driver; a sheet too small for the layout is as unusable
  // as a missing one.
  if (width < SHEET_MIN_WIDTH || height < SHEET_MIN_HEIGHT) {
    al_destroy_bitmap(sheet);
    problem = std::string(path) + " is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, smaller than the " + std::to_string(SHEET_MIN_WIDTH) + " x " +
              std::to_string(SHEET_MIN_HEIGHT) + " sprite sheet the game draws from";
    return nullptr;
  }
  al_convert_mask_to_alpha(sheet, al_map_rgb(255, 0, 255));
  return sheet;
}

static ALLEGRO_FONT* load_font(const char* path, int size) {
  ALLEGRO_FONT* font = al_load_ttf_font(path, size, 0);
  if (font == nullptr) missing(path);
  return font;
}

static ALLEGRO_SAMPLE* load_sample(const char* path) {
  // Without a sound device the samples are never played, but a missing file
  // is still an incomplete installation.
  if (!audio_on) {
    if (!al_filename_exists(path)) missing(path);
    return nullptr;
  }
  ALLEGRO_SAMPLE* sample = al_load_sample(path);
  if (sample == nullptr) missing(path);
  return sample;
}

void init_game() {
  if (!al_init()) fail_start("the Allegro library could not start");
  al_install_keyboard();
  al_install_mouse();
  al_init_image_addon();
  al_init_primitives_addon();
  al_init_font_addon();
  al_init_ttf_addon();

  // Reserving voices without a device aborts inside the library, so the
  // reservation waits for a successful install.
  audio_on = al_install_audio();
  al_init_acodec_addon();
  if (audio_on) audio_on = al_reserve_samples(RESERVED_SAMPLES);

  // The worker moves one pixel per pass; a flip that waited for the monitor
  // would stretch every step to 50 frames.
  al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
  // The player may resize the window; the picture is scaled to fit it. A
  // part uncovered while the game rests is shown again at once.
  al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS |
                           (game.window_fullscreen ? ALLEGRO_FULLSCREEN_WINDOW : 0));
  const bool remembered_size = game.window_width > 0 && game.window_height > 0;
  game.display = al_create_display(remembered_size ? game.window_width : WINDOW_WIDTH,
                                   remembered_size ? game.window_height : WINDOW_HEIGHT);
  if (game.display == nullptr) fail_start("the game window could not be opened");
  if (switch_keep_libraries()) keep_loaded_libraries();
  al_set_window_title(game.display, WINDOW_TITLE);
  if (!remembered_size) {
    game.window_width = WINDOW_WIDTH;
    game.window_height = WINDOW_HEIGHT;
  }
  if (!create_frame()) fail_start("the frame bitmap could not be created");
  if (!open_window_events()) fail_start("the window's event queue could not be created");
  watch_signals_on(window_state.events);

  game.screen_copy = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
  game.preview_bitmap = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
  if (game.screen_copy == nullptr || game.preview_bitmap == nullptr)
    fail_start("the screen bitmaps could not be created");

  std::string problem;
  game.sprite_sheet = load_sprite_sheet(data_file(SPRITE_SHEET_NAME).c_str(), problem);
  if (game.sprite_sheet == nullptr) fail_start(problem);

  // Levels are read one at a time during play, but a file without a single
  // readable level would leave nothing to play: say so now.
  const std::string levels = level_file_path();
  if (!al_filename_exists(levels.c_str())) missing(levels);
  if (!level_file_usable(levels.c_str()))
    fail_start(levels + " is damaged: its first level cannot be read");

  const std::string bold = data_file(FONT_BOLD_NAME), regular = data_file(FONT_REGULAR_NAME);
  game.font_30 = load_font(bold.c_str(), 30);
  game.font_26 = load_font(bold.c_str(), 26);
  game.font_22 = load_font(regular.c_str(), 22);
  game.font_18 = load_font(regular.c_str(), 18);
  game.font_16 = load_font(regular.c_str(), 16);

  game.sample_s1 = load_sample(data_file(SAMPLE_S1_NAME).c_str());
  game.sample_s2 = load_sample(data_file(SAMPLE_S2_NAME).c_str());
  game.sample_s3 = load_sample(data_file(SAMPLE_S3_NAME).c_str());

  read_text_lines(data_file(TEXT_FILE_NAME).c_str());
  target_frame();
}

void release_game() {
  release_board_cache();
  close_window_events();
  al_destroy_display(game.display);
  al_destroy_bitmap(game.sprite_sheet);
  al_destroy_bitmap(game.preview_bitmap);
  al_destroy_bitmap(game.screen_copy);
  release_frame();
  game.display = nullptr;
  game.sprite_sheet = game.preview_bitmap = game.screen_copy = nullptr;
}

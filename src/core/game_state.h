// The one record of mutable game state, the board geometry and the cell codes.
// Every subsystem reads and writes `game` directly; there is exactly one.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <string>

// Board geometry: 21 x 15 cells of 50 px; cell (c, r) is drawn at
// (BOARD_ORIGIN_X + TILE * c, BOARD_ORIGIN_Y + TILE * r). The board is larger
// than the window, so the outer ring is only partly visible.
constexpr int BOARD_COLS = 21;
constexpr int BOARD_ROWS = 15;
constexpr int TILE = 50;
constexpr int BOARD_ORIGIN_X = -15;
constexpr int BOARD_ORIGIN_Y = -15;

constexpr int WINDOW_WIDTH = 1020;
constexpr int WINDOW_HEIGHT = 710;
constexpr const char* WINDOW_TITLE = "Brumlaki QZ v1.1";

// Terrain codes (grid `terrain`). 0, 1 and 2 play alike and differ only in look.
constexpr int TERRAIN_PLAIN_0 = 0;
constexpr int TERRAIN_PLAIN_1 = 1;
constexpr int TERRAIN_FLOOR = 2;
constexpr int TERRAIN_TARGET = 3;
constexpr int TERRAIN_WALL = 4;

// Object codes (grid `objects`). The worker is not a grid code.
constexpr int OBJECT_NONE = 0;
constexpr int OBJECT_BOX = 5;

// The data model holds at most 30 levels; `level_moves` is indexed by level number.
constexpr int MAX_LEVELS = 30;
constexpr int LEVEL_MOVES_SIZE = 32;
constexpr int TEXT_LINE_COUNT = 50;
// Speed levels run 1..SPEED_LEVEL_COUNT, each with its own rest per pass.
constexpr int SPEED_LEVEL_COUNT = 4;

// Window x or y of the top-left corner of column c or row r.
constexpr int cell_x(int c) { return BOARD_ORIGIN_X + TILE * c; }
constexpr int cell_y(int r) { return BOARD_ORIGIN_Y + TILE * r; }

struct GameState {
  // --- progress and settings, saved in the progress file ---
  int unlocked_level;   // frontier level, highest the player may pick; 1..level_count (0 or >30 reset to 1 at start)
  int solved_count;     // levels solved in sequence; 0..level_count
  int speed_level;      // animation speed shown in the HUD; 1..4
  float step_delay;     // seconds rested per play-loop pass: 0.003, 0.002, 0.001 or 0
  int sound_muted;      // 0 sound effects on, 1 muted

  // --- the level being played ---
  int current_level;     // 1-based level number, record k of the level file; 1..level_count-1 in play
  int chosen_from_menu;  // 1 when the current level was picked on the level-select screen
  int level_count;       // one more than the number of levels in the level file; >= 1
  int move_count;        // push counter of the current level; >= 0
  int target_count;      // target cells of the loaded level; 0..315
  int boxes_on_targets;  // boxes on targets, added to by draw_board; the play loop zeroes it per pass
  int player_x;          // window x of the worker's left edge; cell_x(c) when resting on column c
  int player_y;          // window y of the worker's top edge; cell_y(r) when resting on row r
  int terrain[BOARD_COLS][BOARD_ROWS];  // terrain code per cell, [column][row]; 0..4
  int objects[BOARD_COLS][BOARD_ROWS];  // OBJECT_NONE or OBJECT_BOX per cell, [column][row]
  int level_moves[LEVEL_MOVES_SIZE];    // push count of each level solved this run, by level number; 0 = none

  // --- the window, remembered in media/okno.txt (not part of the progress file) ---
  int window_width;       // last windowed width in pixels; 1020 unless the player resized
  int window_height;      // last windowed height in pixels; 710 unless the player resized
  int window_fullscreen;  // 1 while the picture fills the screen (F11, Alt+Enter), else 0

  // --- screen texts ---
  std::string text_lines[TEXT_LINE_COUNT];  // line k+1 of media/teksty.txt; never changed after start-up

  // --- input samples ---
  ALLEGRO_KEYBOARD_STATE keyboard_state;  // last keyboard sample of the running loop
  ALLEGRO_MOUSE_STATE mouse_state;        // last pointer sample, read by update_pointer only
  int mouse_x;        // pointer x of the previous sample, picture pixels (the window may be scaled)
  int mouse_y;        // pointer y of the previous sample, picture pixels
  int mouse_buttons;  // button bits of the previous sample; 1 = primary alone
  int hover_code;     // hotspot under (mouse_x, mouse_y); 0 = none

  // --- resources, created by init_game ---
  ALLEGRO_DISPLAY* display;        // the 1020 x 710 window
  ALLEGRO_BITMAP* screen_copy;     // a finished screen picture for fades and screens
  ALLEGRO_BITMAP* preview_bitmap;  // level-select preview board
  ALLEGRO_BITMAP* sprite_sheet;    // media/gr.png, magenta made transparent
  ALLEGRO_FONT* font_30;           // bold, 30
  ALLEGRO_FONT* font_26;           // bold, 26
  ALLEGRO_FONT* font_22;           // regular, 22
  ALLEGRO_FONT* font_18;           // regular, 18
  ALLEGRO_FONT* font_16;           // regular, 16
  ALLEGRO_SAMPLE* sample_s1;       // push
  ALLEGRO_SAMPLE* sample_s2;       // box knocks against something
  ALLEGRO_SAMPLE* sample_s3;       // level solved
};

// The one instance; zero-filled at process start.
extern GameState game;

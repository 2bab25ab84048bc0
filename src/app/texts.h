// The 50 screen texts from teksty.txt and the safe way to draw them.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <iosfwd>
#include <string>

constexpr const char* TEXT_FILE_NAME = "teksty.txt";

// Indices of the lines the screens use.
constexpr int TEXT_RESULTS_CAPTION = 3;         // results screen, large caption over the picture
constexpr int TEXT_RESULTS_LINE_1 = 4;          // results screen, first small caption
constexpr int TEXT_RESULTS_LINE_2 = 5;          // results screen, second small caption
constexpr int TEXT_COMPLETE_TITLE = 6;          // level-complete panel heading
constexpr int TEXT_COMPLETE_SOLVED = 7;         // format: number of the level just solved
constexpr int TEXT_COMPLETE_SOLVED_LAST = 8;    // format: the same, after the last level
constexpr int TEXT_COMPLETE_PUSHES = 9;         // format: push count not ending in 2, 3 or 4
constexpr int TEXT_COMPLETE_PUSHES_FEW = 10;    // format: push count ending in 2, 3 or 4
constexpr int TEXT_COMPLETE_NEXT = 11;          // closing line while a next level exists
constexpr int TEXT_COMPLETE_TO_RESULTS = 12;    // closing line after the last level
constexpr int TEXT_HELP_TITLE = 14;             // help panel heading
constexpr int TEXT_HELP_LEVEL_COUNT = 15;       // format: number of levels in the level file
constexpr int TEXT_HELP_INTRO_1 = 16;           // help panel, first introductory line
constexpr int TEXT_HELP_INTRO_2 = 17;           // help panel, second introductory line
constexpr int TEXT_HELP_KEYS_FIRST = 18;        // help table, left column: lines 18..23
constexpr int TEXT_HELP_ACTIONS_FIRST = 25;     // help table, right column: lines 25..30
constexpr int TEXT_HELP_CLOSING = 31;           // help panel, last line
constexpr int TEXT_HUD_LEVEL = 43;  // format: current level
constexpr int TEXT_HUD_SPEED = 44;  // format: speed level; its stored width sizes the speed box
constexpr int TEXT_RESULTS_HEADING = 46;        // results screen, heading of the table

// Level select and pause menu, all plain.
constexpr int TEXT_SELECT_HEADING = 1;      // heading of the level-select screen
constexpr int TEXT_SELECT_RETURN = 2;       // label of its button back to the frontier level
constexpr int TEXT_MENU_TITLE = 33;         // title of the pause menu
constexpr int TEXT_MENU_LEVEL_SELECT = 38;  // menu items in screen order, 38..41
constexpr int TEXT_MENU_RESUME = 39;
constexpr int TEXT_MENU_NEW_GAME = 40;
constexpr int TEXT_MENU_EXIT = 41;

// Lines the play aids take from those the screens leave unused; all plain.
constexpr int TEXT_HINT_NO_SOLUTION = 34;  // the hint's search proved the position lost
constexpr int TEXT_HINT_NOT_FOUND = 35;    // the hint's search gave up
constexpr int TEXT_HINT_SEARCHING = 36;    // shown while the hint's search runs

// Lines of the level-complete screen's added strip under its panel.
constexpr int TEXT_COMPLETE_FEWEST = 48;          // format: the fewest pushes that solve the level
constexpr int TEXT_COMPLETE_FEWEST_MATCHED = 49;  // format: the same, when the player's pushes matched it

// Texts of the features added after the designed screens: fixed English,
// kept here together rather than in teksty.txt, whose 50 lines stay as designed.
// A best result reads "Your best: 12 pushes, 80 steps"; the level-select
// preview adds "   P: watch", and the strip after the solve that set it
// reads "New best: 12 pushes, 80 steps!".
constexpr const char* TEXT_BEST_LEAD = "Your best: ";
constexpr const char* TEXT_NEW_BEST_LEAD = "New best: ";
constexpr const char* TEXT_NEW_BEST_END = "!";
constexpr const char* TEXT_BEST_PUSH = " push";
constexpr const char* TEXT_BEST_PUSHES = " pushes";
constexpr const char* TEXT_BEST_STEP = " step";
constexpr const char* TEXT_BEST_STEPS = " steps";
constexpr const char* TEXT_BEST_WATCH_KEY = "   P: watch";
// The banner while the best solution plays back.
constexpr const char* TEXT_WATCH_BANNER = "Watching your best solution: any key stops";

// "12 pushes, 80 steps": the counts of a best result.
std::string best_result_counts(int pushes, int steps);

// Reads the first 50 lines of `path` into game.text_lines (CR LF tolerated).
// Called once by init_game; a missing file leaves the texts empty.
void read_text_lines(const char* path);
// Same, from any stream (the fuzz target reads from memory).
void read_text_lines(std::istream& in);

// True when `line` holds exactly one %d or %i (the flags - + space 0 and a
// width of up to two digits allowed) and no other conversion than %%. Only
// such lines are ever handed to printf, so a hand-edited file cannot make it
// read a missing argument or do anything the C standard leaves undefined.
bool is_int_format(const std::string& line);

// `line` expanded with `value` when it is a valid integer format, else unchanged.
std::string format_text_line(const std::string& line, int value);

// Draws text line `index` as plain text, without format processing.
void draw_text_line(const ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int flags,
                    int index);
// Draws text line `index` expanded with `value` (plain if it is not a valid format).
void draw_text_line_int(const ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int flags,
                        int index, int value);

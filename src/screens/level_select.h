// The level-select screen: 50 level cells, a live preview of the level under
// the pointer with its best result, and a button back to the frontier level.
#pragma once

#include <string>

#include "persist/level_records.h"

// How a cell is drawn, from the player's progress and the size of the level file.
enum LevelCellState {
  CELL_SOLVED,    // below the frontier
  CELL_FRONTIER,  // the frontier level, unlocked_level itself
  CELL_LOCKED,    // beyond the frontier, in the level file
  CELL_ABSENT,    // beyond the frontier and beyond the level file: the base alone
};

// State of cell n (1..50). Cells up to the frontier count as reached even
// where the level file has no such level.
LevelCellState level_cell_state(int n, int unlocked_level, int level_count);

// The hotspot code as this screen takes it: enabled cells (1..unlocked_level)
// and the return button keep their codes, every other code up to 98 (locked
// and absent cells, the pause-menu items over the cells) becomes 0, and the
// toolbar codes pass unchanged and are ignored.
int level_select_hover(int hover_code, int unlocked_level);

// The line under the preview for a level with a kept best result, e.g.
// "Your best: 12 pushes, 80 steps   P: watch".
std::string best_result_line(const LevelRecord& record);

// Runs the screen until the player picks a level, returns to the frontier
// level or presses Escape; P over a level with a best result plays that
// solution back (watch_solution) and comes back to the screen as it was.
// Called by the pause menu as its last act. Every
// exit leaves a level freshly loaded in the grids; Escape is left down in
// keyboard_state so the play loop ends the game.
void level_select_screen();

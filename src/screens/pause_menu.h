// The pause menu: a panel over the play screen with four items, each taken
// by its key or by a click.
#pragma once

// The items in screen order; item k answers to hotspot HOTSPOT_MENU_ITEM_0 + k.
enum MenuChoice {
  MENU_NONE = -1,
  MENU_LEVEL_SELECT = 0,  // W: the level-select screen
  MENU_RESUME = 1,        // Enter: back to the game, nothing changed
  MENU_NEW_GAME = 2,      // X: progress back to level 1
  MENU_EXIT = 3,          // Escape: the game ends and saves
};
constexpr int MENU_ITEMS = 4;

// The item this pass takes: the first, in screen order, whose key is down or
// which is clicked (hover on it with the primary button alone); MENU_NONE
// when nothing is taken. Keys are given in screen order.
MenuChoice menu_choice(const bool (&keys_down)[MENU_ITEMS], int hover_code, int mouse_buttons);

// Runs the menu until an item is taken. Called by the play loop in the pass
// in which the toolbar's menu button is clicked, after the pass has composed
// the play screen. The exit item writes 1 into *exit_requested. Returns true
// when a level was loaded into the grids (level select, new game): the play
// loop then resets its play state; resume and exit leave it alone.
bool pause_menu(int* exit_requested);

// Rules of the pause menu and the level-select screen that need no window:
// which item a pass takes, how each cell is drawn, which hover codes count.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <initializer_list>

#include "app/window_events.h"
#include "screens/level_select.h"
#include "screens/pause_menu.h"
#include "screens/pointer.h"

namespace {

// Turns each cell state into a word so that a failed EXPECT_STREQ prints names rather than enum
// numbers; any value outside the four cases gives "?", which never matches an expected name.
const char* state_name(LevelCellState s) {
  switch (s) {
    case CELL_SOLVED: return "solved";
    case CELL_FRONTIER: return "frontier";
    case CELL_LOCKED: return "locked";
    case CELL_ABSENT: return "absent";
  }
  return "?";
}

// As the group comments show, level_count is one more than the levels in the file, so 1 means no
// file and 31 means the shipped thirty. The cases follow one rule. Cells below unlocked are
// solved, and cell unlocked is the frontier whatever the file holds. Cells above it are locked
// inside the file and absent past it. For example, {30, 1, 29} is locked because 29 is below 30,
// but {31, 1, 31} is absent.
TEST(LevelCells, StateFromFrontierAndLevelCount) {
  const struct {
    int level_count, unlocked, n;
    LevelCellState want;
  } cases[] = {
      // No level file: only the frontier cell is more than a base.
      {1, 1, 1, CELL_FRONTIER}, {1, 1, 2, CELL_ABSENT}, {1, 0, 1, CELL_ABSENT},
      // One level.
      {2, 1, 1, CELL_FRONTIER}, {2, 1, 2, CELL_ABSENT},
      {2, 2, 1, CELL_SOLVED},   {2, 2, 2, CELL_FRONTIER}, {2, 2, 3, CELL_ABSENT},
      // A frontier beyond the file still marks its cell.
      {2, 3, 2, CELL_SOLVED},   {2, 3, 3, CELL_FRONTIER}, {2, 3, 4, CELL_ABSENT},
      // 29 levels.
      {30, 29, 28, CELL_SOLVED}, {30, 29, 29, CELL_FRONTIER}, {30, 29, 30, CELL_ABSENT},
      {30, 1, 29, CELL_LOCKED},
      // 30 levels, the shipped file.
      {31, 1, 1, CELL_FRONTIER}, {31, 1, 2, CELL_LOCKED},  {31, 1, 30, CELL_LOCKED},
      {31, 1, 31, CELL_ABSENT},  {31, 1, 50, CELL_ABSENT},
      {31, 30, 29, CELL_SOLVED}, {31, 30, 30, CELL_FRONTIER}, {31, 30, 31, CELL_ABSENT},
      {31, 31, 30, CELL_SOLVED}, {31, 31, 31, CELL_FRONTIER}, {31, 31, 32, CELL_ABSENT},
      {31, 50, 49, CELL_SOLVED}, {31, 50, 50, CELL_FRONTIER},
      {31, 51, 50, CELL_SOLVED},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(state_name(level_cell_state(c.n, c.unlocked, c.level_count)), state_name(c.want))
        << "cell " << c.n << ", unlocked " << c.unlocked << ", level_count " << c.level_count;
}

// Level codes from 1 up to unlocked come back unchanged, and zero or higher level codes become 0.
// The tested menu codes 61, 64 and 98 also become 0. The return button 99 and the toolbar codes
// above 100 pass through whatever unlocked is.
TEST(LevelSelectHover, OnlyEnabledCellsAndTheReturnButtonCount) {
  const struct {
    int hover, unlocked, want;
  } cases[] = {
      {0, 5, 0},    {1, 5, 1},     {5, 5, 5},    {6, 5, 0},     {50, 5, 0},
      {50, 50, 50}, {50, 60, 50},  {1, 0, 0},
      // The pause-menu items lie over cells 11..44 and point at no level here.
      {61, 50, 0},  {64, 50, 0},   {98, 50, 0},
      {99, 1, 99},
      // Toolbar codes pass through; the screen ignores them.
      {101, 5, 101}, {103, 5, 103},
  };
  for (const auto& c : cases)
    EXPECT_EQ(level_select_hover(c.hover, c.unlocked), c.want)
        << "hover " << c.hover << ", unlocked " << c.unlocked;
}

// Key i of W, Enter, X and Escape picks the item with hover code 61 + i, and a click picks the
// hovered item. When both pick, the lower code wins, so X (63) with a click on 62 resumes. Only a
// buttons value of exactly PRIMARY_BUTTON counts as a click. A click on a non-item, such as the
// menu hotspot or level cell 11, picks nothing.
TEST(MenuChoice, KeysAndClicksInScreenOrder) {
  constexpr int CLICK = PRIMARY_BUTTON;
  const struct {
    bool w, enter, x, escape;
    int hover, buttons;
    MenuChoice want;
    const char* what;
  } cases[] = {
      {false, false, false, false, 0, 0, MENU_NONE, "nothing"},
      {false, false, false, false, HOTSPOT_MENU, CLICK, MENU_NONE, "the click that opened the menu"},
      {false, false, false, false, 63, 0, MENU_NONE, "hover alone"},
      {false, false, false, false, 63, CLICK, MENU_NEW_GAME, "click on item 63"},
      {false, false, false, false, 63, 3, MENU_NONE, "two buttons are no click"},
      {false, false, false, false, 11, CLICK, MENU_NONE, "a level cell is no item"},
      {false, false, false, false, 61, CLICK, MENU_LEVEL_SELECT, "click on item 61"},
      {false, false, false, false, 64, CLICK, MENU_EXIT, "click on item 64"},
      {true, false, false, false, 0, 0, MENU_LEVEL_SELECT, "W"},
      {false, false, false, true, 0, 0, MENU_EXIT, "Escape"},
      {true, false, false, true, 0, 0, MENU_LEVEL_SELECT, "W and Escape"},
      {false, true, true, false, 0, 0, MENU_RESUME, "Enter and X"},
      {false, false, true, false, 62, CLICK, MENU_RESUME, "X with a click on resume"},
      {false, true, false, false, 61, CLICK, MENU_LEVEL_SELECT, "Enter with a click on level select"},
      {true, false, false, false, 64, CLICK, MENU_LEVEL_SELECT, "W with a click on exit"},
      {false, false, false, true, 63, CLICK, MENU_NEW_GAME, "Escape with a click on new game"},
  };
  for (const auto& c : cases) {
    // The order W, Enter, X, Escape lines the keys up with items 61 to 64.
    const bool keys[MENU_ITEMS] = {c.w, c.enter, c.x, c.escape};
    EXPECT_EQ(menu_choice(keys, c.hover, c.buttons), c.want) << c.what;
  }
}

}  // namespace

namespace {

// Sets key bits directly in Allegro's internal array, in word key / 32 at bit key % 32, so key 67
// lands in word 2 as bit 3. The state starts zeroed, so every unlisted key reads as up.
ALLEGRO_KEYBOARD_STATE keys_held(std::initializer_list<int> keys) {
  ALLEGRO_KEYBOARD_STATE state{};
  for (int key : keys) state.__key_down__internal__[key / 32] |= 1u << (key % 32);
  return state;
}

TEST(ScreenEnter, AnEnterBegunWithAltBelongsToTheWindowUntilReleased) {
  constexpr int ALT = ALLEGRO_KEY_ALT, ALTGR = ALLEGRO_KEY_ALTGR;
  constexpr int ENTER = ALLEGRO_KEY_ENTER, PAD = ALLEGRO_KEY_PAD_ENTER;
  const struct {
    std::initializer_list<int> held;
    int key;
    bool want;
    const char* what;
  } passes[] = {
      {{ENTER}, ENTER, true, "Enter alone"},
      {{}, ENTER, false, "released"},
      {{ALT, ENTER}, ENTER, false, "Alt+Enter"},
      {{ENTER}, ENTER, false, "Alt let go first: still the window's"},
      {{}, ENTER, false, "released"},
      {{ENTER}, ENTER, true, "a fresh Enter"},
      {{}, ENTER, false, "released"},
      {{ALTGR, PAD}, PAD, false, "AltGr with the keypad's Enter"},
      {{PAD}, PAD, false, "AltGr let go first"},
      {{}, PAD, false, "released"},
      {{PAD}, PAD, true, "a fresh keypad Enter"},
      {{ALT}, ENTER, false, "Alt alone"},
      {{}, ENTER, false, "released"},
  };
  // Each pass builds a fresh keyboard state, yet the expected answers depend on earlier passes, so
  // the rows must run in this order. An Enter begun with Alt or AltGr stays false until a pass
  // sees it released.
  for (const auto& p : passes) {
    const ALLEGRO_KEYBOARD_STATE keys = keys_held(p.held);
    EXPECT_EQ(screen_enter_down(&keys, p.key), p.want) << p.what;
  }
}

}  // namespace

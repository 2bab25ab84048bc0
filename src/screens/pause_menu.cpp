// The pause menu: its opening picture, the item field repainted each pass,
// and the four actions.
#include "screens/pause_menu.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "app/present.h"
#include "app/screen_step.h"
#include "app/texts.h"
#include "app/window_events.h"
#include "core/board.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "screens/level_select.h"
#include "screens/panels.h"
#include "screens/pointer.h"

namespace {

constexpr int MENU_KEYS[MENU_ITEMS] = {ALLEGRO_KEY_W, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_X,
                                       ALLEGRO_KEY_ESCAPE};

// Layout, window pixels.
constexpr float PANEL_X1 = 350, PANEL_Y1 = 250, PANEL_X2 = 670, PANEL_Y2 = 415;
constexpr int PANEL_SHADE = 150;
constexpr float OUTER_FRAME_THICKNESS = 4;
constexpr float RULE_X1 = 380, RULE_X2 = 640, RULE_Y = 282, RULE_THICKNESS = 2;
constexpr float TITLE_X = 515, TITLE_Y = 260;
constexpr float FIELD_X1 = 360, FIELD_Y1 = 290, FIELD_X2 = 660, FIELD_Y2 = 406;
constexpr float BAR_X = 370, BAR_Y = 290;
constexpr float LABEL_X = 512, LABEL_Y = 295;
constexpr float ITEM_STEP = 30;  // items lie 30 px apart
constexpr double PASS_REST = 0.001;

ALLEGRO_COLOR plain_item_colour() { return al_map_rgb(150, 150, 150); }  // also the rule

// The dimmed strip over the HUD, the panel with its frames, the rule and
// the title. Drawn once: the frame keeps them while the item field below
// is repainted.
void draw_opening_picture() {
  draw_dimmed_hud_strip();
  draw_framed_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2, PANEL_SHADE, OUTER_FRAME_THICKNESS);
  al_draw_line(RULE_X1, RULE_Y, RULE_X2, RULE_Y, plain_item_colour(), RULE_THICKNESS);
  draw_text_line(game.font_18, al_map_rgb(100, 180, 180), TITLE_X, TITLE_Y, ALLEGRO_ALIGN_CENTRE,
                 TEXT_MENU_TITLE);
}

// The item field: background, the highlight bar under the pointer, the labels.
void draw_item_field() {
  al_draw_filled_rectangle(FIELD_X1, FIELD_Y1, FIELD_X2, FIELD_Y2, al_map_rgb(0, 20, 0));
  const int hovered = game.hover_code - HOTSPOT_MENU_ITEM_0;
  if (hovered >= 0 && hovered < MENU_ITEMS)
    draw_sheet_region(REGION_MENU_BAR, BAR_X, BAR_Y + ITEM_STEP * hovered);
  for (int k = 0; k < MENU_ITEMS; ++k) {
    const ALLEGRO_COLOR colour = k == hovered ? al_map_rgb(200, 200, 200) : plain_item_colour();
    draw_text_line(game.font_22, colour, LABEL_X, LABEL_Y + ITEM_STEP * k, ALLEGRO_ALIGN_CENTRE,
                   TEXT_MENU_LEVEL_SELECT + k);
  }
}

void start_new_game() {
  game.unlocked_level = 1;
  game.current_level = 1;
  game.solved_count = 1;
  load_level();
}

}  // namespace

MenuChoice menu_choice(const bool (&keys_down)[MENU_ITEMS], int hover_code, int mouse_buttons) {
  // Within an item the key comes before the click; both lead to the same action.
  for (int k = 0; k < MENU_ITEMS; ++k) {
    if (keys_down[k]) return static_cast<MenuChoice>(k);
    if (hover_code == HOTSPOT_MENU_ITEM_0 + k && mouse_buttons == PRIMARY_BUTTON)
      return static_cast<MenuChoice>(k);
  }
  return MENU_NONE;
}

bool pause_menu(int* exit_requested) {
  target_frame();
  // Once the last level is behind the player the menu opens bare: the play
  // screen of the opening pass with the item field on it.
  if (game.unlocked_level < game.level_count) {
    draw_opening_picture();
    flip_display();
  }

  while (true) {
    update_pointer();
    al_get_keyboard_state(&game.keyboard_state);
    draw_item_field();

    bool keys_down[MENU_ITEMS];
    for (int k = 0; k < MENU_ITEMS; ++k) keys_down[k] = al_key_down(&game.keyboard_state, MENU_KEYS[k]);
    keys_down[MENU_RESUME] = screen_enter_down(&game.keyboard_state, MENU_KEYS[MENU_RESUME]);
    // The window's close button counts as the exit item's key.
    if (close_requested()) keys_down[MENU_EXIT] = true;

    switch (menu_choice(keys_down, game.hover_code, game.mouse_buttons)) {
      case MENU_LEVEL_SELECT:
        level_select_screen();
        return true;
      case MENU_RESUME:
        return false;
      case MENU_NEW_GAME:
        start_new_game();
        return true;
      case MENU_EXIT:
        *exit_requested = 1;
        return false;
      case MENU_NONE:
        break;
    }
    flip_display();
    al_rest(PASS_REST);
    // Nothing changes on the menu until the player acts.
    finish_pass(false);
  }
}

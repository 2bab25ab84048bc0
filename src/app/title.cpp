// The sprite-sheet touch-up and the title card.
#include "app/title.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "app/fades.h"
#include "app/window_events.h"
#include "core/board.h"
#include "core/game_state.h"

void touch_up_sprite_sheet() {
  // Drawing a bitmap onto itself is not allowed by every graphics driver, so
  // the source regions come from a copy; they do not overlap the box tile.
  ALLEGRO_BITMAP* source = al_clone_bitmap(game.sprite_sheet);
  if (source == nullptr) return;
  ALLEGRO_BITMAP* previous_target = al_get_target_bitmap();
  al_set_target_bitmap(game.sprite_sheet);
  al_draw_tinted_bitmap_region(source, al_map_rgba(40, 180, 140, 88), REGION_BOX_SOURCE.x,
                               REGION_BOX_SOURCE.y, REGION_BOX_SOURCE.w, REGION_BOX_SOURCE.h,
                               REGION_BOX.x, REGION_BOX.y, 0);
  al_draw_bitmap_region(source, REGION_BOX_OVERLAY.x, REGION_BOX_OVERLAY.y, REGION_BOX_OVERLAY.w,
                        REGION_BOX_OVERLAY.h, REGION_BOX.x, REGION_BOX.y, 0);
  al_set_target_bitmap(previous_target);
  al_destroy_bitmap(source);
}

namespace {

// The card's texts are the game's name and version, not screen texts.
constexpr const char* TITLE_NAME = "Pakowak BRUMLAKI";
constexpr const char* TITLE_VERSION = "QZ v1.1";
constexpr float TITLE_NAME_X = 512, TITLE_NAME_Y = 350;
constexpr float TITLE_VERSION_X = 678, TITLE_VERSION_Y = 351;
constexpr float TITLE_LINE_X1 = 380, TITLE_LINE_X2 = 710, TITLE_LINE_Y = 375;

void draw_title_card() {
  al_set_target_bitmap(game.screen_copy);
  // A new bitmap is not cleared on every driver; the card lies on nothing.
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  const ALLEGRO_COLOR text = al_map_rgb(100, 180, 180);
  al_draw_text(game.font_26, text, TITLE_NAME_X, TITLE_NAME_Y, ALLEGRO_ALIGN_CENTRE, TITLE_NAME);
  al_draw_text(game.font_18, text, TITLE_VERSION_X, TITLE_VERSION_Y, ALLEGRO_ALIGN_CENTRE,
               TITLE_VERSION);
  al_draw_line(TITLE_LINE_X1, TITLE_LINE_Y, TITLE_LINE_X2, TITLE_LINE_Y, al_map_rgb(80, 150, 150), 1);
}

}  // namespace

void run_title_sequence() {
  touch_up_sprite_sheet();
  draw_title_card();
  fade_in_screen_copy(TITLE_FADE_REST);
  // The close button or a signal cuts the card short: the exit sequence's
  // own fade follows at once.
  if (close_requested()) return;
  al_rest(TITLE_HOLD);
  take_window_events();
  if (close_requested()) return;
  fade_out();
}

// Sprite-sheet touch-up (and, later, the title card).
#include "app/title.h"

#include <allegro5/allegro.h>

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

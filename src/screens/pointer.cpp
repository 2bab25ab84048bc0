// Pointer sampling and the hotspot table shared by the play screen, the
// level-select screen and the pause menu.
#include "screens/pointer.h"

#include <allegro5/allegro.h>

#include "app/window_pointer.h"
#include "core/game_state.h"

namespace {

struct Hotspot {
  int code, x1, y1, x2, y2;  // inclusive bounds
};

constexpr Hotspot TOOLBAR[] = {
    {HOTSPOT_HELP, 741, 6, 789, 24},
    {HOTSPOT_RESTART, 821, 6, 899, 24},
    {HOTSPOT_MENU, 923, 6, 977, 24},
};
constexpr Hotspot RETURN_BUTTON{HOTSPOT_RETURN, 636, 438, 761, 460};
constexpr int MENU_ITEM_COUNT = 4;

bool inside(const Hotspot& h, int x, int y) {
  return x >= h.x1 && x <= h.x2 && y >= h.y1 && y <= h.y2;
}

}  // namespace

int hotspot_at(int x, int y) {
  int code = HOTSPOT_NONE;
  for (const Hotspot& h : TOOLBAR)
    if (inside(h, x, y)) code = h.code;
  for (int n = 1; n <= LEVEL_CELL_COUNT; ++n) {
    const int r = (n - 1) / 10, c = (n - 1) % 10;
    if (inside(Hotspot{n, 501 + 45 * c, 251 + 30 * r, 539 + 45 * c, 274 + 30 * r}, x, y)) code = n;
  }
  if (inside(RETURN_BUTTON, x, y)) code = RETURN_BUTTON.code;
  for (int k = 0; k < MENU_ITEM_COUNT; ++k)
    if (inside(Hotspot{HOTSPOT_MENU_ITEM_0 + k, 386, 291 + 30 * k, 644, 316 + 30 * k}, x, y))
      code = HOTSPOT_MENU_ITEM_0 + k;
  return code;
}

void update_pointer() {
  // Position and buttons come from the same sample, one call old, so the hit
  // test and the click test always agree with each other.
  // The library reports window pixels; the screens think in picture pixels.
  window_pointer_to_picture(game.mouse_state.x, game.mouse_state.y, game.mouse_x, game.mouse_y);
  game.mouse_buttons = game.mouse_state.buttons;
  al_get_mouse_state(&game.mouse_state);
  game.hover_code = hotspot_at(game.mouse_x, game.mouse_y);
}

bool clicked(int code) { return game.hover_code == code && game.mouse_buttons == PRIMARY_BUTTON; }

// Mapping pointer positions from the window back into the picture.
#include "app/window_pointer.h"

#include "app/window_view.h"
#include "core/game_state.h"

void window_pointer_to_picture(int wx, int wy, int& px, int& py) {
  if (game.display == nullptr) {
    px = wx;
    py = wy;
    return;
  }
  const PictureView view =
      picture_view(al_get_display_width(game.display), al_get_display_height(game.display));
  window_to_picture(view, wx, wy, px, py);
}

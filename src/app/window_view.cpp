// Fitting the picture into the window, and mapping pointer positions back.
#include "app/window_view.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"

PictureView picture_view(int window_w, int window_h) {
  window_w = std::max(window_w, 1);
  window_h = std::max(window_h, 1);
  const float scale = std::min(static_cast<float>(window_w) / WINDOW_WIDTH,
                               static_cast<float>(window_h) / WINDOW_HEIGHT);
  PictureView view{};
  view.scale = scale;
  // The fitting side fills the window exactly; rounding the other side keeps
  // a whole scale pixel-exact.
  view.width = std::min(window_w, static_cast<int>(std::lround(WINDOW_WIDTH * scale)));
  view.height = std::min(window_h, static_cast<int>(std::lround(WINDOW_HEIGHT * scale)));
  view.x = (window_w - view.width) / 2;
  view.y = (window_h - view.height) / 2;
  return view;
}

bool whole_scale(const PictureView& view) {
  return view.scale >= 1.0f && view.scale == std::floor(view.scale);
}

void window_to_picture(const PictureView& view, int wx, int wy, int& px, int& py) {
  const int dx = wx - view.x, dy = wy - view.y;
  if (dx < 0 || dy < 0 || dx >= view.width || dy >= view.height) {
    px = py = POINTER_OFF_PICTURE;
    return;
  }
  px = std::min(static_cast<int>(dx * WINDOW_WIDTH / static_cast<double>(view.width)), WINDOW_WIDTH - 1);
  py = std::min(static_cast<int>(dy * WINDOW_HEIGHT / static_cast<double>(view.height)), WINDOW_HEIGHT - 1);
}

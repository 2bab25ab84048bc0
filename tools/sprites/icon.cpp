// The desktop icon: the game's crate standing on its target slab, painted
// with the same pieces as the sprite sheet and the results picture, at each
// size the hicolor icon theme is given. Corners are rounded and everything
// outside them is transparent.
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "parts.h"

namespace {

constexpr float MARGIN = 0.04f;         // of the icon's side, clear all round
constexpr float CORNER_RADIUS = 0.16f;  // of the icon's side

// Coverage of pixel (x, y) by the rounded square [lo, hi]^2 with corner
// radius r: 1 inside, 0 outside, a linear ramp one pixel wide at the rim.
float rounded_square_coverage(float x, float y, float lo, float hi, float r) {
  const float cx = std::clamp(x, lo + r, hi - r);
  const float cy = std::clamp(y, lo + r, hi - r);
  const float outside = std::hypot(x - cx, y - cy) - r;
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

// Un-premultiplies what the painting left and cuts the rounded corners: a
// PNG icon stores straight colour with real transparency.
void finish_icon(ALLEGRO_BITMAP* icon, int size) {
  al_lock_bitmap(icon, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
  const float lo = MARGIN * size, hi = size - MARGIN * size, r = CORNER_RADIUS * size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const ALLEGRO_COLOR c = al_get_pixel(icon, x, y);
      const float alpha = c.a * rounded_square_coverage(x + 0.5f, y + 0.5f, lo, hi, r);
      if (c.a <= 0.0f || alpha <= 0.5f / 255.0f)
        al_put_pixel(x, y, al_map_rgba(0, 0, 0, 0));
      else
        al_put_pixel(x, y, al_map_rgba_f(c.r / c.a, c.g / c.a, c.b / c.a, alpha));
    }
  }
  al_unlock_bitmap(icon);
}

}  // namespace

bool write_icon(const char* path, int size) {
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  ALLEGRO_BITMAP* icon = al_create_bitmap(size, size);
  if (icon == nullptr) return false;
  al_set_target_bitmap(icon);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  // The pieces are painted in a 50 x 50 frame; the slab fills the icon
  // inside its margin and the crate stands on it as on the board.
  const float side = size * (1.0f - 2 * MARGIN);
  ALLEGRO_TRANSFORM local;
  al_identity_transform(&local);
  al_scale_transform(&local, side / TILE, side / TILE);
  al_translate_transform(&local, MARGIN * size, MARGIN * size);
  al_use_transform(&local);
  paint_floor_tile(true);
  paint_crate_picture();
  al_identity_transform(&local);
  al_use_transform(&local);
  finish_icon(icon, size);
  const bool saved = al_save_bitmap(path, icon);
  al_destroy_bitmap(icon);
  al_set_target_bitmap(previous);
  return saved;
}

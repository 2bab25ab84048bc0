// Drawing helpers shared by every part of the sprite sheet.
#include "paint.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <vector>

// Takes the top 24 bits of a 32-bit draw and divides by 2^24, so unit runs over [0, 1) in steps a
// float holds exactly; a draw of 0xFFFFFFFF gives 16777215/16777216, just under 1. The result is
// then stretched onto lo..hi.
float random_range(TextureRandom& random, float lo, float hi) {
  const double unit = static_cast<double>(random.engine() >> 8) / 16777216.0;
  return lo + static_cast<float>(unit) * (hi - lo);
}

// Premultiplies the straight inputs: rgba(255, 0, 0, 0.5f) yields r 0.5, g 0, b 0, a 0.5.
ALLEGRO_COLOR rgba(int r, int g, int b, float alpha) {
  return al_premul_rgba_f(r / 255.0f, g / 255.0f, b / 255.0f, alpha);
}

// Interpolates each channel, alpha included, of colours that are already premultiplied; t = 0
// gives a and t = 1 gives b.
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t) {
  return al_map_rgba_f(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                       a.a + (b.a - a.a) * t);
}

// Each colour channel is capped at alpha so the result stays a valid premultiplied colour: r 0.8,
// a 1.0 scaled by 1.5 gives r 1.0, not 1.2.
ALLEGRO_COLOR scaled(ALLEGRO_COLOR color, float factor) {
  return al_map_rgba_f(std::min(color.r * factor, color.a), std::min(color.g * factor, color.a),
                       std::min(color.b * factor, color.a), color.a);
}

// Lowering opacity of a premultiplied colour means scaling all four channels; opaque white faded
// by 0.5 becomes (0.5, 0.5, 0.5, 0.5).
ALLEGRO_COLOR faded(ALLEGRO_COLOR color, float alpha) {
  return al_map_rgba_f(color.r * alpha, color.g * alpha, color.b * alpha, color.a * alpha);
}

// Zero-initialised so the texture coordinates and z the primitive reads are 0.
static ALLEGRO_VERTEX vertex(float x, float y, ALLEGRO_COLOR color) {
  ALLEGRO_VERTEX v{};
  v.x = x;
  v.y = y;
  v.color = color;
  return v;
}

// The fan over the four corners in order makes two triangles, and Allegro blends the vertex
// colours along y between them.
void fill_vertical_gradient(float x1, float y1, float x2, float y2, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom) {
  const ALLEGRO_VERTEX quad[4] = {vertex(x1, y1, top), vertex(x2, y1, top), vertex(x2, y2, bottom),
                                  vertex(x1, y2, bottom)};
  al_draw_prim(quad, nullptr, nullptr, 0, 4, ALLEGRO_PRIM_TRIANGLE_FAN);
}

void fill_horizontal_gradient(float x1, float y1, float x2, float y2, ALLEGRO_COLOR left, ALLEGRO_COLOR right) {
  const ALLEGRO_VERTEX quad[4] = {vertex(x1, y1, left), vertex(x2, y1, right), vertex(x2, y2, right),
                                  vertex(x1, y2, left)};
  al_draw_prim(quad, nullptr, nullptr, 0, 4, ALLEGRO_PRIM_TRIANGLE_FAN);
}

void fill_polygon(std::initializer_list<float> xy, ALLEGRO_COLOR color) {
  // A fan of our own: Allegro's polygon triangulator drops some small shapes,
  // and every polygon here is convex anyway.
  std::vector<ALLEGRO_VERTEX> fan;
  // Pairs are read two at a time; a trailing odd coordinate is dropped. Each fan triangle shares
  // the first point, which is why the shape must be convex.
  for (auto it = xy.begin(); it + 1 < xy.end(); it += 2) fan.push_back(vertex(*it, *(it + 1), color));
  al_draw_prim(fan.data(), nullptr, nullptr, 0, static_cast<int>(fan.size()), ALLEGRO_PRIM_TRIANGLE_FAN);
}

void outlined_rounded_rect(float x1, float y1, float x2, float y2, float r, ALLEGRO_COLOR fill, ALLEGRO_COLOR rim,
                           float rim_width) {
  al_draw_filled_rounded_rectangle(x1, y1, x2, y2, r, r, fill);
  al_draw_rounded_rectangle(x1, y1, x2, y2, r, r, rim, rim_width);
}

void outlined_circle(float cx, float cy, float r, ALLEGRO_COLOR fill, ALLEGRO_COLOR rim, float rim_width) {
  al_draw_filled_circle(cx, cy, r, fill);
  al_draw_circle(cx, cy, r, rim, rim_width);
}

void outlined_ellipse(float cx, float cy, float rx, float ry, ALLEGRO_COLOR fill, ALLEGRO_COLOR rim,
                      float rim_width) {
  al_draw_filled_ellipse(cx, cy, rx, ry, fill);
  al_draw_ellipse(cx, cy, rx, ry, rim, rim_width);
}

// Composes `local` in front of whatever transform is current, runs `paint`,
// and puts the previous transform back.
static void with_transform(const ALLEGRO_TRANSFORM& local, const std::function<void()>& paint) {
  // The combined transform applies local first and then the outer one, so nested helpers work in
  // the innermost local frame; the outer transform is put back afterwards.
  ALLEGRO_TRANSFORM saved;
  al_copy_transform(&saved, al_get_current_transform());
  ALLEGRO_TRANSFORM combined;
  al_copy_transform(&combined, &local);
  al_compose_transform(&combined, &saved);
  al_use_transform(&combined);
  paint();
  al_use_transform(&saved);
}

// The clip is in target pixels and ignores transforms, so it is set in sheet coordinates. Region
// {100, 50, 40, 30} puts local (0, 0) at (100, 50) and cuts anything past local (40, 30).
// Resetting afterwards clears the clip to the whole bitmap, so these calls don't nest.
void paint_region(const SheetRegion& region, const std::function<void()>& paint) {
  ALLEGRO_TRANSFORM shift;
  al_identity_transform(&shift);
  al_translate_transform(&shift, static_cast<float>(region.x), static_cast<float>(region.y));
  al_set_clipping_rectangle(region.x, region.y, region.w, region.h);
  with_transform(shift, paint);
  al_reset_clipping_rectangle();
}

void rotated(float cx, float cy, float angle, const std::function<void()>& paint) {
  ALLEGRO_TRANSFORM turn;
  al_identity_transform(&turn);
  al_translate_transform(&turn, -cx, -cy);
  al_rotate_transform(&turn, angle);
  al_translate_transform(&turn, cx, cy);
  with_transform(turn, paint);
}

// Maps x to width - x: with width 50, local x 10 lands at 40 and x 0 at 50.
void mirrored(float width, const std::function<void()>& paint) {
  ALLEGRO_TRANSFORM flip;
  al_identity_transform(&flip);
  al_scale_transform(&flip, -1.0f, 1.0f);
  al_translate_transform(&flip, width, 0.0f);
  with_transform(flip, paint);
}

// paint runs nine times, once per neighbouring offset; anything it draws from a shared
// TextureRandom would change between the copies, so random values are drawn before calling.
void wrapped(float tile_w, float tile_h, const std::function<void()>& paint) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      ALLEGRO_TRANSFORM shift;
      al_identity_transform(&shift);
      al_translate_transform(&shift, dx * tile_w, dy * tile_h);
      with_transform(shift, paint);
    }
  }
}

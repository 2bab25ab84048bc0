// The results picture: the worker cheering beside a pyramid of crates standing
// on their targets, under a summer sky. The game lays captions over the lower
// left and a results column over the right, so those parts stay calm.
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <vector>

#include "parts.h"

namespace {

constexpr float W = static_cast<float>(REGION_RESULTS_PICTURE.w);
constexpr float H = static_cast<float>(REGION_RESULTS_PICTURE.h);
// The sky gradients end at this y and the field starts here; the hill lines are placed relative to
// it.
constexpr float HORIZON = 300.0f;
constexpr float TILE_SCALE = 1.12f;  // the crates and slabs, 56 px
// Side of one crate or slab in the picture: a tile painted in 0..TILE local units and scaled by
// TILE_SCALE covers PIECE pixels, so stack positions step by PIECE.
constexpr float PIECE = TILE * TILE_SCALE;
constexpr float STACK_LEFT = 150.0f;
// Top edge of the slab row; the bottom crate row also stands at this y, and the upper rows rise
// from it.
constexpr float SLAB_TOP = 296.0f;

// Runs paint with its origin moved to (x, y) and its units scaled: the local transform scales,
// then translates, then applies whatever transform was current, so a tile painter drawing from (0,
// 0) lands at (x, y). The saved transform is restored afterwards so later drawing is unaffected.
void with_scale(float x, float y, float scale, const std::function<void()>& paint) {
  ALLEGRO_TRANSFORM saved;
  al_copy_transform(&saved, al_get_current_transform());
  ALLEGRO_TRANSFORM local;
  al_identity_transform(&local);
  al_scale_transform(&local, scale, scale);
  al_translate_transform(&local, x, y);
  al_compose_transform(&local, &saved);
  al_use_transform(&local);
  paint();
  al_use_transform(&saved);
}

void paint_sky() {
  // The two bands meet at y 150 on the same colour, so the sky darkens upward and warms towards
  // the horizon without a seam.
  fill_vertical_gradient(0, 0, W, 150, rgb(84, 142, 210), rgb(140, 186, 228));
  fill_vertical_gradient(0, 150, W, HORIZON, rgb(140, 186, 228), rgb(246, 222, 178));
  // The sun at the top left, away from the results column.
  for (int k = 6; k >= 1; --k) al_draw_filled_circle(92, 86, 34.0f + k * 9, rgba(255, 240, 180, 0.07f));
  // Just above, six faint discs of radius 88 down to 43 overlap, so the glow is densest near the
  // sun and fades outward; these two discs then give the sun a body and a paler core.
  al_draw_filled_circle(92, 86, 34, rgb(255, 238, 160));
  al_draw_filled_circle(92, 86, 28, rgb(255, 246, 200));
}

// Cloud shapes are in size units: each puff holds an x offset, a y offset and a radius as
// fractions of size.
void cloud(float x, float y, float size) {
  const float puffs[][3] = {{0, 0, 1.0f}, {-1.1f, 0.35f, 0.7f}, {1.1f, 0.3f, 0.75f}, {0.5f, -0.45f, 0.7f},
                            {-0.5f, -0.3f, 0.6f}};
  // A bluish shadow pass sits 0.08 × size lower, so only a thin underside shows after the white
  // pass; for cloud(300, 70, 22) that is about 1.8 px.
  for (const auto& p : puffs)
    al_draw_filled_circle(x + p[0] * size, y + p[1] * size + size * 0.08f, p[2] * size, rgba(150, 170, 200, 0.25f));
  for (const auto& p : puffs) al_draw_filled_circle(x + p[0] * size, y + p[1] * size, p[2] * size, rgba(255, 255, 255, 0.92f));
  // Fills the gaps between the lower puffs so the cloud has a flat base.
  al_draw_filled_rectangle(x - size * 1.5f, y + size * 0.2f, x + size * 1.6f, y + size * 0.6f, rgba(255, 255, 255, 0.92f));
}

// A hill line from a sum of slow waves, filled down to the bottom.
void hills(float base, float amplitude, float phase, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom) {
  std::vector<ALLEGRO_VERTEX> strip;
  // One top vertex and one bottom vertex every 10 px make a triangle strip from the wave line down
  // to H.
  for (int x = 0; x <= static_cast<int>(W); x += 10) {
    const float fx = static_cast<float>(x);
    // The weights 0.6 and 0.4 add to 1, so y stays within base ± amplitude; the far hills, with
    // base 272 and amplitude 22, stay between 250 and 294.
    const float y = base - amplitude * (0.6f * std::sin(fx * 0.011f + phase) + 0.4f * std::sin(fx * 0.027f + phase * 2.3f));
    ALLEGRO_VERTEX upper{};
    upper.x = fx;
    upper.y = y;
    upper.color = top;
    ALLEGRO_VERTEX lower{};
    lower.x = fx;
    lower.y = H;
    lower.color = bottom;
    strip.push_back(upper);
    strip.push_back(lower);
  }
  al_draw_prim(strip.data(), nullptr, nullptr, 0, static_cast<int>(strip.size()), ALLEGRO_PRIM_TRIANGLE_STRIP);
}

// The warehouse in the distance at the far left of the horizon, in colours
// paled by the haze.
void paint_warehouse() {
  // The base sits on the horizon, and the roof polygon overhangs each wall by 6 px.
  constexpr float X1 = 22, X2 = 128, ROOF = 238, EAVES = 252, BASE = 300;
  al_draw_filled_rectangle(X1, EAVES, X2, BASE, rgb(204, 182, 166));
  for (float y = EAVES + 6; y < BASE; y += 6) al_draw_line(X1, y, X2, y, rgba(160, 130, 118, 0.5f), 1.0f);
  fill_polygon({X1 - 6, EAVES + 1, X1 + 14, ROOF, X2 - 14, ROOF, X2 + 6, EAVES + 1}, rgb(168, 116, 106));
  al_draw_line(X1 - 6, EAVES + 1, X2 + 6, EAVES + 1, rgb(138, 96, 88), 2.0f);
  al_draw_filled_rectangle(58, 266, 92, BASE, rgb(150, 134, 126));
  al_draw_line(75, 266, 75, BASE, rgba(110, 96, 90, 0.8f), 1.0f);
  al_draw_filled_rectangle(32, 262, 46, 274, rgb(170, 196, 214));
  al_draw_filled_rectangle(104, 262, 118, 274, rgb(170, 196, 214));
}

void paint_ground() {
  // Order matters: far hills, then the warehouse, then the near ridge, which reaches down to about
  // 310 (294 + 16) and covers the warehouse's base. The field gradient then paints over everything
  // below HORIZON.
  hills(HORIZON - 28, 22, 0.4f, rgb(150, 182, 160), rgb(150, 182, 160));
  paint_warehouse();
  hills(HORIZON - 6, 16, 2.1f, rgb(112, 164, 98), rgb(112, 164, 98));
  fill_vertical_gradient(0, HORIZON, W, H, rgb(104, 164, 74), rgb(62, 116, 48));
  // A fixed seed for std::mt19937, so the grass and flowers come out the same on every run.
  TextureRandom random{std::mt19937(707)};
  for (int i = 0; i < 900; ++i) {
    const float y = random_range(random, HORIZON + 6, H);
    const float x = random_range(random, 0, W);
    // Blades grow from 2 px at the horizon to 7 px at the bottom edge, so the field reads as
    // receding.
    const float length = 2.0f + (y - HORIZON) / (H - HORIZON) * 5.0f;
    const bool light = random_range(random, 0, 1) < 0.5f;
    const float lean = random_range(random, -0.4f, 0.4f);
    // lean is in radians from vertical; the tip goes up by cos and sideways by sin.
    al_draw_line(x, y, x + std::sin(lean) * length, y - std::cos(lean) * length,
                 light ? rgba(150, 200, 100, 0.45f) : rgba(40, 80, 30, 0.4f), 1.0f);
  }
  // Flowers stay at least 60 px below the horizon, on the near part of the field.
  for (int i = 0; i < 40; ++i) {
    const float x = random_range(random, 10, W - 10);
    const float y = random_range(random, HORIZON + 60, H - 10);
    const bool yellow = random_range(random, 0, 1) < 0.5f;
    const ALLEGRO_COLOR petals = yellow ? rgba(246, 220, 90, 0.85f) : rgba(250, 250, 240, 0.85f);
    for (int k = 0; k < 5; ++k) {
      // Five petals 72° (0.4π) apart, each 2 px from the centre.
      const float a = k * ALLEGRO_PI * 0.4f;
      al_draw_filled_circle(x + std::cos(a) * 2.0f, y + std::sin(a) * 2.0f, 1.5f, petals);
    }
    al_draw_filled_circle(x, y, 1.1f, rgb(220, 130, 40));
  }
}

// Three target slabs with a pyramid of six crates on them.
void paint_stack() {
  // The slabs are target floor tiles laid side by side at PIECE steps.
  for (int k = 0; k < 3; ++k)
    with_scale(STACK_LEFT + k * PIECE, SLAB_TOP, TILE_SCALE, [] { paint_floor_tile(true); });
  // A soft shadow 8 px tall fades out below the slab row.
  fill_vertical_gradient(STACK_LEFT, SLAB_TOP + PIECE, STACK_LEFT + 3 * PIECE, SLAB_TOP + PIECE + 8,
                         rgba(20, 40, 10, 0.35f), rgba(20, 40, 10, 0));
  const float lift = PIECE * 0.8f;  // crates stand on the slabs, seen a little from above
  // Rows of 3, 2 and 1 crates; each row is shifted by half a crate and lifted by lift, so an upper
  // crate rests over the seam of the two below. Drawing the bottom row first lets higher crates
  // overlap lower ones.
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 3 - row; ++k) {
      const float x = STACK_LEFT + (k + row * 0.5f) * PIECE;
      const float y = SLAB_TOP - row * lift;
      with_scale(x, y, TILE_SCALE, paint_crate_picture);
    }
  }
  // A pennant on the top crate.
  const float pole_x = STACK_LEFT + 1.5f * PIECE;
  // The top crate's top edge is SLAB_TOP − 2·lift; the pole starts 12 px below that edge, at the
  // crate's middle x, and rises 40 px above it.
  const float pole_top = SLAB_TOP - 2 * lift - 40;
  al_draw_line(pole_x, SLAB_TOP - 2 * lift + 12, pole_x, pole_top, rgb(70, 50, 30), 2.5f);
  fill_polygon({pole_x + 1, pole_top + 1, pole_x + 34, pole_top + 9, pole_x + 1, pole_top + 18}, rgb(206, 52, 44));
  // A pale triangle over the upper part of the pennant acts as a highlight.
  fill_polygon({pole_x + 1, pole_top + 1, pole_x + 34, pole_top + 9, pole_x + 1, pole_top + 6}, rgba(255, 255, 255, 0.25f));
  al_draw_filled_circle(pole_x, pole_top, 2.5f, rgb(248, 200, 40));
}

void paint_confetti() {
  // A generator separate from the ground's, so the confetti does not shift when the number of
  // ground draws changes.
  TextureRandom random{std::mt19937(808)};
  const ALLEGRO_COLOR colours[] = {rgb(230, 60, 50), rgb(250, 200, 40), rgb(60, 140, 220), rgb(70, 180, 90),
                                   rgb(240, 130, 200)};
  for (int i = 0; i < 70; ++i) {
    const float x = random_range(random, 150, 520);
    const float y = random_range(random, 20, 230);
    const float angle = random_range(random, 0, ALLEGRO_PI);
    // i % 5 cycles through the five colours in turn.
    const ALLEGRO_COLOR c = colours[i % 5];
    // Each piece is a 6 × 2.6 px rectangle turned about its own centre.
    rotated(x, y, angle, [&] { al_draw_filled_rectangle(x - 3, y - 1.3f, x + 3, y + 1.3f, c); });
  }
}

}  // namespace

void paint_results_picture() {
  // Painted back to front: sky, clouds, ground, confetti, then the stack and the worker, which
  // cover any confetti behind them.
  paint_region(REGION_RESULTS_PICTURE, [] {
    paint_sky();
    cloud(300, 70, 22);
    cloud(470, 120, 16);
    cloud(640, 52, 14);
    paint_ground();
    paint_confetti();
    paint_stack();
    // The worker stands 6 px right of the slab row, scaled 2.2×.
    with_scale(STACK_LEFT + 3 * PIECE + 6, SLAB_TOP - 56, 2.2f, paint_worker_cheering);
  });
}

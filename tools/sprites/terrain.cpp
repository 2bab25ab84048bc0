// Terrain tiles: the two grass grounds outside the walls, the bevelled floor,
// the target and the brick wall.
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <vector>

#include "parts.h"

namespace {

constexpr float T = static_cast<float>(TILE);
// Sheet cells in tile units: grass, meadow, floor and target across the first row, and the wall at
// the start of the second.
constexpr SheetRegion REGION_GRASS{0, 0, TILE, TILE};
constexpr SheetRegion REGION_MEADOW{TILE, 0, TILE, TILE};
constexpr SheetRegion REGION_FLOOR{2 * TILE, 0, TILE, TILE};
constexpr SheetRegion REGION_TARGET{3 * TILE, 0, TILE, TILE};
constexpr SheetRegion REGION_WALL{0, TILE, TILE, TILE};

constexpr ALLEGRO_COLOR FLOOR_BASE = rgb(196, 186, 164);
constexpr ALLEGRO_COLOR TARGET_RED = rgb(196, 44, 36);

// Soft patches and short blades; every stroke wraps so the tile repeats
// without seams in both directions.
void paint_grass(unsigned seed, ALLEGRO_COLOR base, int blade_count, float blade_length, float patch_strength) {
  // Each call site passes its own fixed seed, so a tile comes out the same on every run.
  TextureRandom random{std::mt19937(seed)};
  al_draw_filled_rectangle(0, 0, T, T, base);

  struct Patch { float x, y, r; bool light; };
  std::vector<Patch> patches;
  // All random draws happen here, before drawing; if they were made inside the lambda, each call
  // of it would get fresh values and the copies would not match.
  for (int i = 0; i < 22; ++i)
    patches.push_back({random_range(random, 0, T), random_range(random, 0, T), random_range(random, 3, 7),
                       random_range(random, 0, 1) < 0.5f});
  for (const Patch& p : patches) {
    // Light and dark patches share one low alpha, patch_strength, which sets how strongly the
    // ground is mottled.
    const ALLEGRO_COLOR tone = p.light ? rgba(150, 190, 90, patch_strength) : rgba(20, 50, 20, patch_strength);
    wrapped(T, T, [&] { al_draw_filled_circle(p.x, p.y, p.r, tone); });
  }

  struct Blade { float x, y, dx, dy; ALLEGRO_COLOR color; };
  std::vector<Blade> blades;
  for (int i = 0; i < blade_count; ++i) {
    // lean is in radians from vertical; dy is negative, so the blade points up from (x, y).
    const float lean = random_range(random, -0.5f, 0.5f);
    const float length = random_range(random, 0.5f, 1.0f) * blade_length;
    const float light = random_range(random, 0, 1);
    // Below 0.45 the blade is dark, otherwise light, so a little under half the blades are dark.
    const ALLEGRO_COLOR color = light < 0.45f ? rgba(30, 70, 28, 0.55f) : rgba(120, 176, 74, 0.6f);
    blades.push_back({random_range(random, 0, T), random_range(random, 0, T), std::sin(lean) * length,
                      -std::cos(lean) * length, color});
  }
  for (const Blade& b : blades)
    wrapped(T, T, [&] { al_draw_line(b.x, b.y, b.x + b.dx, b.y + b.dy, b.color, 1.0f); });
}

// Low clover leaves: they vary the meadow without a pattern that the eye
// picks out when the tile covers a whole screen.
void paint_meadow_clover() {
  TextureRandom random{std::mt19937(515)};
  struct Clover { float x, y, turn; };
  std::vector<Clover> clovers;
  for (int i = 0; i < 3; ++i)
    clovers.push_back({random_range(random, 0, T), random_range(random, 0, T), random_range(random, 0, 2.1f)});
  for (const Clover& c : clovers) {
    wrapped(T, T, [&] {
      for (int k = 0; k < 3; ++k) {
        const float a = c.turn + k * 2.094f;
        al_draw_filled_circle(c.x + std::cos(a) * 1.6f, c.y + std::sin(a) * 1.6f, 1.5f, rgba(46, 96, 40, 0.6f));
        // A small highlight nudged 0.4 px up and left on each leaf, matching light from the top
        // left.
        al_draw_filled_circle(c.x + std::cos(a) * 1.9f - 0.4f, c.y + std::sin(a) * 1.9f - 0.4f, 0.6f,
                              rgba(150, 200, 110, 0.35f));
      }
    });
  }
}

// The floor slab: flat top with flecks, lit from the top left.
void paint_floor_slab(unsigned seed) {
  TextureRandom random{std::mt19937(seed)};
  // Slightly lighter at the top (×1.04) than at the bottom (×0.95).
  fill_vertical_gradient(0, 0, T, T, scaled(FLOOR_BASE, 1.04f), scaled(FLOOR_BASE, 0.95f));
  for (int i = 0; i < 160; ++i) {
    // Flecks stay 3 px from the edges, inside the 3 px bevel.
    const float x = random_range(random, 3, T - 3);
    const float y = random_range(random, 3, T - 3);
    // 60% of the flecks are dark and the rest light; an alpha of 0.08 to 0.22 keeps them faint.
    const bool dark = random_range(random, 0, 1) < 0.6f;
    const float alpha = random_range(random, 0.08f, 0.22f);
    al_draw_filled_circle(x, y, random_range(random, 0.4f, 1.1f),
                          dark ? rgba(90, 80, 60, alpha) : rgba(255, 250, 235, alpha));
  }
  constexpr float B = 3.0f;  // bevel width
  // Four trapezoids make the bevel: top and left lit (0.55, 0.35), right and bottom shaded (0.35,
  // 0.5).
  fill_polygon({0, 0, T, 0, T - B, B, B, B}, rgba(255, 252, 240, 0.55f));
  fill_polygon({0, 0, B, B, B, T - B, 0, T}, rgba(255, 252, 240, 0.35f));
  fill_polygon({T, 0, T, T, T - B, T - B, T - B, B}, rgba(80, 66, 44, 0.35f));
  fill_polygon({0, T, B, T - B, T - B, T - B, T, T}, rgba(80, 66, 44, 0.5f));
  // The 0.5 inset keeps the 1 px outline on the tile's outermost pixels.
  al_draw_rectangle(0.5f, 0.5f, T - 0.5f, T - 0.5f, rgba(110, 98, 78, 0.55f), 1.0f);
}

// Drawn over a floor slab; all marks are centred on T/2.
void paint_target_marks() {
  // A red rim around the slab stays visible around a crate standing on it.
  al_draw_rounded_rectangle(3.5f, 3.5f, T - 3.5f, T - 3.5f, 3, 3, rgba(196, 44, 36, 0.9f), 2.6f);
  al_draw_rounded_rectangle(5.5f, 5.5f, T - 5.5f, T - 5.5f, 2, 2, rgba(255, 230, 200, 0.5f), 1.0f);
  const float c = T / 2;
  // A shadow disc offset by (0.8, 1.2) and 0.5 px larger than the ring, so the ring appears to sit
  // on the slab.
  al_draw_filled_circle(c + 0.8f, c + 1.2f, 13.5f, rgba(60, 30, 20, 0.25f));
  outlined_circle(c, c, 13.0f, rgba(245, 236, 214, 1.0f), TARGET_RED, 3.2f);
  al_draw_circle(c, c, 7.5f, TARGET_RED, 2.6f);
  al_draw_filled_circle(c, c, 3.0f, TARGET_RED);
  // Four short ticks pointing at the centre, like a marking on a warehouse floor.
  for (int k = 0; k < 4; ++k) {
    // Ticks at 0°, 90°, 180° and 270°, running from radius 14.5 to 19, just outside the 13 px
    // ring.
    const float a = k * ALLEGRO_PI / 2;
    const float dx = std::cos(a), dy = std::sin(a);
    al_draw_line(c + dx * 14.5f, c + dy * 14.5f, c + dx * 19.0f, c + dy * 19.0f, TARGET_RED, 2.4f);
  }
}

// Four courses of bricks, every other course shifted by half a brick; bricks
// that cross the tile edge wrap so walls join seamlessly.
void paint_bricks() {
  TextureRandom random{std::mt19937(404)};
  const ALLEGRO_COLOR mortar = rgb(138, 128, 116);
  al_draw_filled_rectangle(0, 0, T, T, mortar);
  constexpr int COURSES = 4;
  constexpr float BRICK_W = 25.0f;
  // Each course is T/4 tall; the ±1 px insets leave 2 px of mortar between courses.
  const float course_h = T / COURSES;
  for (int row = 0; row < COURSES; ++row) {
    const float y1 = row * course_h + 1.0f;
    const float y2 = (row + 1) * course_h - 1.0f;
    // Odd courses start half a brick (12.5 px) to the right, so their second brick runs from x
    // 38.5 to 61.5.
    const float shift = (row % 2 == 0) ? 0.0f : BRICK_W / 2;
    for (int k = 0; k < 2; ++k) {
      const float x1 = shift + k * BRICK_W + 1.0f;
      // Bricks are 2 px narrower than BRICK_W, which leaves 1 px of mortar at each side.
      const float x2 = x1 + BRICK_W - 2.0f;
      const float tone = random_range(random, 0.86f, 1.1f);
      const float hue = random_range(random, -10, 10);
      // hue shifts red fully and green by 0.3, while tone scales all three channels; for hue −10
      // and tone 0.86 the face is about (0.49, 0.21, 0.16). fmin caps each channel at 1.
      const ALLEGRO_COLOR face = al_map_rgb_f(std::fmin(1.0f, (156 + hue) / 255.0f * tone),
                                              std::fmin(1.0f, (66 + hue * 0.3f) / 255.0f * tone),
                                              std::fmin(1.0f, 48 / 255.0f * tone));
      struct Fleck { float x, y, r, a; };
      // Flecks are drawn up front and kept inside the brick, as in paint_grass, so each call of
      // the brick lambda paints the same brick.
      std::vector<Fleck> flecks;
      for (int i = 0; i < 10; ++i)
        flecks.push_back({random_range(random, x1 + 1, x2 - 1), random_range(random, y1 + 1, y2 - 1),
                          random_range(random, 0.4f, 1.0f), random_range(random, 0.1f, 0.3f)});
      const auto brick = [&] {
        al_draw_filled_rounded_rectangle(x1, y1, x2, y2, 1.5f, 1.5f, face);
        // A warm highlight 2.5 px tall along the brick's top, and a darker band along its bottom.
        fill_vertical_gradient(x1 + 1, y1, x2 - 1, y1 + 2.5f, rgba(255, 200, 170, 0.35f), rgba(255, 200, 170, 0.0f));
        fill_vertical_gradient(x1 + 1, y2 - 2.5f, x2 - 1, y2, rgba(40, 10, 5, 0.0f), rgba(40, 10, 5, 0.4f));
        for (const Fleck& s : flecks) al_draw_filled_circle(s.x, s.y, s.r, rgba(60, 20, 10, s.a));
      };
      wrapped(T, T, brick);
    }
  }
  // Whole-tile light: the wall top-left catches light, the bottom-right falls off.
  fill_vertical_gradient(0, 0, T, T, rgba(255, 240, 220, 0.08f), rgba(0, 0, 0, 0.14f));
}

}  // namespace

void paint_terrain_tiles() {
  // The grass gets many long blades and stronger patches; the meadow gets fewer, shorter blades,
  // fainter patches and clover on top.
  paint_region(REGION_GRASS, [] { paint_grass(101, rgb(66, 122, 52), 190, 4.5f, 0.1f); });
  paint_region(REGION_MEADOW, [] {
    paint_grass(202, rgb(70, 118, 54), 90, 3.5f, 0.07f);
    paint_meadow_clover();
  });
  // Floor and target share seed 303, so a target tile is the floor tile with marks on top.
  paint_region(REGION_FLOOR, [] { paint_floor_slab(303); });
  paint_region(REGION_TARGET, [] {
    paint_floor_slab(303);
    paint_target_marks();
  });
  paint_region(REGION_WALL, paint_bricks);
}

// Paints one floor slab at the local origin, with target marks when target is set; seed 303
// matches the sheet's floor and target tiles.
void paint_floor_tile(bool target) {
  paint_floor_slab(303);
  if (target) paint_target_marks();
}

// The crate. The game builds its box tile at start-up: it lays the "source"
// region over the stored box tile with the tint rgba(40,180,140,88) and then
// the untinted overlay on top. We paint the crate we want to see, split it into
// a stored tile and a source that this tint recombines into that picture, and
// put outline, nails and highlights into the overlay.
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>

#include "parts.h"

namespace {

constexpr float T = static_cast<float>(TILE);
// The crate body; the margin lets the floor or the target's rim show around it.
constexpr float BODY_MIN = 5.0f;
constexpr float BODY_MAX = 45.0f;
constexpr float BOARD = 6.0f;  // width of the frame boards
constexpr float BRACE_HALF_WIDTH = 3.2f;

// The touch-up tint, channel by channel; the stored tile keeps 1 - alpha of its weight.
constexpr float TINT[3] = {40 / 255.0f, 180 / 255.0f, 140 / 255.0f};
constexpr float TINT_ALPHA = 88 / 255.0f;

constexpr ALLEGRO_COLOR FRAME_WOOD = rgb(198, 140, 74);
constexpr ALLEGRO_COLOR PANEL_WOOD = rgb(172, 114, 58);
constexpr ALLEGRO_COLOR CRATE_RIM = rgb(64, 36, 18);

void paint_wood_grain(TextureRandom& random, float x1, float y1, float x2, float y2, bool along_x, int lines) {
  for (int i = 0; i < lines; ++i) {
    const float offset = random_range(random, 0.15f, 0.85f);
    const float phase = random_range(random, 0, 6.28f);
    const float alpha = random_range(random, 0.12f, 0.3f);
    const ALLEGRO_COLOR ink = rgba(90, 50, 20, alpha);
    const float length = along_x ? x2 - x1 : y2 - y1;
    const float across = along_x ? y2 - y1 : x2 - x1;
    float prev_u = 0, prev_v = 0;
    for (int s = 0; s <= 12; ++s) {
      const float u = length * s / 12.0f;
      const float v = across * offset + std::sin(phase + u * 0.25f) * 0.8f;
      if (s > 0) {
        if (along_x) al_draw_line(x1 + prev_u, y1 + prev_v, x1 + u, y1 + v, ink, 0.8f);
        else al_draw_line(x1 + prev_v, y1 + prev_u, x1 + v, y1 + u, ink, 0.8f);
      }
      prev_u = u;
      prev_v = v;
    }
  }
}

// The crate as it should finally look, without outline and nails: opaque
// inside the body, transparent around it.
void paint_crate_body() {
  TextureRandom random{std::mt19937(606)};
  const float inner_min = BODY_MIN + BOARD;
  const float inner_max = BODY_MAX - BOARD;
  al_draw_filled_rectangle(BODY_MIN, BODY_MIN, BODY_MAX, BODY_MAX, FRAME_WOOD);

  // Three recessed planks inside the frame, darker in their grooves.
  const float plank_h = (inner_max - inner_min) / 3;
  for (int k = 0; k < 3; ++k) {
    const float y1 = inner_min + k * plank_h;
    const float tone = 0.94f + 0.05f * k;
    fill_vertical_gradient(inner_min, y1, inner_max, y1 + plank_h, scaled(PANEL_WOOD, tone * 1.05f),
                           scaled(PANEL_WOOD, tone * 0.92f));
    paint_wood_grain(random, inner_min, y1, inner_max, y1 + plank_h, true, 2);
    al_draw_line(inner_min, y1 + 0.5f, inner_max, y1 + 0.5f, rgba(70, 40, 15, 0.6f), 1.0f);
  }
  // The frame throws a shadow onto the recessed planks.
  fill_vertical_gradient(inner_min, inner_min, inner_max, inner_min + 3, rgba(50, 25, 5, 0.45f), rgba(50, 25, 5, 0));
  fill_horizontal_gradient(inner_min, inner_min, inner_min + 3, inner_max, rgba(50, 25, 5, 0.35f), rgba(50, 25, 5, 0));

  // Diagonal brace from the bottom-left to the top-right inner corner, with
  // its shadow falling down and to the right onto the planks.
  const float d = BRACE_HALF_WIDTH * 0.7071f;
  const auto brace = [&](float dx, float dy, ALLEGRO_COLOR color) {
    fill_polygon({inner_min - d + dx, inner_max - d + dy, inner_max - d + dx, inner_min - d + dy, inner_max + d + dx,
                  inner_min + d + dy, inner_min + d + dx, inner_max + d + dy},
                 color);
  };
  brace(1.2f, 2.0f, rgba(50, 25, 5, 0.35f));
  brace(0, 0, FRAME_WOOD);
  // Grain on the frame boards and the brace.
  paint_wood_grain(random, BODY_MIN, BODY_MIN, BODY_MAX, inner_min, true, 2);
  paint_wood_grain(random, BODY_MIN, inner_max, BODY_MAX, BODY_MAX, true, 2);
  paint_wood_grain(random, BODY_MIN, inner_min, inner_min, inner_max, false, 2);
  paint_wood_grain(random, inner_max, inner_min, BODY_MAX, inner_max, false, 2);
}

// Outline, board edges, nails, light and the shadow cast on the floor.
void paint_crate_overlay() {
  const float inner_min = BODY_MIN + BOARD;
  const float inner_max = BODY_MAX - BOARD;
  // Shadow on the ground, outside the body only (the overlay also covers the body).
  fill_polygon({BODY_MAX, BODY_MIN + 3, BODY_MAX + 2.5f, BODY_MIN + 5, BODY_MAX + 2.5f, BODY_MAX + 2.5f, BODY_MAX,
                BODY_MAX},
               rgba(30, 20, 10, 0.35f));
  fill_polygon({BODY_MIN + 3, BODY_MAX, BODY_MAX, BODY_MAX, BODY_MAX + 2.5f, BODY_MAX + 2.5f, BODY_MIN + 5,
                BODY_MAX + 2.5f},
               rgba(30, 20, 10, 0.35f));

  // Light on the top and left boards, shade on the bottom and right ones.
  al_draw_line(BODY_MIN + 1, BODY_MIN + 1.5f, BODY_MAX - 1, BODY_MIN + 1.5f, rgba(255, 232, 180, 0.7f), 1.2f);
  al_draw_line(BODY_MIN + 1.5f, BODY_MIN + 1, BODY_MIN + 1.5f, BODY_MAX - 1, rgba(255, 232, 180, 0.45f), 1.2f);
  fill_polygon({BODY_MIN, BODY_MAX, BODY_MAX, BODY_MAX, BODY_MAX - BOARD, BODY_MAX - BOARD, BODY_MIN + BOARD,
                BODY_MAX - BOARD},
               rgba(60, 30, 10, 0.22f));
  fill_polygon({BODY_MAX, BODY_MIN, BODY_MAX, BODY_MAX, BODY_MAX - BOARD, BODY_MAX - BOARD, BODY_MAX - BOARD,
                BODY_MIN + BOARD},
               rgba(60, 30, 10, 0.15f));

  // Board edges.
  const ALLEGRO_COLOR seam = rgba(64, 36, 18, 0.75f);
  al_draw_rectangle(inner_min, inner_min, inner_max, inner_max, seam, 1.0f);
  al_draw_line(BODY_MIN, inner_min, inner_min, inner_min, seam, 1.0f);
  al_draw_line(inner_max, inner_max, BODY_MAX, inner_max, seam, 1.0f);
  const float d = BRACE_HALF_WIDTH * 0.7071f;
  al_draw_line(inner_min - d, inner_max - d, inner_max - d, inner_min - d, seam, 1.0f);
  al_draw_line(inner_min + d, inner_max + d, inner_max + d, inner_min + d, seam, 1.0f);
  al_draw_line(inner_min - d + 1, inner_max - d - 1, inner_max - d - 1, inner_min - d + 1,
               rgba(255, 232, 180, 0.45f), 1.0f);

  // The outer rim, with softly rounded corners.
  al_draw_rounded_rectangle(BODY_MIN + 0.5f, BODY_MIN + 0.5f, BODY_MAX - 0.5f, BODY_MAX - 0.5f, 1.5f, 1.5f,
                            CRATE_RIM, 1.6f);

  // Nails at the frame corners.
  const float c1 = BODY_MIN + BOARD / 2;
  const float c2 = BODY_MAX - BOARD / 2;
  for (float x : {c1, c2}) {
    for (float y : {c1, c2}) {
      al_draw_filled_circle(x + 0.4f, y + 0.5f, 1.5f, rgba(40, 20, 5, 0.5f));
      al_draw_filled_circle(x, y, 1.3f, rgb(120, 116, 110));
      al_draw_filled_circle(x - 0.4f, y - 0.4f, 0.6f, rgb(230, 226, 215));
    }
  }
}

// Splits the wanted crate into the stored tile and the tinted source, so that
// source * tint + stored * (1 - tint alpha) gives it back. The stored tile
// carries as much as it can; the source adds what the stored tile alone cannot reach.
void write_crate_split(ALLEGRO_BITMAP* wanted, ALLEGRO_BITMAP* sheet) {
  const float keep = 1.0f - TINT_ALPHA;
  al_set_target_bitmap(sheet);
  for (int y = 0; y < TILE; ++y) {
    for (int x = 0; x < TILE; ++x) {
      const ALLEGRO_COLOR f = al_get_pixel(wanted, x, y);
      if (f.a < 1.0f) continue;  // outside the body both regions stay transparent
      const float want[3] = {f.r, f.g, f.b};
      int source[3];
      int stored[3];
      for (int ch = 0; ch < 3; ++ch) {
        const float s = std::clamp((want[ch] - keep) / TINT[ch], 0.0f, 1.0f);
        source[ch] = static_cast<int>(std::ceil(s * 255.0f));
        const float rest = (want[ch] - source[ch] / 255.0f * TINT[ch]) / keep;
        stored[ch] = static_cast<int>(std::lround(std::clamp(rest, 0.0f, 1.0f) * 255.0f));
      }
      al_put_pixel(REGION_BOX_SOURCE.x + x, REGION_BOX_SOURCE.y + y, al_map_rgb(source[0], source[1], source[2]));
      al_put_pixel(REGION_BOX.x + x, REGION_BOX.y + y, al_map_rgb(stored[0], stored[1], stored[2]));
    }
  }
}

}  // namespace

void paint_crate_regions() {
  ALLEGRO_BITMAP* sheet = al_get_target_bitmap();
  ALLEGRO_BITMAP* wanted = al_create_bitmap(TILE, TILE);
  al_set_target_bitmap(wanted);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  paint_crate_body();
  write_crate_split(wanted, sheet);
  al_destroy_bitmap(wanted);
  paint_region(REGION_BOX_OVERLAY, paint_crate_overlay);
}

void paint_crate_picture() {
  paint_crate_body();
  paint_crate_overlay();
}

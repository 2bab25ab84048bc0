// Drawing helpers shared by every part of the sprite sheet: colours, gradients,
// outlined shapes, a reproducible random source and region framing.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <functional>
#include <initializer_list>
#include <random>

#include "core/board.h"
#include "core/game_state.h"

// Label faces for the toolbar and the preview; loaded once by main.
struct SpriteFonts {
  ALLEGRO_FONT* bold_13;
  ALLEGRO_FONT* regular_18;
  ALLEGRO_FONT* bold_22;
};

// Texture noise. mt19937 is fully defined by the standard, and the mapping to
// floats below is ours, so the same seed paints the same sheet everywhere.
struct TextureRandom {
  std::mt19937 engine;
};
float random_range(TextureRandom& random, float lo, float hi);

// Colours are built straight (not premultiplied) and handed to Allegro
// premultiplied, which is what its default blender expects.
constexpr ALLEGRO_COLOR rgb(int r, int g, int b) { return ALLEGRO_COLOR{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
ALLEGRO_COLOR rgba(int r, int g, int b, float alpha);
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t);
ALLEGRO_COLOR scaled(ALLEGRO_COLOR color, float factor);
ALLEGRO_COLOR faded(ALLEGRO_COLOR color, float alpha);

void fill_vertical_gradient(float x1, float y1, float x2, float y2, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom);
void fill_horizontal_gradient(float x1, float y1, float x2, float y2, ALLEGRO_COLOR left, ALLEGRO_COLOR right);
// Fills a convex polygon given as x0, y0, x1, y1, ...
void fill_polygon(std::initializer_list<float> xy, ALLEGRO_COLOR color);

// Shapes with a dark rim, so small figures keep their silhouette on any ground.
void outlined_rounded_rect(float x1, float y1, float x2, float y2, float r, ALLEGRO_COLOR fill, ALLEGRO_COLOR rim,
                           float rim_width = 1.2f);
void outlined_circle(float cx, float cy, float r, ALLEGRO_COLOR fill, ALLEGRO_COLOR rim, float rim_width = 1.2f);
void outlined_ellipse(float cx, float cy, float rx, float ry, ALLEGRO_COLOR fill, ALLEGRO_COLOR rim,
                      float rim_width = 1.2f);

// Runs `paint` with the origin at the region's top-left and drawing clipped to it.
void paint_region(const SheetRegion& region, const std::function<void()>& paint);
// Runs `paint` with the current transform turned by `angle` around (cx, cy).
void rotated(float cx, float cy, float angle, const std::function<void()>& paint);
// Runs `paint` mirrored left to right within a strip of `width` pixels.
void mirrored(float width, const std::function<void()>& paint);
// Runs `paint` at each offset of a seamless tile, so strokes that leave one
// edge come back in at the other.
void wrapped(float tile_w, float tile_h, const std::function<void()>& paint);

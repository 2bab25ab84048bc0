// Shared set-up for tests that draw: the library started once, without a
// display, so every bitmap is a memory bitmap.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

inline void start_allegro_headless() {
  static const bool started = [] {
    const bool ok = al_init() && al_init_image_addon() && al_init_primitives_addon();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    return ok;
  }();
  ASSERT_TRUE(started);
}

// The colour at (x, y) of `bitmap` as 8-bit components.
struct Rgb {
  unsigned char r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
inline Rgb pixel_at(ALLEGRO_BITMAP* bitmap, int x, int y) {
  Rgb c{};
  al_unmap_rgb(al_get_pixel(bitmap, x, y), &c.r, &c.g, &c.b);
  return c;
}

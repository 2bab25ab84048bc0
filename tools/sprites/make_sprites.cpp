// brumlaki-make-sprites: paints the game's sprite sheet into a memory bitmap
// and saves it (default media/gr.png); --preview also writes a mock-up board,
// --icons FOLDER the desktop icon at every size the install puts in place.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "parts.h"

namespace {

constexpr const char* DEFAULT_SHEET_PATH = "media/gr.png";
constexpr const char* FONT_BOLD = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrepagella-bold.otf";
constexpr const char* FONT_REGULAR = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrepagella-regular.otf";
constexpr const char* USAGE =
    "usage: brumlaki-make-sprites [SHEET.png] [--preview PREVIEW.png] [--icons FOLDER]\n";
// The hicolor sizes the install puts the icon in; FOLDER/<size>.png each.
constexpr int ICON_SIZES[] = {48, 64, 128, 256};

// Everything is painted with premultiplied blending on a transparent sheet.
// A PNG stores straight colour and the game keys transparency on magenta, so
// untouched pixels become opaque magenta and soft edges are un-premultiplied.
void finish_for_png(ALLEGRO_BITMAP* sheet) {
  al_set_target_bitmap(sheet);
  al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
  const ALLEGRO_COLOR magenta = al_map_rgb(255, 0, 255);
  for (int y = 0; y < al_get_bitmap_height(sheet); ++y) {
    for (int x = 0; x < al_get_bitmap_width(sheet); ++x) {
      const ALLEGRO_COLOR c = al_get_pixel(sheet, x, y);
      if (c.a <= 0.5f / 255.0f) {
        al_put_pixel(x, y, magenta);
      } else if (c.a < 1.0f) {
        al_put_pixel(x, y, al_map_rgba_f(c.r / c.a, c.g / c.a, c.b / c.a, c.a));
      }
    }
  }
  al_unlock_bitmap(sheet);
}

bool load_fonts(SpriteFonts& fonts) {
  fonts.bold_13 = al_load_ttf_font(FONT_BOLD, 13, 0);
  fonts.regular_18 = al_load_ttf_font(FONT_REGULAR, 18, 0);
  fonts.bold_22 = al_load_ttf_font(FONT_BOLD, 22, 0);
  if (fonts.bold_13 && fonts.regular_18 && fonts.bold_22) return true;
  std::fprintf(stderr, "brumlaki-make-sprites: cannot load the TeX Gyre Pagella fonts (%s)\n", FONT_BOLD);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const char* sheet_path = DEFAULT_SHEET_PATH;
  const char* preview_path = nullptr;
  const char* icon_folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
      preview_path = argv[++i];
    } else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc) {
      icon_folder = argv[++i];
    } else if (argv[i][0] != '-') {
      sheet_path = argv[i];
    } else {
      std::fputs(USAGE, stderr);
      return 2;
    }
  }

  if (!al_init() || !al_init_image_addon() || !al_init_primitives_addon() || !al_init_font_addon() ||
      !al_init_ttf_addon()) {
    std::fputs("brumlaki-make-sprites: Allegro could not start\n", stderr);
    return 1;
  }
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  SpriteFonts fonts{};
  if (!load_fonts(fonts)) return 1;

  ALLEGRO_BITMAP* sheet = al_create_bitmap(SHEET_MIN_WIDTH, SHEET_MIN_HEIGHT);
  al_set_target_bitmap(sheet);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  paint_terrain_tiles();
  paint_crate_regions();
  al_set_target_bitmap(sheet);
  paint_worker_poses();
  paint_interface(fonts);
  paint_results_picture();
  finish_for_png(sheet);

  if (!al_save_bitmap(sheet_path, sheet)) {
    std::fprintf(stderr, "brumlaki-make-sprites: cannot write %s\n", sheet_path);
    return 1;
  }
  al_destroy_bitmap(sheet);
  if (preview_path != nullptr && !write_preview(sheet_path, preview_path, fonts)) {
    std::fprintf(stderr, "brumlaki-make-sprites: cannot write the preview %s\n", preview_path);
    return 1;
  }
  if (icon_folder != nullptr) {
    for (int size : ICON_SIZES) {
      const std::string path = std::string(icon_folder) + "/" + std::to_string(size) + ".png";
      if (!write_icon(path.c_str(), size)) {
        std::fprintf(stderr, "brumlaki-make-sprites: cannot write the icon %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}

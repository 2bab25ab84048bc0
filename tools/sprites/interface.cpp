// Interface pieces: level cells and their overlays, the pause-menu highlight,
// the sound icon and the play screen's toolbar with its hover looks.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>

#include "parts.h"

namespace {

constexpr ALLEGRO_COLOR PARCHMENT_TOP = rgb(240, 230, 204);
constexpr ALLEGRO_COLOR PARCHMENT_BOTTOM = rgb(204, 188, 148);
constexpr ALLEGRO_COLOR GOLD_TOP = rgb(255, 228, 140);
constexpr ALLEGRO_COLOR GOLD_BOTTOM = rgb(232, 176, 64);
constexpr ALLEGRO_COLOR BUTTON_RIM = rgb(88, 64, 40);
constexpr ALLEGRO_COLOR LABEL_INK = rgb(62, 40, 20);

// A raised, rounded button face filling a w x h box at the local origin.
void button_face(float w, float h, float r, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom, ALLEGRO_COLOR rim) {
  al_draw_filled_rounded_rectangle(0.5f, 1.0f, w - 0.5f, h, r, r, rgba(20, 12, 5, 0.35f));  // drop shadow
  al_draw_filled_rounded_rectangle(0.5f, 0.5f, w - 0.5f, h - 1.0f, r, r, bottom);
  fill_vertical_gradient(1.5f, 1.5f + r * 0.5f, w - 1.5f, h - 2.0f - r * 0.5f, top, bottom);
  al_draw_filled_rounded_rectangle(1.5f, 1.5f, w - 1.5f, 1.5f + r * 1.2f, r * 0.8f, r * 0.8f, top);
  al_draw_line(r, 2.0f, w - r, 2.0f, rgba(255, 255, 255, 0.6f), 1.0f);
  al_draw_rounded_rectangle(0.5f, 0.5f, w - 0.5f, h - 1.0f, r, r, rim, 1.0f);
}

// --- level cells ---

constexpr float CELL_W = static_cast<float>(REGION_LEVEL_CELL.w);
constexpr float CELL_H = static_cast<float>(REGION_LEVEL_CELL.h);

// The cell numbers are light grey for levels in the file and dark grey for
// cells beyond it, so the face is a mid-dark wood: the light numbers stand
// out, the dark ones only just show.
constexpr ALLEGRO_COLOR CELL_FACE_TOP = rgb(122, 106, 86);
constexpr ALLEGRO_COLOR CELL_FACE_BOTTOM = rgb(86, 72, 56);
constexpr ALLEGRO_COLOR CELL_RIM = rgb(40, 28, 18);

void paint_cell_base() { button_face(CELL_W, CELL_H, 5, CELL_FACE_TOP, CELL_FACE_BOTTOM, CELL_RIM); }

void paint_cell_solved() {
  al_draw_filled_rounded_rectangle(0.5f, 0.5f, CELL_W - 0.5f, CELL_H - 1.0f, 5, 5, rgba(60, 170, 70, 0.32f));
  al_draw_rounded_rectangle(1.2f, 1.2f, CELL_W - 1.2f, CELL_H - 1.7f, 4.5f, 4.5f, rgba(30, 120, 40, 0.9f), 1.4f);
  // A small tick in the top-right corner, clear of the centred number.
  const float pts[] = {31.0f, 6.5f, 33.5f, 9.5f, 37.5f, 3.0f};
  al_draw_polyline(pts, 2 * sizeof(float), 3, ALLEGRO_LINE_JOIN_ROUND, ALLEGRO_LINE_CAP_ROUND,
                   rgb(255, 255, 255), 3.6f, 0);
  al_draw_polyline(pts, 2 * sizeof(float), 3, ALLEGRO_LINE_JOIN_ROUND, ALLEGRO_LINE_CAP_ROUND, rgb(34, 140, 50),
                   1.8f, 0);
}

void paint_cell_frontier() {
  for (int k = 0; k < 3; ++k) {
    const float inset = 1.0f + k * 1.2f;
    al_draw_rounded_rectangle(inset, inset, CELL_W - inset, CELL_H - 0.5f - inset, 5 - k, 5 - k,
                              rgba(255, 196, 30, 0.9f - k * 0.3f), 1.6f);
  }
  al_draw_rounded_rectangle(0.5f, 0.5f, CELL_W - 0.5f, CELL_H - 1.0f, 5, 5, rgb(170, 110, 10), 1.0f);
}

void paint_cell_locked() {
  al_draw_filled_rounded_rectangle(0.5f, 0.5f, CELL_W - 0.5f, CELL_H - 1.0f, 5, 5, rgba(30, 28, 36, 0.5f));
  // Padlock in the bottom-right corner.
  al_draw_arc(34.5f, 17.5f, 2.6f, ALLEGRO_PI, ALLEGRO_PI, rgb(40, 36, 40), 2.6f);
  al_draw_arc(34.5f, 17.5f, 2.6f, ALLEGRO_PI, ALLEGRO_PI, rgb(200, 200, 206), 1.2f);
  outlined_rounded_rect(30.5f, 17.5f, 38.5f, 24.0f, 1.2f, rgb(226, 180, 60), rgb(40, 36, 40), 1.0f);
  al_draw_filled_circle(34.5f, 20.2f, 0.9f, rgb(60, 40, 20));
}

// --- pause menu, sound icon ---

void paint_menu_bar() {
  const float w = static_cast<float>(REGION_MENU_BAR.w);
  const float h = static_cast<float>(REGION_MENU_BAR.h);
  al_draw_filled_rounded_rectangle(0.5f, 0.5f, w - 0.5f, h - 0.5f, 6, 6, rgb(34, 92, 40));
  fill_vertical_gradient(2, 5, w - 2, h - 5, rgb(58, 134, 62), rgb(30, 84, 36));
  al_draw_filled_rounded_rectangle(1.5f, 1.5f, w - 1.5f, 8, 5, 5, rgb(64, 142, 68));
  al_draw_line(6, 2, w - 6, 2, rgba(200, 255, 190, 0.45f), 1.0f);
  al_draw_rounded_rectangle(0.5f, 0.5f, w - 0.5f, h - 0.5f, 6, 6, rgb(130, 200, 120), 1.0f);
}

void paint_sound_icon() {
  const ALLEGRO_COLOR ink = rgb(246, 240, 224);
  const ALLEGRO_COLOR rim = rgba(20, 16, 12, 0.85f);
  // Box and cone as two convex pieces, first grown by the rim width in the rim colour.
  const auto speaker = [&](ALLEGRO_COLOR fill, float grow) {
    al_draw_filled_rectangle(9 - grow, 11 - grow, 15.5f, 19 + grow, fill);
    fill_polygon({15, 11 - grow, 22 + grow, 4.5f - grow, 22 + grow, 25.5f + grow, 15, 19 + grow}, fill);
  };
  speaker(rim, 1.3f);
  speaker(ink, 0.0f);
  for (int k = 0; k < 3; ++k) {
    const float r = 7.0f + k * 4.6f;
    al_draw_arc(22, 15, r, -ALLEGRO_PI * 0.27f, ALLEGRO_PI * 0.54f, rim, 4.0f);
    al_draw_arc(22, 15, r, -ALLEGRO_PI * 0.27f, ALLEGRO_PI * 0.54f, ink, 2.0f);
  }
}

// --- toolbar ---

enum class Icon { question, restart, menu };

void paint_icon(Icon icon, float cx, float cy, const SpriteFonts& fonts) {
  switch (icon) {
    case Icon::question:
      al_draw_filled_circle(cx, cy, 6.0f, rgb(60, 110, 170));
      al_draw_text(fonts.bold_13, rgb(255, 255, 255), cx, cy - 8.0f, ALLEGRO_ALIGN_CENTRE, "?");
      break;
    case Icon::restart: {
      // A clockwise circle arrow, its head at the end of the sweep.
      const ALLEGRO_COLOR green = rgb(34, 116, 56);
      constexpr float R = 4.6f;
      const float start = -0.2f * ALLEGRO_PI;
      const float end = start + 1.55f * ALLEGRO_PI;
      al_draw_arc(cx, cy, R, start, end - start, green, 2.2f);
      const float nx = std::cos(end), ny = std::sin(end);
      const float px = cx + nx * R, py = cy + ny * R;
      const float tx = -ny, ty = nx;  // clockwise tangent
      al_draw_filled_triangle(px + tx * 4.0f, py + ty * 4.0f, px + nx * 3.4f - tx * 0.8f, py + ny * 3.4f - ty * 0.8f,
                              px - nx * 3.4f - tx * 0.8f, py - ny * 3.4f - ty * 0.8f, green);
      break;
    }
    case Icon::menu:
      for (int k = -1; k <= 1; ++k)
        al_draw_line(cx - 5, cy + k * 3.5f, cx + 5, cy + k * 3.5f, rgb(150, 70, 40), 2.0f);
      break;
  }
}

struct ToolbarButton {
  int x, w;
  const char* label;
  Icon icon;
  const SheetRegion& hover;
};

void paint_toolbar_button(const ToolbarButton& button, bool highlighted, const SpriteFonts& fonts) {
  const float w = static_cast<float>(button.w);
  const float h = static_cast<float>(REGION_HELP_HIGHLIGHT.h);
  button_face(w, h, 4, highlighted ? GOLD_TOP : PARCHMENT_TOP, highlighted ? GOLD_BOTTOM : PARCHMENT_BOTTOM,
              highlighted ? rgb(120, 70, 10) : BUTTON_RIM);
  constexpr float ICON_W = 13.0f;
  constexpr float GAP = 3.0f;
  const float text_w = static_cast<float>(al_get_text_width(fonts.bold_13, button.label));
  const float left = std::round((w - ICON_W - GAP - text_w) / 2);
  paint_icon(button.icon, left + ICON_W / 2, h / 2 - 0.5f, fonts);
  const float text_y = std::round((h - 1 - al_get_font_line_height(fonts.bold_13)) / 2);
  al_draw_text(fonts.bold_13, LABEL_INK, left + ICON_W + GAP, text_y, ALLEGRO_ALIGN_LEFT, button.label);
}

}  // namespace

void paint_interface(const SpriteFonts& fonts) {
  paint_region(REGION_LEVEL_CELL, paint_cell_base);
  paint_region(REGION_CELL_SOLVED, paint_cell_solved);
  paint_region(REGION_CELL_FRONTIER, paint_cell_frontier);
  paint_region(REGION_CELL_LOCKED, paint_cell_locked);
  paint_region(REGION_MENU_BAR, paint_menu_bar);
  paint_region(REGION_SOUND_ICON, paint_sound_icon);

  // The toolbar's buttons sit one pixel below its top edge, where the hover
  // looks are drawn over them; the strip between them stays transparent.
  const ToolbarButton buttons[] = {
      {REGION_HELP_HIGHLIGHT.x, REGION_HELP_HIGHLIGHT.w, "Help", Icon::question, REGION_HELP_HIGHLIGHT},
      {REGION_RESTART_HIGHLIGHT.x, REGION_RESTART_HIGHLIGHT.w, "Restart", Icon::restart, REGION_RESTART_HIGHLIGHT},
      {REGION_MENU_HIGHLIGHT.x, REGION_MENU_HIGHLIGHT.w, "Menu", Icon::menu, REGION_MENU_HIGHLIGHT},
  };
  for (const ToolbarButton& button : buttons) {
    const SheetRegion normal{button.x, REGION_TOOLBAR.y + 1, button.w, button.hover.h};
    paint_region(normal, [&] { paint_toolbar_button(button, false, fonts); });
    paint_region(button.hover, [&] { paint_toolbar_button(button, true, fonts); });
  }
}

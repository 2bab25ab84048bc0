// The worker: a little warehouse hand in a yellow helmet, red shirt and blue
// overalls, seen from the front; five poses (standing, right, left, up, down).
#include <allegro5/allegro_primitives.h>

#include "parts.h"

namespace {

constexpr ALLEGRO_COLOR SKIN = rgb(242, 198, 154);
constexpr ALLEGRO_COLOR HELMET = rgb(248, 200, 40);
constexpr ALLEGRO_COLOR HELMET_BRIM = rgb(222, 164, 20);
constexpr ALLEGRO_COLOR SHIRT = rgb(206, 62, 50);
constexpr ALLEGRO_COLOR OVERALLS = rgb(52, 98, 176);
constexpr ALLEGRO_COLOR OVERALLS_DARK = rgb(38, 72, 136);
constexpr ALLEGRO_COLOR BOOTS = rgb(74, 48, 30);
constexpr ALLEGRO_COLOR HAIR = rgb(110, 66, 34);
constexpr ALLEGRO_COLOR RIM = rgb(36, 26, 22);
constexpr ALLEGRO_COLOR EYES = rgb(36, 30, 30);

void ground_shadow() { al_draw_filled_ellipse(25, 46.5f, 12, 3, rgba(20, 15, 10, 0.3f)); }

void leg(float x, float top, float bottom) {
  outlined_rounded_rect(x, top, x + 5.5f, bottom, 1.5f, OVERALLS_DARK, RIM);
  outlined_rounded_rect(x - 1.2f, bottom - 1.5f, x + 6.7f, bottom + 3.5f, 2.0f, BOOTS, RIM);
}

void arm(float x1, float y1, float x2, float y2, float hand_x, float hand_y) {
  outlined_rounded_rect(x1, y1, x2, y2, 2.5f, SHIRT, RIM);
  outlined_circle(hand_x, hand_y, 2.7f, SKIN, RIM);
}

// Shirt, bib and trousers top, as seen from the front or the back.
void torso(bool from_back) {
  outlined_rounded_rect(15, 19, 35, 31, 5, SHIRT, RIM);
  outlined_rounded_rect(16.5f, 29, 33.5f, 37, 2.5f, OVERALLS, RIM);
  if (from_back) {
    // Straps cross on the back.
    al_draw_line(17.5f, 19.5f, 31, 29.5f, OVERALLS_DARK, 2.6f);
    al_draw_line(32.5f, 19.5f, 19, 29.5f, OVERALLS_DARK, 2.6f);
    al_draw_filled_rectangle(17.5f, 28.5f, 32.5f, 31, OVERALLS);
  } else {
    al_draw_filled_rounded_rectangle(18.5f, 23.5f, 31.5f, 31, 1.5f, 1.5f, OVERALLS);
    al_draw_rounded_rectangle(18.5f, 23.5f, 31.5f, 31, 1.5f, 1.5f, RIM, 1.0f);
    al_draw_line(18, 19.5f, 19.5f, 24, OVERALLS_DARK, 2.2f);
    al_draw_line(32, 19.5f, 30.5f, 24, OVERALLS_DARK, 2.2f);
    al_draw_filled_circle(20.5f, 25.5f, 1.1f, HELMET);
    al_draw_filled_circle(29.5f, 25.5f, 1.1f, HELMET);
    al_draw_filled_rounded_rectangle(22.5f, 26.5f, 27.5f, 29.5f, 1, 1, OVERALLS_DARK);  // bib pocket
  }
  al_draw_line(25, 31, 25, 37, OVERALLS_DARK, 1.0f);
}

void helmet(float cx, float top_y, float brim_left, float brim_right) {
  al_draw_filled_pieslice(cx, top_y + 9, 9.5f, ALLEGRO_PI, ALLEGRO_PI, HELMET);
  al_draw_arc(cx, top_y + 9, 9.5f, ALLEGRO_PI, ALLEGRO_PI, RIM, 1.2f);
  al_draw_arc(cx - 1.5f, top_y + 8, 6, ALLEGRO_PI * 1.15f, ALLEGRO_PI * 0.35f, rgba(255, 250, 210, 0.8f), 1.4f);
  al_draw_line(cx, top_y, cx, top_y + 8, HELMET_BRIM, 1.4f);  // the ridge
  outlined_rounded_rect(brim_left, top_y + 8, brim_right, top_y + 11, 1.5f, HELMET_BRIM, RIM);
}

void front_head() {
  outlined_circle(25, 13, 8.3f, SKIN, RIM);
  helmet(25, 2, 14, 36);
  al_draw_filled_circle(21.8f, 15, 1.3f, EYES);
  al_draw_filled_circle(28.2f, 15, 1.3f, EYES);
  al_draw_filled_circle(22.2f, 14.6f, 0.4f, rgb(255, 255, 255));
  al_draw_filled_circle(28.6f, 14.6f, 0.4f, rgb(255, 255, 255));
  al_draw_filled_circle(19.8f, 17.6f, 1.4f, rgba(230, 110, 100, 0.45f));
  al_draw_filled_circle(30.2f, 17.6f, 1.4f, rgba(230, 110, 100, 0.45f));
  al_draw_arc(25, 16.3f, 2.8f, ALLEGRO_PI * 0.2f, ALLEGRO_PI * 0.6f, RIM, 1.1f);
}

void back_head() {
  outlined_circle(25, 13, 8.3f, SKIN, RIM);
  al_draw_filled_pieslice(25, 13, 7.6f, ALLEGRO_PI * -0.05f, ALLEGRO_PI * 1.1f, HAIR);
  al_draw_filled_circle(25, 11, 7.0f, HAIR);
  al_draw_circle(25, 13, 8.3f, RIM, 1.2f);
  helmet(25, 2, 15, 35);
}

void paint_standing() {
  ground_shadow();
  leg(19, 34, 43);
  leg(25.5f, 34, 43);
  arm(11.5f, 20, 17.5f, 32.5f, 14.5f, 34.0f);
  arm(32.5f, 20, 38.5f, 32.5f, 35.5f, 34.0f);
  torso(false);
  // Hands hang beside the hips, in front of the trousers.
  outlined_circle(14.2f, 34.0f, 2.7f, SKIN, RIM);
  outlined_circle(35.8f, 34.0f, 2.7f, SKIN, RIM);
  front_head();
}

// Walking towards the viewer: one boot lifted, hands held out in front.
void paint_down() {
  ground_shadow();
  leg(19, 34, 41);
  leg(25.5f, 34, 43.5f);
  arm(12, 20, 18, 29, 16.5f, 30.5f);
  arm(32, 20, 38, 29, 33.5f, 30.5f);
  torso(false);
  front_head();
  // The hands reach out over the body.
  outlined_circle(18.5f, 31.5f, 2.8f, SKIN, RIM);
  outlined_circle(31.5f, 31.5f, 2.8f, SKIN, RIM);
}

// Walking away: back view, arms raised to push what lies above.
void paint_up() {
  ground_shadow();
  leg(19, 34, 43.5f);
  leg(25.5f, 34, 41);
  arm(11.5f, 6.5f, 17.5f, 24, 14.5f, 5.5f);
  arm(32.5f, 6.5f, 38.5f, 24, 35.5f, 5.5f);
  torso(true);
  back_head();
}

// Side view facing right, leaning into a push with both arms forward.
void paint_right() {
  ground_shadow();
  rotated(24, 34, 0.45f, [] { leg(21.5f, 33, 42); });   // back leg
  rotated(26, 34, -0.35f, [] { leg(23.5f, 33, 42); });  // front leg
  rotated(25, 36, 0.16f, [] {
    arm(25, 21, 39, 26, 40, 23.5f);  // far arm, drawn behind the body
    outlined_rounded_rect(18.5f, 19, 31.5f, 31, 4.5f, SHIRT, RIM);
    outlined_rounded_rect(19, 29, 31, 37, 2.5f, OVERALLS, RIM);
    al_draw_line(27, 19.5f, 27, 29.5f, OVERALLS_DARK, 2.4f);
    al_draw_filled_rounded_rectangle(19.5f, 27.5f, 30.5f, 31, 1.5f, 1.5f, OVERALLS);
    arm(24, 23, 41, 28, 42, 25.5f);  // near arm
    // Head in profile: nose and eye towards the front, hair at the back.
    outlined_circle(25, 12.5f, 8.3f, SKIN, RIM);
    al_draw_filled_pieslice(25, 12.5f, 7.6f, ALLEGRO_PI * 0.8f, ALLEGRO_PI * 0.5f, HAIR);
    al_draw_filled_circle(33.2f, 14, 1.8f, SKIN);
    al_draw_arc(33.2f, 14, 1.8f, -ALLEGRO_PI * 0.5f, ALLEGRO_PI, RIM, 1.0f);
    al_draw_filled_circle(29.4f, 13.6f, 1.3f, EYES);
    al_draw_filled_circle(29.8f, 13.2f, 0.4f, rgb(255, 255, 255));
    al_draw_line(28.5f, 18, 31, 17.6f, RIM, 1.0f);
    outlined_circle(22.5f, 14, 1.8f, SKIN, RIM, 1.0f);  // ear
    helmet(25, 1.5f, 16, 38);
  });
}

// Front view with both arms thrown up.
void paint_cheering() {
  ground_shadow();
  leg(19, 34, 43);
  leg(25.5f, 34, 43);
  rotated(15, 22, -0.45f, [] { arm(11.5f, 6.5f, 17.5f, 24, 14.5f, 5.5f); });
  rotated(35, 22, 0.45f, [] { arm(32.5f, 6.5f, 38.5f, 24, 35.5f, 5.5f); });
  torso(false);
  front_head();
  al_draw_filled_pieslice(25, 16.6f, 2.6f, 0, ALLEGRO_PI, rgb(150, 50, 40));  // open, laughing mouth
}

constexpr SheetRegion worker_region(int pose) {
  return SheetRegion{REGION_WORKER.x + REGION_WORKER.w * pose, REGION_WORKER.y, REGION_WORKER.w, REGION_WORKER.h};
}

}  // namespace

void paint_worker_poses() {
  paint_region(worker_region(0), paint_standing);
  paint_region(worker_region(1), paint_right);
  paint_region(worker_region(2), [] { mirrored(static_cast<float>(REGION_WORKER.w), paint_right); });
  paint_region(worker_region(3), paint_up);
  paint_region(worker_region(4), paint_down);
}

void paint_worker_cheering() { paint_cheering(); }

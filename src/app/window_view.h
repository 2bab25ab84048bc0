// Where the 1020 x 710 picture sits in a window of any size: scaled to fit
// with its proportions kept and centred between bars. Pure arithmetic, so the
// presenter and the pointer agree on it and tests need no window.
#pragma once

struct PictureView {
  float scale;  // window pixels per picture pixel, > 0
  int x, y;     // window position of the picture's top-left corner (bar width / height)
  int width, height;  // size of the scaled picture in window pixels
};

// The picture's place in a window of `window_w` x `window_h` pixels (sizes
// below 1 are taken as 1).
PictureView picture_view(int window_w, int window_h);

// True when the scale is a whole number: the picture is then drawn with
// sharp pixels, otherwise smoothly filtered.
bool whole_scale(const PictureView& view);

// A pointer position that no hotspot or board cell contains: where the
// pointer rests on a bar.
constexpr int POINTER_OFF_PICTURE = -10000;

// The picture pixel under window pixel (wx, wy); POINTER_OFF_PICTURE in
// both coordinates when the pixel lies on a bar.
void window_to_picture(const PictureView& view, int wx, int wy, int& px, int& py);

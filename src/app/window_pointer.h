// The pointer's place in the picture, whatever the window's size.
#pragma once

// The picture pixel under window pixel (wx, wy): where the pointer is in the
// 1020 x 710 picture however the window is scaled; POINTER_OFF_PICTURE (see
// app/window_view.h) over a bar. Without a window the two are the same.
void window_pointer_to_picture(int wx, int wy, int& px, int& py);

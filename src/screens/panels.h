// Pieces of picture that several screens draw over the play screen: the
// dimmed HUD strip and the shaded panel with its two frames.
#pragma once

// The board's top row laid again in the plain tile, tinted grey and half
// transparent, so the HUD strip shows dimmed under an open screen. The
// pause menu and the level-complete screen open with it.
void draw_dimmed_hud_strip();
// The same dimmed plain tiles along board row `row` (0..BOARD_ROWS-1).
void draw_dimmed_board_row(int row);

// The rectangle (x1, y1)-(x2, y2) shaded black at alpha `shade_alpha`
// (0..255), outlined in black `outer_frame` pixels wide and then in green
// two pixels wide: the panel of the help screen, the pause menu and the
// level-complete screen.
void draw_framed_panel(float x1, float y1, float x2, float y2, int shade_alpha, float outer_frame);

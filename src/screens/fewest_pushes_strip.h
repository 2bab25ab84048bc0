// The strip under the level-complete panel that tells the fewest pushes that
// solve the level, and marks a solve that needed no more.
#pragma once

// Draws the strip under the panel when `fewest` (the proven fewest pushes of
// the level just solved) is known, that is above 0; `pushes` is the player's
// count. Nothing is drawn for a level the solution file does not know.
void draw_fewest_pushes_strip(int fewest, int pushes);

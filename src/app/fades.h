// The blocking fades between pictures, all through game.screen_copy.
#pragma once

constexpr int FADE_IN_STEPS = 45;
constexpr double FADE_IN_REST = 0.02;
constexpr int FADE_OUT_FIRST_SHADE = 128;  // the fade-out runs its shade from 128 down to 1
constexpr double FADE_OUT_REST = 0.003;

// Lays screen_copy over the frame in FADE_IN_STEPS flips, resting `rest`
// seconds before each: step i weighs the picture i/255 and dims what is
// there by as much, so it builds up over the previous picture. The level's
// fade-in and the title card both come in this way. Leaves the frame as the
// drawing target.
void fade_in_screen_copy(double rest);

// Renders the level in the grids into screen_copy and fades it in over the
// frame. Called after a level is loaded at start-up, by the level-complete
// screen and by the level-select screen's return button. Leaves the frame
// as the drawing target.
void fade_in_level();

// Fades the picture in screen_copy to black over the frame, which must be
// the drawing target. Called after the title card, by the level-complete
// screen and by the exit sequence.
void fade_out();

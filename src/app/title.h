// The title sequence and the start-up touch-up of the sprite sheet.
#pragma once

// The card fades in as a level does (fade_in_screen_copy), resting longer
// between the steps, then holds.
constexpr double TITLE_FADE_REST = 0.03;
constexpr double TITLE_HOLD = 1.0;

// Composes the box tile of the sprite sheet from its two source regions.
// Called once at start-up, before anything draws a box.
void touch_up_sprite_sheet();

// The touch-up, then the title card: composed in screen_copy, faded in over
// the frame, held for a second and faded out. Takes no input. Called once by
// main before the first level is loaded; leaves the frame as drawing target.
void run_title_sequence();

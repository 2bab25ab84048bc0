// Showing a finished frame.
#pragma once

#include <allegro5/allegro.h>

// The colour the back buffer is filled with after a flip under the clobber switch.
inline ALLEGRO_COLOR clobber_colour() { return al_map_rgb(255, 0, 200); }

// Flips the display; every loop and screen flips through here.
void flip_display();

// Flipping the display, with the test switch that mimics drivers which do not
// keep the back buffer across a flip.
#include "app/present.h"

#include "app/debug_switches.h"

void flip_display() {
  al_flip_display();
  if (switch_clobber_backbuffer()) al_clear_to_color(clobber_colour());
}

// The help panel over the play screen.
#pragma once

// Draws the help panel over the frame being composed, once, without flipping
// or reading input. The play loop calls it in every pass in which I or the
// help button is held, after the toolbar and before the flip.
void help_screen();

// The panel that tells, once after the title, which levels of the collection
// file are left out and why; the player may have no terminal to read stderr.
#pragma once

// Lines the panel lists before it sums up the rest as "... and N more".
constexpr int LEFT_OUT_PANEL_LINES = 14;

// Shows the panel until Enter, Space or Escape is pressed or the window is
// closed. Nothing when no collection is open or none of its levels is left out.
void left_out_panel();

// What the play aids show on the play screen: the red stuck crates, the
// hint's frame and arrow, and the hint's line.
#pragma once

// A red tint over every stuck box; a frame around the hinted box and an
// arrow the way it goes. play_pass calls it after draw_board, before the worker.
void draw_aid_marks();

// The hint's line at the foot of the window while it searches or when it
// found no push. play_pass calls it after the HUD.
void draw_aid_line();

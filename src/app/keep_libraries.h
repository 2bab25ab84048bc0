// Keeping the shared libraries of the process loaded until it ends.
#pragma once

// Marks every shared library loaded so far as never to be unloaded. The
// graphics driver is loaded with the window and unloaded again when the
// library shuts down at exit, just before the leak checker of the sanitized
// build looks: kept loaded, the blocks it holds stay reachable or at least
// carry its name, so the checker's suppressions can tell them from ours.
// Called by init_game once the window is open, when the test switch asks.
void keep_loaded_libraries();

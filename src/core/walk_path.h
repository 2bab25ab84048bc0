// Shortest walks of the worker over the board: around the boxes, never pushing.
#pragma once

#include <string>

// The letters (the histories' P L G D) of a shortest walk from cell
// (from_col, from_row) to (to_col, to_row) over floor and targets without a
// box. Returns false, leaving `letters` empty, when the goal is a wall or a
// box or cannot be reached without pushing; true with an empty walk when the
// two cells are the same. The move engine asks it at every step of a click walk.
bool walk_path(int from_col, int from_row, int to_col, int to_row, std::string* letters);

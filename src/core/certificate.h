// The solution file: for each shipped level the push-optimal solution the
// level tool proved, so the hint can answer at once while the player stays on
// that way. The file is read-only and optional; without it (or with a line
// that does not solve the level as loaded) the hint searches.
#pragma once

#include <string>
#include <vector>

#include "core/solver.h"

// A level's line: "<level> <pushes> <letters>", the letters as the solver
// writes a path (u d l r walks, U D L R pushes). Lines starting with ';' are
// comments.
struct Certificate {
  int level = 0;
  int pushes = 0;
  std::string path;
};

// One line per certificate, in the order given, after a comment header.
std::string format_certificates(const std::vector<Certificate>& certificates);
// Every well-formed line of the text; others are skipped.
std::vector<Certificate> parse_certificates(const std::string& text);
// The certificate of `level` in the file at `path`; level 0 when there is none.
Certificate read_certificate(const char* path, int level);

// One push along a certificate: the box's cell and the solver's DIRECTION_*.
struct CertifiedPush {
  int box = -1;
  int direction = -1;
};

// The pushes of `path` played from the puzzle's start, or nothing when a step
// is illegal or the boxes do not all end on targets.
std::vector<CertifiedPush> certified_pushes(const Puzzle& start, const std::string& path);

// Where `position` (same area as `start`, its own boxes and worker) lies on
// the way of the certified pushes: the number of pushes made so far, counted
// when the boxes stand as after that many pushes and the worker can walk to
// where the last of them left him. -1 when it lies off the way.
int pushes_along(const Puzzle& start, const std::vector<CertifiedPush>& pushes, const Puzzle& position);

// Reading the solution file and following a certificate from a level's start.
#include "core/certificate.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Every header line begins with ';', so parse_certificates skips them when the file is read back.
constexpr const char* CERTIFICATE_HEADER =
    "; Brumlaki: the push-optimal solution of each level of media/mapy30.txt, as\n"
    "; proven by `brumlaki-levels certify`. One line per level: level, pushes,\n"
    "; then the worker's steps (u d l r walks, U D L R pushes).\n";

int direction_of(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  // The letter is matched case-insensitively against DIRECTION_LETTERS, giving its index or -1. A
  // NUL is refused first because strchr would find the terminator.
  const char* found = lower ? std::strchr(DIRECTION_LETTERS, lower) : nullptr;
  return found ? static_cast<int>(found - DIRECTION_LETTERS) : -1;
}

// The worker's area in `box_at` from `from`, as a mark per cell.
std::vector<char> area_from(const Puzzle& puzzle, const std::vector<char>& box_at, int from) {
  // Breadth-first flood from `from`, with box cells acting as walls. The start cell is marked even
  // if a box stands on it.
  std::vector<char> seen(puzzle.cell_count, 0);
  std::vector<int> queue{from};
  seen[from] = 1;
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (int d = 0; d < 4; ++d) {
      const int n = puzzle.next[queue[i]][d];
      if (n < 0 || box_at[n] || seen[n]) continue;
      seen[n] = 1;
      queue.push_back(n);
    }
  return seen;
}

}  // namespace

std::string format_certificates(const std::vector<Certificate>& certificates) {
  std::string out = CERTIFICATE_HEADER;
  for (const Certificate& c : certificates)
    out += std::to_string(c.level) + " " + std::to_string(c.pushes) + " " + c.path + "\n";
  return out;
}

std::vector<Certificate> parse_certificates(const std::string& text) {
  std::vector<Certificate> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::istringstream fields(line);
    Certificate c;
    std::string rest;
    // A line must hold exactly three fields, with level at least 1 and pushes at least 0. "3 12
    // uRRd" is kept, but "3 12 uRRd x" is skipped.
    if (!(fields >> c.level >> c.pushes >> c.path) || (fields >> rest) || c.level < 1 || c.pushes < 0) continue;
    // Every path letter must be a direction letter in either case.
    if (!std::all_of(c.path.begin(), c.path.end(), [](char ch) { return direction_of(ch) >= 0; })) continue;
    found.push_back(c);
  }
  return found;
}

Certificate read_certificate(const char* path, int level) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The first line with the asked level wins. An unreadable file gives empty text, and no match
  // gives a default Certificate.
  for (const Certificate& c : parse_certificates(text.str()))
    if (c.level == level) return c;
  return {};
}

std::vector<CertifiedPush> certified_pushes(const Puzzle& start, const std::string& path) {
  if (start.worker < 0) return {};
  std::vector<char> box_at(start.cell_count, 0);
  for (int b : start.boxes) box_at[b] = 1;
  std::vector<CertifiedPush> pushes;
  int worker = start.worker;
  for (char letter : path) {
    const int d = direction_of(letter);
    // Replays the path from the start: a lower-case letter walks, an upper-case one pushes. A step
    // off the area rejects the whole path.
    const int to = d < 0 ? -1 : start.next[worker][d];
    if (to < 0) return {};
    const bool push = std::isupper(static_cast<unsigned char>(letter));
    // Walking into a box, or pushing into an empty cell, rejects the path.
    if (push != static_cast<bool>(box_at[to])) return {};
    if (push) {
      const int beyond = start.next[to][d];
      if (beyond < 0 || box_at[beyond]) return {};
      box_at[to] = 0;
      box_at[beyond] = 1;
      // Each push is recorded as the box's cell before the push and the direction.
      pushes.push_back({to, d});
    }
    worker = to;
  }
  // The replay must end with every box on a target, or the path counts as no solution.
  for (int c = 0; c < start.cell_count; ++c)
    if (box_at[c] && !start.is_target[c]) return {};
  return pushes;
}

// Counts the certificate's pushes until its boxes stand where the position's do. The position's
// worker must also be able to walk to the certificate's worker. The result is -1 if no prefix
// matches or the two puzzles differ in size; a position equal to the start gives 0.
int pushes_along(const Puzzle& start, const std::vector<CertifiedPush>& pushes, const Puzzle& position) {
  if (start.worker < 0 || position.worker < 0 || position.cell_count != start.cell_count ||
      position.boxes.size() != start.boxes.size())
    return -1;
  std::vector<char> box_at(start.cell_count, 0), here(start.cell_count, 0);
  for (int b : start.boxes) box_at[b] = 1;
  for (int b : position.boxes) here[b] = 1;
  // After k pushes the worker stands where push k left him; before any, on his start.
  int worker = start.worker;
  for (std::size_t k = 0;; ++k) {
    // An optimal way may bring the boxes back where they stood with the
    // worker elsewhere, so a match of the boxes alone does not end the walk.
    if (box_at == here && area_from(start, here, position.worker)[worker]) return static_cast<int>(k);
    if (k == pushes.size()) return -1;
    const CertifiedPush& push = pushes[k];
    box_at[push.box] = 0;
    box_at[start.next[push.box][push.direction]] = 1;
    // After a push, the worker stands on the cell the box left.
    worker = push.box;
  }
}

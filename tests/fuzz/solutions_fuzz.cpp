// Fuzz target: the solution file and the replay the hint trusts it by. Any
// bytes as media/solutions.txt; every certificate read is replayed on a small
// level, and whatever it claims, the hint's walk along it only names pushes
// that the level allows.
#include <cstdint>
#include <string>
#include <vector>

#include "core/certificate.h"
#include "core/solver.h"
#include "fuzz_support.h"

namespace {

// 6 x 5 inside the walls: two boxes, two targets, the worker top left.
Puzzle small_level() {
  CodeGrid codes{};
  for (auto& column : codes) column.fill(4);
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r) codes[c][r] = 2;
  codes[1][1] = 6;
  codes[2][2] = 5;
  codes[3][3] = 5;
  codes[5][2] = 3;
  codes[5][4] = 3;
  return puzzle_from_codes(codes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Puzzle level = small_level();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const Certificate& c : parse_certificates(text)) {
    FUZZ_CHECK(c.level >= 1 && c.pushes >= 0);
    const std::vector<CertifiedPush> pushes = certified_pushes(level, c.path);
    std::vector<char> box_at(level.cell_count, 0);
    for (int b : level.boxes) box_at[b] = 1;
    for (const CertifiedPush& push : pushes) {
      FUZZ_CHECK(push.box >= 0 && push.box < level.cell_count && box_at[push.box]);
      const int to = level.next[push.box][push.direction];
      FUZZ_CHECK(to >= 0 && !box_at[to]);
      box_at[push.box] = 0;
      box_at[to] = 1;
    }
    Puzzle position = level;
    FUZZ_CHECK(pushes_along(level, pushes, position) == 0);  // the start lies on every way
  }
  return 0;
}

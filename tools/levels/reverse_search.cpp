// Breadth first over pulls, one layer per push. A position is the sorted box
// cells and the smallest cell of the worker's area, so walks that change
// nothing are one position, as in the solver. The solved positions (boxes on
// the targets, the worker in any pocket the boxes leave) form layer 0.
#include "reverse_search.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "core/position_key.h"

namespace {

constexpr std::uint8_t EMPTY = 0xff;  // no box cell is this large (solver: under 255 cells)

using Position = PositionKey;

// Positions met so far, open addressing on the positions themselves; a slot
// whose first box byte is EMPTY is free.
struct PositionSet {
  std::vector<Position> slots;
  std::size_t used = 0;

  PositionSet() { slots.resize(1 << 16, empty()); }
  static Position empty() {
    Position p;
    std::memset(&p, EMPTY, sizeof(p));
    return p;
  }
  // True when `p` was new.
  bool insert(const Position& p) {
    std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash_position(p) & mask;; i = (i + 1) & mask) {
      if (slots[i].box[0] == EMPTY) {
        slots[i] = p;
        if (++used * 2 > slots.size()) grow();
        return true;
      }
      if (slots[i] == p) return false;
    }
  }
  void grow() {
    std::vector<Position> old(slots.size() * 2, empty());
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const Position& p : old) {
      if (p.box[0] == EMPTY) continue;
      std::size_t i = hash_position(p) & mask;
      while (slots[i].box[0] != EMPTY) i = (i + 1) & mask;
      slots[i] = p;
    }
  }
};

struct Walker {
  const Puzzle& puzzle;
  std::vector<char> box_at;
  std::vector<std::uint32_t> seen;
  std::uint32_t stamp = 0;
  std::vector<int> queue;

  explicit Walker(const Puzzle& p) : puzzle(p), box_at(p.cell_count, 0), seen(p.cell_count, 0) {}

  // Marks the worker's area from `from` under a fresh stamp; returns its smallest cell.
  int reach(int from) {
    ++stamp;
    queue.clear();
    queue.push_back(from);
    seen[from] = stamp;
    int smallest = from;
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (int d = 0; d < 4; ++d) {
        const int n = puzzle.next[queue[i]][d];
        if (n < 0 || box_at[n] || seen[n] == stamp) continue;
        seen[n] = stamp;
        smallest = std::min(smallest, n);
        queue.push_back(n);
      }
    return smallest;
  }
};

Position make_position(const std::vector<int>& boxes, int worker) {
  Position p = PositionSet::empty();
  for (std::size_t i = 0; i < boxes.size(); ++i) p.box[i] = static_cast<std::uint8_t>(boxes[i]);
  std::sort(p.box, p.box + boxes.size());
  p.worker = static_cast<std::uint8_t>(worker);
  return p;
}

}  // namespace

FarthestPosition farthest_position(const Puzzle& room, std::uint64_t max_positions) {
  const auto started = std::chrono::steady_clock::now();
  FarthestPosition result;
  const int box_count = static_cast<int>(room.boxes.size());
  std::vector<int> targets;
  for (int c = 0; c < room.cell_count; ++c)
    if (room.is_target[c]) targets.push_back(c);
  if (box_count == 0 || box_count > MAX_BOXES || static_cast<int>(targets.size()) != box_count ||
      room.cell_count >= EMPTY)
    return result;
  const std::vector<int> nearest = nearest_target_pushes(room);

  PositionSet met;
  std::vector<Position> layer, next_layer;
  Walker walker(room);
  for (int t : targets) walker.box_at[t] = 1;
  std::vector<char> pocket_seen(room.cell_count, 0);
  for (int c = 0; c < room.cell_count; ++c) {
    if (walker.box_at[c] || pocket_seen[c]) continue;
    const int smallest = walker.reach(c);
    for (int cell : walker.queue) pocket_seen[cell] = 1;
    const Position solved = make_position(targets, smallest);
    if (met.insert(solved)) layer.push_back(solved);
  }
  for (int t : targets) walker.box_at[t] = 0;

  std::vector<std::uint32_t> in_area(room.cell_count, 0);  // the expanded position's area
  std::uint32_t area_stamp = 0;
  for (int depth = 0; !layer.empty(); ++depth) {
    // The start this layer offers: every box off the targets, a worker cell
    // off them too, and the plain bound furthest below the depth.
    bool layer_has_start = false;
    for (const Position& p : layer) {
      int plain = 0;
      bool off_targets = true;
      for (int i = 0; i < box_count; ++i) {
        off_targets = off_targets && !room.is_target[p.box[i]];
        plain += nearest[p.box[i]];
      }
      if (!off_targets || (layer_has_start && plain >= result.plain_bound)) continue;
      for (int i = 0; i < box_count; ++i) walker.box_at[p.box[i]] = 1;
      walker.reach(p.worker);
      int worker = -1;
      for (int cell : walker.queue)
        if (!room.is_target[cell] && (worker < 0 || cell < worker)) worker = cell;
      for (int i = 0; i < box_count; ++i) walker.box_at[p.box[i]] = 0;
      if (worker < 0) continue;
      layer_has_start = true;
      result.found = true;
      result.pushes = depth;
      result.plain_bound = plain;
      result.boxes.assign(p.box, p.box + box_count);
      result.worker = worker;
    }

    next_layer.clear();
    for (const Position& p : layer) {
      for (int i = 0; i < box_count; ++i) walker.box_at[p.box[i]] = 1;
      walker.reach(p.worker);
      ++area_stamp;
      for (int cell : walker.queue) in_area[cell] = area_stamp;
      for (int i = 0; i < box_count; ++i) {
        const int box = p.box[i];
        for (int d = 0; d < 4; ++d) {
          // The worker stands beside the box and steps back, drawing it along.
          const int stand = room.next[box][d];
          if (stand < 0 || in_area[stand] != area_stamp) continue;
          const int back = room.next[stand][d];
          if (back < 0 || walker.box_at[back]) continue;
          Position pulled = p;
          pulled.box[i] = static_cast<std::uint8_t>(stand);
          std::sort(pulled.box, pulled.box + box_count);
          walker.box_at[box] = 0;
          walker.box_at[stand] = 1;
          pulled.worker = static_cast<std::uint8_t>(walker.reach(back));
          walker.box_at[stand] = 0;
          walker.box_at[box] = 1;
          if (met.insert(pulled)) next_layer.push_back(pulled);
        }
      }
      for (int i = 0; i < box_count; ++i) walker.box_at[p.box[i]] = 0;
      if (met.used >= max_positions) {
        result.gave_up = true;
        break;
      }
    }
    if (result.gave_up) break;
    layer.swap(next_layer);
  }
  result.positions = met.used;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

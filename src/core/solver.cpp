// A* on pushes. A state is the sorted box cells plus the smallest cell of the
// worker's reachable area, so walks that change nothing are one state. The
// bound is a min-cost matching of boxes to targets on push distances, which
// one push changes by at most one: it is consistent, and the first solution
// taken off the queue has the fewest pushes. The plain bound (each box's
// pushes to its nearest target, summed) is consistent for the same reason.
#include "core/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <queue>

#include "core/level_file.h"
#include "core/position_key.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int NO_CELL = -1;
constexpr int FAR = 1 << 20;  // push distance to a target that cannot be reached
constexpr std::uint8_t NO_WORKER = 0xff;

int opposite(int direction) { return direction ^ 1; }

using Key = PositionKey;

std::uint32_t hash_key(const Key& key) { return static_cast<std::uint32_t>(hash_position(key)); }

struct Node {
  Key key;
  std::uint32_t parent;
  std::uint16_t pushes;
  std::uint8_t from_cell;  // box cell before the push that made this node
  std::uint8_t direction;
};

struct QueueEntry {
  int bound;  // pushes + lower bound
  int pushes;
  std::uint32_t node;
  // Deeper entries first among equal bounds: they are nearer a solution.
  bool operator<(const QueueEntry& other) const {
    if (bound != other.bound) return bound > other.bound;
    return pushes < other.pushes;
  }
};

// The stored states by key: open addressing over node indices. A slot holds
// the key's 32-bit hash above 1 + the node index (0 = empty), so most probes
// are settled without reading the node, and growing needs no key at all.
struct StateTable {
  static constexpr std::size_t FIRST_SIZE = 1 << 12;
  struct Free {
    void operator()(std::uint64_t* slots) const { std::free(slots); }
  };
  using Slots = std::unique_ptr<std::uint64_t[], Free>;
  Slots slots = zeroed(FIRST_SIZE);
  std::size_t size = FIRST_SIZE;
  std::size_t used = 0;

  // calloc rather than a vector: a large table's fresh pages come zeroed
  // when first touched, instead of all being written before the search goes on.
  static Slots zeroed(std::size_t size) {
    Slots made(static_cast<std::uint64_t*>(std::calloc(size, sizeof(std::uint64_t))));
    if (!made) throw std::bad_alloc();
    return made;
  }

  static std::uint32_t node_of(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

  // The slot holding `key`, or the empty slot where it belongs.
  std::uint64_t& slot_for(const Key& key, std::uint32_t hash, const std::vector<Node>& nodes) {
    const std::size_t mask = size - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      std::uint64_t& slot = slots[i];
      if (slot == 0) return slot;
      if (static_cast<std::uint32_t>(slot >> 32) == hash && nodes[node_of(slot)].key == key) return slot;
    }
  }

  // Fills an empty slot from slot_for; may move every slot, so it comes last.
  void fill(std::uint64_t& slot, std::uint32_t hash, std::uint32_t node) {
    slot = (static_cast<std::uint64_t>(hash) << 32) | (static_cast<std::uint64_t>(node) + 1);
    if (++used * 2 > size) resize(size * 2);
  }

  // Slots enough that `states` entries never make the table grow.
  void make_room(std::size_t states) {
    std::size_t room = size;
    while (states * 2 >= room) room *= 2;
    if (room > size) resize(room);
  }

  void resize(std::size_t new_size) {
    Slots old = zeroed(new_size);
    old.swap(slots);
    const std::size_t old_size = size;
    size = new_size;
    const std::size_t mask = size - 1;
    for (std::size_t k = 0; k < old_size; ++k) {
      const std::uint64_t slot = old[k];
      if (slot == 0) continue;
      std::size_t i = static_cast<std::uint32_t>(slot >> 32) & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = slot;
    }
  }
};

// Push distance from every cell to one target, ignoring other boxes: a
// reverse search that pulls the box away from the target.
std::vector<int> push_distances_to(const Puzzle& puzzle, int target) {
  std::vector<int> distance(puzzle.cell_count, FAR);
  std::vector<int> queue{target};
  distance[target] = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const int box = queue[i];
    for (int d = 0; d < 4; ++d) {
      // A push toward `box` moved the box here from `from`, with the worker
      // standing one further out on the far side of `from`.
      const int from = puzzle.next[box][d];
      if (from == NO_CELL) continue;
      const int stand = puzzle.next[from][d];
      if (stand == NO_CELL || distance[from] != FAR) continue;
      distance[from] = distance[box] + 1;
      queue.push_back(from);
    }
  }
  return distance;
}

// Min-cost perfect matching (Hungarian method, O(n^3)); cost[i][j] for box i,
// target j. Runs once per generated state, so it works in fixed arrays.
int min_matching(const int cost[MAX_BOXES][MAX_BOXES], int n) {
  constexpr long long NONE = std::numeric_limits<long long>::max();
  long long u[MAX_BOXES + 1] = {}, v[MAX_BOXES + 1] = {}, min_to[MAX_BOXES + 1];
  int match[MAX_BOXES + 1] = {}, way[MAX_BOXES + 1] = {};
  bool used[MAX_BOXES + 1];
  for (int i = 1; i <= n; ++i) {
    match[0] = i;
    int j0 = 0;
    for (int j = 0; j <= n; ++j) {
      min_to[j] = NONE;
      used[j] = false;
    }
    do {
      used[j0] = true;
      const int i0 = match[j0];
      long long delta = NONE;
      int j1 = 0;
      for (int j = 1; j <= n; ++j) {
        if (used[j]) continue;
        const long long reduced = cost[i0 - 1][j - 1] - u[i0] - v[j];
        if (reduced < min_to[j]) {
          min_to[j] = reduced;
          way[j] = j0;
        }
        if (min_to[j] < delta) {
          delta = min_to[j];
          j1 = j;
        }
      }
      for (int j = 0; j <= n; ++j) {
        if (used[j]) {
          u[match[j]] += delta;
          v[j] -= delta;
        } else {
          min_to[j] -= delta;
        }
      }
      j0 = j1;
    } while (match[j0] != 0);
    do {
      const int j1 = way[j0];
      match[j0] = match[j1];
      j0 = j1;
    } while (j0);
  }
  long long total = 0;
  for (int j = 1; j <= n; ++j) total += cost[match[j] - 1][j - 1];
  return static_cast<int>(std::min<long long>(total, FAR));
}


// Whether boxes can ever move again. Along one axis a box is stuck when a wall
// (or a box already taken as stuck) is on either side, when both sides are
// dead cells, or when a neighbouring box is itself frozen with this one held
// in place; a box stuck on both axes is frozen.
struct FreezeTest {
  const Puzzle& puzzle;
  const std::vector<char>& dead;
  const std::vector<char>& box_at;
  std::vector<char> mark;
  std::vector<int> trail;

  FreezeTest(const Puzzle& p, const std::vector<char>& dead_cells, const std::vector<char>& boxes)
      : puzzle(p), dead(dead_cells), box_at(boxes), mark(p.cell_count, 0) {}

  bool axis_blocked(int cell, int d) {
    const int a = puzzle.next[cell][d];
    const int b = puzzle.next[cell][opposite(d)];
    if (a == NO_CELL || b == NO_CELL || mark[a] || mark[b]) return true;
    if (dead[a] && dead[b]) return true;
    if (box_at[a] && frozen(a)) return true;
    if (box_at[b] && frozen(b)) return true;
    return false;
  }

  // Boxes found frozen on the way stay marked as walls only if the whole
  // chain holds: a failed branch takes back every mark it made.
  bool frozen(int cell) {
    const std::size_t start = trail.size();
    mark[cell] = 1;
    trail.push_back(cell);
    if (axis_blocked(cell, DIRECTION_LEFT) && axis_blocked(cell, DIRECTION_UP)) return true;
    while (trail.size() > start) {
      mark[trail.back()] = 0;
      trail.pop_back();
    }
    return false;
  }

  void clear() {
    for (int c : trail) mark[c] = 0;
    trail.clear();
  }

  // A box that can never move again off a target ends the search of a state.
  bool freeze_deadlock(int cell) {
    bool deadlock = false;
    if (frozen(cell))
      for (int c : trail)
        if (!puzzle.is_target[c]) deadlock = true;
    clear();
    return deadlock;
  }
};

std::vector<char> dead_from(const Puzzle& p, const std::vector<std::vector<int>>& distance) {
  std::vector<char> dead(p.cell_count, 1);
  for (int c = 0; c < p.cell_count; ++c)
    for (const auto& to_target : distance)
      if (to_target[c] < FAR) dead[c] = 0;
  return dead;
}

struct Search {
  const Puzzle& puzzle;
  int box_count;
  std::vector<int> targets;
  std::vector<std::vector<int>> distance;  // [target index][cell]
  std::vector<char> dead;
  std::vector<int> nearest;                // push distance from each cell to its nearest target
  bool plain_bound;                        // bound by `nearest` alone instead of the matching
  std::vector<char> box_at;                // scratch: occupancy of the state being expanded
  std::vector<std::uint32_t> seen_stamp;   // scratch for walks
  std::uint32_t stamp = 0;
  std::vector<int> walk;                   // scratch queue
  FreezeTest freeze;
  int cost[MAX_BOXES][MAX_BOXES];          // scratch matching costs

  Search(const Puzzle& p, bool plain)
      : puzzle(p),
        box_count(static_cast<int>(p.boxes.size())),
        targets(targets_of(p)),
        distance(distances_to(p, targets)),
        dead(dead_from(p, distance)),
        nearest(nearest_from(p, distance)),
        plain_bound(plain),
        box_at(p.cell_count, 0),
        seen_stamp(p.cell_count, 0),
        freeze(p, dead, box_at) {}

  static std::vector<int> targets_of(const Puzzle& p) {
    std::vector<int> found;
    for (int c = 0; c < p.cell_count; ++c)
      if (p.is_target[c]) found.push_back(c);
    return found;
  }
  static std::vector<std::vector<int>> distances_to(const Puzzle& p, const std::vector<int>& targets) {
    std::vector<std::vector<int>> found;
    for (int t : targets) found.push_back(push_distances_to(p, t));
    return found;
  }

  // Marks the worker's area in seen_stamp under a fresh stamp; returns its smallest cell.
  int reach(int from) {
    ++stamp;
    walk.clear();
    walk.push_back(from);
    seen_stamp[from] = stamp;
    int smallest = from;
    for (std::size_t i = 0; i < walk.size(); ++i) {
      const int at = walk[i];
      for (int d = 0; d < 4; ++d) {
        const int n = puzzle.next[at][d];
        if (n == NO_CELL || box_at[n] || seen_stamp[n] == stamp) continue;
        seen_stamp[n] = stamp;
        smallest = std::min(smallest, n);
        walk.push_back(n);
      }
    }
    return smallest;
  }

  static std::vector<int> nearest_from(const Puzzle& p, const std::vector<std::vector<int>>& distance) {
    std::vector<int> found(p.cell_count, FAR);
    for (const auto& to_target : distance)
      for (int c = 0; c < p.cell_count; ++c) found[c] = std::min(found[c], to_target[c]);
    return found;
  }

  int lower_bound(const std::uint8_t* boxes) {
    if (plain_bound) {
      int sum = 0;
      for (int i = 0; i < box_count; ++i) sum = std::min(sum + nearest[boxes[i]], FAR);
      return sum;
    }
    for (int i = 0; i < box_count; ++i)
      for (int t = 0; t < box_count; ++t) cost[i][t] = distance[t][boxes[i]];
    return min_matching(cost, box_count);
  }
};

Key make_key(const std::uint8_t* boxes, int count, int worker) {
  Key key;
  std::memset(&key, 0xff, sizeof(key));
  std::memcpy(key.box, boxes, count);
  std::sort(key.box, key.box + count);
  key.worker = static_cast<std::uint8_t>(worker);
  return key;
}

// Shortest walk from `from` to `to` around the boxes, as letters.
std::string walk_letters(const Puzzle& puzzle, const std::vector<char>& box_at, int from, int to) {
  std::vector<int> came(puzzle.cell_count, -1);
  std::vector<int> queue{from};
  came[from] = from;
  for (std::size_t i = 0; i < queue.size() && came[to] < 0; ++i)
    for (int d = 0; d < 4; ++d) {
      const int n = puzzle.next[queue[i]][d];
      if (n == NO_CELL || box_at[n] || came[n] >= 0) continue;
      came[n] = queue[i];
      queue.push_back(n);
    }
  std::string letters;
  for (int at = to; at != from; at = came[at]) {
    const int back = came[at];
    for (int d = 0; d < 4; ++d)
      if (puzzle.next[back][d] == at) letters += DIRECTION_LETTERS[d];
  }
  std::reverse(letters.begin(), letters.end());
  return letters;
}

// Replays the pushes from the start, walking the shortest way between them.
void write_path(const Puzzle& puzzle, const std::vector<Node>& nodes, std::uint32_t goal, Solution& solution) {
  std::vector<std::uint32_t> chain;
  for (std::uint32_t at = goal; at != 0; at = nodes[at].parent) chain.push_back(at);
  std::reverse(chain.begin(), chain.end());
  std::vector<char> box_at(puzzle.cell_count, 0);
  for (int b : puzzle.boxes) box_at[b] = 1;
  int worker = puzzle.worker;
  for (std::uint32_t step : chain) {
    const int from = nodes[step].from_cell;
    const int d = nodes[step].direction;
    const int stand = puzzle.next[from][opposite(d)];
    if (solution.first_box < 0) {
      solution.first_box = from;
      solution.first_direction = d;
    }
    solution.path += walk_letters(puzzle, box_at, worker, stand);
    solution.path += static_cast<char>(DIRECTION_LETTERS[d] - 'a' + 'A');
    box_at[from] = 0;
    box_at[puzzle.next[from][d]] = 1;
    worker = from;
  }
  solution.pushes = static_cast<int>(chain.size());
  solution.moves = static_cast<int>(solution.path.size());
}

bool supported(const Puzzle& puzzle) {
  const int box_count = static_cast<int>(puzzle.boxes.size());
  int target_count = 0;
  for (char t : puzzle.is_target) target_count += t;
  // Cell numbers are bytes in a key; one value is kept free to mean "none".
  return box_count > 0 && box_count <= MAX_BOXES && box_count == target_count && puzzle.worker >= 0 &&
         puzzle.cell_count < NO_WORKER;
}

}  // namespace

// Everything a search in progress keeps between slices.
struct SolveSearch {
  Puzzle puzzle;
  SolveLimits limits;
  Search search;
  int box_count;
  std::vector<Node> nodes;
  StateTable table;
  std::priority_queue<QueueEntry> open;
  std::vector<char> closed;
  struct Push {
    int box_index;
    int from;
    int to;
    int direction;
  };
  std::vector<Push> pushes;

  SolveSearch(const Puzzle& p, const SolveLimits& l)
      : puzzle(p), limits(l), search(puzzle, l.plain_bound), box_count(static_cast<int>(puzzle.boxes.size())) {
    if (l.room_first) make_room();
  }

  // Room for every state up to the limit, and for the children of the last
  // state expanded below it: 4 pushes of every box at most.
  void make_room() {
    const std::size_t states = limits.max_states + 4 * MAX_BOXES;
    nodes.reserve(states);
    closed.reserve(states);
    std::vector<QueueEntry> queue;
    queue.reserve(states);
    open = std::priority_queue<QueueEntry>(std::less<QueueEntry>(), std::move(queue));
    table.make_room(states);
  }

  // Queues the start unless it is lost already; false when it is.
  bool queue_start() {
    std::uint8_t boxes[MAX_BOXES];
    for (int i = 0; i < box_count; ++i) boxes[i] = static_cast<std::uint8_t>(puzzle.boxes[i]);
    for (int i = 0; i < box_count; ++i) search.box_at[boxes[i]] = 1;
    const int start_bound = search.lower_bound(boxes);
    bool lost = start_bound >= FAR;
    for (int i = 0; i < box_count; ++i)
      lost = lost || search.dead[boxes[i]] || search.freeze.freeze_deadlock(boxes[i]);
    const Node start{make_key(boxes, box_count, search.reach(puzzle.worker)), 0, 0, 0, 0};
    for (int i = 0; i < box_count; ++i) search.box_at[boxes[i]] = 0;
    if (lost) return false;
    nodes.push_back(start);
    table.fill(table.slot_for(start.key, hash_key(start.key), nodes), hash_key(start.key), 0);
    open.push({start_bound, 0, 0});
    return true;
  }

  // Takes the best open state and queues its children. Returns true when the
  // search is over: `goal` is set when it found a solution.
  bool expand(Solution& solution, std::uint32_t* goal) {
    if (open.empty()) return true;
    const QueueEntry entry = open.top();
    open.pop();
    if (closed.size() < nodes.size()) closed.resize(nodes.size(), 0);
    if (closed[entry.node] || entry.pushes != nodes[entry.node].pushes) return false;
    closed[entry.node] = 1;
    const Node current = nodes[entry.node];
    if (entry.bound == entry.pushes) {  // bound 0: every box sits on a target
      *goal = entry.node;
      solution.solved = true;
      return true;
    }
    if (nodes.size() >= limits.max_states) {
      solution.gave_up = true;
      return true;
    }

    for (int i = 0; i < box_count; ++i) search.box_at[current.key.box[i]] = 1;
    search.reach(current.key.worker);
    const std::uint32_t area_stamp = search.stamp;
    pushes.clear();
    for (int i = 0; i < box_count; ++i) {
      const int from = current.key.box[i];
      for (int d = 0; d < 4; ++d) {
        const int to = puzzle.next[from][d];
        const int stand = puzzle.next[from][opposite(d)];
        if (to == NO_CELL || stand == NO_CELL) continue;
        if (search.seen_stamp[stand] != area_stamp || search.box_at[to] || search.dead[to]) continue;
        pushes.push_back({i, from, to, d});
      }
    }
    std::uint8_t boxes[MAX_BOXES];
    for (const Push& push : pushes) {
      std::memcpy(boxes, current.key.box, box_count);
      boxes[push.box_index] = static_cast<std::uint8_t>(push.to);
      search.box_at[push.from] = 0;
      search.box_at[push.to] = 1;
      const bool deadlock = search.freeze.freeze_deadlock(push.to);
      const int worker = deadlock ? 0 : search.reach(push.from);
      search.box_at[push.to] = 0;
      search.box_at[push.from] = 1;
      if (deadlock) continue;

      // Known states reached no cheaper are dropped before the costlier bound.
      const Key key = make_key(boxes, box_count, worker);
      const std::uint32_t hash = hash_key(key);
      const int pushes_here = current.pushes + 1;
      std::uint64_t& slot = table.slot_for(key, hash, nodes);
      if (slot != 0 && nodes[StateTable::node_of(slot)].pushes <= pushes_here) continue;
      const int bound = search.lower_bound(boxes);
      if (bound >= FAR) continue;
      const Node made{key, entry.node, static_cast<std::uint16_t>(pushes_here),
                      static_cast<std::uint8_t>(push.from), static_cast<std::uint8_t>(push.direction)};
      std::uint32_t index;
      if (slot == 0) {
        index = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(made);
        table.fill(slot, hash, index);
      } else {
        index = StateTable::node_of(slot);
        nodes[index] = made;
      }
      open.push({pushes_here + bound, pushes_here, index});
    }
    for (int i = 0; i < box_count; ++i) search.box_at[current.key.box[i]] = 0;
    return false;
  }
};

void SolveSearchDeleter::operator()(SolveSearch* search) const { delete search; }

Puzzle puzzle_from_codes(const CodeGrid& codes) {
  Puzzle puzzle;
  int start_col = -1, start_row = -1;
  for (int r = 0; r < BOARD_ROWS && start_col < 0; ++r)
    for (int c = 0; c < BOARD_COLS && start_col < 0; ++c)
      if (codes[c][r] == FILE_CODE_START) start_col = c, start_row = r;
  if (start_col < 0) return puzzle;

  // The worker's area: every cell that is not a wall, reached from his cell.
  std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> area{};
  std::vector<std::array<int, 2>> stack{{start_col, start_row}};
  area[start_col][start_row] = 1;
  const int step_col[4] = {0, 0, -1, 1};
  const int step_row[4] = {-1, 1, 0, 0};
  while (!stack.empty()) {
    const auto [c0, r0] = stack.back();
    stack.pop_back();
    for (int d = 0; d < 4; ++d) {
      const int c = c0 + step_col[d], r = r0 + step_row[d];
      if (c < 0 || c >= BOARD_COLS || r < 0 || r >= BOARD_ROWS) continue;
      if (area[c][r] || codes[c][r] == TERRAIN_WALL) continue;
      area[c][r] = 1;
      stack.push_back({c, r});
    }
  }

  std::array<std::array<int, BOARD_ROWS>, BOARD_COLS> index;
  for (int r = 0; r < BOARD_ROWS; ++r)
    for (int c = 0; c < BOARD_COLS; ++c) {
      index[c][r] = NO_CELL;
      if (!area[c][r]) continue;
      index[c][r] = puzzle.cell_count++;
      puzzle.board_col.push_back(c);
      puzzle.board_row.push_back(r);
      const int code = codes[c][r];
      puzzle.is_target.push_back(code == TERRAIN_TARGET);
      if (code == FILE_CODE_BOX) puzzle.boxes.push_back(index[c][r]);
      if (code == FILE_CODE_START) puzzle.worker = index[c][r];
    }
  for (int i = 0; i < puzzle.cell_count; ++i) {
    std::array<int, 4> around;
    for (int d = 0; d < 4; ++d) {
      const int c = puzzle.board_col[i] + step_col[d];
      const int r = puzzle.board_row[i] + step_row[d];
      around[d] = (c < 0 || c >= BOARD_COLS || r < 0 || r >= BOARD_ROWS) ? NO_CELL : index[c][r];
    }
    puzzle.next.push_back(around);
  }
  return puzzle;
}

std::vector<char> dead_cells(const Puzzle& puzzle) {
  return dead_from(puzzle, Search::distances_to(puzzle, Search::targets_of(puzzle)));
}

std::vector<int> nearest_target_pushes(const Puzzle& puzzle) {
  return Search::nearest_from(puzzle, Search::distances_to(puzzle, Search::targets_of(puzzle)));
}

std::vector<char> frozen_boxes(const Puzzle& puzzle, const std::vector<char>& dead,
                               const std::vector<char>& box_at) {
  FreezeTest test(puzzle, dead, box_at);
  std::vector<char> frozen(puzzle.cell_count, 0);
  for (int c = 0; c < puzzle.cell_count; ++c) {
    if (!box_at[c]) continue;
    frozen[c] = test.frozen(c);
    test.clear();
  }
  return frozen;
}

void solve_start(SolveRun& run, const Puzzle& puzzle, const SolveLimits& limits) {
  const auto started = Clock::now();
  run.search.reset();
  run.solution = Solution{};
  if (!supported(puzzle)) {
    run.solution.unsupported = true;
  } else {
    run.search.reset(new SolveSearch(puzzle, limits));
    if (!run.search->queue_start()) run.search.reset();
  }
  run.solution.seconds = std::chrono::duration<double>(Clock::now() - started).count();
}

bool solve_continue(SolveRun& run, std::uint64_t expansions) {
  if (!run.search) return true;
  const auto started = Clock::now();
  SolveSearch& s = *run.search;
  std::uint32_t goal = 0;
  bool over = false;
  for (std::uint64_t n = 0; n < expansions && !over; ++n) over = s.expand(run.solution, &goal);
  if (over) {
    run.solution.states = s.nodes.size();
    if (run.solution.solved) write_path(s.puzzle, s.nodes, goal, run.solution);
    run.search.reset();
  }
  run.solution.seconds += std::chrono::duration<double>(Clock::now() - started).count();
  return over;
}

void solve_stop(SolveRun& run) { run.search.reset(); }

Solution solve(const Puzzle& puzzle, const SolveLimits& limits) {
  SolveRun run;
  solve_start(run, puzzle, limits);
  while (!solve_continue(run, std::numeric_limits<std::uint64_t>::max())) {
  }
  return run.solution;
}

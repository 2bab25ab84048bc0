// Proving a collection level's fewest pushes in slices, as the play screen
// does while the worker stands: the longest single slice (what one pass may
// add to its redraw) and the search time per level until the proof ends.
// The collection is the designed levels' readable source, levels/brumlaki.txt,
// read as a collection file (the benchmark runs from the repository root).
// The times are the slices alone, without the passes' drawing and rests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/aid_state.h"
#include "core/collection.h"
#include "core/collection_run.h"
#include "core/fewest_proof.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/play_state.h"
#include "screens/fewest_proof_pass.h"

namespace {

constexpr const char* PROOF_COLLECTION = "levels/brumlaki.txt";

using Clock = std::chrono::steady_clock;

// The collection open with its level 1 in play, and the game as it was
// afterwards: the window benchmarks share it.
struct CollectionInPlay {
  GameState saved_game = game;
  PlayState saved_play = play;
  CollectionRun saved_run = collection_run;
  explicit CollectionInPlay(Collection collection) {
    collection_run = CollectionRun{};
    collection_run.open = true;
    collection_run.collection = std::move(collection);
    fewest_proofs = FewestProofs{};
  }
  ~CollectionInPlay() {
    fewest_proofs = FewestProofs{};
    collection_run = saved_run;
    game = saved_game;
    play = saved_play;
    reset_aids();
  }
};

struct ProofTime {
  double seconds = 0;            // the slices' time summed
  double longest_slice = 0;      // seconds on the clock
  double longest_slice_cpu = 0;  // seconds of processor time: the slice's own cost on a busy machine
  int slices = 0;
};

// Plays level `index` (0-based, part 0..) until its proof ends, one slice per pass.
ProofTime prove_level(int index) {
  collection_run.part = index / PART_SIZE;
  game.current_level = index % PART_SIZE + 1;
  load_level();
  reset_play_state();
  ProofTime time;
  for (;;) {
    const auto start = Clock::now();
    const std::clock_t cpu_start = std::clock();
    follow_collection_level_in_play();
    const bool going_on = fewest_proof_running() && prove_fewest_slice();
    const double slice = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    time.seconds += slice;
    time.longest_slice = std::max(time.longest_slice, slice);
    time.longest_slice_cpu = std::max(time.longest_slice_cpu, cpu);
    ++time.slices;
    if (!going_on) return time;
  }
}

void fewest_proof_in_slices(benchmark::State& state) {
  Collection collection;
  try {
    collection = read_collection(PROOF_COLLECTION);
  } catch (const CollectionError& error) {
    return state.SkipWithError(error.what());
  }
  const CollectionInPlay in_play(std::move(collection));
  const int levels = static_cast<int>(collection_run.collection.levels.size());
  std::vector<double> proven_times;
  double longest_slice = 0, longest_slice_cpu = 0, longest_proof = 0, longest_give_up = 0;
  int longest_slice_level = 0, longest_proof_level = 0, gave_up = 0;
  for (auto _ : state) {
    for (int index = 0; index < levels; ++index) {
      const ProofTime time = prove_level(index);
      if (time.longest_slice > longest_slice) longest_slice = time.longest_slice, longest_slice_level = index + 1;
      longest_slice_cpu = std::max(longest_slice_cpu, time.longest_slice_cpu);
      if (collection_fewest_pushes(index) > 0) {
        proven_times.push_back(time.seconds);
        if (time.seconds > longest_proof) longest_proof = time.seconds, longest_proof_level = index + 1;
      } else {
        ++gave_up;
        longest_give_up = std::max(longest_give_up, time.seconds);
      }
    }
  }
  if (proven_times.empty()) return state.SkipWithError("no level proven");
  std::sort(proven_times.begin(), proven_times.end());
  const double median = proven_times[proven_times.size() / 2];
  std::printf(
      "fewest pushes of %d collection levels (%s) proven in slices of %.0f ms: %zu proven, %d not "
      "(cap %llu states, reached within %.2f s of search); longest single slice %.2f ms (level %d; "
      "%.2f ms of processor time at most); search time to prove: median %.3f s, largest %.3f s (level %d)\n",
      levels, PROOF_COLLECTION, FEWEST_PROOF_SLICE_SECONDS * 1000, proven_times.size(), gave_up,
      static_cast<unsigned long long>(FEWEST_PROOF_STATE_CAP), longest_give_up, longest_slice * 1000,
      longest_slice_level, longest_slice_cpu * 1000, median, longest_proof, longest_proof_level);
  state.counters["proven"] = static_cast<double>(proven_times.size());
  state.counters["longest_slice_ms"] = longest_slice * 1000;
  state.counters["longest_slice_cpu_ms"] = longest_slice_cpu * 1000;
  state.counters["median_prove_s"] = median;
  state.counters["largest_prove_s"] = longest_proof;
}
BENCHMARK(fewest_proof_in_slices)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

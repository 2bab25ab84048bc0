// The search that proves a collection level's fewest pushes, and the results
// kept per level.
#include "core/fewest_proof.h"

#include <cstddef>

#include "core/aid_state.h"
#include "core/collection_run.h"

FewestProofs fewest_proofs;

namespace {

void drop_search() {
  solve_stop(fewest_proofs.run);
  fewest_proofs.searching = -1;
}

// The results belong to one collection: another one (a test's, or a run that
// opened a different file) starts from nothing known.
void match_collection() {
  const Collection& collection = collection_run.collection;
  if (fewest_proofs.collection_hash == collection.content_hash &&
      fewest_proofs.pushes.size() == collection.levels.size())
    return;
  drop_search();
  fewest_proofs.collection_hash = collection.content_hash;
  fewest_proofs.pushes.assign(collection.levels.size(), FEWEST_NOT_SEARCHED);
}

void keep_result(const Solution& solution) {
  fewest_proofs.pushes[static_cast<std::size_t>(fewest_proofs.searching)] =
      solution.solved && !solution.gave_up ? solution.pushes : FEWEST_NOT_PROVEN;
  fewest_proofs.searching = -1;
}

}  // namespace

void follow_collection_level_in_play() {
  const int index = collection_index_in_play();
  if (index < 0) {
    drop_search();
    return;
  }
  match_collection();
  if (index == fewest_proofs.searching) return;
  drop_search();
  if (fewest_proofs.pushes[static_cast<std::size_t>(index)] != FEWEST_NOT_SEARCHED) return;
  fewest_proofs.searching = index;
  solve_start(fewest_proofs.run, aids.area, fewest_proofs.limits);
  // A start already lost, or a level beyond the solver, ends here.
  if (!fewest_proofs.run.search) keep_result(fewest_proofs.run.solution);
}

bool prove_fewest_step(std::uint64_t expansions) {
  if (fewest_proofs.searching < 0) return false;
  if (!solve_continue(fewest_proofs.run, expansions)) return true;
  keep_result(fewest_proofs.run.solution);
  return false;
}

bool fewest_proof_running() { return fewest_proofs.searching >= 0; }

int collection_fewest_pushes(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= fewest_proofs.pushes.size() ||
      fewest_proofs.collection_hash != collection_run.collection.content_hash)
    return 0;
  const int pushes = fewest_proofs.pushes[static_cast<std::size_t>(index)];
  return pushes > 0 ? pushes : 0;
}

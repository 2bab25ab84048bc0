// Finding the level in play's proven solution in the shipped solution file,
// and its fewest pushes there or in a collection's proofs.
#include "core/proven_solution.h"

#include "core/aid_state.h"
#include "core/collection_run.h"
#include "core/fewest_proof.h"
#include "core/game_paths.h"
#include "core/level_file.h"

std::vector<CertifiedPush> proven_solution_in_play(int level) {
  // The solution file holds the designed levels' lines; a collection's
  // levels are searched.
  if (collection_run.open) return {};
  const Certificate certificate = read_certificate(data_file(SOLUTION_FILE_NAME).c_str(), level);
  if (certificate.level == 0) return {};
  std::vector<CertifiedPush> pushes = certified_pushes(aids.area, certificate.path);
  if (static_cast<int>(pushes.size()) != certificate.pushes) return {};
  return pushes;
}

int proven_fewest_pushes(int level) {
  if (collection_run.open) return collection_fewest_pushes(collection_index_in_part(level));
  return static_cast<int>(proven_solution_in_play(level).size());
}

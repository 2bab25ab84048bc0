// The fewest-pushes proof's slice in a play pass, timed by Allegro's clock.
#include "screens/fewest_proof_pass.h"

#include <allegro5/allegro.h>

#include <cstdint>

#include "core/aid_state.h"
#include "core/fewest_proof.h"
#include "core/move_engine.h"
#include "core/play_state.h"

namespace {

// Small enough that the last chunk of a slice overshoots it by little.
constexpr std::uint64_t FEWEST_PROOF_CHUNK_EXPANSIONS = 64;

}  // namespace

bool prove_fewest_slice() {
  const double start = al_get_time();
  while (prove_fewest_step(FEWEST_PROOF_CHUNK_EXPANSIONS)) {
    if (al_get_time() - start >= FEWEST_PROOF_SLICE_SECONDS) return true;
  }
  return false;
}

void run_fewest_proof_pass() {
  follow_collection_level_in_play();
  if (!fewest_proof_running()) return;
  // The player waits for the hint; nobody waits for this.
  if (aids.hint_status == HINT_SEARCHING) return;
  if (play.step_frame != 0 || play.walking || arrow_key_held()) return;
  prove_fewest_slice();
}

// The fewest pushes of a collection's levels, proven in slices while the
// level is played: the same count as a whole search, nothing where the
// search gives up or the level has no solution, a search that follows the
// level in play, and results kept for the rest of the run.
#include <gtest/gtest.h>

#include <string>

#include "collection_board_fixture.h"
#include "core/aid_state.h"
#include "core/collection_run.h"
#include "core/fewest_proof.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/proven_solution.h"
#include "core/solver.h"

namespace {

using namespace board_fixture;

// Level 4's box stands in a corner off its target: lost from the start.
const char* const COLLECTION_TEXT = R"(; One push
#######
#@ $. #
#######

; Round the corner
######
#.   #
#  $ ##
# @$ .#
#######

; The gap
  ######
  #    #
###$## #
#  @ $ #
# .  . #
########

; Cornered
#####
#@ $#
#  .#
#####
)";

class FewestProofTest : public CollectionBoardTest {
 protected:
  void SetUp() override {
    CollectionBoardTest::SetUp();
    open_collection_text(COLLECTION_TEXT, "proofs.txt");
    fewest_proofs = FewestProofs{};
  }
  void TearDown() override {
    fewest_proofs = FewestProofs{};
    CollectionBoardTest::TearDown();
  }

  // Loads level `number` as the play loop does, restart included.
  static void play_level(int number) {
    game.current_level = number;
    load_level();
    reset_play_state();
  }

  // Play passes until the search ends; returns how many passes searched.
  // The small levels here end long before MOST_PASSES; a search that starts
  // over in every pass never would.
  static int search_to_the_end(std::uint64_t expansions_per_pass) {
    constexpr int MOST_PASSES = 100'000;
    int passes = 0;
    follow_collection_level_in_play();
    while (prove_fewest_step(expansions_per_pass)) {
      if (++passes == MOST_PASSES) {
        ADD_FAILURE() << "the search never ends";
        break;
      }
      follow_collection_level_in_play();
    }
    return passes;
  }
};

TEST_F(FewestProofTest, ProvesWhatAWholeSearchFindsAndNothingElse) {
  ASSERT_EQ(collection_run.collection.levels.size(), 4u);
  const struct {
    int level;
    std::uint64_t state_cap;
    bool proven;
  } cases[] = {
      {1, FEWEST_PROOF_STATE_CAP, true},
      {2, FEWEST_PROOF_STATE_CAP, true},
      {3, FEWEST_PROOF_STATE_CAP, true},
      {3, 20, false},  // over the cap: the search gives up
      {4, FEWEST_PROOF_STATE_CAP, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", cap " << c.state_cap);
    fewest_proofs = FewestProofs{};
    fewest_proofs.limits.max_states = c.state_cap;
    play_level(c.level);
    const Solution whole = solve(aids.area);
    ASSERT_EQ(whole.solved, c.level != 4);
    search_to_the_end(1);
    EXPECT_FALSE(fewest_proof_running());
    EXPECT_EQ(proven_fewest_pushes(c.level), c.proven ? whole.pushes : 0);
    EXPECT_EQ(fewest_proofs.pushes[static_cast<std::size_t>(c.level - 1)],
              c.proven ? whole.pushes : FEWEST_NOT_PROVEN);
    // Nothing else was searched or proven.
    for (int other = 1; other <= 4; ++other)
      if (other != c.level) {
        EXPECT_EQ(proven_fewest_pushes(other), 0) << "level " << other;
      }
  }
}

TEST_F(FewestProofTest, ALevelLeftMidSearchIsDroppedAndTheNewOneSearched) {
  play_level(3);
  follow_collection_level_in_play();
  ASSERT_TRUE(prove_fewest_step(1));
  ASSERT_EQ(fewest_proofs.searching, 2);

  play_level(2);
  follow_collection_level_in_play();
  EXPECT_EQ(fewest_proofs.searching, 1);
  const Solution level_2 = solve(aids.area);
  search_to_the_end(1);
  EXPECT_EQ(proven_fewest_pushes(2), level_2.pushes);
  EXPECT_EQ(proven_fewest_pushes(3), 0) << "the search left behind went no further";
  EXPECT_EQ(fewest_proofs.pushes[2], FEWEST_NOT_SEARCHED);

  // Back on level 3 it is searched from its start again.
  play_level(3);
  const Solution level_3 = solve(aids.area);
  follow_collection_level_in_play();
  EXPECT_EQ(fewest_proofs.searching, 2);
  search_to_the_end(1 << 20);
  EXPECT_EQ(proven_fewest_pushes(3), level_3.pushes);
  EXPECT_EQ(proven_fewest_pushes(2), level_2.pushes);

  // Once the part has no level in play (after its results) nothing runs.
  game.current_level = 5;
  follow_collection_level_in_play();
  EXPECT_FALSE(fewest_proof_running());
}

TEST_F(FewestProofTest, ARestartKeepsTheSearchAndTheResultIsNotSoughtAgain) {
  play_level(3);
  const int whole_passes = search_to_the_end(1);
  fewest_proofs = FewestProofs{};

  play_level(3);
  follow_collection_level_in_play();
  ASSERT_TRUE(prove_fewest_step(1));
  play_level(3);  // the restart
  EXPECT_EQ(search_to_the_end(1), whole_passes - 1) << "the same search goes on";
  const int proven = proven_fewest_pushes(3);
  EXPECT_GT(proven, 0);

  // A restart, another level and back, as from the level select: no new search.
  for (int level : {3, 1, 3}) {
    play_level(level);
    if (level == 1) search_to_the_end(1 << 20);
    follow_collection_level_in_play();
    EXPECT_FALSE(fewest_proof_running()) << "level " << level;
  }
  EXPECT_EQ(proven_fewest_pushes(3), proven);
  EXPECT_EQ(proven_fewest_pushes(1), 1);
}

TEST_F(FewestProofTest, ASearchThatGaveUpIsNotSearchedAgain) {
  fewest_proofs.limits.max_states = 20;
  play_level(3);
  search_to_the_end(1);
  ASSERT_EQ(fewest_proofs.pushes[2], FEWEST_NOT_PROVEN);
  fewest_proofs.limits.max_states = FEWEST_PROOF_STATE_CAP;
  for (int level : {3, 1, 3}) {
    play_level(level);
    follow_collection_level_in_play();
    if (level == 3) {
      EXPECT_FALSE(fewest_proof_running());
    }
    search_to_the_end(1 << 20);
  }
  EXPECT_EQ(proven_fewest_pushes(3), 0);
}

TEST_F(FewestProofTest, NothingIsSearchedWithoutACollection) {
  play_level(2);
  follow_collection_level_in_play();
  ASSERT_TRUE(fewest_proof_running());
  collection_run.open = false;
  follow_collection_level_in_play();
  EXPECT_FALSE(fewest_proof_running());
  EXPECT_FALSE(prove_fewest_step(1 << 20));
}

}  // namespace

// The hint's search over the position in play, and how its outcome is read.
#include "core/hint.h"

#include <iterator>

#include "core/aid_state.h"
#include "core/certificate.h"
#include "core/collection_run.h"
#include "core/game_paths.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/solver.h"

namespace {

// The solver's DIRECTION_* as a board offset.
constexpr int SOLVER_DC[4] = {0, 0, -1, 1};
constexpr int SOLVER_DR[4] = {-1, 1, 0, 0};

// The level's area with the boxes and the worker where they stand now.
Puzzle position_in_play() {
  Puzzle position = aids.area;
  position.boxes.clear();
  for (int i = 0; i < position.cell_count; ++i)
    if (box_at(position.board_col[i], position.board_row[i])) position.boxes.push_back(i);
  const int wc = worker_column(), wr = worker_row();
  const bool inside = wc >= 0 && wc < BOARD_COLS && wr >= 0 && wr < BOARD_ROWS;
  position.worker = inside ? aids.area_cell[wc][wr] : -1;
  return position;
}

void show_push(int box, int direction) {
  aids.hint_status = HINT_FOUND;
  aids.hint_col = aids.area.board_col[box];
  aids.hint_row = aids.area.board_row[box];
  for (int k = 0; k < static_cast<int>(std::size(DIRECTIONS)); ++k)
    if (DIRECTIONS[k].dc == SOLVER_DC[direction] && DIRECTIONS[k].dr == SOLVER_DR[direction]) aids.hint_direction = k;
}

// While the position lies on the way of the level's proven solution, its next
// push is optimal from here too: shown at once, without a search.
bool follow_certificate(const Puzzle& position) {
  // The proven solutions are the designed levels'; a collection's are searched.
  if (collection_run.open) return false;
  const Certificate certificate = read_certificate(data_file(SOLUTION_FILE_NAME).c_str(), game.current_level);
  if (certificate.level == 0) return false;
  const std::vector<CertifiedPush> pushes = certified_pushes(aids.area, certificate.path);
  if (pushes.empty() || static_cast<int>(pushes.size()) != certificate.pushes) return false;
  const int done = pushes_along(aids.area, pushes, position);
  if (done < 0 || done >= static_cast<int>(pushes.size())) return false;
  show_push(pushes[done].box, pushes[done].direction);
  return true;
}

void take_result(const Solution& solution) {
  if (solution.solved && solution.first_box >= 0) {
    show_push(solution.first_box, solution.first_direction);
  } else if (solution.solved) {
    aids.hint_status = HINT_NONE;  // every box is home: nothing left to push
  } else if (solution.gave_up || solution.unsupported) {
    aids.hint_status = HINT_NOT_FOUND;
  } else {
    aids.hint_status = HINT_UNSOLVABLE;
  }
}

}  // namespace

void hint_start() {
  const Puzzle position = position_in_play();
  solve_stop(aids.hint_run);
  aids.hint_run.solution = Solution{};
  if (follow_certificate(position)) return;
  solve_start(aids.hint_run, position, SolveLimits{HINT_STATE_CAP});
  aids.hint_status = HINT_SEARCHING;
}

int hint_step(std::uint64_t expansions) {
  if (aids.hint_status == HINT_SEARCHING && solve_continue(aids.hint_run, expansions))
    take_result(aids.hint_run.solution);
  return aids.hint_status;
}

void hint_cancel() {
  solve_stop(aids.hint_run);
  aids.hint_status = HINT_NONE;
}

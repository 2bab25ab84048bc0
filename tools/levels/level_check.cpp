// Validation of level records: raw bytes first, then the level the loader reads.
#include "level_check.h"

#include <cctype>

namespace {

// Builds the prefix that names the level and the cell, used by each cell-level fault message.
std::string at(int level, int col, int row) {
  return "level " + std::to_string(level) + ", cell (column " + std::to_string(col) + ", row " + std::to_string(row) +
         "): ";
}

}  // namespace

// Rounds up, so a trailing partial record counts as a level. For example, two full records plus
// one byte give 3, and an empty file gives 0.
int record_count(std::size_t file_size) {
  return static_cast<int>((file_size + LEVEL_RECORD_SIZE - 1) / LEVEL_RECORD_SIZE);
}

// A wrong size is reported, but parsing still goes on, so one record can yield several faults.
std::vector<std::string> record_faults(const std::string& record, int level) {
  std::vector<std::string> faults;
  const std::string name = "level " + std::to_string(level) + ": ";
  if (record.size() != static_cast<std::size_t>(LEVEL_RECORD_SIZE))
    faults.push_back(name + "record is " + std::to_string(record.size()) + " bytes, not " +
                     std::to_string(LEVEL_RECORD_SIZE));
  int index = 0, workers = 0;
  std::size_t i = 0;
  // Splits the record into tokens at whitespace; each token is one cell code.
  while (i < record.size()) {
    if (std::isspace(static_cast<unsigned char>(record[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < record.size() && !std::isspace(static_cast<unsigned char>(record[end]))) ++end;
    const std::string token = record.substr(i, end - i);
    i = end;
    // Cells run row by row: index 0 is (0,0), and index BOARD_COLS is column 0 of row 1.
    const int col = index % BOARD_COLS, row = index / BOARD_COLS;
    ++index;
    // Extra tokens still raise index, so the final count reports them, but their codes are not
    // checked.
    if (index > BOARD_COLS * BOARD_ROWS) continue;
    // Only tokens of up to three digits are converted, which keeps std::stoi clear of out-of-range
    // input. Signs, letters and longer tokens give -1 and are reported.
    bool digits = token.size() <= 3;
    for (char ch : token) digits = digits && std::isdigit(static_cast<unsigned char>(ch));
    const int code = digits ? std::stoi(token) : -1;
    if (code < 0 || code > CODE_MAX) {
      faults.push_back(at(level, col, row) + "code '" + token + "' is not one of 0..6");
      continue;
    }
    // Reported only when the count reaches 2, so a third or later worker adds no further message.
    if (code == CODE_WORKER && ++workers == 2) faults.push_back(at(level, col, row) + "a second worker");
  }
  if (index != BOARD_COLS * BOARD_ROWS)
    faults.push_back(name + "record holds " + std::to_string(index) + " codes, not " +
                     std::to_string(BOARD_COLS * BOARD_ROWS));
  if (workers == 0) faults.push_back(name + "no worker (code 6)");
  return faults;
}

std::vector<std::string> grid_faults(const Grid& grid, int level) {
  std::vector<std::string> faults;
  int boxes = 0, targets = 0;
  for (const auto& column : grid.code)
    for (int code : column) {
      boxes += code == CODE_BOX;
      // Targets are counted by the terrain code stored in the grid.
      targets += code == TERRAIN_TARGET;
    }
  const std::string name = "level " + std::to_string(level) + ": ";
  if (boxes == 0) faults.push_back(name + "no box");
  if (boxes != targets)
    faults.push_back(name + std::to_string(boxes) + " boxes but " + std::to_string(targets) + " targets");

  const Cell worker = find_worker(grid);
  // Without a worker there is no area to flood. The missing worker shows up among the record
  // faults, and check and solve only reach this function once the record has no faults.
  if (worker.col < 0) return faults;
  const auto area = flood_from(grid, worker);
  // The open-area fault is reported once per level; otherwise every cell along the leak would add
  // a message.
  bool leak_reported = false;
  for (int r = 0; r < BOARD_ROWS; ++r)
    for (int c = 0; c < BOARD_COLS; ++c) {
      const int code = grid.code[c][r];
      if (!area[c][r]) {
        if (code == CODE_BOX || code == TERRAIN_TARGET)
          faults.push_back(at(level, c, r) + (code == CODE_BOX ? "box" : "target") + " outside the worker's area");
        continue;
      }
      // The walls around the area must lie in the visible columns and rows too.
      const bool edge = c == 0 || r == 0 || c == BOARD_COLS - 1 || r == BOARD_ROWS - 1;
      // An area cell on or beyond the first or last visible column or row means the walls
      // enclosing it lie outside what is shown.
      const bool hidden_wall = c <= VISIBLE_FIRST_COL || r <= VISIBLE_FIRST_ROW || c >= VISIBLE_LAST_COL ||
                               r >= VISIBLE_LAST_ROW;
      if ((edge || hidden_wall) && !leak_reported) {
        faults.push_back(at(level, c, r) +
                         (edge ? "the worker's area touches the board edge: it is not closed by walls"
                               : "the worker's area reaches here, so its walls fall outside the visible board"));
        leak_reported = true;
      }
      // Cells inside the worker's area must not carry either of the two plain scenery codes.
      if (code == TERRAIN_PLAIN_0 || code == TERRAIN_PLAIN_1)
        faults.push_back(at(level, c, r) + "scenery code " + std::to_string(code) + " inside the worker's area");
    }
  return faults;
}

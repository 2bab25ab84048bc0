// Reading and writing the notation; every refusal names the source line.
#include "level_text.h"

#include <algorithm>
#include <sstream>

namespace {

// Every refusal starts with this "source:line: " prefix.
std::string where(const std::string& source_name, int line) { return source_name + ":" + std::to_string(line) + ": "; }

// An empty line counts as blank too, since all_of over an empty range is true.
bool is_blank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

std::string describe(char ch) {
  // Printable ASCII is shown quoted and anything else as hex. The 0xff mask keeps a negative char
  // from sign-extending into a huge value.
  if (ch >= 0x20 && ch < 0x7f) return std::string("'") + ch + "'";
  std::ostringstream out;
  out << "byte 0x" << std::hex << (static_cast<unsigned>(ch) & 0xffu);
  return out.str();
}

// The checks that need the whole level; `level.rows` are already clean.
void check_level(const LevelText& level, const std::string& source_name) {
  // Used only by the no-worker message, to show the level's whole line range.
  const int last_line = level.first_line + static_cast<int>(level.rows.size()) - 1;
  // The error points at the first line past those that fit the window.
  if (static_cast<int>(level.rows.size()) > VISIBLE_ROWS)
    throw LevelSourceError(where(source_name, level.first_line + VISIBLE_ROWS) + "level is " +
                           std::to_string(level.rows.size()) + " rows tall; at most " + std::to_string(VISIBLE_ROWS) +
                           " fit the window");
  std::size_t left = std::string::npos;
  // The shared indent is the smallest over all rows. Rows arrive trimmed of trailing floor and
  // never blank, so each has a non-floor character and `left` never exceeds any row's length.
  // Width is measured from that shared edge: rows indented 2 and 4 with lengths 10 and 12 give
  // widths 8 and 10.
  for (const std::string& row : level.rows) left = std::min(left, row.find_first_not_of(NOTE_FLOOR));
  int workers = 0, boxes = 0, targets = 0;
  for (std::size_t i = 0; i < level.rows.size(); ++i) {
    const std::string& row = level.rows[i];
    const int line = level.first_line + static_cast<int>(i);
    if (row.size() - left > static_cast<std::size_t>(VISIBLE_COLS))
      throw LevelSourceError(where(source_name, line) + "level is " + std::to_string(row.size() - left) +
                             " columns wide; at most " + std::to_string(VISIBLE_COLS) + " fit the window");
    for (char ch : row) {
      // A second worker fails at once on its own line. Boxes and targets are counted over the
      // whole level before they are compared.
      if (ch == NOTE_WORKER && ++workers > 1)
        throw LevelSourceError(where(source_name, line) + "a second worker '@'; a level has exactly one");
      boxes += ch == NOTE_BOX;
      targets += ch == NOTE_TARGET;
    }
  }
  if (workers == 0)
    throw LevelSourceError(where(source_name, level.first_line) + "level has no worker '@' (lines " +
                           std::to_string(level.first_line) + "-" + std::to_string(last_line) + ")");
  if (boxes == 0)
    throw LevelSourceError(where(source_name, level.first_line) + "level has no box '$'");
  if (boxes != targets)
    throw LevelSourceError(where(source_name, level.first_line) + "level has " + std::to_string(boxes) +
                           (boxes > targets ? " boxes but only " : " boxes but ") + std::to_string(targets) +
                           " targets; they must be as many");
}

}  // namespace

// Line by line: a comment line records a title, and comments and blank lines close the level in
// progress. Every other line is checked character by character and appended as a row. Each closed
// level passes check_level before it is kept, so any returned level has one worker and as many
// boxes as targets.
std::vector<LevelText> parse_levels(const std::string& text, const std::string& source_name) {
  std::vector<LevelText> levels;
  LevelText current;
  std::string last_comment;
  // Does nothing when no rows were collected, so runs of blank lines or comments never produce
  // empty levels. It resets `current` so the next level starts fresh.
  auto finish = [&] {
    if (current.rows.empty()) return;
    check_level(current, source_name);
    levels.push_back(current);
    current = LevelText{};
  };

  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Strips a trailing CR so CRLF files parse like LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the latest comment before a level's first row becomes its title, with leading spaces
    // removed. last_comment is not cleared after use, so a level that follows another after only a
    // blank line takes the same title.
    if (!line.empty() && line.front() == NOTE_COMMENT) {
      finish();
      last_comment = line.substr(1);
      const std::size_t start = last_comment.find_first_not_of(' ');
      last_comment = start == std::string::npos ? "" : last_comment.substr(start);
      continue;
    }
    if (is_blank(line)) {
      finish();
      continue;
    }
    for (char ch : line) {
      // Box-on-target and worker-on-target get their own message before the general check for
      // unknown characters.
      if (ch == NOTE_BOX_ON_TARGET || ch == NOTE_WORKER_ON_TARGET)
        throw LevelSourceError(where(source_name, number) + "'" + ch + "' puts " +
                               (ch == NOTE_BOX_ON_TARGET ? "a box" : "the worker") +
                               " on a target; the level file cannot start a level that way");
      if (ch != NOTE_WALL && ch != NOTE_FLOOR && ch != NOTE_BOX && ch != NOTE_TARGET && ch != NOTE_WORKER)
        throw LevelSourceError(where(source_name, number) + "unexpected character " + describe(ch) +
                               "; use # wall, space floor, $ box, . target, @ worker");
    }
    // The first row of a level fixes its first_line and title; later rows keep them.
    if (current.rows.empty()) {
      current.first_line = number;
      current.title = last_comment;
    }
    // Only trailing floor is trimmed. Leading spaces stay, so the rows keep their indentation
    // relative to each other.
    line.erase(line.find_last_not_of(NOTE_FLOOR) + 1);
    current.rows.push_back(line);
  }
  finish();
  // At this point `number` is the line count, so the error points at the end of the source.
  if (levels.empty()) throw LevelSourceError(where(source_name, number) + "no levels found");
  return levels;
}

namespace {

// The level's horizontal span runs from the shared indent to the end of the longest row.
struct Extent {
  std::size_t left = std::string::npos;  // first used column of the rows
  int width = 0;
  int height = 0;
};

// Example: rows "  ###" and "  #  #" give left 2, right 6 and width 4.
Extent extent_of(const LevelText& level) {
  Extent e;
  std::size_t right = 0;
  for (const std::string& row : level.rows) {
    e.left = std::min(e.left, row.find_first_not_of(NOTE_FLOOR));
    right = std::max(right, row.size());
  }
  e.width = static_cast<int>(right - e.left);
  e.height = static_cast<int>(level.rows.size());
  return e;
}

}  // namespace

// Centres the level in the visible window. Integer division puts the smaller half of odd slack
// before the level: slack 5 leaves 2 columns on the left and 3 on the right.
Cell level_origin(const LevelText& level) {
  const Extent e = extent_of(level);
  return {VISIBLE_FIRST_COL + (VISIBLE_COLS - e.width) / 2, VISIBLE_FIRST_ROW + (VISIBLE_ROWS - e.height) / 2};
}

// Writes the rows onto a floor-filled board at the centred origin. It then checks that the
// worker's area is closed and holds every box and target, and finally repaints everything
// reachable from the board edge as scenery. It relies on parse_levels having guaranteed exactly
// one worker.
Grid place_level(const LevelText& level, const std::string& source_name) {
  const Extent e = extent_of(level);
  const std::size_t left = e.left;
  const int width = e.width;
  const int height = e.height;
  const Cell origin = level_origin(level);
  const int col0 = origin.col;
  const int row0 = origin.row;

  Grid grid;
  for (auto& column : grid.code) column.fill(TERRAIN_FLOOR);
  for (int r = 0; r < height; ++r) {
    const std::string& row = level.rows[r];
    for (std::size_t i = left; i < row.size(); ++i) {
      // The board column is the source index minus the shared indent, so characters before `left`,
      // all floor, are never read.
      int& code = grid.code[col0 + static_cast<int>(i - left)][row0 + r];
      switch (row[i]) {
        case NOTE_WALL: code = TERRAIN_WALL; break;
        case NOTE_BOX: code = CODE_BOX; break;
        case NOTE_TARGET: code = TERRAIN_TARGET; break;
        case NOTE_WORKER: code = CODE_WORKER; break;
        default: code = TERRAIN_FLOOR; break;
      }
    }
  }
  // Map board coordinates back to the source line and 1-based source column for error messages.
  auto line_of = [&](int row) { return level.first_line + row - row0; };
  auto column_of = [&](int col) { return std::to_string(col - col0 + static_cast<int>(left) + 1); };

  // The worker's area must stay inside the walls of the level's own rows and columns.
  const Cell worker = find_worker(grid);
  const auto area = flood_from(grid, worker);
  // Report the first cell of the level from which the area steps outside.
  auto outside_level = [&](int c, int r) { return c < col0 || c >= col0 + width || r < row0 || r >= row0 + height; };
  // Any area cell with a neighbour outside the level's rectangle means the flood escaped the drawn
  // walls. The first such cell in row order is reported.
  for (int r = row0; r < row0 + height; ++r)
    for (int c = col0; c < col0 + width; ++c) {
      if (!area[c][r]) continue;
      if (outside_level(c - 1, r) || outside_level(c + 1, r) || outside_level(c, r - 1) || outside_level(c, r + 1))
        throw LevelSourceError(where(source_name, line_of(r)) + "the worker's area is not closed by walls: it leaks out at column " +
                               column_of(c));
    }
  // A box or target the worker cannot reach could never be used, so each one is refused.
  for (int r = row0; r < row0 + height; ++r)
    for (int c = col0; c < col0 + width; ++c) {
      const int code = grid.code[c][r];
      if ((code == CODE_BOX || code == TERRAIN_TARGET) && !area[c][r])
        throw LevelSourceError(where(source_name, line_of(r)) + (code == CODE_BOX ? "box" : "target") +
                               " in column " + column_of(c) + " lies outside the worker's area");
    }

  // Outside = reachable from the board edge without crossing a wall. Floor
  // pockets walled off from both sides stay floor.
  std::array<std::array<char, BOARD_ROWS>, BOARD_COLS> outside{};
  // Floods from every non-wall edge cell not yet marked and merges the results. Skipping marked
  // cells avoids repeating a flood for an edge region already covered.
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      const bool edge = c == 0 || r == 0 || c == BOARD_COLS - 1 || r == BOARD_ROWS - 1;
      if (!edge || outside[c][r] || grid.code[c][r] == TERRAIN_WALL) continue;
      const auto reached = flood_from(grid, {c, r});
      for (int cc = 0; cc < BOARD_COLS; ++cc)
        for (int rr = 0; rr < BOARD_ROWS; ++rr) outside[cc][rr] |= reached[cc][rr];
    }
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (outside[c][r]) grid.code[c][r] = scenery_code(c, r);
  return grid;
}

// The inverse of place_level: renders the whole board as notation, then crops to the bounding box
// of non-floor characters. Codes other than the four named ones become floor. An all-floor board
// leaves top past bottom, giving no rows; title and made stay empty.
LevelText level_from_grid(const Grid& grid) {
  std::vector<std::string> rows(BOARD_ROWS, std::string(BOARD_COLS, NOTE_FLOOR));
  for (int r = 0; r < BOARD_ROWS; ++r)
    for (int c = 0; c < BOARD_COLS; ++c) {
      char& ch = rows[r][c];
      switch (grid.code[c][r]) {
        case TERRAIN_WALL: ch = NOTE_WALL; break;
        case TERRAIN_TARGET: ch = NOTE_TARGET; break;
        case CODE_BOX: ch = NOTE_BOX; break;
        case CODE_WORKER: ch = NOTE_WORKER; break;
        default: ch = NOTE_FLOOR; break;
      }
    }
  int top = BOARD_ROWS, bottom = -1;
  std::size_t left = std::string::npos;
  for (int r = 0; r < BOARD_ROWS; ++r) {
    const std::size_t first = rows[r].find_first_not_of(NOTE_FLOOR);
    if (first == std::string::npos) continue;
    top = std::min(top, r);
    bottom = r;
    left = std::min(left, first);
  }
  LevelText level;
  for (int r = top; r <= bottom; ++r) {
    std::string row = rows[r].substr(left);
    // Trailing floor is trimmed per row, matching the rows parse_levels produces.
    row.erase(row.find_last_not_of(NOTE_FLOOR) + 1);
    level.rows.push_back(row);
  }
  return level;
}

// The "made" line is written before the title line. parse_levels keeps only the latest comment, so
// reading the output back gives the title, not the "made" note.
std::string format_levels(const std::vector<LevelText>& levels) {
  std::string out;
  for (const LevelText& level : levels) {
    if (!level.made.empty()) out += std::string(1, NOTE_COMMENT) + " made: " + level.made + "\n";
    if (!level.title.empty()) out += std::string(1, NOTE_COMMENT) + " " + level.title + "\n";
    for (const std::string& row : level.rows) out += row + "\n";
    out += "\n";
  }
  return out;
}

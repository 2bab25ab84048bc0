// Reading and writing the notation; every refusal of the level tool names
// the source line.
#include "core/level_text.h"

#include <algorithm>
#include <sstream>

namespace {

// Prefix of every refusal: the source name, the 1-based line number and a colon, so a message
// reads "name:12: ...".
std::string where(const std::string& source_name, int line) { return source_name + ":" + std::to_string(line) + ": "; }

// An empty line counts as blank too, since all_of over no characters is true; split_levels ends a
// level at any blank line.
bool is_blank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

// Printable ASCII is quoted as itself; any other byte, including a negative char from UTF-8 text,
// is masked to 8 bits and shown in hex.
std::string describe(char ch) {
  if (ch >= 0x20 && ch < 0x7f) return std::string("'") + ch + "'";
  std::ostringstream out;
  out << "byte 0x" << std::hex << (static_cast<unsigned>(ch) & 0xffu);
  return out.str();
}

// The cell a character of a row stands for, 0 when it is none.
char cell_of(char ch) {
  // The two floor alternates fold into NOTE_FLOOR, so rows hold one floor character only;
  // end_row's trailing trim and extent_of's left edge rely on that.
  switch (ch) {
    case NOTE_FLOOR_DASH:
    case NOTE_FLOOR_UNDERSCORE: return NOTE_FLOOR;
    case NOTE_WALL:
    case NOTE_FLOOR:
    case NOTE_BOX:
    case NOTE_TARGET:
    case NOTE_WORKER:
    case NOTE_BOX_ON_TARGET:
    case NOTE_WORKER_ON_TARGET: return ch;
    default: return 0;
  }
}

// Adds the rows of one source line to `level`: '|' breaks rows, and a count
// repeats the cell after it.
void read_rows(const std::string& line, int number, LevelText& level) {
  // Only the first fault of a level is kept, with its line number; later ones are ignored so the
  // report names the earliest.
  auto fault = [&](const std::string& what) {
    if (!level.fault.empty()) return;
    level.fault = what;
    level.fault_line = number;
  };
  std::string row;
  auto end_row = [&] {
    // A row past NOTE_MAX_ROWS is refused and discarded, which bounds what a long source can add.
    if (level.rows.size() >= static_cast<std::size_t>(NOTE_MAX_ROWS)) {
      fault("more than " + std::to_string(NOTE_MAX_ROWS) + " rows");
      row.clear();
      return;
    }
    // Trailing floor is cut so a row's length ends at its last real cell; on an all-floor row
    // find_last_not_of gives npos, npos + 1 wraps to 0, and the row becomes empty.
    row.erase(row.find_last_not_of(NOTE_FLOOR) + 1);
    level.rows.push_back(row);
    level.lines.push_back(number);
    row.clear();
  };
  int count = -1;  // pending run-length count; -1 while there is none
  for (char ch : line) {
    if (ch >= '0' && ch <= '9') {
      // Digits build a decimal count clamped at NOTE_MAX_ROW_CELLS, so a long digit run cannot
      // overflow; "12#" goes 1, then 12, then appends twelve walls.
      count = std::min((count < 0 ? 0 : count) * 10 + (ch - '0'), NOTE_MAX_ROW_CELLS);
      continue;
    }
    // A count still pending at a row break repeats nothing and is a fault; it is reset so it
    // cannot carry into the next row.
    if (ch == NOTE_ROW_BREAK) {
      if (count >= 0) fault("a count before '|' repeats no cell");
      count = -1;
      end_row();
      continue;
    }
    const char cell = cell_of(ch);
    // An unknown character is reported, its pending count dropped, and reading goes on with the
    // next character.
    if (cell == 0) {
      fault("unexpected character " + describe(ch));
      count = -1;
      continue;
    }
    // Cells the row can still take; a longer run is cut short, not refused: a row two cells below
    // the limit given "5#" gains two walls.
    const std::size_t room = NOTE_MAX_ROW_CELLS - std::min<std::size_t>(row.size(), NOTE_MAX_ROW_CELLS);
    row.append(std::min<std::size_t>(count < 0 ? 1 : count, room), cell);
    count = -1;
  }
  // The end of the line always ends a row, so a line without '|' is one row, and "a|b" gives two
  // rows sharing one line number.
  if (count >= 0) fault("a count at the end of the line repeats no cell");
  end_row();
}

// The checks that need the whole level; `level.rows` hold cells only.
void check_level(const LevelText& level, const std::string& source_name) {
  // split_levels keeps only levels with at least one row, so back() exists.
  const int last_line = level.lines.back();
  // A level too tall is reported at the line of its first row that no longer fits.
  if (static_cast<int>(level.rows.size()) > VISIBLE_ROWS)
    throw LevelSourceError(where(source_name, level.lines[VISIBLE_ROWS]) + "level is " +
                           std::to_string(level.rows.size()) + " rows tall; at most " + std::to_string(VISIBLE_ROWS) +
                           " fit the window");
  // Widths are measured from the level's common left edge, so leading floor shared by all rows
  // costs no width.
  const std::size_t left = extent_of(level).left;
  int workers = 0, boxes = 0, targets = 0;
  for (std::size_t i = 0; i < level.rows.size(); ++i) {
    const std::string& row = level.rows[i];
    const int line = level.lines[i];
    if (row.size() > left + VISIBLE_COLS)
      throw LevelSourceError(where(source_name, line) + "level is " + std::to_string(row.size() - left) +
                             " columns wide; at most " + std::to_string(VISIBLE_COLS) + " fit the window");
    for (char ch : row) {
      // check_cells runs first and refuses cells on targets, so here only plain boxes and targets
      // remain to count.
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

// What the level file cannot hold, in source order: a character the notation
// does not know, or a box or the worker that starts on a target.
void check_cells(const LevelText& level, const std::string& source_name) {
  for (std::size_t i = 0; i < level.rows.size(); ++i) {
    const int line = level.lines[i];
    // Rows from the first read fault on are skipped, so an on-target cell before the fault is
    // reported first and the fault itself is reported below.
    if (!level.fault.empty() && level.fault_line <= line) break;
    for (char ch : level.rows[i])
      if (ch == NOTE_BOX_ON_TARGET || ch == NOTE_WORKER_ON_TARGET)
        throw LevelSourceError(where(source_name, line) + "'" + ch + "' puts " +
                               (ch == NOTE_BOX_ON_TARGET ? "a box" : "the worker") +
                               " on a target; the level file cannot start a level that way");
  }
  // The list of allowed characters is added only to unexpected-character faults, found by the
  // message's prefix.
  if (!level.fault.empty())
    throw LevelSourceError(where(source_name, level.fault_line) + level.fault +
                           (level.fault.rfind("unexpected", 0) == 0 ? "; use # wall, space floor, $ box, . target, @ worker" : ""));
}

}  // namespace

// The loop stops once more than max_levels levels are collected, so at most max_levels + 1 come
// back.
std::vector<LevelText> split_levels(const std::string& text, std::size_t max_levels) {
  std::vector<LevelText> levels;
  LevelText current;
  std::string last_comment;
  auto finish = [&] {
    if (current.rows.empty()) return;
    levels.push_back(std::move(current));
    current = LevelText{};
  };

  // A byte-order mark is how some editors begin a text file; it is no cell.
  constexpr const char* BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  // The mark is skipped only at the very start of the text.
  const std::size_t start = text.rfind(BYTE_ORDER_MARK, 0) == 0 ? 3 : 0;
  int number = 0;
  for (std::size_t at = start; at < text.size() && levels.size() <= max_levels;) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // Steps past the newline; on the last line without one, at becomes size + 1 and the loop ends.
    at = end + 1;
    ++number;
    // Lines ending in CR LF lose the CR, so such files read like LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment ends any level in progress and becomes the title for the next one, trimmed of
    // leading spaces and cut to NOTE_MAX_TITLE_BYTES; it stays until another comment, so levels
    // without a comment between them get the same title.
    if (!line.empty() && line.front() == NOTE_COMMENT) {
      finish();
      const std::size_t first = line.find_first_not_of(' ', 1);
      last_comment = first == std::string::npos ? "" : line.substr(first, NOTE_MAX_TITLE_BYTES);
      continue;
    }
    if (is_blank(line)) {
      finish();
      continue;
    }
    if (current.rows.empty()) {
      current.first_line = number;
      current.title = last_comment;
    }
    read_rows(line, number, current);
  }
  finish();
  return levels;
}

std::vector<LevelText> parse_levels(const std::string& text, const std::string& source_name) {
  std::vector<LevelText> levels = split_levels(text);
  for (const LevelText& level : levels) {
    check_cells(level, source_name);
    check_level(level, source_name);
  }
  if (levels.empty()) {
    const int last_line = static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                          (!text.empty() && text.back() != '\n' ? 1 : 0);
    throw LevelSourceError(where(source_name, last_line) + "no levels found");
  }
  return levels;
}

// left is the smallest first non-floor column over all rows (empty rows give npos and lower
// nothing); right is the longest row. Rows "  ##" and "   #" give left 2, width 2, height 2.
LevelExtent extent_of(const LevelText& level) {
  LevelExtent e;
  std::size_t left = std::string::npos, right = 0;
  for (const std::string& row : level.rows) {
    left = std::min(left, row.find_first_not_of(NOTE_FLOOR));
    right = std::max(right, row.size());
  }
  e.left = left == std::string::npos ? 0 : left;
  e.width = static_cast<int>(right - e.left);
  e.height = static_cast<int>(level.rows.size());
  return e;
}

Cell level_origin(const LevelText& level) {
  // Centred on the whole board; for a level within the visible part this is
  // also centred there, since the outer ring is as wide on every side.
  const LevelExtent e = extent_of(level);
  // Halving rounds down: a level 7 wide starts at column (21 - 7) / 2 = 7 and fills columns 7..13.
  return {(BOARD_COLS - e.width) / 2, (BOARD_ROWS - e.height) / 2};
}

// Turned, width and height swap for centring and row r lands in column col0 + height - 1 - r: with
// height 3, row 0 goes to col0 + 2.
Grid grid_of(const LevelText& level, bool turned) {
  const LevelExtent e = extent_of(level);
  const int col0 = (BOARD_COLS - (turned ? e.height : e.width)) / 2;
  const int row0 = (BOARD_ROWS - (turned ? e.width : e.height)) / 2;
  Grid grid;
  // Every cell the level does not cover stays floor.
  for (auto& column : grid.code) column.fill(TERRAIN_FLOOR);
  for (int r = 0; r < e.height; ++r) {
    const std::string& row = level.rows[r];
    for (std::size_t i = e.left; i < row.size(); ++i) {
      const int c = static_cast<int>(i - e.left);
      // A quarter turn clockwise: the first row becomes the last column.
      int& code = turned ? grid.code[col0 + e.height - 1 - r][row0 + c] : grid.code[col0 + c][row0 + r];
      switch (row[i]) {
        case NOTE_WALL: code = TERRAIN_WALL; break;
        case NOTE_BOX: code = CODE_BOX; break;
        case NOTE_TARGET: code = TERRAIN_TARGET; break;
        case NOTE_WORKER: code = CODE_WORKER; break;
        case NOTE_BOX_ON_TARGET: code = CODE_BOX_ON_TARGET; break;
        case NOTE_WORKER_ON_TARGET: code = CODE_WORKER_ON_TARGET; break;
        default: code = TERRAIN_FLOOR; break;
      }
    }
  }
  return grid;
}

Grid place_level(const LevelText& level, const std::string& source_name) {
  const LevelExtent e = extent_of(level);
  const Cell origin = level_origin(level);
  const int col0 = origin.col;
  const int row0 = origin.row;
  Grid grid = grid_of(level, false);
  // Maps board rows and columns back to the source line and to a 1-based source column, the
  // trimmed left edge added back.
  auto line_of = [&](int row) { return level.lines[row - row0]; };
  auto column_of = [&](int col) { return std::to_string(col - col0 + static_cast<int>(e.left) + 1); };

  // The worker's area must stay inside the walls of the level's own rows and columns.
  const Cell worker = find_worker(grid);
  const auto area = flood_from(grid, worker);
  // Report the first cell of the level from which the area steps outside.
  auto outside_level = [&](int c, int r) { return c < col0 || c >= col0 + e.width || r < row0 || r >= row0 + e.height; };
  // An area cell with a neighbour beyond the level's own box is a leak, reported at the first such
  // cell in row order.
  for (int r = row0; r < row0 + e.height; ++r)
    for (int c = col0; c < col0 + e.width; ++c) {
      if (!area[c][r]) continue;
      if (outside_level(c - 1, r) || outside_level(c + 1, r) || outside_level(c, r - 1) || outside_level(c, r + 1))
        throw LevelSourceError(where(source_name, line_of(r)) + "the worker's area is not closed by walls: it leaks out at column " +
                               column_of(c));
    }
  // Every box and target must lie in the area; the first one outside it, in row order, is
  // reported.
  for (int r = row0; r < row0 + e.height; ++r)
    for (int c = col0; c < col0 + e.width; ++c) {
      const int code = grid.code[c][r];
      if ((code == CODE_BOX || code == TERRAIN_TARGET) && !area[c][r])
        throw LevelSourceError(where(source_name, line_of(r)) + (code == CODE_BOX ? "box" : "target") +
                               " in column " + column_of(c) + " lies outside the worker's area");
    }

  // Floor pockets walled off from both the worker and the outside stay floor.
  const auto outside = outside_of(grid);
  // Cells that outside_of marks get scenery_code for their place; all others keep the level's
  // codes.
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (outside[c][r]) grid.code[c][r] = scenery_code(c, r);
  return grid;
}

// Only walls, targets, boxes and the worker are kept; any other code becomes floor. The rows are
// then cropped to the box of non-floor cells, and an all-floor grid gives a level with no rows.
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
    row.erase(row.find_last_not_of(NOTE_FLOOR) + 1);
    level.rows.push_back(row);
  }
  return level;
}

// Each level ends in a blank line, which ends it for split_levels; its title comes last among its
// comments, so split_levels reads it back as the title.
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

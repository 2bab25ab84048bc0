// Reading a collection file: bounded, text only, each level placed on the
// board or left out with its reason.
#include "core/collection.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/code_grid.h"
#include "core/level_text.h"

namespace {

constexpr const char* REPLACEMENT = "?";  // drawn for what a title cannot show

// Length of the valid UTF-8 sequence at `at`, 0 when there is none.
std::size_t utf8_length(const std::string& text, std::size_t at) {
  // Bytes are read as unsigned so comparisons such as >= 0xc2 hold whatever the signedness of
  // char.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
  // Lead bytes 0x80..0xc1 and above 0xf4 leave length 0. The narrower second-byte ranges after
  // 0xe0, 0xed, 0xf0 and 0xf4 reject overlong forms, surrogates and code points above U+10FFFF, as
  // UTF-8 requires.
  if (lead >= 0xc2 && lead <= 0xdf) length = 2;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
  // A sequence cut off by the end of the text counts as invalid, so no byte past the end is read.
  if (length == 0 || at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  // The third and fourth bytes must be continuation bytes, 0x80..0xbf.
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
  return length;
}

// A control byte other than the line ends, tab, vertical tab and form feed
// means the file is no text at all.
bool is_binary_byte(unsigned char ch) { return (ch < 0x20 && (ch < '\t' || ch > '\r')) || ch == 0x7f; }

// Rounds up to whole megabytes: 1 byte gives "1 MB", 8 << 20 gives "8 MB", and (8 << 20) + 1 gives
// "9 MB".
std::string megabytes(long long bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

// Places one level on a board; returns why it cannot be played, or "".
std::string place(const LevelText& level, CollectionLevel& out) {
  // A fault the notation reader found is reported with its line before anything is counted.
  if (!level.fault.empty()) return "line " + std::to_string(level.fault_line) + ": " + level.fault;
  // A worker on a target counts as a worker and as a target; a box on a target counts as a box, as
  // a target and as a box at home.
  int workers = 0, boxes = 0, targets = 0, boxes_home = 0;
  for (const std::string& row : level.rows)
    for (char ch : row) {
      workers += ch == NOTE_WORKER || ch == NOTE_WORKER_ON_TARGET;
      boxes += ch == NOTE_BOX || ch == NOTE_BOX_ON_TARGET;
      boxes_home += ch == NOTE_BOX_ON_TARGET;
      targets += ch == NOTE_TARGET || ch == NOTE_BOX_ON_TARGET || ch == NOTE_WORKER_ON_TARGET;
    }
  // The checks run in this order and the first that fails gives the reason.
  if (workers == 0) return "no worker";
  if (workers > 1) return std::to_string(workers) + " workers; a level has one";
  if (boxes == 0) return "no box";
  if (boxes != targets)
    return std::to_string(boxes) + " boxes but " + std::to_string(targets) + " targets; they must be as many";
  // The game counts a level solved the moment every target holds a box; such
  // a level would end before the first step.
  if (boxes_home == boxes) return "already solved: every box starts on a target";

  // The upright placement is preferred; the level is turned only when it does not fit upright. For
  // example, 13 wide by 20 tall fails upright (20 > 15) but fits turned (13 <= 15, 20 <= 21), so
  // turned becomes true.
  const LevelExtent e = extent_of(level);
  const bool fits = e.width <= BOARD_COLS && e.height <= BOARD_ROWS;
  const bool fits_turned = e.width <= BOARD_ROWS && e.height <= BOARD_COLS;
  if (!fits && !fits_turned)
    return "too big: " + std::to_string(e.width) + " x " + std::to_string(e.height) + " cells; the board holds " +
           std::to_string(BOARD_COLS) + " x " + std::to_string(BOARD_ROWS) + ", or turned " +
           std::to_string(BOARD_ROWS) + " x " + std::to_string(BOARD_COLS);
  out.turned = !fits;

  const Grid grid = grid_of(level, out.turned);
  // If the flood from the board edge reaches the worker's cell, the walls leave a gap.
  const auto outside = outside_of(grid);
  const Cell worker = find_worker(grid);
  if (outside[worker.col][worker.row]) return "the worker can walk off the board: the walls are not closed";
  LevelBoard& board = out.board;
  // Inside the walls only walls and targets keep their terrain. Floor, boxes off target and the
  // worker's cell all become floor, boxes go to objects, and the worker is kept only as the cell
  // below.
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      const int code = grid.code[c][r];
      const bool box = code == CODE_BOX || code == CODE_BOX_ON_TARGET;
      const bool target = code == TERRAIN_TARGET || code == CODE_BOX_ON_TARGET || code == CODE_WORKER_ON_TARGET;
      // Returning here leaves out.board partly written; read_collection_text then keeps only the
      // number, title and reason.
      if (outside[c][r] && (box || target)) return "a box or target lies outside the walls";
      int terrain = TERRAIN_FLOOR;
      if (outside[c][r]) terrain = scenery_code(c, r);
      else if (code == TERRAIN_WALL || target) terrain = target ? TERRAIN_TARGET : TERRAIN_WALL;
      board.terrain[c][r] = static_cast<std::uint8_t>(terrain);
      board.objects[c][r] = static_cast<std::uint8_t>(box ? OBJECT_BOX : OBJECT_NONE);
    }
  board.worker_col = static_cast<std::uint8_t>(worker.col);
  board.worker_row = static_cast<std::uint8_t>(worker.row);
  return "";
}

}  // namespace

// ASCII controls and DEL become '?'. Each byte that starts no valid sequence becomes one '?', so
// bytes 0xc3 0x28 give "?(". A valid two-byte C1 control becomes one '?'.
std::string safe_title(const std::string& raw) {
  std::string title;
  for (std::size_t at = 0; at < raw.size();) {
    const unsigned char ch = static_cast<unsigned char>(raw[at]);
    if (ch < 0x80) {
      title += ch < 0x20 || ch == 0x7f ? REPLACEMENT : std::string(1, raw[at]);
      ++at;
      continue;
    }
    const std::size_t length = utf8_length(raw, at);
    // U+0080..U+009F are control characters too.
    const bool control = length == 2 && ch == 0xc2 && static_cast<unsigned char>(raw[at + 1]) < 0xa0;
    if (length == 0 || control) {
      title += REPLACEMENT;
      at += length == 0 ? 1 : length;
      continue;
    }
    title += raw.substr(at, length);
    at += length;
  }
  return title;
}

// Equal bytes always give equal values, so the same file found at another path names the same
// collection.
std::uint64_t content_hash(const std::string& text) {
  // FNV-1a, 64 bits: stable across builds and machines, which std::hash is not.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char ch : text) {
    hash ^= ch;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

Collection read_collection_text(const std::string& text, const std::string& name) {
  // Emptiness is checked first, so an empty file gets its own message rather than "no levels
  // found".
  if (text.empty()) throw CollectionError(name + ": the file is empty");
  for (std::size_t at = 0; at < text.size(); ++at)
    if (is_binary_byte(static_cast<unsigned char>(text[at]))) {
      const long long line = std::count(text.begin(), text.begin() + at, '\n') + 1;
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(text[at]));
      throw CollectionError(name + ": not a level collection: byte " + byte + " on line " + std::to_string(line) +
                            " is not text");
    }
  // Both an empty split and one above the cap throw, so any Collection returned came from
  // 1..COLLECTION_MAX_LEVELS levels, even if every one of them is left out.
  const std::vector<LevelText> texts = split_levels(text, COLLECTION_MAX_LEVELS);
  if (texts.empty()) throw CollectionError(name + ": no levels found");
  if (texts.size() > static_cast<std::size_t>(COLLECTION_MAX_LEVELS))
    throw CollectionError(name + ": more than " + std::to_string(COLLECTION_MAX_LEVELS) +
                          " levels; a collection holds at most " + std::to_string(COLLECTION_MAX_LEVELS));

  Collection collection;
  collection.content_hash = content_hash(text);
  // Numbers count left-out levels too, so they match each level's place in the file. The title is
  // made safe before place runs, so left-out entries carry it as well.
  for (std::size_t k = 0; k < texts.size(); ++k) {
    CollectionLevel level;
    level.number = static_cast<int>(k) + 1;
    level.title = safe_title(texts[k].title);
    std::string reason = place(texts[k], level);
    if (reason.empty())
      collection.levels.push_back(std::move(level));
    else
      collection.left_out.push_back({level.number, std::move(level.title), std::move(reason)});
  }
  return collection;
}

Collection read_collection(const std::string& path) {
  std::error_code error;
  // The error_code overload does not throw. A folder is caught before opening so that it gets its
  // own message.
  if (std::filesystem::is_directory(path, error)) throw CollectionError(path + ": is a folder, not a collection file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CollectionError(path + ": cannot be read: " + std::strerror(errno));
  // The size check runs only when file_size succeeds; otherwise the piecewise limit below still
  // applies.
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > static_cast<std::uintmax_t>(COLLECTION_MAX_BYTES))
    throw CollectionError(path + ": " + megabytes(static_cast<long long>(size)) +
                          " is too large for a collection; at most " + megabytes(COLLECTION_MAX_BYTES));
  // Read in pieces and stop past the limit: a device or a pipe has no size.
  std::string text;
  char piece[1 << 16];
  // The last short read sets failbit, but gcount still holds its bytes, so they are appended. The
  // loop ends when a read yields nothing.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    // The check runs after each 64 KiB piece, so at most one piece beyond the limit is held before
    // throwing.
    if (static_cast<long long>(text.size()) > COLLECTION_MAX_BYTES)
      throw CollectionError(path + ": more than " + megabytes(COLLECTION_MAX_BYTES) +
                            " is too large for a collection");
  }
  // Only bad() counts as a read error; the failbit set at the end of the file does not.
  if (in.bad()) throw CollectionError(path + ": cannot be read: " + std::strerror(errno));
  return read_collection_text(text, path);
}

std::string left_out_report(const Collection& collection) {
  std::string report;
  for (const LeftOutLevel& level : collection.left_out) {
    report += "level " + std::to_string(level.number);
    // An empty title leaves out the parentheses: "level 4: no worker".
    if (!level.title.empty()) report += " (" + level.title + ")";
    report += ": " + level.reason + "\n";
  }
  return report;
}

// Copies every cell and counts targets from the board's terrain. The worker's start cell is
// converted with cell_x and cell_y; other game fields are left as they are.
void load_board(const LevelBoard& board) {
  game.target_count = 0;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      game.terrain[c][r] = board.terrain[c][r];
      game.objects[c][r] = board.objects[c][r];
      game.target_count += board.terrain[c][r] == TERRAIN_TARGET;
    }
  game.player_x = cell_x(board.worker_col);
  game.player_y = cell_y(board.worker_row);
}

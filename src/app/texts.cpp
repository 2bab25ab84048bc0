// Reading and drawing the screen texts.
#include "app/texts.h"

#include <cstdio>
#include <fstream>
#include <string_view>

#include "core/game_state.h"

namespace {

// printf flags a text line may put before its %d or %i.
constexpr const char* INT_FORMAT_FLAGS = "-+ 0";

}  // namespace

// Opens the file as text and hands it to the stream overload. If the file cannot be opened, the
// stream has already failed, so the first getline stops the loop and no line is changed.
void read_text_lines(const char* path) {
  std::ifstream in(path);
  read_text_lines(in);
}

void read_text_lines(std::istream& in) {
  // Fills the lines in order. A short file leaves the remaining lines as they were, and lines
  // beyond the array's size are never read.
  for (auto& line : game.text_lines) {
    std::string read;
    if (!std::getline(in, read)) break;
    // Drops the CR of a CR LF ending so that it is not drawn with the text.
    if (!read.empty() && read.back() == '\r') read.pop_back();
    line = read;
  }
}

bool is_int_format(const std::string& line) {
  int conversions = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Each '%' starts a check: "%%" passes as a literal. Anything else must be flags, then up to
    // two width digits, then d or i. For example, "Level %02d" counts one conversion, while "%5s"
    // or "%.2d" refuse the line.
    if (line[i] != '%') continue;
    ++i;
    if (i < line.size() && line[i] == '%') continue;
    // No '#': with d or i its effect is undefined. A string_view, unlike
    // strchr, does not find a NUL byte of the line among the flags.
    while (i < line.size() && std::string_view(INT_FORMAT_FLAGS).find(line[i]) != std::string_view::npos) ++i;
    std::size_t width_digits = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i, ++width_digits;
    // A width of three or more digits refuses the line.
    if (width_digits > 2) return false;
    // A '%' at the very end of the line also lands here and refuses it.
    if (i >= line.size() || (line[i] != 'd' && line[i] != 'i')) return false;
    ++conversions;
  }
  // A line with no conversion counts zero and one with "%d %d" counts two, so both are refused.
  return conversions == 1;
}

std::string format_text_line(const std::string& line, int value) {
  if (!is_int_format(line)) return line;
  char buffer[512];
  // snprintf returns the length the whole output needs. If that fits the 512-byte buffer, it is
  // copied out. Otherwise the line is formatted again into a string one byte longer for the NUL,
  // which is then popped.
  const int length = std::snprintf(buffer, sizeof buffer, line.c_str(), value);
  // A negative result is an encoding error, and the line is returned as it stands.
  if (length < 0) return line;
  if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), line.c_str(), value);
  out.pop_back();
  return out;
}

void draw_text_line(const ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int flags,
                    int index) {
  al_draw_text(font, colour, x, y, flags, game.text_lines[index].c_str());
}

void draw_text_line_int(const ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int flags,
                        int index, int value) {
  al_draw_text(font, colour, x, y, flags, format_text_line(game.text_lines[index], value).c_str());
}

std::string best_result_counts(int pushes, int steps) {
  // For example, (1, 80) gives "1 push, 80 steps".
  return std::to_string(pushes) + (pushes == 1 ? TEXT_BEST_PUSH : TEXT_BEST_PUSHES) + ", " +
         std::to_string(steps) + (steps == 1 ? TEXT_BEST_STEP : TEXT_BEST_STEPS);
}

// Fuzz target: the text table and the rule that decides which lines may be
// handed to printf. Any bytes as media/teksty.txt; every line is expanded with
// a few values, and an independent checker (a POSIX regular expression) agrees
// that a line taken as a format holds exactly one int conversion.
#include <regex.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "app/texts.h"
#include "core/game_state.h"
#include "fuzz_support.h"

namespace {

// Literal text and %% around one conversion with flags and a width of at
// most two digits; `optional` also lets the conversion be missing.
const char* const ONE_INT_FORMAT = "^([^%]|%%)*%[-+ 0]*[0-9]{0,2}[di]([^%]|%%)*$";
const char* const AT_MOST_ONE_INT = "^([^%]|%%)*(%[-+ 0]*[0-9]{0,2}[di]([^%]|%%)*)?$";

struct Pattern {
  regex_t compiled;
  explicit Pattern(const char* expression) {
    FUZZ_CHECK(regcomp(&compiled, expression, REG_EXTENDED | REG_NOSUB) == 0);
  }
  ~Pattern() { regfree(&compiled); }
  bool matches(const char* text) const { return regexec(&compiled, text, 0, nullptr, 0) == 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Pattern one_int(ONE_INT_FORMAT);
  static const Pattern at_most_one_int(AT_MOST_ONE_INT);

  for (auto& line : game.text_lines) line.clear();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  read_text_lines(in);

  for (const std::string& line : game.text_lines) {
    FUZZ_CHECK(line.find('\n') == std::string::npos);
    const bool format = is_int_format(line);
    // printf sees the line up to its first NUL byte.
    const char* seen = line.c_str();
    if (format) FUZZ_CHECK(at_most_one_int.matches(seen));
    if (std::strlen(seen) == line.size()) FUZZ_CHECK(format == one_int.matches(seen));

    for (int value : {0, -1, 7, 1000000, INT_MIN, INT_MAX}) {
      const std::string shown = format_text_line(line, value);
      if (!format) FUZZ_CHECK(shown == line);
    }
  }
  return 0;
}

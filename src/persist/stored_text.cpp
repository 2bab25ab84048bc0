// Reading back the stored text files and their hex keys.
#include "persist/stored_text.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>

std::optional<std::string> read_stored_text(const std::string& path, long long max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string text;
  char piece[4096];
  // The condition also takes the final short read: read fails once fewer than 4096 bytes remain,
  // but gcount still holds them, so a 5000-byte file arrives as 4096 then 904.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Checked after each piece, so an oversized file is given up at most one piece past the cap.
    if (static_cast<long long>(text.size()) > max_bytes) return std::nullopt;
  }
  // bad() marks a real read error; the failbit of a normal end of file passes.
  if (in.bad()) return std::nullopt;
  return text;
}

std::string hex_key(std::uint64_t key) {
  char hex[17];
  // Sixteen digits plus the terminator fit; key 255 gives "00000000000000ff".
  std::snprintf(hex, sizeof hex, "%016" PRIx64, key);
  return hex;
}

bool parse_hex_key(const std::string& word, std::uint64_t& key) {
  if (word.size() != 16) return false;
  key = 0;
  for (char ch : word) {
    int digit = -1;
    // Upper-case digits fall through to the failure below, matching the lower case hex_key writes.
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    if (digit < 0) return false;
    key = key << 4 | static_cast<std::uint64_t>(digit);
  }
  return true;
}

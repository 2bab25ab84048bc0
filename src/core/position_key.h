// The key under which a box-pushing search remembers a position, and its
// hash: the box cells in rising order and the smallest cell of the worker's
// area, packed into 16 bytes, so that walks that change nothing are one
// position. The solver and the level tool's reverse search both use it.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/solver.h"

struct PositionKey {
  std::uint8_t box[MAX_BOXES];  // box cells, rising; the unused end is filled by the search that made it
  std::uint8_t worker;          // the smallest cell the worker can reach
  bool operator==(const PositionKey& other) const {
    return std::memcmp(this, &other, sizeof(PositionKey)) == 0;
  }
};
static_assert(sizeof(PositionKey) == 16, "the hash reads a key as two words");

// splitmix64's finaliser over both words.
inline std::uint64_t hash_position(const PositionKey& key) {
  const auto mix = [](std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
  };
  std::uint64_t words[2];
  std::memcpy(words, &key, sizeof(words));
  return mix(words[0] ^ mix(words[1]));
}

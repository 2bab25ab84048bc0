// The generator that made the shipped levels: rooms drawn by hand, boxes
// scrambled by pulling them backward from the targets, the hardest kept.
#pragma once

#include <iosfwd>
#include <string>

// Reads rooms in the notation (walls, floor, targets, a worker and as many
// boxes as targets, whose places are ignored) and writes levels to OUT. A
// room titled with the KEEP_MARK is copied as drawn; one titled with the
// DEEP_MARK keeps the scramble the solver searches longest. Deterministic:
// the same rooms give the same levels.
int generate_levels(const std::string& rooms_path, const std::string& out_path, std::ostream& out,
                    std::ostream& err);

constexpr const char* KEEP_MARK = "[as drawn]";
constexpr const char* DEEP_MARK = "[deep]";
constexpr const char* FARTHEST_MARK = "[farthest]";

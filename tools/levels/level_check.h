// What `check` demands of a level file, record by record.
#pragma once

#include <string>
#include <vector>

#include "level_grid.h"

// Faults of one record's bytes: its size, 315 codes of 0..6, one worker.
// Each message names the level and, where there is one, the cell.
std::vector<std::string> record_faults(const std::string& record, int level);

// Faults of a loaded level: as many boxes as targets and at least one, the
// worker's area closed by walls inside the visible part of the board, every
// box and target inside it, no scenery code inside it.
std::vector<std::string> grid_faults(const Grid& grid, int level);

// Records in a file of this many bytes (a short last record counts).
int record_count(std::size_t file_size);

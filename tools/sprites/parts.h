// The parts of the sprite sheet, each painted into its own regions of the
// current target bitmap (the sheet), in sheet coordinates.
#pragma once

#include <allegro5/allegro.h>

#include "paint.h"

// Terrain codes 0..4: two grass grounds, bevelled floor, target, brick wall.
void paint_terrain_tiles();
// The three crate regions whose start-up touch-up yields the final crate.
void paint_crate_regions();
// The worker's five poses.
void paint_worker_poses();
// Level cells, pause-menu bar, sound icon, toolbar and its highlights.
void paint_interface(const SpriteFonts& fonts);
// Single pieces in a 50 x 50 local frame, for the results picture.
void paint_floor_tile(bool target);
void paint_crate_picture();
void paint_worker_cheering();

// The celebration picture of the results screen.
void paint_results_picture();

// The desktop icon, `size` pixels square, saved as a PNG with transparency.
bool write_icon(const char* path, int size);

// A board mock-up with every piece as the game would show it, from the sheet
// as saved (loaded and touched up the way the game does it).
bool write_preview(const char* sheet_path, const char* preview_path, const SpriteFonts& fonts);

// Pointer hotspots: the one table of clickable rectangles of every screen.
#pragma once

// Hotspot codes.
constexpr int HOTSPOT_NONE = 0;
constexpr int HOTSPOT_HELP = 101;
constexpr int HOTSPOT_RESTART = 102;
constexpr int HOTSPOT_MENU = 103;
constexpr int HOTSPOT_RETURN = 99;        // level select: back to the frontier level
constexpr int HOTSPOT_MENU_ITEM_0 = 61;   // pause-menu items 61..64
constexpr int LEVEL_CELL_COUNT = 50;      // level-select cells 1..50

// mouse_buttons value of a click: the primary button alone.
constexpr int PRIMARY_BUTTON = 1;

// The hotspot under window point (x, y); where rectangles overlap the one
// tested last wins (menu items over level cells).
int hotspot_at(int x, int y);

// Moves the previous pointer sample into mouse_x/mouse_y/mouse_buttons, takes a
// new sample, and sets hover_code from the previous one. Every loop that takes
// the pointer calls it once per pass.
void update_pointer();

// True when this pass's pointer sample is a click on hotspot `code`.
bool clicked(int code);

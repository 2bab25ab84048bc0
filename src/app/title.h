// The title sequence and the start-up touch-up of the sprite sheet.
#pragma once

// Composes the box tile of the sprite sheet from its two source regions.
// Called once at start-up, before anything draws a box.
void touch_up_sprite_sheet();

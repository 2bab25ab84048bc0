// Owns the single GameState instance.
#include "core/game_state.h"

GameState game;

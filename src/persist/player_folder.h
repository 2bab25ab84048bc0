// The player's own folders for what the game stores, made on the first save
// that needs them.
#pragma once

#include <string>

// Makes sure a stored file can be written where the paths put it. `file` ""
// means the player has no folder for it (no HOME, and `xdg_variable` names
// none); `folder` "" means the file lies beside the data and nothing is to
// be made. A missing folder is made with its missing parents, private to
// the player (mode 0700). False, with `problem` saying why, when the file
// has no folder or the folder cannot be made (a file standing in its way).
bool prepare_player_folder(const std::string& file, const std::string& folder,
                           const char* xdg_variable, std::string& problem);

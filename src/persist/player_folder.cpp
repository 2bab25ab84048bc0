// Making the player's folders under XDG_DATA_HOME and XDG_CONFIG_HOME.
#include "persist/player_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool prepare_player_folder(const std::string& file, const std::string& folder,
                           const char* xdg_variable, std::string& problem) {
  if (file.empty()) {
    problem = std::string("no folder for it: neither ") + xdg_variable +
              " nor HOME names an absolute folder";
    return false;
  }
  if (folder.empty()) return true;
  // Each missing step is made on its own, so every folder the game makes is
  // the player's alone, as the XDG rules ask.
  fs::path step;
  for (const fs::path& part : fs::path(folder).lexically_normal()) {
    if (part.empty()) continue;
    step /= part;
    std::error_code error;
    if (fs::is_directory(step, error)) continue;
    if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) {
      problem = "cannot create the folder " + step.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    problem = "cannot create the folder " + folder + ": a file stands in its way";
    return false;
  }
  return true;
}

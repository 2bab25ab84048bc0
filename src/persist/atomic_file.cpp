// Replacing a small file so that a crash at any moment leaves either the
// whole old content or the whole new one: write a temporary file beside it,
// flush it to disk, rename it over the old one, then sync the folder.
#include "persist/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

static void sync_folder_of(const char* path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The new file's contents are already on disk; this makes the rename
  // itself survive a power cut. Failing here loses nothing written so far.
  ::fsync(fd);
  ::close(fd);
}

bool replace_stored_file(const char* stored_path, const std::string& bytes) {
  const std::string temp_path = std::string(stored_path) + ATOMIC_TEMP_SUFFIX;
  std::FILE* out = std::fopen(temp_path.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fflush(out) == 0 && ok;
  ok = ::fsync(fileno(out)) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  ok = ok && std::rename(temp_path.c_str(), stored_path) == 0;
  if (!ok) {
    std::remove(temp_path.c_str());
    return false;
  }
  sync_folder_of(stored_path);
  return true;
}

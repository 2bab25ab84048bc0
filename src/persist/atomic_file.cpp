// Replacing a small file so that a crash at any moment leaves either the
// whole old content or the whole new one: write a temporary file beside it,
// flush it to disk, rename it over the old one, then sync the folder. A step
// that fails (a full disk, a read-only folder) leaves the old file alone.
#include "persist/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {

struct FaultName {
  const char* name;
  StoreFault stage;
  int error;  // what the real failure reports at that step
};
constexpr FaultName FAULTS[] = {
    {"create", StoreFault::create, EROFS}, {"write", StoreFault::write, ENOSPC},
    {"flush", StoreFault::flush, ENOSPC},  {"sync", StoreFault::sync, EIO},
    {"close", StoreFault::close, ENOSPC},  {"rename", StoreFault::rename, EIO},
};

StoreFault injected_stage = StoreFault::none;
int injected_count = 0;  // replacements left to fail; below 0: all of them

// The fault this replacement meets, used up as it is taken.
StoreFault take_fault() {
  if (injected_stage == StoreFault::none || injected_count == 0) return StoreFault::none;
  if (injected_count > 0) --injected_count;
  return injected_stage;
}

int injected_error(StoreFault stage) {
  for (const FaultName& f : FAULTS)
    if (f.stage == stage) return f.error;
  return EIO;
}

void sync_folder_of(const char* path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The new file's contents are already on disk; this makes the rename
  // itself survive a power cut. Failing here loses nothing written so far.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool replace_stored_file(const char* stored_path, const std::string& bytes, std::string* problem) {
  const StoreFault fault = take_fault();
  const std::string temp_path = std::string(stored_path) + ATOMIC_TEMP_SUFFIX;

  // The first step that fails, and the error it gave.
  std::string failed;
  int error = 0;
  // A step hit by the injected fault fails with the fault's error; the
  // writing steps have run first, so the file holds what a real failure there
  // leaves.
  auto check = [&](bool done, StoreFault stage, const std::string& what) {
    if (done && fault == stage) {
      done = false;
      errno = injected_error(stage);
    }
    if (!done && failed.empty()) {
      failed = what;
      error = errno;
    }
    return done;
  };

  // Injected create and rename faults skip the step itself and only say it
  // failed: the file must not be made or moved.
  std::FILE* out = nullptr;
  if (check(fault == StoreFault::create || (out = std::fopen(temp_path.c_str(), "wb")) != nullptr,
            StoreFault::create, "cannot create " + temp_path)) {
    // A disk that fills up mid-way leaves part of the bytes in the file.
    const size_t length = fault == StoreFault::write ? bytes.size() / 2 : bytes.size();
    const std::string writing = "cannot write " + temp_path;
    check(std::fwrite(bytes.data(), 1, length, out) == length, StoreFault::write, writing);
    check(std::fflush(out) == 0, StoreFault::flush, writing);
    check(::fsync(fileno(out)) == 0, StoreFault::sync, writing);
    check(std::fclose(out) == 0, StoreFault::close, writing);
    if (failed.empty())
      check(fault == StoreFault::rename || std::rename(temp_path.c_str(), stored_path) == 0,
            StoreFault::rename, "cannot move " + temp_path + " over " + stored_path);
    if (!failed.empty()) std::remove(temp_path.c_str());
  }
  if (!failed.empty()) {
    if (problem != nullptr) *problem = failed + ": " + std::strerror(error);
    return false;
  }
  sync_folder_of(stored_path);
  return true;
}

void report_unsaved(const char* stored_path, const std::string& problem) {
  std::fprintf(stderr, "Brumlaki: %s was not saved (%s); the copy saved before, if any, is unchanged\n",
               stored_path, problem.c_str());
}

void inject_store_fault(StoreFault stage, int count) {
  injected_stage = stage;
  injected_count = stage == StoreFault::none ? 0 : count;
}

bool inject_store_fault(const char* text) {
  const char* colon = std::strchr(text, ':');
  const std::string name = colon ? std::string(text, colon) : std::string(text);
  int count = -1;
  if (colon != nullptr) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(colon + 1, &end, 10);
    if (end == colon + 1 || *end != '\0' || errno != 0 || value < 1 ||
        value > std::numeric_limits<int>::max())
      return false;
    count = static_cast<int>(value);
  }
  for (const FaultName& f : FAULTS) {
    if (name == f.name) {
      inject_store_fault(f.stage, count);
      return true;
    }
  }
  return false;
}

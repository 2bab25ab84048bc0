// What the fuzz targets share: a check that stops the run loudly, so libFuzzer
// (or the corpus replay) reports the input that broke a promise, and files in
// the temporary folder for readers that take a path.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#define FUZZ_CHECK(condition)                                                                   \
  do {                                                                                          \
    if (!(condition)) {                                                                         \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                             \
    }                                                                                           \
  } while (0)

// A path in the temporary folder, unique to this process and target, removed
// when the process ends normally.
struct FuzzTempPath {
  std::string path;
  explicit FuzzTempPath(const std::string& name)
      : path((std::filesystem::temp_directory_path() /
              ("brumlaki-fuzz-" + std::to_string(::getpid()) + "-" + name))
                 .string()) {}
  ~FuzzTempPath() { std::remove(path.c_str()); }
  FuzzTempPath(const FuzzTempPath&) = delete;
  FuzzTempPath& operator=(const FuzzTempPath&) = delete;

  void write(const std::string& bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
  }
  std::string read() const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

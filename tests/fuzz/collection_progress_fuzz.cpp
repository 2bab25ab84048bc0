// Fuzz target: the collections' progress reader with any bytes as the file.
// Whatever it reads is what the game could have written: levels within
// range, and the text written back for it reads as the same progress.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "persist/collection_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzTempPath file("collections.txt");
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const CollectionProgress parsed = parse_collection_progress(bytes);
  for (const auto& [hash, parts] : parsed) {
    FUZZ_CHECK(!parts.empty() && static_cast<int>(parts.size()) <= COLLECTION_PROGRESS_MAX_PARTS);
    for (int level : parts) FUZZ_CHECK(level >= 0 && level <= COLLECTION_PROGRESS_MAX_LEVEL);
  }
  FUZZ_CHECK(parse_collection_progress(collection_progress_text(parsed)) == parsed);

  file.write(bytes);
  const bool ours = static_cast<long long>(size) <= COLLECTION_PROGRESS_MAX_BYTES;
  FUZZ_CHECK(load_collection_progress_from(file.path) == (ours ? parsed : CollectionProgress{}));
  return 0;
}

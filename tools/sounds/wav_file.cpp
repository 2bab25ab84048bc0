// 16-bit PCM mono WAV writer, little-endian fields regardless of the host.
#include "wav_file.h"

#include <fstream>

namespace {

// Writes the low byte first, so the field is little-endian on any host.
void put_u32(std::ofstream& out, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                         static_cast<char>((value >> 16) & 0xff), static_cast<char>((value >> 24) & 0xff)};
  out.write(bytes, 4);
}

void put_u16(std::ofstream& out, uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff)};
  out.write(bytes, 2);
}

}  // namespace

bool write_wav_mono16(const std::string& path, const std::vector<int16_t>& samples, int sample_rate) {
  constexpr uint16_t CHANNELS = 1;
  constexpr uint16_t BITS = 16;
  constexpr uint16_t BLOCK_ALIGN = CHANNELS * BITS / 8;
  constexpr uint32_t FMT_CHUNK_SIZE = 16;
  constexpr uint16_t FORMAT_PCM = 1;
  // Each mono 16-bit sample takes two bytes, so 6615 samples give 13230 bytes.
  const uint32_t data_size = static_cast<uint32_t>(samples.size()) * BLOCK_ALIGN;

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
  // data chunk (8 + data_size).
  put_u32(out, 4 + (8 + FMT_CHUNK_SIZE) + (8 + data_size));
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put_u32(out, FMT_CHUNK_SIZE);
  put_u16(out, FORMAT_PCM);
  put_u16(out, CHANNELS);
  put_u32(out, static_cast<uint32_t>(sample_rate));
  // The byte rate is 44100 × 2 = 88200 at this tool's rate.
  put_u32(out, static_cast<uint32_t>(sample_rate) * BLOCK_ALIGN);
  put_u16(out, BLOCK_ALIGN);
  put_u16(out, BITS);
  out.write("data", 4);
  put_u32(out, data_size);
  // The unsigned cast keeps the two's-complement bits, so -1 is written as two 0xff bytes.
  for (int16_t s : samples) put_u16(out, static_cast<uint16_t>(s));
  out.close();
  // Closing flushes the buffer, and the stream state then reflects any earlier failed write or a
  // failed flush.
  return static_cast<bool>(out);
}

// Writes 16-bit PCM mono WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Allegro's al_save_sample needs an installed audio system (and so a sound
// device) just to create the sample, which a build machine may not have; the
// canonical 44-byte RIFF header is simple enough to write ourselves.
bool write_wav_mono16(const std::string& path, const std::vector<int16_t>& samples, int sample_rate);

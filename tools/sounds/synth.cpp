// Synthesis kit for the game's sound effects.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TWO_PI = 6.283185307179586;
}

// Rounds to the nearest sample: 0.15 s gives 6615 samples at 44100 Hz.
int sample_index(double seconds) { return static_cast<int>(std::lround(seconds * SAMPLE_RATE)); }

Signal silence(double seconds) { return Signal(static_cast<size_t>(sample_index(seconds)), 0.0f); }

void add_partial(Signal& signal, double start, double frequency, double amplitude, double attack, double decay) {
  // The partial runs from its start sample to the end of the buffer and never lengthens it, so the
  // buffer must already be long enough to hold the tail.
  for (size_t i = static_cast<size_t>(sample_index(start)); i < signal.size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE - start;
    // The rise is linear; with attack 0.0015 s it reaches full amplitude after about 66 samples,
    // and an attack of zero or less gives full amplitude at once.
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // After `decay` seconds the envelope has fallen to 1/e, about 0.37 of the peak.
    const double envelope = rise * std::exp(-t / decay);
    signal[i] += static_cast<float>(amplitude * envelope * std::sin(TWO_PI * frequency * t));
  }
}

Signal white_noise(std::mt19937& engine, double seconds) {
  Signal noise = silence(seconds);
  // The top 24 of the engine's 32 bits give 0 to 16777215; dividing by 2^23 maps them to [0, 2),
  // and subtracting 1 gives [-1, 1).
  for (float& s : noise) s = static_cast<float>(static_cast<double>(engine() >> 8) / 8388608.0 - 1.0);
  return noise;
}

void low_pass(Signal& signal, double cutoff) {
  // A cutoff of 1300 Hz gives 2π·1300/44100 ≈ 0.185, exp(-0.185) ≈ 0.831, and so alpha ≈ 0.169.
  const double alpha = 1.0 - std::exp(-TWO_PI * cutoff / SAMPLE_RATE);
  double state = 0;
  for (float& s : signal) {
    state += alpha * (s - state);
    s = static_cast<float>(state);
  }
}

void high_pass(Signal& signal, double cutoff) {
  const double alpha = 1.0 - std::exp(-TWO_PI * cutoff / SAMPLE_RATE);
  double low = 0;
  for (float& s : signal) {
    low += alpha * (s - low);
    // The high-pass output is the input minus the same one-pole low-pass of it.
    s = static_cast<float>(s - low);
  }
}

void shape(Signal& signal, double attack, double hold_until, double decay) {
  for (size_t i = 0; i < signal.size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    double gain = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // For the push sound (attack 0.008, hold 0.05, decay 0.03), full gain lasts from 8 ms to 50 ms
    // and falls to 1/e by 80 ms.
    if (t > hold_until) gain *= std::exp(-(t - hold_until) / decay);
    signal[i] = static_cast<float>(signal[i] * gain);
  }
}

void fade_tail(Signal& signal, double seconds) {
  const size_t length = std::min(signal.size(), static_cast<size_t>(sample_index(seconds)));
  for (size_t k = 0; k < length; ++k) {
    // The last sample (k = 0) is scaled by 0; 0.01 s fades over 441 samples, and the length is
    // capped at the buffer size.
    signal[signal.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(length);
  }
}

void normalise(Signal& signal, double peak) {
  float largest = 0;
  for (float s : signal) largest = std::max(largest, std::fabs(s));
  // An all-zero signal is left as it is, so there is no division by zero.
  if (largest <= 0) return;
  const float gain = static_cast<float>(peak) / largest;
  for (float& s : signal) s *= gain;
}

std::vector<int16_t> to_pcm16(const Signal& signal) {
  std::vector<int16_t> pcm;
  pcm.reserve(signal.size());
  for (float s : signal) {
    // Clamping first makes out-of-range values saturate: ±1.0 becomes ±32767, so -32768 never
    // appears.
    const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    pcm.push_back(static_cast<int16_t>(value));
  }
  return pcm;
}

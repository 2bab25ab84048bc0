// Small synthesis kit for the game's sound effects: mono float buffers at one
// fixed rate, mixed from noise and decaying partials.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

constexpr int SAMPLE_RATE = 44100;

using Signal = std::vector<float>;

Signal silence(double seconds);
int sample_index(double seconds);

// Adds a sine partial: starts at `start`, reaches `amplitude` after `attack`
// seconds, then dies away exponentially with time constant `decay`.
void add_partial(Signal& signal, double start, double frequency, double amplitude, double attack, double decay);

// White noise in [-1, 1]; mt19937 and our own mapping keep it identical everywhere.
Signal white_noise(std::mt19937& engine, double seconds);
// One-pole low-pass, `cutoff` in Hz.
void low_pass(Signal& signal, double cutoff);
// One-pole high-pass, `cutoff` in Hz.
void high_pass(Signal& signal, double cutoff);
// Linear rise over `attack`, hold, exponential fall (time constant `decay`) after `hold_until`.
void shape(Signal& signal, double attack, double hold_until, double decay);
// Ramps the last `seconds` down to zero, so the sound ends without a click.
void fade_tail(Signal& signal, double seconds);
// Scales the signal so its largest magnitude is `peak` (of full scale).
void normalise(Signal& signal, double peak);

// Rounds to 16-bit PCM.
std::vector<int16_t> to_pcm16(const Signal& signal);

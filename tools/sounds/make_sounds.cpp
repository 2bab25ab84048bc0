// brumlaki-make-sounds: synthesises the game's three sound effects and writes
// them as s1.wav (push), s2.wav (knock) and s3.wav (success) into media/ or
// the folder given on the command line.
#include <cmath>
#include <cstdio>
#include <string>

#include "synth.h"
#include "wav_file.h"

namespace {

constexpr const char* DEFAULT_MEDIA_DIR = "media";
// Peaks well below full scale: the effects sit under the player's own music.
constexpr double EFFECT_PEAK = 0.45;
constexpr double JINGLE_PEAK = 0.4;

// A crate dragged a short way over stone: gritty band-limited noise whose
// grain flutters, over a soft low thump.
Signal push_sound() {
  std::mt19937 engine(11);
  Signal scrape = white_noise(engine, 0.12);
  low_pass(scrape, 1300);  // twice: a steeper slope keeps the hiss out
  low_pass(scrape, 1300);
  high_pass(scrape, 250);
  Signal grain = white_noise(engine, 0.12);
  low_pass(grain, 60);
  normalise(grain, 1.0);
  for (size_t i = 0; i < scrape.size(); ++i) scrape[i] *= 0.55f + 0.45f * std::fabs(grain[i]);
  shape(scrape, 0.008, 0.05, 0.03);
  add_partial(scrape, 0.0, 95, 0.25, 0.004, 0.03);
  fade_tail(scrape, 0.01);
  normalise(scrape, EFFECT_PEAK);
  return scrape;
}

// A dull wooden knock: a few quickly damped, inharmonic partials and a short
// muffled click on the strike.
Signal knock_sound() {
  Signal knock = silence(0.15);
  add_partial(knock, 0.0, 170, 1.0, 0.0015, 0.035);
  add_partial(knock, 0.0, 395, 0.6, 0.001, 0.018);
  add_partial(knock, 0.0, 720, 0.3, 0.001, 0.009);
  std::mt19937 engine(22);
  Signal click = white_noise(engine, 0.15);
  low_pass(click, 1500);
  shape(click, 0.0005, 0.002, 0.006);
  for (size_t i = 0; i < knock.size(); ++i) knock[i] += 0.5f * click[i];
  low_pass(knock, 2500);
  fade_tail(knock, 0.02);
  normalise(knock, EFFECT_PEAK);
  return knock;
}

// Rising C major arpeggio, the last note left to ring: soft bell-like tones.
Signal success_jingle() {
  Signal jingle = silence(0.8);
  struct Note { double start, frequency, decay; };
  const Note notes[] = {{0.00, 523.25, 0.12}, {0.11, 659.26, 0.12}, {0.22, 783.99, 0.14}, {0.34, 1046.50, 0.22}};
  for (const Note& n : notes) {
    add_partial(jingle, n.start, n.frequency, 1.0, 0.012, n.decay);
    add_partial(jingle, n.start, n.frequency * 2, 0.25, 0.008, n.decay * 0.5);
    add_partial(jingle, n.start, n.frequency * 3, 0.08, 0.006, n.decay * 0.3);
  }
  low_pass(jingle, 6000);
  fade_tail(jingle, 0.08);
  normalise(jingle, JINGLE_PEAK);
  return jingle;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fputs("usage: brumlaki-make-sounds [MEDIA_DIR]\n", stderr);
    return 2;
  }
  const std::string dir = argc == 2 ? argv[1] : DEFAULT_MEDIA_DIR;
  const struct {
    const char* name;
    Signal signal;
  } sounds[] = {{"s1.wav", push_sound()}, {"s2.wav", knock_sound()}, {"s3.wav", success_jingle()}};
  for (const auto& sound : sounds) {
    const std::string path = dir + "/" + sound.name;
    if (!write_wav_mono16(path, to_pcm16(sound.signal), SAMPLE_RATE)) {
      std::fprintf(stderr, "brumlaki-make-sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

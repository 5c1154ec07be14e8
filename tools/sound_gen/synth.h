// Building blocks of the sound generator: sample buffers, noise, envelopes, filters and voices.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tb::soundgen {

using Samples = std::vector<float>;

inline constexpr double kTau = 2.0 * std::numbers::pi;

// Xorshift noise with a fixed seed, so every run writes byte-identical files.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x7B1D5EEDu) : state_(seed) {}
  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
  }

 private:
  uint32_t state_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Linear attack to 1, then exponential decay with time constant `decay`.
inline double AttackDecay(double t, double attack, double decay) {
  if (t < 0.0)
    return 0.0;
  if (t < attack)
    return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Raised-cosine swell: 0 -> 1 over `attack`, holds, 1 -> 0 over the last `release` of `length`.
double Swell(double t, double length, double attack, double release);

// Soft triangle: the first odd harmonics of a triangle, gentler than the ideal wave.
double SoftTriangle(double phase);

// One-pole low-pass, for taking the edge off a tone.
class LowPass {
 public:
  LowPass(double cutoff_hz, int rate);
  float Step(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_;
  float y_ = 0.0f;
};

// Chamberlin state-variable filter; the band-pass output shapes noise into swishes.
class BandPass {
 public:
  explicit BandPass(double q) : damp_(static_cast<float>(1.0 / q)) {}
  float Step(float x, double freq_hz, int rate);

 private:
  float damp_;
  float low_ = 0.0f;
  float band_ = 0.0f;
};

// Adds `voice` into `out` from sample `start`. With `wrap`, samples past the end continue at the
// start, which makes a buffer loop seamlessly: a note ringing over the loop point is heard at
// the beginning of the next pass.
void MixAt(Samples& out, const Samples& voice, std::size_t start, bool wrap);

// A struck bell: a few inharmonic partials, the upper ones dying sooner.
Samples Bell(double freq, double seconds, double decay, int rate);

// A plucked string (Karplus-Strong), seeded noise excitation.
Samples Pluck(double freq, double seconds, double damping, Noise& noise, int rate);

// A sustained pad note: two slightly detuned sines and a quiet soft triangle, under a swell.
Samples PadNote(double freq, double seconds, double attack, double release, int rate);

// Scales the buffer so its largest magnitude is `peak`.
void Normalize(Samples& s, float peak);

// Turns a looping buffer (a rotation keeps it seamless) so it starts at the quietest zero
// crossing within the first `max_shift` samples: the first and last samples then sit near zero.
void StartAtZeroCrossing(Samples& s, std::size_t max_shift);

// Short linear fades at both ends so a one-shot sound starts and stops without a click.
void FadeEdges(Samples& s, int rate, double seconds);

// Samples for a duration at a rate.
inline std::size_t Count(double seconds, int rate) {
  return static_cast<std::size_t>(std::lround(seconds * rate));
}

}  // namespace tb::soundgen

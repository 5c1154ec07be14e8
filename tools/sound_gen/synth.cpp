// Filters, voices and level helpers of the sound generator.
#include "synth.h"

#include <algorithm>

namespace tb::soundgen {

// Voices are built one sample at a time, either from sines shaped by an envelope or from noise
// circulating in a delay line, and each is returned in its own buffer. MixAt then lays such
// buffers into a longer one. Filters carry state from one Step to the next, so each voice creates
// its own, while Pluck also advances the caller's Noise, making its output depend on the order of
// calls. The remaining helpers alter a finished buffer in place.
double Swell(double t, double length, double attack, double release) {
  if (t <= 0.0 || t >= length)
    return 0.0;
  if (t < attack)
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
  const double left = length - t;
  // Since the attack is tested first, attack + release must fit within length or the level jumps
  // at t = attack. With 3.0, 0.6 and 1.4, full level lasts from 0.6 to 1.6 s.
  if (left < release)
    return 0.5 - 0.5 * std::cos(std::numbers::pi * left / release);
  return 1.0;
}

// At phase pi/2 the three terms add up to about 1.151, which the factor 0.81 brings to 0.93.
double SoftTriangle(double phase) {
  // 1, 1/9, 1/25 of the 1st, 3rd and 5th harmonics, alternating sign as in a triangle wave.
  return (std::sin(phase) - std::sin(3.0 * phase) / 9.0 + std::sin(5.0 * phase) / 25.0) * 0.81;
}

LowPass::LowPass(double cutoff_hz, int rate)
    : a_(static_cast<float>(1.0 - std::exp(-kTau * cutoff_hz / rate))) {}

// The coefficient is recomputed per sample, so freq_hz can sweep without resetting the state. Keep
// it well below the rate: at rate / 6, f is already 1, and larger values approach instability.
float BandPass::Step(float x, double freq_hz, int rate) {
  const auto f = static_cast<float>(2.0 * std::sin(std::numbers::pi * freq_hz / rate));
  low_ += f * band_;
  const float high = x - low_ - damp_ * band_;
  band_ += f * high;
  return band_;
}

void MixAt(Samples& out, const Samples& voice, std::size_t start, bool wrap) {
  // Also prevents a modulo by zero below.
  if (out.empty())
    return;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    std::size_t k = start + i;
    if (k >= out.size()) {
      if (!wrap)
        break;
      // Modulo handles voices longer than the whole buffer: size 10, start 8 and four samples fill
      // 8, 9, 0, 1.
      k %= out.size();
    }
    out[k] += voice[i];
  }
}

Samples Bell(double freq, double seconds, double decay, int rate) {
  struct Partial {
    double ratio, gain, decay_scale;
  };
  static constexpr Partial kPartials[] = {
      {1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.16, 0.35}, {4.17, 0.07, 0.2}};
  Samples out(Count(seconds, rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0.0;
    for (const Partial& p : kPartials) {
      if (freq * p.ratio >= rate * 0.45)
        continue;  // keep clear of aliasing
      v += p.gain * std::sin(kTau * freq * p.ratio * t) *
           AttackDecay(t, 0.002, decay * p.decay_scale);
    }
    out[i] = static_cast<float>(v);
  }
  return out;
}

Samples Pluck(double freq, double seconds, double damping, Noise& noise, int rate) {
  // Each pass stores the average of the sample read and the next one, which shortens the loop by
  // half a sample; a first-order all-pass adds the fractional rest, so the string is in tune.
  const double delay = std::max(2.5, static_cast<double>(rate) / freq + 0.5);
  // At 44100 Hz and 440 Hz, delay is 100.73, period 100 and frac 0.73. The 2.5 minimum keeps
  // period at least 2, so pos and next differ.
  const auto period = static_cast<std::size_t>(std::floor(delay - 0.1));
  const double frac = delay - static_cast<double>(period);  // in [0.1, 1.1): a stable all-pass
  const auto coeff = static_cast<float>((1.0 - frac) / (1.0 + frac));
  std::vector<float> line(period);
  LowPass soften(freq * 6.0, rate);  // a darker excitation gives a rounder, softer pluck
  for (float& s : line)
    s = soften.Step(noise.Next());
  Samples out(Count(seconds, rate));
  float ap_in = 0.0f;
  float ap_out = 0.0f;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t next = (pos + 1) % period;
    out[i] = line[pos];
    const auto averaged = static_cast<float>(damping * 0.5 * (line[pos] + line[next]));
    ap_out = coeff * averaged + ap_in - coeff * ap_out;
    ap_in = averaged;
    line[pos] = ap_out;
    pos = next;
  }
  FadeEdges(out, rate, 0.003);
  return out;
}

Samples PadNote(double freq, double seconds, double attack, double release, int rate) {
  Samples out(Count(seconds, rate));
  LowPass warm(1800.0, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double v = 0.45 * std::sin(kTau * freq * t) +
                     0.35 * std::sin(kTau * freq * 1.0035 * t + 1.3) +
                     0.2 * SoftTriangle(kTau * freq * 0.5 * t);
    // The swell ends at zero, so no edge fade is needed.
    out[i] = warm.Step(static_cast<float>(v * Swell(t, seconds, attack, release)));
  }
  return out;
}

void Normalize(Samples& s, float peak) {
  float max = 0.0f;
  for (float v : s)
    max = std::max(max, std::fabs(v));
  if (max <= 0.0f)
    return;
  const float k = peak / max;
  for (float& v : s)
    v *= k;
}

void StartAtZeroCrossing(Samples& s, std::size_t max_shift) {
  if (s.size() < 2)
    return;
  std::size_t best = 0;
  // Index 0 is judged across the loop seam, from last sample to first.
  float best_size = std::fabs(s.back()) + std::fabs(s.front());
  for (std::size_t i = 1; i < std::min(max_shift, s.size()); ++i) {
    const float size = std::fabs(s[i - 1]) + std::fabs(s[i]);
    if ((s[i - 1] <= 0.0f) != (s[i] <= 0.0f) && size < best_size) {
      best = i;
      best_size = size;
    }
  }
  std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
}

void FadeEdges(Samples& s, int rate, double seconds) {
  // Capping at half the buffer keeps the two ramps from overlapping.
  const std::size_t n = std::min(s.size() / 2, Count(seconds, rate));
  for (std::size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

}  // namespace tb::soundgen

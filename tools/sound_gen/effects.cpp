// One-shot sound effects: taps, slides, turns, chimes and the win and fail jingles.
#include <cstddef>

#include "sounds.h"

namespace tb::soundgen {
namespace {

// Builds each effect as a buffer of float samples at the rate it is given. An effect sizes its
// buffer in seconds through Count, then adds taps, glides and bells into it, or fills it with a
// filtered loop of its own. Layers are summed, so their gains set the balance between them, and
// the generator's main levels and fades the finished buffer. Effects with noise create one Noise
// from a fixed number and share it between their layers, so the order of those calls decides which
// values each layer gets.
double Time(std::size_t i, int rate) {
  return static_cast<double>(i) / rate;
}

// A short bright burst of band-passed noise: the "t" of a tick or a ratchet.
void AddTap(Samples& out, double at, double freq, double decay, double gain, Noise& noise,
            int rate) {
  BandPass filter(3.0);
  const std::size_t start = Count(at, rate);
  for (std::size_t i = start; i < out.size(); ++i) {
    const double t = Time(i - start, rate);
    // Ends the burst after eight decays: Click's 0.0015 s decay stops at 12 ms.
    if (t > decay * 8.0)
      break;
    out[i] += static_cast<float>(gain * AttackDecay(t, 0.0005, decay)) *
              filter.Step(noise.Next(), freq, rate);
  }
}

// A sine whose frequency glides linearly, under an attack-decay envelope.
void AddGlide(Samples& out, double at, double f0, double f1, double length, double decay,
              double gain, int rate) {
  const std::size_t start = Count(at, rate);
  double phase = 0.0;
  for (std::size_t i = start; i < out.size(); ++i) {
    const double t = Time(i - start, rate);
    if (t > length)
      break;
    // The phase is summed step by step because the frequency changes. Using frequency times t
    // instead would glide twice as far: Pop's 420 to 1300 Hz would end near 2180 Hz.
    phase += kTau * (f0 + (f1 - f0) * t / length) / rate;
    out[i] += static_cast<float>(gain * std::sin(phase) * AttackDecay(t, 0.002, decay));
  }
}

void AddBell(Samples& out, double at, double midi, double decay, double gain, int rate) {
  // The bell is requested at six times its decay, so 0.08 s asks for 0.48 s.
  Samples bell = Bell(NoteHz(midi), decay * 6.0, decay, rate);
  for (float& v : bell)
    v *= static_cast<float>(gain);
  MixAt(out, bell, Count(at, rate), false);
}

}  // namespace

Samples Click(int rate) {
  Samples out(Count(0.04, rate));
  Noise noise(11);
  AddGlide(out, 0.0, 2000.0, 1500.0, 0.04, 0.007, 0.8, rate);
  AddTap(out, 0.0, 4000.0, 0.0015, 0.5, noise, rate);
  return out;
}

Samples Pop(int rate) {
  Samples out(Count(0.09, rate));
  // The pitch rises about threefold over the whole buffer, while the short decay makes the early
  // part loudest.
  AddGlide(out, 0.0, 420.0, 1300.0, 0.09, 0.025, 1.0, rate);
  return out;
}

Samples Slide(int rate) {
  const double length = 0.15;
  Samples out(Count(length, rate));
  Noise noise(23);
  BandPass filter(2.5);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i, rate);
    const double freq = 700.0 * std::pow(4.0, t / length);  // sweeps up two octaves
    // A hump that is zero at the start and full halfway; the power below 1 widens it, giving about
    // 0.78 a quarter of the way in instead of 0.71. t must not pass length, where the sine turns
    // negative and pow would return NaN.
    out[i] = static_cast<float>(std::pow(std::sin(std::numbers::pi * t / length), 0.7)) *
             filter.Step(noise.Next(), freq, rate);
  }
  AddGlide(out, 0.0, 240.0, 320.0, length, 0.06, 0.08, rate);
  return out;
}

Samples Turn(int rate) {
  Samples out(Count(0.08, rate));
  Noise noise(37);
  AddTap(out, 0.0, 2600.0, 0.003, 1.0, noise, rate);
  // A second, higher and quieter tap 35 ms after the first makes the turn sound like two clicks.
  AddTap(out, 0.035, 3200.0, 0.0025, 0.7, noise, rate);
  AddGlide(out, 0.0, 260.0, 200.0, 0.08, 0.02, 0.35, rate);
  return out;
}

Samples Flip(int rate) {
  const double length = 0.1;
  Samples out(Count(length, rate));
  Noise noise(41);
  BandPass filter(1.8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i, rate);
    // Falls from 3600 Hz to about 1188 Hz, by equal ratios in equal times.
    const double freq = 3600.0 * std::pow(0.33, t / length);  // swish falling in pitch
    const double env = Swell(t, length, 0.03, 0.06);
    out[i] = static_cast<float>(0.8 * env) * filter.Step(noise.Next(), freq, rate);
  }
  // Starts at 0.06 s and lasts 0.04 s, so it ends with the buffer.
  AddGlide(out, 0.06, 900.0, 800.0, 0.04, 0.01, 0.25, rate);
  return out;
}

Samples Match(int rate) {
  Samples out(Count(0.7, rate));
  AddBell(out, 0.0, 84, 0.18, 0.8, rate);   // C6
  AddBell(out, 0.11, 91, 0.25, 0.8, rate);  // G6
  return out;
}

Samples Mismatch(int rate) {
  Samples out(Count(0.36, rate));
  LowPass soft(700.0, rate);
  // The first pulse ends at 0.15 s and the second starts at 0.18 s, leaving a 30 ms gap; the
  // second ends at 0.35 s, inside the buffer.
  const double pulses[][3] = {{0.0, 0.15, 150.0}, {0.18, 0.17, 128.0}};  // start, length, Hz
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i, rate);
    double v = 0.0;
    for (const auto& p : pulses) {
      const double local = t - p[0];
      if (local <= 0.0 || local >= p[1])
        continue;
      const double phase = kTau * p[2] * local;
      // The first three terms of a square wave: the 150 Hz pulse also carries 450 Hz and 750 Hz.
      const double buzz =
          std::sin(phase) + std::sin(3.0 * phase) / 3.0 + std::sin(5.0 * phase) / 5.0;
      v += buzz * Swell(local, p[1], 0.015, 0.08);
    }
    // The filter also steps through the silent gap, so its output settles there instead of holding
    // its last state.
    out[i] = soft.Step(static_cast<float>(v));
  }
  return out;
}

Samples Win(int rate) {
  Samples out(Count(1.2, rate));
  const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  // The notes enter at 0, 0.11, 0.22 and 0.33 s, before the chord at 0.46 s.
  for (int i = 0; i < 4; ++i)
    AddBell(out, 0.11 * i, notes[i], 0.2, 0.6, rate);
  AddBell(out, 0.46, 84, 0.45, 0.5, rate);
  AddBell(out, 0.46, 88, 0.45, 0.45, rate);  // E6 over C6: the final chord rings on
  AddBell(out, 0.46, 91, 0.4, 0.3, rate);
  return out;
}

Samples Fail(int rate) {
  Samples out(Count(1.0, rate));
  LowPass soft(1500.0, rate);
  struct Tone {
    double at, length, midi;
  };
  // Each tone starts 20 ms before the previous one ends, and the overlap is summed. The last ends
  // at 0.94 s.
  const Tone tones[] = {{0.0, 0.24, 67}, {0.22, 0.24, 63}, {0.44, 0.5, 60}};  // G4 Eb4 C4
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i, rate);
    double v = 0.0;
    for (const Tone& tone : tones) {
      const double local = t - tone.at;
      if (local <= 0.0 || local >= tone.length)
        continue;
      // Only the 0.5 s tone passes the length test; its note offset slides to -0.6 semitones.
      const double sag = tone.length > 0.3 ? -0.6 * local / tone.length : 0.0;  // last tone droops
      const double f = NoteHz(tone.midi + sag + 0.08 * std::sin(kTau * 5.0 * local));
      v += SoftTriangle(kTau * f * local) * Swell(local, tone.length, 0.01, tone.length * 0.6);
    }
    out[i] = soft.Step(static_cast<float>(v));
  }
  return out;
}

Samples Unlock(int rate) {
  Samples out(Count(1.0, rate));
  Noise noise(53);
  AddTap(out, 0.0, 1800.0, 0.004, 1.0, noise, rate);  // the latch
  AddTap(out, 0.03, 1200.0, 0.006, 0.7, noise, rate);
  const double pentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100};  // C6 up to E7
  for (int i = 0; i < 12; ++i) {
    // Starts are 45 ms apart, shifted by the noise value. With noise from -1 to 1 the last falls
    // by 0.565 s, before the closing pair at 0.6 s.
    const double at = 0.06 + 0.045 * i + 0.01 * noise.Next();
    // With noise 0.5 and i = 7 this is 3 + 2 = 5, note 96. The index needs noise no lower than -1
    // to stay non-negative, and the modulo below keeps it inside the eight notes.
    const int pick = static_cast<int>((noise.Next() + 1.0f) * 2.0f) + i / 3;  // drifts upwards
    AddBell(out, at, pentatonic[pick % 8], 0.08, 0.25, rate);
  }
  AddBell(out, 0.6, 84, 0.3, 0.35, rate);
  AddBell(out, 0.6, 91, 0.3, 0.3, rate);
  return out;
}

Samples Tick(int rate) {
  Samples out(Count(0.035, rate));
  AddGlide(out, 0.0, 1400.0, 1350.0, 0.035, 0.006, 0.8, rate);
  // An octave above the first glide, quieter and with half its decay, so it colours only the
  // onset.
  AddGlide(out, 0.0, 2800.0, 2700.0, 0.035, 0.003, 0.3, rate);
  return out;
}

Samples Stage(int rate) {
  Samples out(Count(0.8, rate));
  AddBell(out, 0.0, 79, 0.16, 0.6, rate);   // G5
  AddBell(out, 0.08, 86, 0.18, 0.6, rate);  // D6
  AddBell(out, 0.16, 91, 0.3, 0.6, rate);   // G6
  return out;
}

}  // namespace tb::soundgen

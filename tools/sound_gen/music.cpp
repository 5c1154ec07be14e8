// The two background loops: a calm pad loop for the menu and a soft plucked loop for the games.
#include <cstddef>

#include "sounds.h"

namespace tb::soundgen {
namespace {

constexpr double kLoopSeconds = 16.0;

void AddScaled(Samples& out, Samples voice, double at, double gain, int rate) {
  for (float& v : voice)
    v *= static_cast<float>(gain);
  MixAt(out, voice, Count(at, rate), true);
}

// A soft round bass note: sine plus a touch of triangle, dying away.
Samples Bass(double freq, double seconds, double decay, int rate) {
  Samples out(Count(seconds, rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double v = 0.8 * std::sin(kTau * freq * t) + 0.2 * SoftTriangle(kTau * freq * t);
    out[i] = static_cast<float>(v * AttackDecay(t, 0.02, decay));
  }
  FadeEdges(out, rate, 0.01);
  return out;
}

struct Chord {
  double bass;
  double notes[4];
};

}  // namespace

Samples MenuMusic(int rate) {
  // Four slow chords, 4 s each; every pad note swells in and fades out across the next chord.
  static constexpr Chord kChords[] = {
      {48, {55, 59, 62, 64}},  // Cmaj9
      {45, {55, 59, 60, 64}},  // Am9
      {41, {57, 60, 64, 67}},  // Fmaj9
      {43, {57, 60, 62, 67}},  // G6sus
  };
  Samples out(Count(kLoopSeconds, rate));
  for (int c = 0; c < 4; ++c) {
    const double at = 4.0 * c;
    for (double note : kChords[c].notes)
      AddScaled(out, PadNote(NoteHz(note), 6.5, 1.8, 2.6, rate), at, 0.16, rate);
    AddScaled(out, PadNote(NoteHz(kChords[c].bass), 6.0, 1.2, 2.4, rate), at, 0.22, rate);
  }
  // A sparse bell melody on the major pentatonic, each note with one soft echo.
  static constexpr double kMelody[][2] = {{0.5, 76},  {2.5, 79}, {3.25, 74}, {4.5, 72},
                                          {6.5, 76},  {8.5, 81}, {10.5, 79}, {11.25, 76},
                                          {12.5, 74}, {14.5, 79}};
  for (const auto& m : kMelody) {
    const Samples bell = Bell(NoteHz(m[1]), 3.0, 0.7, rate);
    AddScaled(out, bell, m[0], 0.09, rate);
    AddScaled(out, bell, m[0] + 0.5, 0.03, rate);
  }
  return out;
}

Samples GameMusic(int rate) {
  // Eight bars of 2 s (120 beats a minute): a plucked arpeggio over a soft bass and a faint pad.
  static constexpr Chord kBars[] = {
      {45, {57, 60, 64, 67}},  // Am7
      {41, {57, 60, 64, 65}},  // Fmaj7
      {48, {55, 60, 64, 67}},  // C
      {43, {55, 59, 62, 67}},  // G
      {45, {57, 60, 64, 67}},  // Am7
      {50, {57, 60, 62, 65}},  // Dm7
      {41, {57, 60, 64, 65}},  // Fmaj7
      {43, {55, 60, 62, 67}},  // Gsus4
  };
  static constexpr int kPattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
  static constexpr double kAccent[8] = {1.0, 0.55, 0.75, 0.55, 0.9, 0.55, 0.75, 0.55};
  Samples out(Count(kLoopSeconds, rate));
  Noise noise(97);
  for (int b = 0; b < 8; ++b) {
    const double bar = 2.0 * b;
    const Chord& chord = kBars[b];
    for (int e = 0; e < 8; ++e) {
      const double freq = NoteHz(chord.notes[kPattern[e]] + 12.0);
      AddScaled(out, Pluck(freq, 1.4, 0.996, noise, rate), bar + 0.25 * e, 0.2 * kAccent[e], rate);
    }
    AddScaled(out, Bass(NoteHz(chord.bass), 1.2, 0.4, rate), bar, 0.4, rate);
    AddScaled(out, Bass(NoteHz(chord.bass), 1.2, 0.4, rate), bar + 1.0, 0.28, rate);
    for (double note : chord.notes)
      AddScaled(out, PadNote(NoteHz(note), 3.0, 0.6, 1.4, rate), bar, 0.05, rate);
  }
  return out;
}

}  // namespace tb::soundgen

// The app's sounds: one function per sound, each rendering raw samples at the given rate.
#pragma once

#include "synth.h"

namespace tb::soundgen {

// One-shot effects (levels are set afterwards by the caller).
Samples Click(int rate);     // UI tap
Samples Pop(int rate);       // bubbly pop
Samples Slide(int rate);     // a lock pin sliding
Samples Turn(int rate);      // a tile or piece turning a step
Samples Flip(int rate);      // a card flipping
Samples Match(int rate);     // two-note chime
Samples Mismatch(int rate);  // low soft buzz
Samples Win(int rate);       // rising arpeggio
Samples Fail(int rate);      // falling tones
Samples Unlock(int rate);    // sparkles over a latch
Samples Tick(int rate);      // countdown tick
Samples Stage(int rate);     // a stage of a level done

// Seamless loops: the buffer's end runs straight into its start.
Samples MenuMusic(int rate);
Samples GameMusic(int rate);

}  // namespace tb::soundgen

// alsa-lib's own messages, kept from the terminal. By default alsa-lib writes each error straight
// to stderr ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'": eight lines while SDL
// opens the audio device on a machine without a sound card), before the app's one line saying it
// runs silent. SDL loads libasound at run time, so the app reaches that same loaded copy through
// dlopen instead of linking it: a system without alsa-lib still runs. Linux desktop only;
// elsewhere both calls do nothing.
#pragma once

#include <string>

namespace tb {

struct AlsaMessages {
  // From now on alsa-lib's messages come here instead of stderr; forgets the one kept so far.
  // Call before SDL starts its audio subsystem or opens a device, from the thread that opens it.
  static void Capture();
  // The first message alsa-lib gave the capturing thread since Capture (the cause, where later
  // ones are its consequences), "" when none.
  static std::string First();
};

}  // namespace tb

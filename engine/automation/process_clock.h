// Seconds since this process was started by the OS, for the time-to-first-frame measurement.
#pragma once

namespace tb {

// Read from the kernel's start time of the process (Linux /proc, resolution one clock tick,
// usually 10 ms); elsewhere, time since the first call. Negative if it cannot be read.
double SecondsSinceProcessStart();

}  // namespace tb

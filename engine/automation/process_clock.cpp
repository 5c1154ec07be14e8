// Process age from /proc/self/stat's start time against the boot-time clock.
#include "engine/automation/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace tb {

double SecondsSinceProcessStart() {
#ifdef __linux__
  std::ifstream in("/proc/self/stat");
  std::string stat;
  if (std::getline(in, stat)) {
    // Field 22 (start time in clock ticks since boot) follows the ")" that closes the name.
    const size_t close = stat.rfind(')');
    if (close != std::string::npos) {
      std::istringstream fields(stat.substr(close + 2));
      std::string field;
      for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) {
          const double ticks = std::stod(field);
          timespec now{};
          clock_gettime(CLOCK_BOOTTIME, &now);
          const double boot = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
          return boot - ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
      }
    }
  }
  return -1;
#else
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
#endif
}

}  // namespace tb

// RunCommand: runs a shell command line for a test, its output caught in files in a folder of the
// test's, and reports how it ended and what it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/temp_folder.h"

namespace tb {

struct Outcome {
  int exitCode = -1;  // -1 when the command did not exit (killed by a signal)
  std::string out, err;
};

// `command` with stdout and stderr sent to out.txt and err.txt in `dir`.
inline Outcome RunCommand(std::string command, const std::filesystem::path& dir) {
  // Appended piece by piece: GCC 12 misreads a long chained concatenation at -O2.
  command += " > '" + (dir / "out.txt").string() + "'";
  command += " 2> '" + (dir / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  Outcome o;
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = ReadBytes(dir / "out.txt");
  o.err = ReadBytes(dir / "err.txt");
  return o;
}

}  // namespace tb

// FileCalls: the real system calls.
#include "engine/core/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tb {

// Forwards each call to the global POSIX function of the same name, leaving its result and errno
// untouched; short writes and interrupted calls are therefore the caller's to handle.
int FileCalls::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

ssize_t FileCalls::Write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}

int FileCalls::Fsync(int fd) {
  return ::fsync(fd);
}

int FileCalls::Close(int fd) {
  return ::close(fd);
}

int FileCalls::Link(const char* from, const char* to) {
  return ::link(from, to);
}

int FileCalls::Rename(const char* from, const char* to) {
  return ::rename(from, to);
}

int FileCalls::Unlink(const char* path) {
  return ::unlink(path);
}

FileCalls& FileCalls::System() {
  // Built on first use, so it is ready even during static initialisation.
  static FileCalls system;
  return system;
}

}  // namespace tb

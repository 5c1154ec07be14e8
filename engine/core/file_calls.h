// FileCalls: the file system calls a preferences save makes, behind one seam so that a test can
// make any of them fail (a full disk, an I/O error, a file system without hard links) inside one
// process, under the sanitizers, on every platform the app builds for.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tb {

// Each call behaves as its POSIX namesake: -1 (or a short count) with errno set on failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Link(const char* from, const char* to);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);

  // The real calls; what every store uses unless it is given others.
  static FileCalls& System();
};

}  // namespace tb

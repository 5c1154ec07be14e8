// FaultyFileCalls: the real file calls, with chosen ones failing once or until healed, a disk that
// fills up after so many bytes, and a record of every call made, named by the file it concerns.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <compare>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/file_calls.h"

namespace tb {

enum class Call { Open, Write, Fsync, Close, Link, Rename, Unlink };

inline const char* CallName(Call call) {
  static const char* const names[] = {"open", "write",  "fsync", "close",
                                      "link", "rename", "unlink"};
  return names[static_cast<int>(call)];
}

// One call of a save: what it does and to which file (the name the call creates or works on;
// "(folder)" for the folder itself).
struct Site {
  Call call;
  std::string file;
  auto operator<=>(const Site&) const = default;
};

inline std::string ToString(const Site& site) {
  return std::string(CallName(site.call)) + " " + site.file;
}

class FaultyFileCalls : public FileCalls {
 public:
  // The next call at `site` fails with `error`; with `persistent`, every call there until Heal.
  void Fail(const Site& site, int error, bool persistent) {
    faults_.push_back({site, error, persistent});
  }
  // Writes succeed for `bytes` more bytes (the last one short), then fail with ENOSPC.
  void FillDiskAfter(size_t bytes) { room_ = bytes; }
  void Heal() {
    faults_.clear();
    room_ = kNoLimit;
  }
  // Every call since the last ClearLog, in order.
  const std::vector<Site>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  int Open(const char* path, int flags, mode_t mode) override {
    const std::string file = (flags & O_DIRECTORY) ? "(folder)" : Name(path);
    if (Failed({Call::Open, file}))
      return -1;
    const int fd = FileCalls::Open(path, flags, mode);
    if (fd >= 0)
      open_[fd] = file;
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (Failed({Call::Write, open_[fd]}))
      return -1;
    if (room_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t n = FileCalls::Write(fd, data, std::min(size, room_));
    if (n > 0 && room_ != kNoLimit)
      room_ -= static_cast<size_t>(n);
    return n;
  }
  int Fsync(int fd) override {
    return Failed({Call::Fsync, open_[fd]}) ? -1 : FileCalls::Fsync(fd);
  }
  int Close(int fd) override {
    const std::string file = open_[fd];
    open_.erase(fd);
    const int result = FileCalls::Close(fd);  // the descriptor is gone either way
    return Failed({Call::Close, file}) ? -1 : result;
  }
  int Link(const char* from, const char* to) override {
    return Failed({Call::Link, Name(to)}) ? -1 : FileCalls::Link(from, to);
  }
  int Rename(const char* from, const char* to) override {
    return Failed({Call::Rename, Name(to)}) ? -1 : FileCalls::Rename(from, to);
  }
  int Unlink(const char* path) override {
    return Failed({Call::Unlink, Name(path)}) ? -1 : FileCalls::Unlink(path);
  }

 private:
  static constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();
  struct Fault {
    Site site;
    int error;
    bool persistent;
  };

  static std::string Name(const char* path) {
    return std::filesystem::path(path).filename().string();
  }
  // Logs the call; true (with errno set) when a fault is set for it.
  bool Failed(const Site& site) {
    log_.push_back(site);
    const auto fault = std::find_if(faults_.begin(), faults_.end(),
                                    [&](const Fault& f) { return f.site == site; });
    if (fault == faults_.end())
      return false;
    const int error = fault->error;
    if (!fault->persistent)
      faults_.erase(fault);
    errno = error;
    return true;
  }

  std::vector<Fault> faults_;
  std::map<int, std::string> open_;
  std::vector<Site> log_;
  size_t room_ = kNoLimit;
};

}  // namespace tb

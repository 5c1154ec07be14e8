// Prefs: loading with recovery from unreadable files, and crash-safe writing (temp file, fsync,
// backup link, rename, folder fsync).
#include "engine/core/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "tinkerbox-prefs";
constexpr int kVersion = 1;
// Far above anything the app stores; a bigger file is not ours.
constexpr size_t kMaxFileBytes = 16u << 20;

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

bool Exists(const fs::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

bool ReadAll(const fs::path& file, std::string& out, std::string& reason) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot open it: " + ErrnoText(errno);
    return false;
  }
  out.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      reason = "cannot read it: " + ErrnoText(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) {
      break;
    }
    out.append(buffer, static_cast<size_t>(n));
    if (out.size() > kMaxFileBytes) {
      reason = "the file is far too large";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool WriteAll(FileCalls& files, int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = files.Write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n == 0) {
      errno = EIO;  // no progress and no reason given: not worth waiting on
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A short form of a bad value for the log: a damaged file may hold anything.
std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  constexpr size_t kShown = 40;
  if (text.size() > kShown)
    text = text.substr(0, kShown) + "...";
  return text;
}

bool IsInt32(const nlohmann::json& value) {
  if (!value.is_number_integer())
    return false;
  if (value.is_number_unsigned())
    return value.get<uint64_t>() <= INT32_MAX;
  const int64_t v = value.get<int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}

// A file that is not ours as a whole (not JSON, not our format or version) changes nothing and is
// reported through `reason`. Inside one of ours, a bad entry costs only itself: it is left out and
// named in `dropped`, one line each, and every other entry is kept.
bool Decode(const std::string& bytes, std::map<std::string, int>& ints,
            std::map<std::string, std::string>& texts, std::string& reason,
            std::vector<std::string>& dropped) {
  if (bytes.empty()) {
    reason = "the file is empty";
    return false;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception&) {
    reason = "not valid JSON (truncated or damaged)";
    return false;
  }
  if (!root.is_object()) {
    reason = "not a preferences file: the top level is not an object";
    return false;
  }
  const auto format = root.find("format");
  if (format == root.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    reason = "not a preferences file: \"format\" is missing or wrong";
    return false;
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() ||
      version->get<int64_t>() != kVersion) {
    reason = "unsupported \"version\"";
    return false;
  }
  std::map<std::string, int> newInts;
  std::map<std::string, std::string> newTexts;
  const auto intsJson = root.find("ints");
  if (intsJson != root.end() && intsJson->is_object()) {
    for (const auto& [key, value] : intsJson->items()) {
      if (IsInt32(value))
        newInts.emplace(key, value.get<int>());
      else
        dropped.push_back("ints.\"" + key + "\" is not a 32-bit integer: " + Shown(value));
    }
  } else if (intsJson != root.end()) {
    dropped.push_back("\"ints\" is not an object: " + Shown(*intsJson));
  }
  const auto textsJson = root.find("texts");
  if (textsJson != root.end() && textsJson->is_object()) {
    for (const auto& [key, value] : textsJson->items()) {
      if (!value.is_string())
        dropped.push_back("texts.\"" + key + "\" is not a text: " + Shown(value));
      else
        newTexts.emplace(key, value.get<std::string>());
    }
  } else if (textsJson != root.end()) {
    dropped.push_back("\"texts\" is not an object: " + Shown(*textsJson));
  }
  ints = std::move(newInts);
  texts = std::move(newTexts);
  return true;
}

// A name no earlier set-aside file has: prefs.json.corrupt-20250102T030405Z, then -2, -3...
fs::path AsideName(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = file.string() + ".corrupt-" + stamp;
  fs::path candidate = base;
  for (int n = 2; Exists(candidate); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Makes the renames durable. A folder that cannot be opened for reading or a filesystem that does
// not sync folders is no failure: the rename stands and nothing better can be done. Any other
// error (an I/O error) may lose the rename at a power cut, so the save counts as failed and the
// next attempt writes the whole generation again.
bool SyncFolder(FileCalls& files, const fs::path& folder, std::string* error) {
  const int fd = files.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) {
      return true;
    }
    *error = "cannot open the folder \"" + folder.string() + "\" to sync it: " + ErrnoText(errno);
    return false;
  }
  const bool synced =
      files.Fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
  const int syncErrno = errno;
  files.Close(fd);  // read-only: closing reports nothing about the data
  if (!synced) {
    *error = "cannot sync the folder \"" + folder.string() + "\": " + ErrnoText(syncErrno);
  }
  return synced;
}

}  // namespace

Prefs::Prefs(fs::path folder, FileCalls& files) : folder_(std::move(folder)), files_(&files) {
  try {
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    Load();
  } catch (const std::exception& e) {
    ints_.clear();
    texts_.clear();
    Log::Error(std::string("prefs: could not load from \"") + folder_.string() + "\": " + e.what());
  }
}

void Prefs::Load() {
  const fs::path main = folder_ / kFileName;
  const fs::path backup = folder_ / kBackupName;
  const bool mainExists = Exists(main);
  if (mainExists && LoadFile(main)) {
    return;
  }
  // No prefs.json is also a normal state: a kill between the two renames of a filesystem without
  // hard links leaves only the backup.
  if (Exists(backup) && LoadFile(backup)) {
    if (mainExists) {
      Log::Info("prefs: restored the previous generation from \"" + backup.string() + "\"");
    }
    return;
  }
  ints_.clear();
  texts_.clear();
}

bool Prefs::LoadFile(const fs::path& file) {
  std::string bytes;
  std::string reason;
  std::vector<std::string> dropped;
  if (ReadAll(file, bytes, reason) && Decode(bytes, ints_, texts_, reason, dropped)) {
    for (const std::string& entry : dropped)
      Log::Error("prefs: \"" + file.string() + "\": dropped " + entry);
    // The repaired store is written at the next flush, so each damaged entry is reported once;
    // the damaged file stays as the backup until the flush after that.
    if (!dropped.empty())
      dirty_ = true;
    return true;
  }
  const fs::path aside = AsideName(file);
  std::string message = "prefs: \"" + file.string() + "\" is unreadable (" + reason + "); ";
  if (::rename(file.c_str(), aside.c_str()) == 0) {
    message += "set aside as \"" + aside.string() + "\"";
  } else {
    message += "could not set it aside: " + ErrnoText(errno);
  }
  Log::Error(message);
  return false;
}

std::string Prefs::Serialise() const {
  nlohmann::ordered_json root;
  root["format"] = kFormat;
  root["version"] = kVersion;
  root["ints"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : ints_) {
    root["ints"][key] = value;
  }
  root["texts"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : texts_) {
    root["texts"][key] = value;
  }
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool Prefs::WriteGeneration(std::string* error) {
  const std::string bytes = Serialise();
  const fs::path temp = folder_ / "prefs.json.tmp";
  const fs::path main = folder_ / kFileName;
  const fs::path backup = folder_ / kBackupName;
  const fs::path backupTemp = folder_ / "prefs.json.bak.tmp";

  std::error_code ignored;
  fs::create_directories(folder_, ignored);

  // 1. The new generation goes to a temp file and reaches the disk before it gets its real name.
  FileCalls& files = *files_;
  const int fd = files.Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot create \"" + temp.string() + "\": " + ErrnoText(errno);
    return false;
  }
  ::fchmod(fd, 0600);  // a temp file left by a killed run may have had another mode
  const bool written = WriteAll(files, fd, bytes) && files.Fsync(fd) == 0;
  const int writeErrno = errno;
  if (files.Close(fd) != 0 || !written) {
    *error = "cannot write \"" + temp.string() + "\": " + ErrnoText(written ? errno : writeErrno);
    files.Unlink(temp.c_str());
    return false;
  }

  // 2. The current generation becomes the backup. A hard link keeps prefs.json in place, and the
  //    rename swaps the old backup for it in one step, so both files stay whole throughout.
  if (Exists(main)) {
    files.Unlink(backupTemp.c_str());
    if (files.Link(main.c_str(), backupTemp.c_str()) == 0) {
      // Unlinked even after a rename that worked: when the backup already is prefs.json (a save
      // failed after this step), rename succeeds without doing anything and the link stays.
      files.Rename(backupTemp.c_str(), backup.c_str());
      files.Unlink(backupTemp.c_str());
    } else if (files.Rename(main.c_str(), backup.c_str()) != 0) {
      // No hard links here: moving prefs.json to the backup leaves the backup whole until step 3.
      *error = "cannot keep the backup \"" + backup.string() + "\": " + ErrnoText(errno);
      files.Unlink(temp.c_str());
      return false;
    }
  }

  // 3. The new generation replaces prefs.json atomically, and the folder entry is made durable.
  if (files.Rename(temp.c_str(), main.c_str()) != 0) {
    *error = "cannot rename \"" + temp.string() + "\": " + ErrnoText(errno);
    files.Unlink(temp.c_str());
    return false;
  }
  return SyncFolder(files, folder_, error);
}

bool Prefs::Flush() {
  if (!dirty_) {
    return true;
  }
  if (failedAttempts_ > 0 && Now() < nextAttempt_) {
    return false;  // backing off after a failure
  }
  return FlushNow();
}

bool Prefs::FlushNow() {
  if (!dirty_) {
    return true;
  }
  std::string error;
  bool ok = false;
  try {
    ok = WriteGeneration(&error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!ok) {
    // Still dirty, so a later flush retries: first after kFirstRetrySeconds, then twice as long
    // each time up to kMaxRetrySeconds. One report per run of failures, not one per attempt.
    if (failedAttempts_ == 0) {
      Log::Error("prefs: could not save (will retry): " + error);
    }
    ++failedAttempts_;
    retryDelay_ =
        failedAttempts_ == 1 ? kFirstRetrySeconds : std::min(retryDelay_ * 2, kMaxRetrySeconds);
    nextAttempt_ = Now() + retryDelay_;
    return false;
  }
  if (failedAttempts_ > 0) {
    Log::Info("prefs: saved again after " + std::to_string(failedAttempts_) + " failed attempt" +
              (failedAttempts_ == 1 ? "" : "s"));
  }
  dirty_ = false;
  failedAttempts_ = 0;
  retryDelay_ = 0;
  return true;
}

void Prefs::SetClock(std::function<double()> clock) {
  clock_ = std::move(clock);
}

double Prefs::Now() const {
  if (clock_) {
    return clock_();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Prefs::HasKey(const std::string& key) const {
  return ints_.count(key) != 0 || texts_.count(key) != 0;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  const auto it = ints_.find(key);
  return it == ints_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  // A key holds one kind of value: setting an integer replaces a text under the same key.
  const bool hadText = texts_.erase(key) != 0;
  const auto [it, inserted] = ints_.try_emplace(key, value);
  if (inserted || hadText || it->second != value) {
    it->second = value;
    dirty_ = true;
  }
}

std::string Prefs::GetString(const std::string& key, std::string defaultValue) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? defaultValue : it->second;
}

void Prefs::SetString(const std::string& key, std::string value) {
  const bool hadInt = ints_.erase(key) != 0;
  const auto [it, inserted] = texts_.try_emplace(key, value);
  if (inserted || hadInt || it->second != value) {
    it->second = std::move(value);
    dirty_ = true;
  }
}

void Prefs::DeleteKey(const std::string& key) {
  if (ints_.erase(key) + texts_.erase(key) != 0) {
    dirty_ = true;
  }
}

void Prefs::DeleteAll() {
  if (!ints_.empty() || !texts_.empty()) {
    ints_.clear();
    texts_.clear();
    dirty_ = true;
  }
}

fs::path Prefs::ResolveFolder(std::optional<std::string> cliDir) {
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  fs::path folder;
  if (cliDir && !cliDir->empty()) {
    folder = *cliDir;
  } else if (const std::string dir = env("TINKERBOX_PREFS_DIR"); !dir.empty()) {
    folder = dir;
  } else if (const std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') {
    folder = fs::path(xdg) / "tinkerbox";
  } else if (const std::string home = env("HOME"); !home.empty()) {
    folder = fs::path(home) / ".local" / "share" / "tinkerbox";
  } else {
    folder = "tinkerbox-prefs";
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("prefs: cannot create the folder \"" + folder.string() + "\": " + ec.message());
  }
  return folder;
}

}  // namespace tb

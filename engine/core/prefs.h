// Prefs: the player's saved integers and texts, kept in memory and written to one file per flush
// so that a crash or kill at any moment leaves a whole generation on disk.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/file_calls.h"

namespace tb {

class Prefs {
 public:
  // Loads folder/prefs.json (or its backup); never throws. A file that is not a preferences file
  // at all is set aside under a new name and reported once through Log::Error. Inside a readable
  // file a damaged entry (an integer out of range, a text that is not one) is dropped alone, with
  // one Log::Error line naming its key, and the repaired store is written at the next flush.
  // Saves go through `files` (tests pass failing ones; it must outlive the store).
  explicit Prefs(std::filesystem::path folder, FileCalls& files = FileCalls::System());

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, std::string defaultValue = "") const;
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file if anything changed since the last flush; true when the disk is up to date.
  // Called at each frame's end. After a failed write the next attempts wait a growing delay
  // (kFirstRetrySeconds doubling to kMaxRetrySeconds), so a full disk is not hit every frame.
  bool Flush();
  // The same without waiting for the retry delay: on going to the background and at exit.
  bool FlushNow();
  bool IsDirty() const { return dirty_; }

  static constexpr double kFirstRetrySeconds = 0.5;
  static constexpr double kMaxRetrySeconds = 30;
  // Seconds on a monotonic clock for the retry delay; tests set their own. Default: steady_clock.
  void SetClock(std::function<double()> clock);

  const std::map<std::string, int>& Ints() const { return ints_; }
  const std::map<std::string, std::string>& Texts() const { return texts_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Where the store lives: `cliDir` (--prefs-dir), else $TINKERBOX_PREFS_DIR, else
  // $XDG_DATA_HOME/tinkerbox, else ~/.local/share/tinkerbox. Creates the folder if missing.
  // The SDL backend may switch the last fallback to SDL_GetPrefPath.
  static std::filesystem::path ResolveFolder(std::optional<std::string> cliDir);

  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupName = "prefs.json.bak";

 private:
  void Load();
  bool LoadFile(const std::filesystem::path& file);
  bool WriteGeneration(std::string* error);
  std::string Serialise() const;

  std::filesystem::path folder_;
  FileCalls* files_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> texts_;
  double Now() const;

  bool dirty_ = false;
  int failedAttempts_ = 0;  // since the last successful write
  double retryDelay_ = 0;
  double nextAttempt_ = 0;
  std::function<double()> clock_;
};

}  // namespace tb

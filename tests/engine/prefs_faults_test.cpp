// Prefs under disk faults: every open, write, fsync, close, link and rename of a save failing once
// and until healed, and a disk that fills up. Whatever fails, the store goes on with the win in
// memory, the file on disk stays a whole generation, a failure spell is reported in one line, and
// the next save that works carries every win.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/prefs.h"
#include "tests/engine/faulty_file_calls.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// The progress a win changes: the play count and the game's counters, always saved together.
void RecordWins(Prefs& store, int wins) {
  store.SetInt("playCount", wins);
  store.SetString("LockPick", R"({"relaxCount":)" + std::to_string(wins) + "}");
}

// The wins a store over `folder` loads (with the real calls), after checking that what it loaded
// is one whole generation: the counters were written with the same play count.
int WinsOnDisk(const fs::path& folder) {
  Prefs loaded(folder);
  const int wins = loaded.GetInt("playCount", -1);
  EXPECT_EQ(loaded.GetString("LockPick"), R"({"relaxCount":)" + std::to_string(wins) + "}");
  return wins;
}

// What a save may leave in the folder, whatever failed: no temp file stays behind.
void ExpectOnlyGenerations(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == Prefs::kFileName || name == Prefs::kBackupName) << "left behind: " << name;
  }
  if (fs::exists(folder / Prefs::kBackupName)) {
    TempFolder scratch;  // the backup alone, as a later damaged prefs.json would fall back to it
    fs::copy_file(folder / Prefs::kBackupName, scratch / Prefs::kFileName);
    EXPECT_GE(WinsOnDisk(scratch.Path()), 1) << "the backup is not a whole generation";
  }
}

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// A store over a fresh folder whose file calls fail on demand, with its own clock for the retry
// delay and the lines it logs captured.
struct FaultyStore {
  FaultyStore() {
    store.SetClock([this] { return now; });
  }
  TempFolder dir;
  FaultyFileCalls files;
  double now = 0;
  LogCapture log;
  Prefs store{dir.Path(), files};
};

struct Fault {
  Site site;
  int error;
};

enum class Outcome {
  Saved,     // the save holds anyway and must report success
  Kept,      // the save fails and prefs.json is still the last generation
  Unsynced,  // the save fails after the rename: the new file is in place but may not survive a
             // power cut, so the next attempt writes it again
};

struct FaultCase {
  const char* name;
  std::vector<Fault> faults;  // set together; the last one decides the failure's message
  Outcome outcome;
};

const Site kOpenTemp{Call::Open, "prefs.json.tmp"};
const Site kWriteTemp{Call::Write, "prefs.json.tmp"};
const Site kFsyncTemp{Call::Fsync, "prefs.json.tmp"};
const Site kCloseTemp{Call::Close, "prefs.json.tmp"};
const Site kLinkBackup{Call::Link, "prefs.json.bak.tmp"};
const Site kRenameBackup{Call::Rename, "prefs.json.bak"};
const Site kRenameMain{Call::Rename, "prefs.json"};
const Site kOpenFolder{Call::Open, "(folder)"};
const Site kFsyncFolder{Call::Fsync, "(folder)"};

const std::vector<FaultCase>& FaultCases() {
  static const std::vector<FaultCase> cases = {
      {"the temp file cannot be created", {{kOpenTemp, EACCES}}, Outcome::Kept},
      {"no room for a new file", {{kOpenTemp, ENOSPC}}, Outcome::Kept},
      {"write: disk full", {{kWriteTemp, ENOSPC}}, Outcome::Kept},
      {"write: I/O error", {{kWriteTemp, EIO}}, Outcome::Kept},
      {"fsync of the new generation", {{kFsyncTemp, EIO}}, Outcome::Kept},
      {"close reports a lost write (network file systems)", {{kCloseTemp, EIO}}, Outcome::Kept},
      {"no hard links: prefs.json is moved to the backup instead",
       {{kLinkBackup, EPERM}},
       Outcome::Saved},
      {"the old backup cannot be replaced", {{kRenameBackup, EIO}}, Outcome::Saved},
      {"no hard links, and the move to the backup fails",
       {{kLinkBackup, EPERM}, {kRenameBackup, EIO}},
       Outcome::Kept},
      {"no hard links, and the new generation's rename fails",
       {{kLinkBackup, EPERM}, {kRenameMain, EIO}},
       Outcome::Kept},
      {"the new generation's rename", {{kRenameMain, EIO}}, Outcome::Kept},
      {"the folder cannot be read, so cannot be synced", {{kOpenFolder, EACCES}}, Outcome::Saved},
      {"the folder cannot be opened: too many files open",
       {{kOpenFolder, EMFILE}},
       Outcome::Unsynced},
      {"fsync of the folder: I/O error", {{kFsyncFolder, EIO}}, Outcome::Unsynced},
      {"fsync of the folder is not supported here", {{kFsyncFolder, EINVAL}}, Outcome::Saved},
  };
  return cases;
}

TEST(PrefsFaults, EveryCallOfASaveHasACase) {
  TempFolder dir;
  FaultyFileCalls files;
  Prefs store(dir.Path(), files);
  RecordWins(store, 1);
  ASSERT_TRUE(store.Flush());
  files.ClearLog();
  RecordWins(store, 2);  // a save with a generation to keep as the backup
  ASSERT_TRUE(store.Flush());
  std::set<Site> covered;
  for (const FaultCase& c : FaultCases())
    for (const Fault& f : c.faults)
      covered.insert(f.site);
  std::set<Site> made;
  for (const Site& site : files.Log()) {
    // Cleaning up and closing the read-only folder report nothing a save depends on.
    if (site.call == Call::Unlink || site == Site{Call::Close, "(folder)"})
      continue;
    made.insert(site);
    EXPECT_TRUE(covered.count(site)) << ToString(site) << " is made by a save but never failed";
  }
  for (const Site& site : covered)
    EXPECT_TRUE(made.count(site)) << ToString(site) << " is no longer made by a save";
}

TEST(PrefsFaults, AFailingCallKeepsTheLastGenerationAndTheNextSaveCarriesTheWin) {
  for (const FaultCase& c : FaultCases()) {
    for (const bool persistent : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (persistent ? ", until healed" : ", once"));
      FaultyStore fixture;
      auto& [dir, files, now, log, store] = fixture;
      RecordWins(store, 1);
      ASSERT_TRUE(store.Flush());
      RecordWins(store, 2);
      ASSERT_TRUE(store.Flush());  // prefs.json holds 2 wins, the backup 1
      for (const Fault& f : c.faults)
        files.Fail(f.site, f.error, persistent);

      // While the fault lasts, each attempt comes after the retry delay and after one more win.
      int wins = 2;
      const int attempts = persistent ? 4 : 1;
      for (int attempt = 0; attempt < attempts; ++attempt) {
        RecordWins(store, ++wins);
        const bool saved = store.Flush();
        EXPECT_EQ(saved, c.outcome == Outcome::Saved) << "attempt " << attempt;
        EXPECT_EQ(store.IsDirty(), !saved);
        EXPECT_EQ(store.GetInt("playCount"), wins) << "the win stays in the running app";
        EXPECT_EQ(WinsOnDisk(dir.Path()), c.outcome == Outcome::Kept ? 2 : wins)
            << "attempt " << attempt;
        ExpectOnlyGenerations(dir.Path());
        now += Prefs::kMaxRetrySeconds;
      }

      const std::vector<std::string> errors = log.Errors();
      if (c.outcome == Outcome::Saved) {
        EXPECT_TRUE(errors.empty()) << errors[0];
        continue;
      }
      ASSERT_EQ(errors.size(), 1u) << "one line for the whole spell";
      EXPECT_NE(errors[0].find(dir.Path().string()), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(ErrnoText(c.faults.back().error)), std::string::npos) << errors[0];

      files.Heal();
      EXPECT_TRUE(store.Flush());
      EXPECT_FALSE(store.IsDirty());
      EXPECT_EQ(WinsOnDisk(dir.Path()), wins) << "the next save carries every win";
      ExpectOnlyGenerations(dir.Path());
      ASSERT_FALSE(log.Lines().empty());
      EXPECT_NE(log.Lines().back().text.find("saved again after " + std::to_string(attempts)),
                std::string::npos)
          << log.Lines().back().text;
      EXPECT_EQ(log.Errors().size(), 1u);
    }
  }
}

TEST(PrefsFaults, AFullDiskKeepsTheLastGenerationUntilThereIsRoomAgain) {
  // Room for nothing (like /dev/full), for a few bytes, and for all but the last byte.
  std::string bytes;
  {
    TempFolder dir;
    Prefs probe(dir.Path());
    RecordWins(probe, 3);
    ASSERT_TRUE(probe.Flush());
    bytes = ReadBytes(dir / Prefs::kFileName);
  }
  for (const size_t room : {size_t{0}, size_t{10}, bytes.size() - 1}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    FaultyStore fixture;
    auto& [dir, files, now, log, store] = fixture;
    RecordWins(store, 2);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadBytes(dir / Prefs::kFileName);

    files.FillDiskAfter(room);
    for (int wins = 3; wins <= 5; ++wins) {
      RecordWins(store, wins);
      EXPECT_FALSE(store.Flush());
      EXPECT_EQ(ReadBytes(dir / Prefs::kFileName), before) << "the last generation, untouched";
      ExpectOnlyGenerations(dir.Path());
      now += Prefs::kMaxRetrySeconds;
    }
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(ErrnoText(ENOSPC)), std::string::npos) << errors[0];

    files.Heal();  // room again
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(WinsOnDisk(dir.Path()), 5);
  }
}

}  // namespace
}  // namespace tb

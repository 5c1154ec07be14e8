// Prefs: persistence across instances, file mode, recovery from unreadable files, and a whole
// generation on disk after a kill at any moment.
#include "engine/core/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/log_capture.h"
#include "tests/engine/scoped_env.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Prefs, ValuesSurviveIntoANewInstance) {
  TempFolder dir;
  {
    Prefs prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("wins"));
    EXPECT_EQ(prefs.GetInt("wins", 7), 7);
    EXPECT_EQ(prefs.GetString("name", "none"), "none");
    prefs.SetInt("wins", 3);
    prefs.SetInt("low", -2147483647 - 1);
    prefs.SetString("name", "Zoë \"quoted\"\nnext line");
    prefs.SetString("gone", "soon");
    prefs.SetInt("kind", 5);
    prefs.SetString("kind", "now a text");  // a key holds one kind of value
    prefs.DeleteKey("gone");
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.IsDirty());
  }
  {
    LogCapture log;
    Prefs prefs(dir.Path());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(prefs.GetInt("wins"), 3);
    EXPECT_EQ(prefs.GetInt("low"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetString("name"), "Zoë \"quoted\"\nnext line");
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.GetString("kind"), "now a text");
    EXPECT_EQ(prefs.GetInt("kind", -1), -1);
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Flush());
  }
  Prefs emptied(dir.Path());
  EXPECT_TRUE(emptied.Ints().empty());
  EXPECT_TRUE(emptied.Texts().empty());
}

TEST(Prefs, FlushWritesMode0600AndOnlyWhenSomethingChanged) {
  TempFolder dir;
  const fs::path file = dir / Prefs::kFileName;
  Prefs prefs(dir.Path());
  ASSERT_TRUE(prefs.Flush());
  EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";

  const mode_t oldMask = ::umask(0);  // the mode must not depend on a lenient umask
  prefs.SetInt("a", 1);
  const bool flushed = prefs.Flush();
  ::umask(oldMask);
  ASSERT_TRUE(flushed);
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const ino_t written = info.st_ino;

  prefs.SetInt("a", 1);  // same value: not a change
  EXPECT_FALSE(prefs.IsDirty());
  ASSERT_TRUE(prefs.Flush());
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_ino, written) << "a clean flush must not rewrite the file";

  prefs.SetInt("a", 2);
  ASSERT_TRUE(prefs.Flush());
  ASSERT_EQ(::stat((dir / Prefs::kBackupName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Prefs, UnreadableFileIsSetAsideReportedOnceAndFallsBack) {
  const std::string good =
      R"({"format":"tinkerbox-prefs","version":1,"ints":{"score":1},"texts":{}})";
  struct Case {
    const char* name;
    std::string mainBytes;
    bool hasGoodBackup;  // else the backup is removed before loading
  };
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2), true},
      {"truncated, no backup", good.substr(0, good.size() / 2), false},
      {"garbage bytes", std::string("\x00\xff\x13garbage\x7f", 12), true},
      {"a list at the top", R"([{"format":"tinkerbox-prefs"}])", true},
      {"someone else's JSON", R"({"hello":"world"})", false},
      {"future version", R"({"format":"tinkerbox-prefs","version":2,"ints":{},"texts":{}})", true},
      {"empty file", "", true},
      {"empty file, no backup", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path main = dir / Prefs::kFileName;
    const fs::path backup = dir / Prefs::kBackupName;
    {
      Prefs writer(dir.Path());
      writer.SetInt("score", 7);
      ASSERT_TRUE(writer.Flush());
      writer.SetInt("score", 8);
      writer.SetString("latest", "yes");
      ASSERT_TRUE(writer.Flush());  // prefs.json holds 8, the backup the 7 before it
    }
    if (!c.hasGoodBackup) {
      fs::remove(backup);
    }
    WriteBytes(main, c.mainBytes);

    LogCapture log;
    Prefs prefs(dir.Path());
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(main.string()), std::string::npos) << errors[0];

    const std::vector<fs::path> aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), c.mainBytes);
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(main));

    if (c.hasGoodBackup) {
      EXPECT_EQ(prefs.GetInt("score"), 7);
      EXPECT_FALSE(prefs.HasKey("latest"));
    } else {
      EXPECT_TRUE(prefs.Ints().empty() && prefs.Texts().empty());
    }

    // Reported once: the next start finds nothing unreadable.
    log.Clear();
    Prefs again(dir.Path());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(again.GetInt("score", -1), c.hasGoodBackup ? 7 : -1);
  }
}

TEST(Prefs, ADamagedEntryIsDroppedAloneAndTheRestIsKept) {
  // Each case is one of our files with the good entries "score" 8 and "latest" "yes" and one bad
  // value (or section) beside them.
  struct Case {
    const char* name;
    std::string ints;
    std::string texts;
    const char* named;  // what the one log line must name
    bool keepsScore;
    bool keepsLatest;
  };
  const std::vector<Case> cases = {
      {"integer above 32 bits", R"({"score":8,"big":4294967296})", R"({"latest":"yes"})", "\"big\"",
       true, true},
      {"integer below 32 bits", R"({"low":-2147483649,"score":8})", R"({"latest":"yes"})",
       "\"low\"", true, true},
      {"integer held as text", R"({"score":8,"count":"2"})", R"({"latest":"yes"})", "\"count\"",
       true, true},
      {"fraction", R"({"score":8,"half":0.5})", R"({"latest":"yes"})", "\"half\"", true, true},
      {"null", R"({"score":8,"none":null})", R"({"latest":"yes"})", "\"none\"", true, true},
      {"text held as number", R"({"score":8})", R"({"latest":"yes","t":3})", "\"t\"", true, true},
      {"text held as object", R"({"score":8})", R"({"o":{"a":1},"latest":"yes"})", "\"o\"", true,
       true},
      {"integers not an object", R"([8])", R"({"latest":"yes"})", "\"ints\"", false, true},
      {"texts not an object", R"({"score":8})", R"("yes")", "\"texts\"", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path main = dir / Prefs::kFileName;
    const std::string bytes = R"({"format":"tinkerbox-prefs","version":1,"ints":)" + c.ints +
                              R"(,"texts":)" + c.texts + "}";
    WriteBytes(main, bytes);
    {
      LogCapture log;
      Prefs prefs(dir.Path());
      const std::vector<std::string> errors = log.Errors();
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(main.string()), std::string::npos) << errors[0];
      EXPECT_TRUE(AsideFiles(dir.Path()).empty()) << "the file as a whole is still ours";
      EXPECT_EQ(prefs.GetInt("score", -1), c.keepsScore ? 8 : -1);
      EXPECT_EQ(prefs.GetString("latest", "-"), c.keepsLatest ? "yes" : "-");
      EXPECT_EQ(prefs.Ints().size() + prefs.Texts().size(),
                size_t{c.keepsScore} + size_t{c.keepsLatest});
      // The repaired store goes to disk at the next flush; the damaged file stays as the backup.
      EXPECT_TRUE(prefs.IsDirty());
      ASSERT_TRUE(prefs.Flush());
      EXPECT_EQ(ReadBytes(dir / Prefs::kBackupName), bytes);
    }
    LogCapture log;
    Prefs again(dir.Path());
    EXPECT_TRUE(log.Errors().empty()) << "reported once";
    EXPECT_EQ(again.GetInt("score", -1), c.keepsScore ? 8 : -1);
    EXPECT_EQ(again.GetString("latest", "-"), c.keepsLatest ? "yes" : "-");
  }
}

TEST(Prefs, BadBackupIsSetAsideTooAndEarlierAsideFilesAreKept) {
  TempFolder dir;
  const fs::path main = dir / Prefs::kFileName;
  WriteBytes(main, "{first");
  WriteBytes(dir / Prefs::kBackupName, "[second]");
  {
    LogCapture log;
    Prefs prefs(dir.Path());
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(prefs.Ints().empty() && prefs.Texts().empty());
  }
  // A third bad file within the same second gets its own name.
  WriteBytes(main, "third");
  {
    LogCapture log;
    Prefs prefs(dir.Path());
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  std::vector<std::string> contents;
  for (const fs::path& file : AsideFiles(dir.Path())) {
    contents.push_back(ReadBytes(file));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"[second]", "third", "{first"}));
}

TEST(Prefs, UnwritableFolderNeverThrowsAndReportsFlushFailureOnce) {
  TempFolder dir;
  const fs::path notAFolder = dir / "file";
  WriteBytes(notAFolder, "x");
  LogCapture log;
  Prefs prefs(notAFolder);
  EXPECT_TRUE(log.Errors().empty());
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_FALSE(prefs.FlushNow());
  EXPECT_TRUE(prefs.IsDirty()) << "kept for a later retry";
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Prefs, FailingSavesAreRetriedWithAGrowingDelayAndReportedOnceUntilOneWorks) {
  // The folder lies under a plain file until the test makes room for it.
  TempFolder dir;
  const fs::path blocker = dir / "blocker";
  const fs::path folder = blocker / "prefs";
  WriteBytes(blocker, "x");
  double now = 100;
  auto unblock = [&] {
    fs::remove(blocker);
    fs::create_directories(folder);
  };
  auto block = [&] {
    fs::remove_all(blocker);
    WriteBytes(blocker, "x");
  };

  LogCapture log;
  Prefs prefs(folder);
  prefs.SetClock([&now] { return now; });
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Flush());  // first failure: the next try waits kFirstRetrySeconds

  // A frame's flush inside the delay does not touch the disk, even once writing would work.
  unblock();
  now += Prefs::kFirstRetrySeconds * 0.9;
  EXPECT_FALSE(prefs.Flush());
  EXPECT_FALSE(fs::exists(folder / Prefs::kFileName));

  // Each failure doubles the delay: a second failure just after the first delay, then nothing is
  // tried for twice as long.
  block();
  now += Prefs::kFirstRetrySeconds * 0.2;
  EXPECT_FALSE(prefs.Flush());
  unblock();
  now += Prefs::kFirstRetrySeconds * 1.8;
  EXPECT_FALSE(prefs.Flush());
  EXPECT_FALSE(fs::exists(folder / Prefs::kFileName));
  now += Prefs::kFirstRetrySeconds * 0.3;
  EXPECT_TRUE(prefs.Flush());
  EXPECT_TRUE(fs::exists(folder / Prefs::kFileName));
  EXPECT_EQ(log.Errors().size(), 1u) << "one report for the whole run of failures";
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().text.find("saved again after 2 failed attempts"), std::string::npos)
      << log.Lines().back().text;

  // A new run of failures is reported again, and however long it lasts the delay stays within
  // kMaxRetrySeconds (ten doublings of 0.5 s would be minutes).
  block();
  prefs.SetInt("a", 2);
  for (int attempt = 0; attempt < 10; ++attempt) {
    EXPECT_FALSE(prefs.Flush());
    now += Prefs::kMaxRetrySeconds + 0.01;
  }
  EXPECT_EQ(log.Errors().size(), 2u);
  unblock();
  EXPECT_TRUE(prefs.Flush());

  // Going to the background or quitting does not wait for the delay.
  block();
  prefs.SetInt("a", 3);
  EXPECT_FALSE(prefs.Flush());
  unblock();
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(prefs.FlushNow());
  EXPECT_EQ(Prefs(folder).GetInt("a"), 3);
}

TEST(Prefs, ResolveFolderPrefersCommandLineThenEnvironmentThenXdg) {
  TempFolder dir;
  const std::string cli = (dir / "cli").string();
  const std::string env = (dir / "env").string();
  ScopedEnv prefsDir("TINKERBOX_PREFS_DIR", env.c_str());
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());

  EXPECT_EQ(Prefs::ResolveFolder(cli), fs::path(cli));
  EXPECT_TRUE(fs::is_directory(cli));
  EXPECT_EQ(Prefs::ResolveFolder(std::nullopt), fs::path(env));
  EXPECT_TRUE(fs::is_directory(env));
  ScopedEnv noPrefsDir("TINKERBOX_PREFS_DIR", nullptr);
  EXPECT_EQ(Prefs::ResolveFolder(std::string()), dir / "xdg" / "tinkerbox");
  EXPECT_TRUE(fs::is_directory(dir / "xdg" / "tinkerbox"));
}

// The child saves new generations as fast as it can until it is killed.
// Saves changing values forever; after its first save it writes one byte to `ready`, so the
// parent's random delay always falls among writes even on a slow, loaded machine.
[[noreturn]] void SaveForever(const fs::path& folder, int ready) {
#ifdef __linux__
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test run
#endif
  Prefs prefs(folder);
  int i = prefs.GetInt("counter", 0);
  for (;;) {
    ++i;
    prefs.SetInt("counter", i);
    prefs.SetString("text", std::string(i % 500, 'x') + std::to_string(i));
    prefs.Flush();
    if (ready >= 0) {
      const char one = 1;
      (void)!::write(ready, &one, 1);
      ::close(ready);
      ready = -1;
    }
  }
}

// A store holds one whole generation: the text was written with the same counter.
void ExpectWholeGeneration(const Prefs& prefs, const char* which) {
  const int counter = prefs.GetInt("counter", -1);
  ASSERT_GE(counter, 1) << which;
  EXPECT_EQ(prefs.GetString("text"), std::string(counter % 500, 'x') + std::to_string(counter))
      << which;
}

TEST(PrefsDurability, KillAtAnyMomentLeavesAWholeGeneration) {
  TempFolder dir;
  TempFolder scratch;
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int last = 0;
  int saved = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int iteration = 0; iteration < 300; ++iteration) {
    SCOPED_TRACE("iteration " + std::to_string(iteration));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveForever(dir.Path(), ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never saved";
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child died on its own";

    LogCapture log;
    Prefs prefs(dir.Path());
    ASSERT_TRUE(log.Errors().empty()) << log.Errors()[0];
    ASSERT_TRUE(AsideFiles(dir.Path()).empty());
    ASSERT_TRUE(prefs.HasKey("counter")) << "a saved generation was lost";
    ExpectWholeGeneration(prefs, "prefs.json");
    const int counter = prefs.GetInt("counter");
    ASSERT_GE(counter, last) << "went back to an older generation";
    last = counter;
    ++saved;

    // The backup must be whole too, since it is what a later bad file falls back to.
    const fs::path backup = dir / Prefs::kBackupName;
    if (fs::exists(backup)) {
      fs::copy_file(backup, scratch / Prefs::kFileName, fs::copy_options::overwrite_existing);
      Prefs previous(scratch.Path());
      ASSERT_TRUE(log.Errors().empty()) << log.Errors()[0];
      ExpectWholeGeneration(previous, "backup");
      EXPECT_LE(previous.GetInt("counter"), counter);
    }
  }
  EXPECT_EQ(saved, 300);
  EXPECT_GE(last, 300);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  RecordProperty("seconds", std::to_string(seconds.count()));
  RecordProperty("generations", last);
}

}  // namespace
}  // namespace tb

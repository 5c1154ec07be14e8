// tb_game_bench: the per-game frame benchmark. Plays the menu and every game template the
// catalogue names through the real flow, at 1080 x 1920 headless, and prints one table of the
// logic, draw-list and presentation cost per frame against the 16.7 ms budget, then the run's
// peak memory and the render caches' sizes.
//
//   tb_game_bench [--rounds N] [--seed N] [--present-every N]
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/games/app_rig.h"
#include "bench/games/frame_table.h"
#include "bench/games/game_tour.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sdl_painter.h"

namespace {

struct Options {
  int rounds = 5;
  unsigned long seed = 1;
  int presentEvery = 8;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--rounds") && hasValue)
      o.rounds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && hasValue)
      o.seed = std::strtoul(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--present-every") && hasValue)
      o.presentEvery = std::atoi(argv[++i]);
    else
      return false;
  }
  return o.rounds > 0 && o.presentEvery > 0;
}

// A fresh preferences folder per round, removed after: the player's own is never touched.
class TempPrefs {
 public:
  TempPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tb-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
      path_ = pattern;
  }
  ~TempPrefs() {
    std::error_code ignored;
    if (!path_.empty())
      std::filesystem::remove_all(path_, ignored);
  }
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// What the render caches hold after a whole tour: every texture any screen needed, unless the
// limits dropped some.
std::string DescribeCaches(tb::bench::AppRig& rig) {
  tb::SdlPainter* painter = rig.Platform().Painter();
  if (!painter)
    return {};
  auto line = [](const char* what, const auto& lru) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%s cache after the tour: %zu textures, %.1f MB (limits %zu, %.0f MB)\n", what,
                  lru.Count(), static_cast<double>(lru.Bytes()) / 1048576.0, lru.MaxCount(),
                  static_cast<double>(lru.MaxBytes()) / 1048576.0);
    return std::string(text);
  };
  return line("sprite", painter->Sprites().Textures()) + line("text", painter->Texts().Textures());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: tb_game_bench [--rounds N] [--seed N] [--present-every N]\n");
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::absolute(argv[0], ec);
  if (!ec)
    tb::SetExecutableFolder(exe.parent_path());
  tb::Log::Quiet(true);

  tb::bench::FrameTable table;
  tb::bench::TourResult last;
  std::string caches;
  for (int round = 0; round < options.rounds; ++round) {
    TempPrefs prefs;
    if (prefs.Path().empty()) {
      std::fprintf(stderr, "tb_game_bench: no temporary folder\n");
      return 1;
    }
    tb::Random::SeedGlobal(options.seed);
    tb::bench::AppRig rig(prefs.Path());
    rig.SetPresentEvery(options.presentEvery);
    std::string error;
    tb::bench::TourResult result;
    if (!rig.Start(error) || !tb::bench::RunTour(rig, result, error)) {
      std::fprintf(stderr, "tb_game_bench: round %d: %s\n", round + 1, error.c_str());
      return 1;
    }
    table.Add(result);
    last = std::move(result);
    if (round + 1 == options.rounds)
      caches = DescribeCaches(rig);
  }

  std::printf(
      "%d rounds, seed %lu, 1080x1920 headless, painted every %d frames; per frame, median of "
      "the rounds' medians\n",
      options.rounds, options.seed, options.presentEvery);
  table.Print(stdout);
  for (const std::string& name : last.missing)
    std::printf("not in the app yet: %s\n", name.c_str());
  std::fputs(caches.c_str(), stdout);
  std::printf("peak RSS %.1f MB\n", PeakResidentMegabytes());
  return 0;
}

// Without a sound card the real executable says so in one line of its own: alsa-lib's messages
// stay off the terminal, and the first of them, the cause, is named in the app's line.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// `line` with every occurrence of each folder's path taken out.
std::string WithoutFolders(std::string line, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    for (size_t at; !folder.empty() && (at = line.find(folder)) != std::string::npos;)
      line.erase(at, folder.size());
  return line;
}

TEST(SilentAudioE2E, NoSoundCardGivesOneLineNamingTheCause) {
  // SDL's ALSA output needs alsa-lib; without it there is nothing that could print.
  if (dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL) == nullptr)
    GTEST_SKIP() << "no libasound.so.2 here";
  struct Case {
    const char* name;
    const char* config;  // the whole ALSA configuration the app sees
    const char* cause;   // alsa-lib's message, in the app's line
  };
  // A machine's own configuration can hold a real card, so each case brings one that cannot.
  const std::vector<Case> cases = {
      {"a card that is not there", "pcm.!default { type hw card \"nosuchcard\" }\n",
       "Cannot get card index for nosuchcard"},
      {"no default device at all", "", "Unknown PCM default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto config = folder / "asound.conf";
    std::ofstream(config) << c.config;
    // The window backend (SDL's dummy video) opens the audio device after the first frame, as a
    // player's start does; ALSA is asked for by name, so a sound server cannot answer instead.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" +
                                config.string() + "' '" + TinkerboxPath().string() +
                                "' --time-to-first-frame --prefs-dir '" + folder.Path().string() +
                                "' 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
      output.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    std::vector<std::string> audioLines;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      // The folders the app names (its data beside the binary, its preferences) are left out,
      // so a checkout or temp folder whose path holds "audio" or "alsa" is no audio line.
      const std::string lower =
          Lower(WithoutFolders(line, {TB_BINARY_DIR, folder.Path().string()}));
      if (lower.find("alsa") != std::string::npos || lower.find("audio") != std::string::npos)
        audioLines.push_back(line);
    }
    ASSERT_EQ(audioLines.size(), 1u) << output;
    EXPECT_NE(audioLines[0].find("[info] Audio: no audio device ("), std::string::npos)
        << audioLines[0];
    EXPECT_NE(audioLines[0].find("running silent"), std::string::npos) << audioLines[0];
    EXPECT_NE(audioLines[0].find(std::string("alsa-lib: ") + c.cause), std::string::npos)
        << audioLines[0];
  }
}

}  // namespace
}  // namespace tb::e2e

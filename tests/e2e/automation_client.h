// Drives the real tinkerbox executable through its automation protocol over pipes, the way the
// end-to-end tests play the app: one command a line in, one JSON answer a line out.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb::e2e {

class AutomationClient {
 public:
  // Starts `tinkerbox --headless --automation --prefs-dir <prefsDir> --seed <seed>`. Unless
  // told otherwise the store starts with every how-to-play card marked seen (MarkHowToSeen), so
  // the players play from the first tap; tests of the cards pass false. The app sees
  // `systemLocale` as the system's language (LANG).
  AutomationClient(const std::filesystem::path& prefsDir, int seed = 1,
                   std::vector<std::string> extraArgs = {}, bool howToSeen = true,
                   std::string systemLocale = "C.UTF-8");
  ~AutomationClient();
  AutomationClient(const AutomationClient&) = delete;
  AutomationClient& operator=(const AutomationClient&) = delete;

  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Sends one command and returns its parsed answer ({"ok":false,...} when the app is gone).
  nlohmann::json Send(const std::string& command);
  // Sends and requires "ok": true; the failure names the command and the answer.
  nlohmann::json Must(const std::string& command);
  nlohmann::json Dump() { return Must("dump"); }
  // Sends quit and waits; returns the exit code (-1 when killed).
  int Quit();
  // Waits for the app to end (killed, crashed or quit) and returns its waitpid status.
  int WaitForExit();

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
  bool ReadLine(std::string& line, int timeoutMs);
};

// Helpers over a dump.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& nameOrPathSuffix);
// The component of that type on the object, or null.
const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type);
// The text of the object's Text component; "<no object NAME>" or "<no text on NAME>" when missing.
std::string TextOf(const nlohmann::json& dump, const std::string& name);
// Whether the object is active in the hierarchy (false when it is missing).
bool Active(const nlohmann::json& dump, const std::string& name);
// Whether the object's Canvas renders (false when either is missing).
bool Rendering(const nlohmann::json& dump, const std::string& name);
// Every object whose path contains `fragment`.
std::vector<const nlohmann::json*> FindAll(const nlohmann::json& dump, const std::string& fragment);

// The centre of an object's screen rectangle (a UI element), in screen pixels.
std::pair<double, double> ScreenCentre(const nlohmann::json& object);
// A game's saved win counters from the dump's preferences (its GameType name as the key),
// parsed; an empty object when nothing is stored.
nlohmann::json SavedCounts(const nlohmann::json& dump, const std::string& key);

std::filesystem::path TinkerboxPath();

// A shell command's run, what it printed on stdout and stderr together and how it ended.
struct CommandRun {
  bool exited = false;  // false when a signal ended it
  int code = -1;        // its exit code when it exited
  std::string output;
};
CommandRun RunCommand(const std::string& command);

// A file's whole text ("" when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& file);

// Adds the how-to-play cards' seen-flags to the folder's prefs.json (made if missing), keeping
// whatever else it holds.
void MarkHowToSeen(const std::filesystem::path& folder);

// Saves a screenshot as `file` in the folder TB_E2E_SCREENSHOTS names, when it names one: pictures
// of the run for a person to look at.
void Shot(AutomationClient& app, const std::string& file);

// The texts of a returning player who has won every counted game (all but the demo) once at Relax.
nlohmann::json EveryCountedGameWonOnce();

// Writes a prefs.json holding the given ints and texts (a returning player's store).
void WritePrefs(const std::filesystem::path& folder, const nlohmann::json& ints,
                const nlohmann::json& texts = nlohmann::json::object());

}  // namespace tb::e2e

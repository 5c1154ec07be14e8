// Pipes to a child tinkerbox process running the automation protocol.
#include "tests/e2e/automation_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "shell/game_data.h"
#include "shell/how_to_card.h"

namespace tb::e2e {

std::filesystem::path TinkerboxPath() {
  return std::filesystem::path(TB_BINARY_DIR) / "tinkerbox";
}

// The seen marks are written and the arguments built before the fork, so the preferences are on
// disk before the app can start. Two pipes then become the child's standard input and output, and
// the parent keeps the opposite ends.
AutomationClient::AutomationClient(const std::filesystem::path& prefsDir, int seed,
                                   std::vector<std::string> extraArgs, bool howToSeen,
                                   std::string systemLocale) {
  if (howToSeen)
    MarkHowToSeen(prefsDir);
  // Index 0 of a pipe is its read end and index 1 its write end: commands go down in, answers come
  // back up out.
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0)
    return;
  std::vector<std::string> args = {
      TinkerboxPath().string(), "--headless", "--automation",      "--prefs-dir",
      prefsDir.string(),        "--seed",     std::to_string(seed)};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // A write to an app that has died must come back as an error, not end the test run.
  ::signal(SIGPIPE, SIG_IGN);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::signal(SIGPIPE, SIG_DFL);  // an ignored signal would stay ignored across exec
    // The app speaks the system's language: the tests' runs speak the one they ask for
    // (English unless told), whatever the machine's.
    ::setenv("LANG", systemLocale.c_str(), 1);
    ::unsetenv("LANGUAGE");
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[0]);
    ::close(out[1]);
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0)
      ::dup2(devnull, STDERR_FILENO);  // the app's log would drown the test's
    // execv wants a null-terminated array of writable pointers. These point into the strings of
    // args, so the loop takes each by reference: pointers into copies would dangle.
    std::vector<char*> argv;
    for (auto& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // With the child's ends closed on this side, the app's exit leaves out without a writer, and
  // ReadLine sees end of stream instead of waiting out its timeout.
  toChild_ = in[1];
  fromChild_ = out[0];
}

// Kills an app still running, then reaps it so that no zombie is left. Quit and WaitForExit set
// pid_ to -1 because a reaped number may be given to another process.
AutomationClient::~AutomationClient() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (toChild_ >= 0)
    ::close(toChild_);
  if (fromChild_ >= 0)
    ::close(fromChild_);
}

// Gives one line without its newline and keeps what follows for the next call: "a\nbc" in buffer_
// yields "a" and leaves "bc". The timeout counts afresh for each wait, not for the whole line.
bool AutomationClient::ReadLine(std::string& line, int timeoutMs) {
  for (;;) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    pollfd p{fromChild_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
      return false;
    char chunk[65536];
    ssize_t n = ::read(fromChild_, chunk, sizeof chunk);
    // Zero means the app has closed its output; a negative count is a read error.
    if (n <= 0)
      return false;
    // A chunk may hold part of a line or several lines, so the search for a newline starts again.
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

// One line out, one line back. Failures here take the shape {"ok": false, "error": ...}, so a
// caller checks "ok" whether or not the app answered.
nlohmann::json AutomationClient::Send(const std::string& command) {
  if (pid_ <= 0)
    return {{"ok", false}, {"error", "the app is not running"}};
  std::string line = command + "\n";
  if (::write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    return {{"ok", false}, {"error", "could not write to the app"}};
  std::string answer;
  // Generous: sanitizer builds on a loaded 2-core machine are slow.
  if (!ReadLine(answer, 120000))
    return {{"ok", false}, {"error", "no answer from the app"}};
  // The last argument turns exceptions off: bad text gives a discarded value, tested next.
  auto parsed = nlohmann::json::parse(answer, nullptr, false);
  if (parsed.is_discarded())
    return {{"ok", false}, {"error", "not JSON: " + answer}};
  return parsed;
}

// An EXPECT, not an ASSERT: the failure is recorded and the test goes on with the answer. An
// answer without "ok" counts as failed.
nlohmann::json AutomationClient::Must(const std::string& command) {
  nlohmann::json answer = Send(command);
  EXPECT_TRUE(answer.value("ok", false)) << command << " -> " << answer.dump();
  return answer;
}

// The answer to quit is ignored; the exit code is what counts. -1 means the app was not running or
// was ended by a signal.
int AutomationClient::Quit() {
  if (pid_ <= 0)
    return -1;
  Send("quit");
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sends nothing, so the app must be ending already. Returns the raw wait status, not the exit
// code: on Linux an exit with 1 reads as 256 until WEXITSTATUS is applied.
int AutomationClient::WaitForExit() {
  if (pid_ <= 0)
    return -1;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

// Matches whole path segments: "Menu/Play" ends with "Play", but "Menu/BigPlay" does not.
static bool PathEndsWith(const std::string& path, const std::string& suffix) {
  if (path == suffix)
    return true;
  return path.size() > suffix.size() &&
         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         path[path.size() - suffix.size() - 1] == '/';
}

// Returns the first match in dump order, by name or by trailing path. The pointer leads into dump,
// which must outlive it, so don't pass a temporary.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name) {
  if (!dump.contains("objects"))
    return nullptr;
  for (const auto& o : dump["objects"])
    if (o.value("name", "") == name || PathEndsWith(o.value("path", ""), name))
      return &o;
  return nullptr;
}

const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components"))
    return nullptr;
  for (const auto& c : object["components"])
    if (c.value("type", "") == type)
      return &c;
  return nullptr;
}

// A missing object or text comes back as a marker string, so a failed comparison shows which one
// was absent.
std::string TextOf(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = FindObject(dump, name);
  if (!o)
    return "<no object " + name + ">";
  const nlohmann::json* t = FindComponent(*o, "Text");
  return t ? t->value("text", "") : "<no text on " + name + ">";
}

// False for an absent object as well as for an inactive one.
bool Active(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = FindObject(dump, name);
  return o && o->value("activeInHierarchy", false);
}

// Looks for a Canvas on the named object itself, not on its parents.
bool Rendering(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = FindObject(dump, name);
  const nlohmann::json* c = o ? FindComponent(*o, "Canvas") : nullptr;
  return c && c->value("rendering", false);
}

// The fragment may stand anywhere in the path, so an object's descendants match along with it.
std::vector<const nlohmann::json*> FindAll(const nlohmann::json& dump,
                                           const std::string& fragment) {
  std::vector<const nlohmann::json*> out;
  if (!dump.contains("objects"))
    return out;
  for (const auto& o : dump["objects"])
    if (o.value("path", "").find(fragment) != std::string::npos)
      out.push_back(&o);
  return out;
}

std::pair<double, double> ScreenCentre(const nlohmann::json& object) {
  const nlohmann::json& r = object["screenRect"];
  return {r["x"].get<double>() + r["width"].get<double>() / 2,
          r["y"].get<double>() + r["height"].get<double>() / 2};
}

// Each saved text is itself JSON written as a string, hence the second parse. A key never saved
// gives an empty object.
nlohmann::json SavedCounts(const nlohmann::json& dump, const std::string& key) {
  const nlohmann::json& texts = dump["prefs"]["texts"];
  if (!texts.contains(key))
    return nlohmann::json::object();
  return nlohmann::json::parse(texts[key].get<std::string>(), nullptr, false);
}

void MarkHowToSeen(const std::filesystem::path& folder) {
  nlohmann::json file = {{"format", "tinkerbox-prefs"},
                         {"version", 1},
                         {"ints", nlohmann::json::object()},
                         {"texts", nlohmann::json::object()}};
  if (std::ifstream in(folder / "prefs.json"); in) {
    const nlohmann::json old = nlohmann::json::parse(in, nullptr, false);
    if (!old.is_object() || !old.contains("ints"))
      return;  // a test's damaged store stays as the test wrote it
    file = old;
  }
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    // Only missing keys are added, so a value the test stored itself survives.
    const std::string key = HowToCard::SeenKey(static_cast<GameType>(i));
    if (!file["ints"].contains(key))
      file["ints"][key] = 1;
  }
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "prefs.json") << file.dump();
}

// Does nothing unless the environment variable names a folder.
void Shot(AutomationClient& app, const std::string& file) {
  if (const char* dir = std::getenv("TB_E2E_SCREENSHOTS"))
    app.Must("screenshot " + (std::filesystem::path(dir) / file).string());
}

// The values are strings holding JSON, the form SavedCounts parses, not nested objects.
nlohmann::json EveryCountedGameWonOnce() {
  nlohmann::json texts = nlohmann::json::object();
  for (int i = 0; i < GameData::kGameTypeCount; ++i)
    if (static_cast<GameType>(i) != GameType::Demo)
      texts[GameData::GameTypeName(static_cast<GameType>(i))] =
          R"({"relaxCount":1,"hardCount":0,"impossibleCount":0})";
  return texts;
}

// Replaces the whole store, whereas MarkHowToSeen adds to what is there.
void WritePrefs(const std::filesystem::path& folder, const nlohmann::json& ints,
                const nlohmann::json& texts) {
  std::filesystem::create_directories(folder);
  nlohmann::json file = {
      {"format", "tinkerbox-prefs"}, {"version", 1}, {"ints", ints}, {"texts", texts}};
  std::ofstream(folder / "prefs.json") << file.dump();
}

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe)
    return run;
  char buffer[4096];
  size_t n;
  // Reading to the end before pclose keeps the command from blocking on a full pipe while it is
  // waited for.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exited = WIFEXITED(status);
  run.code = run.exited ? WEXITSTATUS(status) : -1;
  return run;
}

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string.
std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tb::e2e

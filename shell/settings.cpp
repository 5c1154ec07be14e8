// SettingsController: the settings' saved keys, applying them, the language and the reset.
#include "shell/settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/locale_match.h"
#include "engine/i18n/string_table.h"
#include "engine/motion/reduced_motion.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/audio_controller.h"
#include "shell/catalogue.h"
#include "shell/game_controller.h"
#include "shell/save_controller.h"
#include "shell/shell_prefs.h"

namespace tb {

namespace {

// A saved switch: 1 or 0; anything else is dropped with a line and reads as the default.
bool ReadSwitch(Prefs* store, const char* key, bool fallback) {
  // No store or no saved key is the normal first start, so the default is returned without a log
  // line.
  if (!store || !store->HasKey(key))
    return fallback;
  // The integer check comes first, so GetInt is reached only for a key held as an integer. A
  // stored 2 passes that check but is still dropped.
  if (store->Ints().count(key) == 0 || (store->GetInt(key) != 0 && store->GetInt(key) != 1)) {
    Log::Info(std::string("saved setting \"") + key + "\" is not 0 or 1, dropped");
    store->DeleteKey(key);
    return fallback;
  }
  return store->GetInt(key) == 1;
}

// The rfind call with position 0 tests for a prefix only. The speaker button's key is passed in by
// the caller and compared whole, since it need not carry that prefix.
bool IsSetting(const std::string& key, const std::string& speakerKey) {
  return key.rfind("settings.", 0) == 0 || key == speakerKey;
}

}  // namespace

// Tries three sources in order, each only while code is still empty. The result is not written to
// prefs, so a language matched from the system is worked out again at the next start, and only
// SetLanguage makes a choice lasting.
std::string ChooseStartLanguage(const Prefs* prefs, const std::vector<std::string>& systemLocales) {
  StringTable& table = Strings();
  std::string code;
  if (prefs && prefs->HasKey(SettingsKeys::kLanguage)) {
    const std::string saved = prefs->GetString(SettingsKeys::kLanguage);
    if (table.Has(saved))
      code = saved;
    else
      Log::Info("saved language \"" + saved + "\" is not one the app has; choosing again");
  }
  if (code.empty())
    code = MatchLanguage(systemLocales, table.Languages());
  if (code.empty())
    code = StringTable::kBase;
  table.SetLanguage(code);
  Log::Info("language " + table.Current());
  return table.Current();
}

// Reads the three switches on their own defaults, then applies them before ShowState, which
// displays the values now in force.
void SettingsController::OnAwake() {
  Prefs* store = ShellPrefs();
  musicOn_ = ReadSwitch(store, SettingsKeys::kMusic, true);
  effectsOn_ = ReadSwitch(store, SettingsKeys::kEffects, true);
  SetReducedMotion(ReadSwitch(store, SettingsKeys::kReduceMotion, false));
  if (AudioController* audio = AudioController::Instance())
    audio->SetPoolsOn(musicOn_, effectsOn_);
  ShowState();
}

// This setting has no member here: the engine's reduced-motion state is the single copy, which
// ShowState and DescribeState read too.
bool SettingsController::MotionReduced() const {
  return ReducedMotion();
}

// Writes exactly the 1 or 0 that ReadSwitch accepts. Without a store the change lasts only for
// this run.
void SettingsController::Save(const char* key, bool on) const {
  if (Prefs* store = ShellPrefs())
    store->SetInt(key, on ? 1 : 0);
}

// SetPoolsOn takes both switches together, so the unchanged effects value is passed along with the
// new one.
void SettingsController::SetMusic(bool on) {
  musicOn_ = on;
  Save(SettingsKeys::kMusic, on);
  if (AudioController* audio = AudioController::Instance())
    audio->SetPoolsOn(musicOn_, effectsOn_);
}

void SettingsController::SetEffects(bool on) {
  effectsOn_ = on;
  Save(SettingsKeys::kEffects, on);
  if (AudioController* audio = AudioController::Instance())
    audio->SetPoolsOn(musicOn_, effectsOn_);
}

void SettingsController::SetReduceMotion(bool on) {
  SetReducedMotion(on);
  Save(SettingsKeys::kReduceMotion, on);
}

void SettingsController::NextLanguage() {
  const std::vector<Language> languages = Strings().Languages();
  if (languages.empty())
    return;
  // If the current code is not in the list, at stays 0 and the step below starts from the first
  // entry.
  size_t at = 0;
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i].code == Strings().Current())
      at = i;
  // The remainder wraps the end round: with 3 languages, index 2 gives (2 + 1) % 3 = 0, and a
  // single language selects itself.
  SetLanguage(languages[(at + 1) % languages.size()].code);
}

// The tables must switch first, because everything after this line reads them. What gets saved is
// the tables' current code rather than the argument, so the store matches the language in use.
void SettingsController::SetLanguage(const std::string& code) {
  Strings().SetLanguage(code);
  if (Prefs* store = ShellPrefs())
    store->SetString(SettingsKeys::kLanguage, Strings().Current());
  if (SceneObject* root = textsRoot.Get())
    RetranslateTexts(*root);
  // The menu's counted texts ("2 more wins") are written by the save service.
  if (SaveController* save = SaveController::Instance())
    save->UpdateUI();
  ShowState();
}

// Works in three stages that depend on their order: delete the saved progress, put start values
// into the live records, then let the save service rebuild the play count and menu from them.
void SettingsController::ResetProgress() {
  Prefs* store = ShellPrefs();
  const std::string speakerKey =
      AudioController::Instance() ? AudioController::Instance()->audioPrefs : "audioPrefs";
  if (store) {
    // Keys are gathered first and deleted afterwards, so the store does not change while its
    // entries are being walked.
    std::vector<std::string> progress;
    for (const auto& [key, value] : store->Ints())
      if (!IsSetting(key, speakerKey))
        progress.push_back(key);
    for (const auto& [key, value] : store->Texts())
      if (!IsSetting(key, speakerKey))
        progress.push_back(key);
    for (const std::string& key : progress)
      store->DeleteKey(key);
  }
  // The counters start again from the catalogue's start values (0 where it cannot be read).
  CatalogueRecords fresh;
  std::string error;
  // A failed read leaves fresh empty, so the loop below gives every record zero counts and the
  // reset still completes.
  if (!TryLoad([&] { fresh = LoadCatalogue(ContentPath("catalogue")); }, &error))
    Log::Error("reset: cannot read the catalogue's start values, counting from 0: " + error);
  if (GameController* game = GameController::Instance()) {
    for (size_t i = 0; i < game->GameDataArray.size(); ++i) {
      if (!game->GameDataArray[i])
        continue;
      // Records and catalogue entries are paired by index; a record with no entry at its index
      // gets zeros.
      game->GameDataArray[i]->difficultyCounts =
          i < fresh.size() && fresh[i] ? fresh[i]->difficultyCounts : GameData::DifCounts{};
    }
  }
  // Load raises the play count to at least the records' total wins, so if the play count's key is
  // gone and the counters add up to 3, it becomes 3 and is saved. It also refreshes the menu.
  if (SaveController* save = SaveController::Instance())
    save->Load();
  Log::Info("progress reset");
}

void SettingsController::ShowState() {
  // Each switch shows the setting without telling its list: showing saves nothing, so a
  // setting the player never touched stays out of the file.
  if (Toggle* t = music.Get())
    t->SetIsOnWithoutNotify(musicOn_);
  if (Toggle* t = effects.Get())
    t->SetIsOnWithoutNotify(effectsOn_);
  if (Toggle* t = reduceMotion.Get())
    t->SetIsOnWithoutNotify(ReducedMotion());
  // The name shown is the one the tables list for the current code; with no match the text stays
  // as it was.
  if (Text* t = languageName.Get()) {
    for (const Language& l : Strings().Languages())
      if (l.code == Strings().Current())
        t->text = l.name;
  }
}

void SettingsController::DescribeState(nlohmann::ordered_json& out) const {
  out["music"] = musicOn_;
  out["effects"] = effectsOn_;
  out["reduceMotion"] = ReducedMotion();
  out["language"] = Strings().Current();
}

}  // namespace tb

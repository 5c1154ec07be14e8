// Settings: the player's choices that belong to no game (music, effects, language, less motion),
// each saved under its own "settings." key (a dot no game's saved key holds), each read on its
// own so a damaged one costs only itself; and the reset of progress.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class Prefs;
class Text;
class Toggle;

struct SettingsKeys {
  static constexpr const char* kMusic = "settings.music";  // 1 on (the default), 0 off
  static constexpr const char* kEffects = "settings.effects";
  static constexpr const char* kReduceMotion = "settings.reduceMotion";  // 1 on, 0 off (default)
  static constexpr const char* kLanguage = "settings.language";          // a string table's code
};

// The language the app starts in: the saved choice when the tables have it, else the first of
// the system's locales they have, else English. Sets the string tables to it and returns it.
std::string ChooseStartLanguage(const Prefs* prefs, const std::vector<std::string>& systemLocales);

class SettingsController : public SingletonBase<SettingsController> {
 public:
  // Authored (each may be unset): the screen's switches (on = the setting is on) and the text
  // that names the language.
  Ref<Toggle> music;
  Ref<Toggle> effects;
  Ref<Toggle> reduceMotion;
  Ref<Text> languageName;
  // Where a language change shows: every text under it is looked up again.
  Ref<SceneObject> textsRoot;

  bool MusicOn() const { return musicOn_; }
  bool EffectsOn() const { return effectsOn_; }
  bool MotionReduced() const;
  void SetMusic(bool on);
  void SetEffects(bool on);
  void SetReduceMotion(bool on);
  // The next language of the tables (after the last, the first), saved and shown at once.
  void NextLanguage();
  void SetLanguage(const std::string& code);
  // Forgets every win, star, opened game, the story's progress and the how-to cards put away;
  // keeps the settings and the speaker button. The menu shows the fresh start at once.
  void ResetProgress();

  void OnAwake() override;
  const char* TypeName() const override { return "SettingsController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void Save(const char* key, bool on) const;
  void ShowState();

  bool musicOn_ = true;
  bool effectsOn_ = true;
};

}  // namespace tb

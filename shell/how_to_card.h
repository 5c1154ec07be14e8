// HowToCard: the how-to-play card. The first time a player opens a game it explains the game
// over it; a tap puts it away for good, and the game's "?" button brings it back at any time.
// While it is open the game waits: its countdown, game time and input are paused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "shell/game_data.h"
#include "shell/how_to_page.h"
#include "shell/singleton_base.h"

namespace tb {

class Image;
class SceneObject;
class Text;

class HowToCard : public SingletonBase<HowToCard> {
 public:
  // The seen-flags' keys: the prefix and the game's saved key ("howto.Wheel"). The dot
  // keeps them apart from every other key the app stores (member names, "playCount", ...).
  static constexpr const char* kKeyPrefix = "howto.";
  static std::string SeenKey(GameType type);

  // Authored.
  std::vector<HowToPage> pages;  // index = GameType value
  Ref<SceneObject> card;         // the card layer, drawn over the game and its top bar
  Ref<Text> titleText;
  Ref<Text> bodyText;
  Ref<Image> picture;
  Ref<Image> accentImage;  // painted in the game's colour (the card's button)

  // The game layer has just been shown: explain the chosen game if the player never saw it.
  void OnGameShown();
  // The "?" button: the chosen game's card, seen or not.
  void ShowForCurrentGame();
  // A tap on the card (or the back key): put it away for good and let the game go on.
  void Dismiss();
  bool IsOpen() const;

  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "HowToCard"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool Show(GameType type);
  void ShowPicture();  // the shown card's picture for the screen's current shape
  void Close();
  void SetPaused(bool on);
  bool pausing_ = false;
  GameType shown_ = GameType::Wheel;
};

}  // namespace tb

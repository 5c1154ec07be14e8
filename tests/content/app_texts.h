// Every text the app shows: the main scene with its hidden screens, each game once opened and
// each how-to card, walked in a plain scene. The string-table and shipped-font tests share it.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "shell/game_controller.h"
#include "shell/how_to_card.h"
#include "shell/singleton_base.h"
#include "tests/engine/temp_folder.h"

namespace tb::test_texts {

inline void TextsIn(const SceneObject& object, std::set<std::string>& out) {
  if (const Text* text = object.GetComponent<Text>(); text && !text->text.empty())
    out.insert(text->text);
  for (const auto& child : object.Children())
    TextsIn(*child, out);
}

inline void CollectAll(const Scene& scene, std::set<std::string>& out) {
  for (const auto& root : scene.Roots())
    TextsIn(*root, out);
}

// The texts of the main scene, hidden screens included, of each game once opened and of each
// how-to card, in the current language.
inline std::set<std::string> AppTexts() {
  ResetAllSingletonSlotsForTests();
  TempFolder folder;
  Prefs prefs{folder.Path()};
  std::set<std::string> texts;
  {
    Scene scene;
    scene.SetPrefs(&prefs);
    RegisterContent(scene);
    EXPECT_NE(scene.Instantiate("MainScene"), nullptr);
    scene.Frame(1.0 / 60);
    GameController* gc = GameController::Instance();
    EXPECT_NE(gc, nullptr);
    for (int i = 0; gc && i < GameData::kGameTypeCount; ++i) {
      gc->SetType(static_cast<GameType>(i));
      gc->SetDif(DifficultyType::Hard);
      scene.Frame(1.0 / 60);
      scene.Frame(1.0 / 60);
      CollectAll(scene, texts);
      if (HowToCard* card = HowToCard::Instance()) {
        card->ShowForCurrentGame();
        CollectAll(scene, texts);
      }
      gc->BackToMain();
      scene.Frame(1.0 / 60);
    }
    CollectAll(scene, texts);
    scene.SetPrefs(nullptr);
  }
  ResetAllSingletonSlotsForTests();
  return texts;
}

}  // namespace tb::test_texts

// Builds the story's screens in the house style, in the extra game's colour.
#include "content/scene/story_screens.h"

#include <string>

#include "content/kit/ui_kit.h"
#include "content/scene/result_screens.h"
#include "content/scene/screen_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "shell/game_data.h"
#include "shell/progress.h"
#include "shell/tap_guard.h"

namespace tb {

using namespace kit;

namespace {

// The story leads to the extra game: its screens wear that game's colour.
Color StoryColour() {
  for (const GameInfo& game : kGames)
    if (!game.counted)
      return AccentFor(static_cast<int>(game.type));
  return kPositive;
}

struct StoryScreen {
  std::shared_ptr<SceneObject> canvas;
  Button* close = nullptr;
};

// A story screen whose button stops its rendering.
StoryScreen MakeStory(const std::string& name, int sort, const TextRef& heading,
                      const TextRef& body, const std::string& buttonName,
                      const TextRef& buttonLabel, bool rendering,
                      const std::shared_ptr<AudioClip>& click, float raise = 0) {
  StoryScreen story;
  story.canvas = MakeShapedCanvas(name, sort);
  const Dialog dialog = MakeDialog(story.canvas.get(), heading, body, 1040, "story_scroll", raise);
  story.close = AddDialogButton(dialog, buttonName, buttonLabel, StoryColour());
  AddClickSound(story.close, click);
  Canvas* canvas = story.canvas->GetComponent<Canvas>();
  story.close->onClick.AddAuthored([canvas]() { canvas->SetRenderingEnabled(false); });
  canvas->SetRenderingEnabled(rendering);
  return story;
}

}  // namespace

StoryScreens BuildStoryScreens(const std::shared_ptr<AudioClip>& click) {
  StoryScreens screens;
  screens.start = MakeStory("StoryStartCanvas", 50, Tr("story.start.title"),
                            Tr("story.start.body", {}, {{"count", CountKey(Progress::kGoal)}}),
                            "StoryStartClose", Tr("button.close"), false, click)
                      .canvas;
  // Higher than the win dialog, and its button ignores taps for its first half second, as the
  // locked notice's.
  StoryScreen end =
      MakeStory("StoryEndCanvas", 50, Tr("story.end.title"),
                Tr("story.end.body", {}, {{"count", CountKey(Progress::kGoal)}}), "StoryEndClose",
                Tr("story.end.button"), false, click, kOneTimeRaise + 40);
  end.canvas->AddComponent<TapGuard>()->Clickable = end.close;
  screens.end = end.canvas;
  screens.endClose = end.close;
  StoryScreen intro = MakeStory("StoryIntroCanvas", 60, Tr("story.intro.title"),
                                Tr("story.intro.body", {},
                                   {{"count", CountKey(GameData::kGameTypeCount)},
                                    {"first", "game.Memory.title"},
                                    {"second", "game.LockPick.title"}}),
                                "StoryIntroStart", Tr("story.intro.button"), true, click);
  intro.canvas->AddComponent<Story>();
  screens.intro = intro.canvas;
  return screens;
}

}  // namespace tb

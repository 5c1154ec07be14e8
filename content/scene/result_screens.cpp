// Builds the win, fail and locked-notice screens in the house style.
#include "content/scene/result_screens.h"

#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/scene/screen_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/relays.h"
#include "shell/tap_guard.h"

namespace tb {

using namespace kit;

WinScreen BuildWinScreen(const std::shared_ptr<AudioClip>& click) {
  WinScreen screen;
  screen.canvas = MakeShapedCanvas("WinCanvas", 30);
  SceneObject* blocker = MakeStretched(screen.canvas.get(), "Blocker");
  // For the reveal's first moment the blocker only takes taps: the solved board is seen as it is.
  AddImage(blocker, "", Color::Clear(), true);
  SceneObject* winUi = MakeStretched(screen.canvas.get(), "WinUI");
  const Dialog winDialog = MakeDialog(winUi, Tr("win.title"), Tr("win.body"), 1060, "trophy");
  CentreUnderTheBar(winDialog.panel);
  screen.next = AddDialogButton(winDialog, "WinContinue", Tr("button.continue"), kPositive);
  screen.panel = winDialog.panel;
  // Room for a line between the title and the words (the hints a run took).
  screen.countLine = MakeRect(winDialog.panel, "Hints", kCenter, {0, 56}, {780, 56});
  PlaceByShape(screen.countLine, Placement::At(kCenter, {0, 56}, {780, 56}),
               Placement::At(kCenter, {winDialog.landscapeWordsX, 170}, {900, 56}));
  AddClickSound(screen.next, click);
  // It ignores taps for the reveal's last moment but looks ready all along.
  screen.next->disabledColor = screen.next->normalColor;
  auto* reveal = screen.canvas->AddComponent<OnWinLogic>();
  reveal->BlockerUI = blocker;
  reveal->WinUI = winUi;
  reveal->Clickable = screen.next;
  screen.canvas->SetActive(false);
  return screen;
}

FailScreen BuildFailScreen(const std::shared_ptr<AudioClip>& click) {
  FailScreen screen;
  screen.canvas = MakeShapedCanvas("FailCanvas", 30);
  const Dialog failDialog =
      MakeDialog(screen.canvas.get(), Tr("fail.title"), Tr("fail.body"), 1000, "broken_heart");
  CentreUnderTheBar(failDialog.panel);
  screen.body = failDialog.body;
  screen.picture = failDialog.picture;
  screen.picture->preserveAspect = true;
  screen.next = AddDialogButton(failDialog, "FailContinue", Tr("button.menu"), kWarning);
  AddClickSound(screen.next, click);
  screen.canvas->SetActive(false);
  return screen;
}

LockedScreen BuildLockedScreen(const std::shared_ptr<AudioClip>& click) {
  // Once, after the first game. Its button ignores taps for its first half second: a quick
  // double tap cannot use it up unseen.
  LockedScreen screen;
  screen.canvas = MakeShapedCanvas("LockedCanvas", 40);
  const Dialog lockedDialog = MakeDialog(screen.canvas.get(), Tr("locked.title"), Tr("locked.body"),
                                         1000, "lock", kOneTimeRaise);
  screen.ok = AddDialogButton(lockedDialog, "LockedOk", Tr("button.gotIt"), kPositive);
  AddClickSound(screen.ok, click);
  screen.canvas->AddComponent<TapGuard>()->Clickable = screen.ok;
  screen.canvas->SetActive(false);
  return screen;
}

}  // namespace tb

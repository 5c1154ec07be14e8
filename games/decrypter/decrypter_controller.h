// DecrypterController: shows one of the authored layouts, chosen at random, keeps the pieces that
// registered and, at the end of every turn, checks whether every piece points at its neighbours.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class SceneObject;

class DecrypterController : public SingletonBase<DecrypterController> {
 public:
  // Authored.
  std::shared_ptr<AudioClip> rotateAudio;      // played by a piece on every tap
  std::shared_ptr<AudioClip> winAudio;         // played once when the last piece falls into place
  std::vector<Ref<SceneObject>> gameVersions;  // layout roots, all inactive in the template

  // Run time.
  int randomIndex = -1;                      // the layout shown
  std::vector<Ref<SceneObject>> objectList;  // every item enabled so far, in that order
  bool solved = false;                       // the win has been reported

  // Activates one layout chosen at random; its items register as they are enabled.
  void Start() override;
  // Tests every registered piece; when all are in place, locks them, turns them green and
  // reports the win (once). Returns whether every piece is in place.
  bool CheckController();

  const char* TypeName() const override { return "DecrypterController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb

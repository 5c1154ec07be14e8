// DiffProgress: how many differences of the run are found, shown as marks that light up one
// by one under the reference, with a chime for each find.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class AudioClip;
class DiffController;

class DiffProgress : public Component {
 public:
  Ref<DiffController> game;
  std::vector<Ref<SceneObject>> litMarks;  // mark i is shown once i + 1 differences are found
  std::shared_ptr<AudioClip> foundAudio;

  void Update() override;
  const char* TypeName() const override { return "DiffProgress"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  int shown_ = 0;
};

}  // namespace tb

// What the shell's screens share: the click every button plays, the dialog panel and showing a
// screen through a reference.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace tb {

class AudioClip;
class Button;
class Image;
class SceneObject;
class Text;

// Plays the click through the audio service when `b` is clicked.
void AddClickSound(Button* b, const std::shared_ptr<AudioClip>& click);

// A panel with a picture (when given), a title, a body text and room for buttons at the bottom,
// over a dim layer that takes the taps meant for what lies behind; centred `raise` units above
// the screen's centre.
struct Dialog {
  SceneObject* panel = nullptr;
  Image* picture = nullptr;  // null without a picture
  Text* body = nullptr;
};
Dialog MakeDialog(SceneObject* canvas, const std::string& title, const std::string& body,
                  float height, const std::string& picture = "", float raise = 0);

// Shows or hides the object while it lives.
void Show(const Ref<SceneObject>& o, bool on);

}  // namespace tb

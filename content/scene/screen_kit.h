// What the shell's screens share: the click every button plays, the dialog panel and showing a
// screen through a reference.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/i18n/string_table.h"

namespace tb {

class AudioClip;
class Button;
class Image;
class SceneObject;
class Text;

// Plays the click through the audio service when `b` is clicked.
void AddClickSound(Button* b, const std::shared_ptr<AudioClip>& click);

// A panel with a picture (when given), a title, a body text and room for buttons at the bottom,
// over a dim layer that takes the taps meant for what lies behind. On a portrait screen it is
// `height` tall, centred `raise` units above the screen's centre; on a landscape one (a canvas
// that follows the screen's shape) it is wide and short, the picture at one side and the words
// and buttons beside it; a raised dialog stands mirrored there (picture at the right), which
// keeps its button as far from where the one before it had its own.
struct Dialog {
  SceneObject* panel = nullptr;
  Image* picture = nullptr;  // null without a picture
  Text* body = nullptr;
  float landscapeWordsX = 0;  // the centre of the words' column in landscape, from the panel's
};
Dialog MakeDialog(SceneObject* canvas, const TextRef& title, const TextRef& body, float height,
                  const std::string& picture = "", float raise = 0);
// The dialog's button at the bottom of its panel: centred in portrait, under the words in
// landscape.
Button* AddDialogButton(const Dialog& dialog, const std::string& name, const TextRef& label,
                        Color color);

// On a landscape screen, moves a notice shown over a game (its panel, centred on the screen) down
// into the middle of the space under the game's top bar, kept kEdge clear of the bottom edge.
void CentreUnderTheBar(SceneObject* panel);

// Shows or hides the object while it lives.
void Show(const Ref<SceneObject>& o, bool on);

}  // namespace tb

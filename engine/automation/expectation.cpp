// Reading object properties for `expect` and comparing them as booleans, numbers, colours or text.
#include "engine/automation/expectation.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/automation/command_words.h"
#include "engine/core/component.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/world/sprite_renderer.h"

namespace tb {

namespace {

// Checks one expected text against a live scene. CheckExpectation picks the source: a stored
// preference, the presence of an object, or a property that Read takes from the object or its
// components. The value is wrapped in an Actual, whose kind decides in Matches how the expected
// text is parsed, so the caller never names a type. Compare words the message for a mismatch or an
// unparsable text, while failures before that point, such as an unknown property or a missing
// object, set their own.
enum class Kind { Bool, Number, Color, Text };

// Only the member that goes with kind carries a value; the others stay at their defaults. Build it
// through the Of functions, which fill the members by position, so a reordering here must be
// repeated there.
struct Actual {
  Kind kind = Kind::Text;
  bool b = false;
  double number = 0;
  Color color;
  std::string text;
};

Actual OfBool(bool v) {
  return {Kind::Bool, v, 0, {}, {}};
}
Actual OfNumber(double v) {
  return {Kind::Number, false, v, {}, {}};
}
Actual OfColor(Color c) {
  return {Kind::Color, false, 0, c, {}};
}
Actual OfText(std::string t) {
  return {Kind::Text, false, 0, {}, std::move(t)};
}

// Six significant digits hide float noise: a float 0.1 widened to double prints as 0.1, not
// 0.100000001.
std::string NumberText(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

int Byte(float channel) {
  const float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
  return static_cast<int>(std::lround(c * 255.0f));
}

std::string ColorText(Color c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b),
                Byte(c.a));
  return buffer;
}

std::string Describe(const Actual& a) {
  switch (a.kind) {
    case Kind::Bool:
      return a.b ? "true" : "false";
    case Kind::Number:
      return NumberText(a.number);
    case Kind::Color:
      return ColorText(a.color);
    case Kind::Text:
      return QuotedText(a.text);
  }
  return {};
}

bool ParseBool(const std::string& s, bool& out) {
  if (s == "true" || s == "1") {
    out = true;
    return true;
  }
  if (s == "false" || s == "0") {
    out = false;
    return true;
  }
  return false;
}

// Checks length, hash and digits before Color::Hex sees the text, so only six or eight hex digits
// reach it. The cast matters because isxdigit is undefined for negative char values.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9)
    return false;
  if (s[0] != '#')
    return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i])))
      return false;
  out = Color::Hex(s.c_str());
  return true;
}

// Compares, or explains why the expected text cannot be compared with this kind of value.
bool Matches(const Actual& a, const std::string& expected, std::string& typeError) {
  switch (a.kind) {
    case Kind::Bool: {
      bool e;
      if (!ParseBool(expected, e)) {
        typeError = "true or false";
        return false;
      }
      return e == a.b;
    }
    case Kind::Number: {
      double e;
      if (!ParseNumberWord(expected, e)) {
        typeError = "a number";
        return false;
      }
      // The tolerance is 0.0001 up to an expected magnitude of 1 and grows in proportion beyond
      // it: expecting 0.5 accepts 0.50005, and expecting 1000 accepts a difference of 0.1. Without
      // the floor of 1, expecting 0 would demand exact equality.
      return std::fabs(e - a.number) <= 1e-4 * std::fmax(1.0, std::fabs(e));
    }
    case Kind::Color: {
      Color e;
      if (!ParseHexColor(expected, e)) {
        typeError = "a colour #RRGGBB or #RRGGBBAA";
        return false;
      }
      // Compared as bytes, the precision of the hex text, so a stored channel of 0.5 counts as
      // 128, or 80 in hex.
      return Byte(e.r) == Byte(a.color.r) && Byte(e.g) == Byte(a.color.g) &&
             Byte(e.b) == Byte(a.color.b) && Byte(e.a) == Byte(a.color.a);
    }
    // Exact and case-sensitive; typeError stays empty because any text can be compared.
    case Kind::Text:
      return expected == a.text;
  }
  return false;
}

// The component whose enabled flag `enabled` reports: the control or drawing the object is for.
const Component* MainComponent(const SceneObject& o) {
  // The order decides: an object with both a Button and an Image reports the Button's flag.
  if (auto* c = o.GetComponent<Button>())
    return c;
  if (auto* c = o.GetComponent<Toggle>())
    return c;
  if (auto* c = o.GetComponent<Canvas>())
    return c;
  if (auto* c = o.GetComponent<Image>())
    return c;
  if (auto* c = o.GetComponent<Text>())
    return c;
  if (auto* c = o.GetComponent<SpriteRenderer>())
    return c;
  // With none of the types above, the first component other than RectTransform stands in. An
  // object holding only a RectTransform gives null, which Read reports as having no component.
  for (auto& c : o.Components())
    if (std::string(c->TypeName()) != "RectTransform")
      return c.get();
  return nullptr;
}

// Takes the first component whose type name matches exactly. RectTransform can be found here,
// though MainComponent skips it.
const Component* ComponentOfType(const SceneObject& o, const std::string& type) {
  for (auto& c : o.Components())
    if (type == c->TypeName())
      return c.get();
  return nullptr;
}

// Reads the property; nullopt with `why` set when the object has nothing that carries it.
std::optional<Actual> Read(const SceneObject& o, const std::string& property, std::string& why) {
  const std::string n = "\"" + o.Name() + "\"";
  if (property == "active")
    return OfBool(o.ActiveInHierarchy());
  if (property == "activeSelf")
    return OfBool(o.ActiveSelf());
  if (property == "tag")
    return OfText(o.Tag());
  // This lookup extends to children, unlike the other properties, so naming a button can read the
  // label beneath it.
  if (property == "text") {
    if (auto* t = o.GetComponentInChildren<Text>())
      return OfText(t->text);
    why = n + " has no Text";
    return std::nullopt;
  }
  if (property == "color") {
    if (auto* c = o.GetComponent<Image>())
      return OfColor(c->color);
    if (auto* c = o.GetComponent<Text>())
      return OfColor(c->color);
    if (auto* c = o.GetComponent<SpriteRenderer>())
      return OfColor(c->color);
    why = n + " has no Image, Text or SpriteRenderer";
    return std::nullopt;
  }
  if (property == "sprite") {
    if (auto* c = o.GetComponent<Image>())
      return OfText(c->sprite);
    if (auto* c = o.GetComponent<SpriteRenderer>())
      return OfText(c->sprite);
    why = n + " has no Image or SpriteRenderer";
    return std::nullopt;
  }
  if (property == "fill") {
    if (auto* c = o.GetComponent<Image>())
      return OfNumber(c->fillAmount);
    why = n + " has no Image";
    return std::nullopt;
  }
  if (property == "interactable") {
    if (auto* c = o.GetComponent<Button>())
      return OfBool(c->interactable);
    if (auto* c = o.GetComponent<Toggle>())
      return OfBool(c->interactable);
    why = n + " has no Button or Toggle";
    return std::nullopt;
  }
  if (property == "isOn") {
    if (auto* c = o.GetComponent<Toggle>())
      return OfBool(c->IsOn());
    why = n + " has no Toggle";
    return std::nullopt;
  }
  // A Canvas answers with its own rendering flag rather than Enabled, so for it this can differ
  // from enabled. For a SpriteRenderer it is the plain enabled flag.
  if (property == "rendering") {
    if (auto* c = o.GetComponent<Canvas>())
      return OfBool(c->RenderingEnabled());
    if (auto* c = o.GetComponent<SpriteRenderer>())
      return OfBool(c->Enabled());
    why = n + " has no Canvas or SpriteRenderer";
    return std::nullopt;
  }
  if (property == "enabled") {
    if (const Component* c = MainComponent(o))
      return OfBool(c->Enabled());
    why = n + " has no component";
    return std::nullopt;
  }
  // Searching back from position 0 can match only at the start, making this a prefix test;
  // enabled:Image leaves Image as the type.
  if (property.rfind("enabled:", 0) == 0) {
    const std::string type = property.substr(8);
    if (const Component* c = ComponentOfType(o, type))
      return OfBool(c->Enabled());
    why = n + " has no " + type;
    return std::nullopt;
  }
  why = std::string("unknown property \"") + property + "\" (known: " + ExpectPropertyList() + ")";
  return std::nullopt;
}

// Must stay in step with the branches in Read and with ExpectPropertyList. The names exists and
// pref: are absent because CheckExpectation handles them before asking. A bare enabled: is
// refused, as its 8 characters leave no type.
bool IsKnownProperty(const std::string& p) {
  static const char* const kNames[] = {"active", "activeSelf", "tag",    "text",
                                       "color",  "sprite",     "fill",   "interactable",
                                       "isOn",   "rendering",  "enabled"};
  for (const char* k : kNames)
    if (p == k)
      return true;
  return p.rfind("enabled:", 0) == 0 && p.size() > 8;
}

// An empty typeError after a failed match means the values differ; a filled one means the expected
// text did not parse for this kind. A fill of 0.5 checked against 1 ends in "expected 1, actual
// 0.5".
bool Compare(const std::string& subject, const Actual& actual, const std::string& expected,
             std::string& message) {
  std::string typeError;
  if (Matches(actual, expected, typeError))
    return true;
  if (!typeError.empty()) {
    message = subject + ": expected value " + QuotedText(expected) + " is not " + typeError +
              " (actual " + Describe(actual) + ")";
  } else {
    const std::string shown = actual.kind == Kind::Text ? QuotedText(expected) : expected;
    message = subject + ": expected " + shown + ", actual " + Describe(actual);
  }
  return false;
}

}  // namespace

const char* ExpectPropertyList() {
  return "active, activeSelf, tag, text, color, sprite, fill, interactable, isOn, rendering, "
         "enabled, enabled:TYPE, exists, pref:KEY";
}

bool CheckExpectation(Scene& scene, const std::string& name, const std::string& property,
                      const std::string& expected, std::string& message) {
  // Handled before any object lookup, so name plays no part for preferences.
  if (property.rfind("pref:", 0) == 0) {
    const std::string key = property.substr(5);
    const std::string subject = "pref " + QuotedText(key);
    if (key.empty()) {
      message = "pref: needs a key, as in pref:bestTime";
      return false;
    }
    const Prefs* prefs = scene.GetPrefs();
    if (!prefs) {
      message = "the scene has no preferences store";
      return false;
    }
    // Integers are searched first, so a key present in both stores is compared as a number.
    if (auto it = prefs->Ints().find(key); it != prefs->Ints().end())
      return Compare(subject, OfNumber(it->second), expected, message);
    if (auto it = prefs->Texts().find(key); it != prefs->Texts().end())
      return Compare(subject, OfText(it->second), expected, message);
    // An unset key fails whatever value was expected; there is no default.
    message = subject + ": expected " + QuotedText(expected) + ", actual: not set";
    return false;
  }

  const std::string subject = QuotedText(name) + " " + property;
  if (property == "exists") {
    bool want;
    // Here want serves only to validate the text, since Compare parses it again. Doing it first
    // gives a message without an actual value.
    if (!ParseBool(expected, want)) {
      message = subject + ": expected value " + QuotedText(expected) + " is not true or false";
      return false;
    }
    return Compare(subject, OfBool(scene.Find(name) != nullptr), expected, message);
  }
  // Tested before the object lookup, so a misspelt property is reported as such even when the
  // object is missing too.
  if (!IsKnownProperty(property)) {
    message = "unknown property \"" + property + "\" (known: " + ExpectPropertyList() + ")";
    return false;
  }
  // An active match wins over an inactive one of the same name.
  SceneObject* object = scene.Find(name, true);
  if (!object)
    object = scene.Find(name);
  if (!object) {
    message = "no object named " + QuotedText(name);
    return false;
  }
  std::string why;
  std::optional<Actual> actual = Read(*object, property, why);
  if (!actual) {
    message = subject + ": " + why;
    return false;
  }
  return Compare(subject, *actual, expected, message);
}

}  // namespace tb

// Looking components up by class: final classes are matched by the class they were added as,
// every other class by dynamic_cast; both must give what dynamic_cast would.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tb {
namespace {

class Marker : public Component {};
class Special final : public Marker {};

TEST(ComponentCast, AgreesWithDynamicCastForFinalAndOpenClasses) {
  Scene scene;
  SceneObject* o = scene.CreateObject("o");
  auto* rect = o->AddComponent<RectTransform>();
  auto* image = o->AddComponent<Image>();
  auto* box = o->AddComponent<BoxCollider2D>();
  auto* special = o->AddComponent<Special>();

  EXPECT_EQ(o->GetComponent<RectTransform>(), rect);
  EXPECT_EQ(o->GetComponent<Image>(), image);
  EXPECT_EQ(o->GetComponent<Text>(), nullptr);
  EXPECT_EQ(o->GetComponent<Collider2D>(), box);  // a base class: dynamic_cast
  EXPECT_EQ(o->GetComponent<Marker>(), special);
  EXPECT_EQ(o->GetComponent<Special>(), special);

  Component* asBase = image;
  EXPECT_EQ(ComponentCast<Image>(asBase), image);
  EXPECT_EQ(ComponentCast<const Image>(static_cast<const Component*>(asBase)), image);
  EXPECT_EQ(ComponentCast<Text>(asBase), nullptr);
  EXPECT_EQ(ComponentCast<Image>(static_cast<Component*>(nullptr)), nullptr);

  // Made outside AddComponent: no class recorded, so dynamic_cast decides.
  Image loose;
  EXPECT_EQ(ComponentCast<Image>(static_cast<Component*>(&loose)), &loose);
  EXPECT_EQ(ComponentCast<Text>(static_cast<Component*>(&loose)), nullptr);
}

}  // namespace
}  // namespace tb
